// Collecting materials to a cell, and the fire tasks: stoking with reserved fuel and starting a
// fire beside the task cell; also Cook, whose food may already lie by the fire.

#include "TaskKit.h"

#include "ai/goals/GoalCollect.h"
#include "ai/goals/GoalNavigate.h"
#include "ai/goals/GoalTStartFire.h"
#include "ai/goals/GoalTStokeFire.h"
#include "ai/goals/GoalTask.h"
#include "creatures/Thought.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

namespace ai_test {
namespace {

using G = GoalType::eGoal;

// The targets of a composite's walks, in running order.
std::vector<sf::Vector2i> Walks(const GoalComposite& goal)
{
    std::vector<sf::Vector2i> cells;
    for (const Goal* step : goal.GetSubgoals()) {
        if (const auto* walk = dynamic_cast<const GoalNavigate*>(step))
            cells.push_back(walk->GetTarget());
    }
    return cells;
}

// Materials within one step of the target stay; the others are fetched, the last id first.
// Ids that name no object (a damaged save's) are skipped.
TEST(AiCollectFire, CollectingSkipsWhatLiesAtTheSiteAndFetchesTheLastFirst)
{
    TaskKit kit;
    const sf::Vector2i target{8, 3};
    const std::vector<sf::Vector2i> at = {{8, 4}, {2, 6}, {12, 1}, {5, 6}, {8, 3}};
    std::vector<int> ids;
    for (const sf::Vector2i& cell : at)
        ids.push_back(kit.Put("Wood", "Twig", cell)->m_id);
    ids.insert(ids.begin() + 2, {99999, -1});
    GoalCollect collect(kit.member, ids, target.x, target.y, false, false);
    collect.Process();
    EXPECT_EQ(Walks(collect),
              (std::vector<sf::Vector2i>{at[3], target, at[2], target, at[1], target}));
    EXPECT_EQ(TaskKit::Chain(collect).size(), 12u);
    EXPECT_EQ(TaskKit::Chain(collect)[3], G::eDropObj);
}

// Store-on-self with no target: every object is walked to and picked up, nothing dropped.
TEST(AiCollectFire, StoreOnSelfPicksEachObjectUp)
{
    TaskKit kit;
    const std::vector<sf::Vector2i> at = {{6, 5}, {3, 3}};
    std::vector<int> ids;
    for (const sf::Vector2i& cell : at)
        ids.push_back(kit.Put("Wood", "Twig", cell)->m_id);
    GoalCollect collect(kit.member, ids, -1, -1, false, false);
    collect.SetFlag(true);
    collect.Activate();
    EXPECT_EQ(TaskKit::Chain(collect),
              (std::vector<int>{G::eNavigate, G::ePickUpObj, G::eNavigate, G::ePickUpObj}));
    EXPECT_EQ(Walks(collect), (std::vector<sf::Vector2i>{at[1], at[0]}));
    // The first fetch is on the member's own cell: the twig there goes into its storage.
    for (int i = 0; i < 4 && collect.GetSubgoals().size() > 2; ++i)
        collect.Process();
    EXPECT_NE(kit.member->GetContent(ids[1]), nullptr);
}

// Fuel A then B: B is fetched and dropped on the fire first.
TEST(AiCollectFire, StokingHandlesTheLastFuelFirst)
{
    TaskKit kit;
    const sf::Vector2i fire{8, 3}, stand{9, 3};
    kit.Put("Fire", "Camp", fire);
    const auto task = kit.Give(TaskState::eStokeFire, fire);
    const sf::Vector2i a{2, 6}, b{12, 1};
    task->AddMaterial(kit.Put("Wood", "Log", a)->m_id, kit.Gom());
    task->AddMaterial(kit.Put("Wood", "Log", b)->m_id, kit.Gom());
    GoalTStokeFire stoke(kit.member, fire.x, fire.y, stand.x, stand.y);
    stoke.Activate();
    EXPECT_EQ(TaskKit::Chain(stoke),
              (std::vector<int>{G::eNavigate, G::ePickUpObj, G::eNavigate, G::eDropObj,
                                G::eNavigate, G::ePickUpObj, G::eNavigate, G::eDropObj}));
    EXPECT_EQ(Walks(stoke), (std::vector<sf::Vector2i>{b, stand, a, stand}));
}

TEST(AiCollectFire, AFireIsStartedBesideTheCellOrNotAtAll)
{
    const sf::Vector2i cell{8, 3};
    struct Row {
        const char* name;
        std::function<void(TaskKit&)> prepare;
        const char* thought;
        bool standsOnCell;
    };
    const std::vector<Row> rows = {
        {"burning", [&](TaskKit& kit) { kit.Put("Fire", "Camp", cell); },
         "There's already a fire here", false},
        {"impassable", [&](TaskKit& kit) { kit.Cell(cell.x, cell.y).SetPassable(false); },
         "Can't start a fire, not passable", false},
        {"walled in",
         [&](TaskKit& kit) {
             for (const sf::Vector2i& n : kit.Map().GetNeighbourCells(cell.x, cell.y))
                 kit.Cell(n.x, n.y).SetPassable(false);
         },
         "", true},
        {"open", [](TaskKit&) {}, "", false},
    };
    for (const Row& row : rows) {
        TaskKit kit;
        row.prepare(kit);
        kit.Give(TaskState::eStartFire, cell);
        GoalTStartFire start(kit.member, cell.x, cell.y);
        start.Activate();
        const std::vector<Thought> thoughts = kit.member->GetThoughts();
        if (*row.thought != '\0') {
            EXPECT_FALSE(start.HasSubgoals()) << row.name;
            ASSERT_FALSE(thoughts.empty()) << row.name;
            EXPECT_EQ(thoughts.back().GetText(), row.thought) << row.name;
            continue;
        }
        EXPECT_EQ(TaskKit::Chain(start),
                  (std::vector<int>{G::eNavigate, G::eCollect, G::eCreateOnTop}))
            << row.name;
        const sf::Vector2i stand = Walks(start).front();
        if (row.standsOnCell)
            EXPECT_EQ(stand, cell) << row.name;
        else
            EXPECT_EQ(kit.StepsBetween(stand, cell), 1) << row.name;
    }
}

// Cook with the food already by the fire: nothing to carry, but the cook still walks beside
// the fire before the making, which would otherwise find it too far away and drop the task.
TEST(AiCollectFire, ACookWalksToTheFireEvenWhenTheFoodLiesThere)
{
    TaskKit kit;
    const sf::Vector2i fire{9, 3};
    kit.Put("Fire", "Camp", fire);
    const auto task = kit.Give(TaskState::eCook, fire);
    for (const sf::Vector2i& n : kit.Map().GetNeighbourCells(fire.x, fire.y))
        task->AddMaterial(kit.Put("Meat", "Raw", n)->m_id, kit.Gom());
    task->m_makeList = {ObjInfo("Meat", "Raw")};
    kit.member->GetBrain()->RemoveAllSubgoals();
    kit.member->GetBrain()->AddGoalTask();
    int tick = 0;
    for (; tick < 2000 && kit.Holds(*task); ++tick)
        kit.Run(1);
    EXPECT_EQ(kit.Lines("Too far away from materials pos, cannot CreateOnTop"), 0);
    EXPECT_LE(kit.StepsBetween(kit.member->GetPos(), fire), 2);
    EXPECT_FALSE(kit.Filed(*task));
    EXPECT_LT(tick, 2000);
}

} // namespace
} // namespace ai_test
