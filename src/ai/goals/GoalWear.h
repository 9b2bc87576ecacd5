#pragma once

#include "ai/framework/GoalComposite.h"
#include "creatures/BodyPart.h"

#include <vector>

class Human;
class ObjInfo;

// Dressing, the top-level goal of a member with a bare body part: for the first bare part that
// the tribe's huts and pits hold clothing for, clothing of a drawn kind is fetched and put on.
// The other bare parts wait for a later goal.
class GoalWear : public GoalComposite {
public:
    GoalWear(); // the loader's
    explicit GoalWear(const boost::shared_ptr<Animal>& owner);

    void Activate() override;
    int Process() override;
    // Drops the walk's target.
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    // The part's clothing kinds that the member may wear there and the huts or pits hold.
    std::vector<ObjInfo> KindsInStock(Human& member, BodyPart::Part part) const;
};

BOOST_CLASS_EXPORT_KEY(GoalWear)
