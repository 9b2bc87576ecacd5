#pragma once

#include "ai/framework/GoalComposite.h"

// Drinking, the top-level goal of a thirsty creature: a tribe member drinks from its waterskin
// while it holds water (clean first); otherwise the creature walks next to the nearest drinking
// water and drinks there. Without water the goal completes at once.
class GoalSatisfyThirst : public GoalComposite {
public:
    GoalSatisfyThirst(); // the loader's
    explicit GoalSatisfyThirst(const boost::shared_ptr<Animal>& owner);

    void Activate() override;
    int Process() override;
    // Cools the need down.
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    // A tribe member's waterskin holding a unit; true when the plan drinks from it.
    bool PlanWaterskin();
};

BOOST_CLASS_EXPORT_KEY(GoalSatisfyThirst)
