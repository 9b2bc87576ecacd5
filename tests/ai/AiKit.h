#pragma once

// The brain tests' world: the creature tests' map with the player's tribe, and helpers to put a
// creature on an evaluator's beat.

#include "../creatures/CreatureKit.h"
#include "support/ScriptedGoals.h"

#include "ai/framework/GoalThink.h"

namespace ai_test {

using creatures_test::CountLines;
using testing_support::HeldGoal;
using testing_support::Pursue;
using testing_support::PursueNothing;
using testing_support::ScriptedEvaluator;
using testing_support::Self;

struct AiKit : creatures_test::CreatureKit {
    // Moves the creature's phase so that its every-n-ticks work falls on the current tick.
    void BeatNow(VGO& creature, int n)
    {
        creature.SetRandSeed(n + (n - Clock().GetTick() % n) % n);
    }
    // The same, so that it does not.
    void OffBeat(VGO& creature, int n)
    {
        BeatNow(creature, n);
        creature.SetRandSeed(creature.GetRandSeed() + 1);
    }
    // A herd of bears standing in a row from (x, y) eastward, the first leading.
    std::vector<boost::shared_ptr<Mammal>> Herd(int x, int y, int count)
    {
        std::vector<boost::shared_ptr<Mammal>> herd{Make("Bear", "Brown", x, y)};
        for (int i = 1; i < count; ++i)
            herd.push_back(Make("Bear", "Brown", x + i, y,
                                FamilyParams{herd.front()->m_family, 10, i % 2 == 0}));
        return herd;
    }
};

} // namespace ai_test
