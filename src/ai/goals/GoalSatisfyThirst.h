#pragma once

#include "ai/framework/GoalComposite.h"

// Drinking, the top-level goal of a thirsty creature. For now the least goal: it completes on
// its first step, and the drinking itself comes with the action goals.
class GoalSatisfyThirst : public GoalComposite {
public:
    GoalSatisfyThirst(); // the loader's
    explicit GoalSatisfyThirst(const boost::shared_ptr<Animal>& owner);

    void Activate() override;
    int Process() override;
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(GoalSatisfyThirst)
