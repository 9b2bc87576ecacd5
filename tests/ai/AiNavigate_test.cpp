// Walking a creature to a cell: where each arrival mode stops, and how the walk ends when the
// target is off the map, blocked or out of reach, or the creature cannot move.

#include "AiKit.h"

#include "ai/goals/GoalNavigate.h"

#include <gtest/gtest.h>

namespace ai_test {
namespace {

// A 24 by 10 map with one bear at (3,4). Walk builds a goal for that bear without running it, so a
// test can change the map or the motor first and then step the goal itself.
struct NavKit : AiKit {
    NavKit() : AiKit(24, 10) {}
    boost::shared_ptr<Mammal> bear = Make("Bear", "Brown", 3, 4);
    GoalNavigate Walk(int x, int y, int mode) { return GoalNavigate(bear, x, y, mode); }
};

TEST(AiNavigate, EachModeStopsWhereItSays)
{
    struct Row {
        sf::Vector2i start, target;
        int mode;
        int stepsLeft; // steps from the final cell to the target
        bool searches;
    };
    // Mode 0 ends on the target, mode 1 one step short and mode 4 four steps short. A bear already
    // on the target stays there in mode 1 instead of stepping off, hence 0 steps left, while one
    // that starts next to the target still makes a search.
    const Row rows[] = {
        {{3, 4}, {12, 4}, 0, 0, true}, {{3, 4}, {12, 7}, 1, 1, true}, {{3, 4}, {14, 2}, 4, 4, true},
        {{3, 4}, {3, 4}, 0, 0, false}, {{3, 4}, {3, 4}, 1, 0, false}, {{4, 4}, {5, 4}, 1, 1, true},
        {{5, 3}, {4, 3}, 1, 1, true},
    };
    for (const Row& row : rows) {
        NavKit kit;
        kit.bear->SetObjPos(row.start.x, row.start.y);
        GoalNavigate walk = kit.Walk(row.target.x, row.target.y, row.mode);
        const int drawsBefore = kit.Rand().m_objRand.GetCalls();
        const int status = AiKit::Drive(walk, 20000);
        EXPECT_EQ(status, eCompleted) << row.mode << " to " << row.target.x << "," << row.target.y;
        EXPECT_EQ(kit.StepsBetween(kit.bear->GetPos(), row.target), row.stepsLeft) << row.mode;
        EXPECT_TRUE(kit.bear->m_pathfinder.IsPathEmpty());
        // Every search draws its start direction: a walk that needs none makes none.
        EXPECT_EQ(kit.Rand().m_objRand.GetCalls() > drawsBefore, row.searches) << row.mode;
        // The motor's line is expected once from mode 2 upwards, which here means the mode 4 row,
        // and not at all for modes 0 and 1.
        EXPECT_EQ(CountLines(kit.Log(), "Unable to update, terminate Motor"),
                  row.mode >= 2 ? 1 : 0);
    }
}

TEST(AiNavigate, AlreadyThereCompletesOnTheFirstCall)
{
    for (int mode : {0, 1}) {
        NavKit kit;
        GoalNavigate walk = kit.Walk(3, 4, mode);
        EXPECT_EQ(walk.Process(), eCompleted);
    }
    // Next to an impassable target, mode 1 has arrived all the same.
    NavKit kit;
    // Mode 0 would epically fail on such a target, as a later test shows; mode 1 does not need to
    // enter the cell.
    kit.Cell(4, 4).SetPassable(false);
    GoalNavigate walk = kit.Walk(4, 4, 1);
    EXPECT_EQ(walk.Process(), eCompleted);
}

TEST(AiNavigate, OffMapTargetEpicFailsWithItsLines)
{
    NavKit kit;
    GoalNavigate walk = kit.Walk(40, 4, 0);
    EXPECT_EQ(walk.Process(), eEpicFailed);
    const std::string log = kit.Log();
    const std::string lines[] = {"WARNING: m_posNav not on map: " + std::to_string(kit.bear->m_id),
                                 "ALERT2: This alert for: ", "ALERT2: At location: 3 4",
                                 "ALERT2: m_posNav off map: 40 4"};
    std::size_t at = 0;
    for (const std::string& line : lines) {
        // Each search starts at the previous match, so the four lines must appear in this order,
        // though others may stand between them.
        const std::size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line;
        at = found;
    }
}

TEST(AiNavigate, BlockedOrUnreachableTargets)
{
    {
        NavKit kit;
        kit.Cell(10, 4).SetPassable(false);
        GoalNavigate walk = kit.Walk(10, 4, 0);
        EXPECT_EQ(walk.Process(), eEpicFailed);
        EXPECT_EQ(CountLines(kit.Log(), "Impassable navigation location; epically failing: 10 4"),
                  1);
    }
    {
        // A passable target walled in on every side.
        NavKit kit;
        // The target itself stays passable, so the goal gets past its check of the target and
        // fails in the path search. That gives eFailed, where a blocked target gives eEpicFailed.
        for (const sf::Vector2i& n : kit.Map().GetNeighbourCells(12, 5))
            kit.Cell(n.x, n.y).SetPassable(false);
        GoalNavigate walk = kit.Walk(12, 5, 0);
        EXPECT_EQ(walk.Process(), eFailed);
        const std::string log = kit.Log();
        EXPECT_EQ(CountLines(log, "No navigate path exists for"), 1);
        EXPECT_EQ(CountLines(log, "At: 3 4"), 1);
        EXPECT_EQ(CountLines(log, "To: 12 5"), 1);
    }
}

TEST(AiNavigate, ACreatureThatCannotMoveWaits)
{
    NavKit kit;
    kit.bear->m_motor.m_mobility = 0.f;
    kit.bear->m_motor.m_canMove = false;
    GoalNavigate walk = kit.Walk(10, 4, 0);
    // After 3000 calls the goal is still active: being unable to move counts neither as arrival
    // nor as failure.
    EXPECT_EQ(AiKit::Drive(walk, 3000), eActive);
    EXPECT_EQ(kit.bear->GetPos(), sf::Vector2i(3, 4));
}

TEST(AiNavigate, TerminateMidStepLeavesTheStepToTheCreature)
{
    NavKit kit;
    PursueNothing(*kit.bear);
    GoalNavigate walk = kit.Walk(10, 4, 0);
    walk.Process();
    // Runs until the motor is partway between two cells, the state in which the walk is to be cut
    // off.
    while (kit.bear->m_motor.m_progress == 0)
        walk.Process();
    // Read before Terminate, which clears the path, so the later check has the cell the step was
    // heading for.
    const sf::Vector2i ahead = kit.bear->m_motor.GetCellAhead();
    ASSERT_NE(ahead, kit.bear->GetPos());
    walk.Terminate();
    EXPECT_TRUE(kit.bear->m_pathfinder.IsPathEmpty());
    EXPECT_FALSE(kit.bear->m_pathfinder.GetState());
    // The goal is no longer called; the bear's own Update carries the started step to its end, so
    // it does not stop between cells.
    for (int i = 0; i < 2000 && kit.bear->m_motor.m_progress != 0; ++i)
        kit.bear->Update();
    EXPECT_EQ(kit.bear->GetPos(), ahead);
    EXPECT_EQ(kit.bear->m_motor.m_progress, 0);
}

} // namespace
} // namespace ai_test
