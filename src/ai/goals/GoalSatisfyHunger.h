#pragma once

#include "ai/framework/GoalComposite.h"

// Eating, the top-level goal of a hungry creature. A tribe member walks to the nearest free food
// (stored food included), locks it and eats it, and plans the next meal while still hungry; a
// grazer walks onto edible ground and grazes; a carnivore eats a carcass nearby or, rested,
// follows a random prey.
class GoalSatisfyHunger : public GoalComposite {
public:
    GoalSatisfyHunger(); // the loader's
    explicit GoalSatisfyHunger(const boost::shared_ptr<Animal>& owner);

    void Activate() override;
    int Process() override;
    // Unlocks the food, cools the need down and clears the bar.
    void Terminate() override;

    int GetFoodID() const { return m_foodID; }

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    void PlanMeal();
    void PlanGrazing();
    void PlanCarnivore();
    // A random enemy of the segments around; one object-unit draw when there is any.
    void PlanHunt();

    int m_foodID = 0;
};

BOOST_CLASS_EXPORT_KEY(GoalSatisfyHunger)
