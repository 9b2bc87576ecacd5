#pragma once

#include "ai/framework/GoalComposite.h"

// A foreign hominid joining the player's tribe walks to 4 steps short of a random cell of the
// tribe's influence area. Its membership does not change.
class GoalJoinTribe : public GoalComposite {
public:
    GoalJoinTribe(); // the loader's
    explicit GoalJoinTribe(const boost::shared_ptr<Animal>& owner);

    void Activate() override;
    int Process() override;
    // Clears the path target.
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(GoalJoinTribe)
