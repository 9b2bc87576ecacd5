#pragma once

#include "ai/framework/Goal.h"

// Sleeping where the creature is: every 48 ticks a sleep step adds to its rest until it is
// rested or no longer wants to sleep; every 200 ticks the sleep sign shows above it.
class GoalSleep : public Goal {
public:
    GoalSleep(); // the loader's
    explicit GoalSleep(const boost::shared_ptr<Animal>& owner);

    void Activate() override;
    int Process() override;
    // Also when the sleep is broken off: a member loses a point of comfort either way.
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    // True while the creature sleeps on.
    bool SleepStep();

    int n = 0; // ticks slept since activation
    bool isComfortable = false;
};

BOOST_CLASS_EXPORT_KEY(GoalSleep)
