#pragma once

#include "ai/framework/GoalComposite.h"

// Fishing for the member's task: walk onto the water cell, land a catch on a dry cell within a
// step of it, and again while the task's amount lasts.
class GoalTFishing : public GoalComposite {
public:
    GoalTFishing(); // the loader's
    explicit GoalTFishing(const boost::shared_ptr<Animal>& owner);

    // Plans one catch.
    void Activate() override;
    int Process() override;
    // The walk's target is cleared.
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(GoalTFishing)
