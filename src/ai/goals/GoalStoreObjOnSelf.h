#pragma once

#include "ai/framework/Goal.h"

// Putting an object on (wearing it), or a held object into the creature's own contents, once
// the walk has ended.
class GoalStoreObjOnSelf : public Goal {
public:
    GoalStoreObjOnSelf(); // the loader's
    GoalStoreObjOnSelf(const boost::shared_ptr<Animal>& owner, int objID, bool wear);

    void Activate() override;
    int Process() override;
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    int m_objID = -1;
    bool m_wear = false;
};

BOOST_CLASS_EXPORT_KEY(GoalStoreObjOnSelf)
