#pragma once

#include "ai/framework/GoalComposite.h"

class Storage;

// Keeping the waterskin ready, the top-level goal of a member: below half full it is filled at
// the nearest drinking water; at least half full of dirty water it is boiled beside the nearest
// camp fire. It plans once, and rests for a while once it ends.
class GoalCleanWater : public GoalComposite {
public:
    GoalCleanWater(); // the loader's
    explicit GoalCleanWater(const boost::shared_ptr<Animal>& owner);

    void Activate() override;
    int Process() override;
    // Cools the goal down, drops the walk's target and the bar.
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    void PlanBoiling(const Storage& waterskin);
    void PlanFilling(const Storage& waterskin);
};

BOOST_CLASS_EXPORT_KEY(GoalCleanWater)
