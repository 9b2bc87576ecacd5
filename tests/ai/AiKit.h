#pragma once

// The brain tests' world: the creature tests' map with the player's tribe, and helpers to put a
// creature on an evaluator's beat.

#include "../creatures/CreatureKit.h"
#include "support/ScriptedGoals.h"

#include "ai/framework/GoalThink.h"
#include "objects/items/Storage.h"
#include "world/ground/GroundData.h"

#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <vector>

namespace ai_test {

using creatures_test::CountLines;
using testing_support::HeldGoal;
using testing_support::Pursue;
using testing_support::PursueNothing;
using testing_support::ScriptedEvaluator;
using testing_support::Self;

struct AiKit : creatures_test::CreatureKit {
    using CreatureKit::CreatureKit;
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
    // Sets the map up with the shipped "Default" grounds, before any object is placed, and
    // floors every cell with one level of the first passable kind of that edibility; its id.
    int SetUpGround(bool edible)
    {
        SetUp(testing_support::Settings(Width(), Height(), "Default", 4321));
        for (const GroundData& ground : Map().m_groundLayer.GetGroundDataList()) {
            if (ground.IsEdible() == edible && !ground.IsImpassable()) {
                Floor(ground.GetGroundID());
                return ground.GetGroundID();
            }
        }
        ADD_FAILURE() << "no passable ground kind with edible " << edible;
        return -1;
    }
    // Processes the goal on its own, call by call, until it leaves eActive or the calls run
    // out; its last status.
    static int Drive(Goal& goal, int maxCalls)
    {
        int status = goal.Process();
        for (int i = 1; i < maxCalls && status == eActive; ++i)
            status = goal.Process();
        return status;
    }
    // Steps between two cells over the map's neighbour lists, by breadth-first search.
    int StepsBetween(sf::Vector2i from, sf::Vector2i to) const
    {
        std::map<std::pair<int, int>, int> seen{{{from.x, from.y}, 0}};
        std::queue<sf::Vector2i> open;
        open.push(from);
        while (!open.empty()) {
            const sf::Vector2i cell = open.front();
            open.pop();
            const int d = seen[{cell.x, cell.y}];
            if (cell == to)
                return d;
            for (const sf::Vector2i& n : Map().GetNeighbourCells(cell.x, cell.y)) {
                if (seen.emplace(std::make_pair(n.x, n.y), d + 1).second)
                    open.push(n);
            }
        }
        return -1;
    }
    // A waterskin in the owner's hands holding `water` units, clean or not.
    boost::shared_ptr<Storage> Waterskin(const Animal& owner, int water, bool clean)
    {
        auto skin = boost::dynamic_pointer_cast<Storage>(
            Create("Bag", "Waterskin", owner.m_pos.x, owner.m_pos.y, owner.m_id));
        skin->m_aqua = water;
        skin->m_cleanWater = clean;
        return skin;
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

// The plan's steps, first to run first, by own type.
inline std::vector<int> Plan(const GoalComposite& goal)
{
    std::vector<int> types;
    for (const Goal* step : goal.GetSubgoals())
        types.push_back(step->GetOwnType());
    return types;
}

} // namespace ai_test
