#pragma once

#include "ai/framework/GoalComposite.h"

#include <vector>

class ObjInfo;

// A sick or hurt tribe member fetches a remedy and takes it: medicine for the first sickness
// that medicine treats and that still wants it, else a pain remedy for a hurt body. The kind is
// drawn among the tribe's stock (near its area and in its Homes and Pits); the member walks to
// the nearest item of that kind, picks it up and uses it. Either way the type then cools down
// for a quarter day.
class CGoalTreatPain : public GoalComposite {
public:
    CGoalTreatPain(); // the loader's
    explicit CGoalTreatPain(const boost::shared_ptr<Animal>& owner);

    void Activate() override;
    int Process() override;
    // Sets the cooldown.
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    // The kind to fetch, drawn from the lists; false when nothing is needed or in stock.
    bool ChooseKind(const std::vector<ObjInfo>& medicines, const std::vector<ObjInfo>& painRemedies,
                    ObjInfo& chosen) const;
    // The first sickness that medicine treats and that has had too little of it.
    bool NeedsMedicine() const;
    // Walk to the nearest item of the kind, pick it up, use it; nothing when none lies near.
    void PlanFetch(const ObjInfo& kind);
};

BOOST_CLASS_EXPORT_KEY(CGoalTreatPain)
