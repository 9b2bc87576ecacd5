#pragma once

#include "ai/framework/GoalComposite.h"

// Striking the engaged target whenever the creature's cooldown allows, until the target dies or
// is gone; fails when the target is out of reach at the moment of a blow. Holds no subgoals.
class GoalUseWeapon : public GoalComposite {
public:
    GoalUseWeapon(); // the loader's
    explicit GoalUseWeapon(const boost::shared_ptr<Animal>& owner);

    void Activate() override;
    int Process() override;
    // Removes the progress bar.
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(GoalUseWeapon)
