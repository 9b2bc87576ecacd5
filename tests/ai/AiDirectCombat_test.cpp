// The player's combat orders as a member carries them out: queued walks one goal each, a click
// that replaces the queue, the attack order, orders that cannot be carried out, the wait for
// orders and the attack on a hostile that comes near.

#include "AiKit.h"

#include "ai/goals/CGoalDCombat.h"
#include "ai/goals/GoalNavigate.h"
#include "core/Telegram.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <string>
#include <vector>

namespace ai_test {
namespace {

// Follows combat orders from the player's selection into the member's own order list and checks
// what the direct-combat goal makes of them. The kit stands one selected member at (2, 4); orders
// come in through the selection, as a click would give them, or straight into the member's list.
// Some tests tick the world until the walks are over, others process a goal or the brain by hand
// to see what a single step does. An order and its arrow have to leave together, and a goal may
// remove just the order it took in hand, not one that replaced it.
struct CombatKit : AiKit {
    CombatKit() : member(Member(2, 4)) { Selection().Select(member->m_id); }

    CombatSelection& Selection() { return Gom().m_combatSelection; }
    DCombatMod& Orders() { return member->m_dCombatMod; }
    GoalThink& Brain() { return *member->GetBrain(); }
    // The direct-combat goal the member's brain holds; null for none.
    CGoalDCombat* Combat()
    {
        return Brain().HasSubgoals() ? dynamic_cast<CGoalDCombat*>(Brain().GetSubgoals().front())
                                     : nullptr;
    }
    // The member's thoughts with this text and detail.
    int CountThoughts(const std::string& text, const std::string& detail) const
    {
        int count = 0;
        for (const Thought& thought : member->GetThoughts())
            count += thought.GetText() == text && thought.GetDetail() == detail ? 1 : 0;
        return count;
    }

    boost::shared_ptr<Human> member;
};

TEST(AiDirectCombat, ThreeQueuedMovesRunAsThreeGoalsEachCompletingItsOwnOrder)
{
    CombatKit kit;
    const std::vector<sf::Vector2i> cells = {{6, 2}, {10, 5}, {13, 1}};
    for (const sf::Vector2i& cell : cells)
        kit.Selection().OrderMove(cell.x, cell.y); // with Shift: nothing cancelled
    std::vector<sf::Vector2i> carried;             // each goal's order, in turn
    std::vector<sf::Vector2i> doneAt;              // where the member stood as each order went
    std::size_t left = cells.size();
    for (int tick = 0; tick < 3000 && left > 0; ++tick) {
        kit.Tick();
        if (const CGoalDCombat* goal = kit.Combat()) {
            // A goal shows the same cell on each tick it is held, so a cell is noted when it
            // changes. Three different cells in a row therefore give three entries.
            if (carried.empty() || carried.back() != goal->GetOrderCell())
                carried.push_back(goal->GetOrderCell());
        }
        const std::size_t orders = kit.Orders().GetOrders().size();
        ASSERT_EQ(kit.Orders().GetArrows().size(), orders);
        if (orders < left) {
            // Orders may go from 3 to 2 to 1 to 0 but not faster. The position is noted in the
            // same tick, so the comparison after the loop shows that an order goes when the member
            // stands on its cell, not earlier.
            EXPECT_EQ(orders, left - 1) << "one order at a time";
            doneAt.push_back(kit.member->GetPos());
            left = orders;
        }
    }
    EXPECT_EQ(carried, cells);
    EXPECT_EQ(doneAt, cells);
}

TEST(AiDirectCombat, APlainClickMidWalkReplacesTheQueueAndANewGoalWalksThere)
{
    CombatKit kit;
    const sf::Vector2i start = kit.member->GetPos();
    const sf::Vector2i first(14, 2), second(3, 7);
    kit.Selection().OrderMove(first.x, first.y);
    // Waits for the first step away from the start, so that the click comes while the walk is
    // under way. The order stays in the list until it is done.
    for (int tick = 0; tick < 600 && kit.member->GetPos() == start; ++tick)
        kit.Tick();
    CGoalDCombat* walking = kit.Combat();
    ASSERT_NE(walking, nullptr);
    ASSERT_EQ(walking->GetOrderCell(), first);
    ASSERT_EQ(kit.Orders().GetOrders(), std::list<sf::Vector2i>{first});

    // As the input does for a click without Shift.
    kit.Selection().CancelOrders();
    kit.Selection().OrderMove(second.x, second.y);
    kit.Tick();
    // The brain still holds the old goal, now complete, so the pointer taken before the click can
    // be read here.
    EXPECT_EQ(kit.Combat(), walking);
    EXPECT_TRUE(walking->IsComplete());
    EXPECT_EQ(kit.Orders().GetOrders(), std::list<sf::Vector2i>{second}); // not taken as done

    bool newGoalWalked = false;
    for (int tick = 0; tick < 3000 && kit.Orders().HasOrders(); ++tick) {
        kit.Tick();
        ASSERT_NE(kit.member->GetPos(), first);
        const CGoalDCombat* goal = kit.Combat();
        // The old goal held the first cell: one holding the second is new.
        if (goal != nullptr && goal->GetOrderCell() == second && goal->HasSubgoals()) {
            const auto* walk = dynamic_cast<const GoalNavigate*>(goal->GetSubgoals().front());
            newGoalWalked = newGoalWalked || (walk != nullptr && walk->GetTarget() == second);
        }
    }
    EXPECT_TRUE(newGoalWalked);
    EXPECT_EQ(kit.member->GetPos(), second);
}

TEST(AiDirectCombat, TheFinalAttackOrderEngagesAndGoesAtOnceEvenWithItsTargetGone)
{
    for (const bool vanished : {false, true}) {
        CombatKit kit;
        const boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 9, 4);
        kit.Selection().OrderAttack(bear);
        ASSERT_TRUE(kit.Orders().IsOnAttackOrder());
        if (vanished) {
            // The bear goes after the order is given, so the order is left pointing at an object
            // that no longer exists.
            kit.Gom().RemoveObject(bear->m_id);
            kit.Gom().ProcessRemovals();
        }
        CGoalDCombat goal(kit.member);
        goal.Process();
        const int engaged = vanished ? -1 : bear->m_id;
        EXPECT_EQ(kit.member->m_fight.GetTargetID(), engaged) << vanished;
        EXPECT_EQ(kit.member->m_fight.HasOrderedTarget(), !vanished) << vanished;
        if (!vanished) {
            EXPECT_EQ(kit.member->m_fight.GetOrderedTarget(), bear->m_id);
        }
        EXPECT_FALSE(kit.Orders().HasOrders()) << vanished;
        EXPECT_TRUE(kit.Orders().GetArrows().empty()) << vanished;
        // No target is 0 in the order list but -1 in the fight, as the engaged value above shows.
        EXPECT_EQ(kit.Orders().GetTargetID(), 0) << vanished;
        // The attack goal is started even with the bear gone, and without a walk before it.
        EXPECT_TRUE(goal.HasSubgoalOfType(GoalType::eAttack)) << vanished;
        EXPECT_FALSE(goal.HasSubgoalOfType(GoalType::eNavigate)) << vanished;
    }
}

TEST(AiDirectCombat, AnOrderThatCannotBeCarriedOutIsDroppedAndTheNextOneStays)
{
    struct Row {
        const char* what;
        sf::Vector2i cell;
    };
    for (const Row& row : {Row{"impassable", {8, 4}}, Row{"off the map", {40, 4}}}) {
        CombatKit kit;
        kit.Cell(8, 4).SetPassable(false);
        kit.Orders().AddMoveOrder(row.cell.x, row.cell.y);
        kit.Orders().AddMoveOrder(10, 4);
        CGoalDCombat goal(kit.member);
        EXPECT_EQ(goal.Process(), eCompleted) << row.what;
        // One order is dropped, not the queue: the second one, to (10, 4), stays with its arrow
        // for a later goal.
        EXPECT_EQ(kit.Orders().GetOrders(), std::list<sf::Vector2i>{sf::Vector2i(10, 4)})
            << row.what;
        EXPECT_EQ(kit.Orders().GetArrows().size(), 1u) << row.what;
    }

    // The cell in hand is closed while the player replaces the queue: the new order is not
    // the one dropped.
    CombatKit kit;
    kit.Orders().AddMoveOrder(8, 4);
    CGoalDCombat goal(kit.member);
    ASSERT_EQ(goal.Process(), eActive);
    kit.Cell(8, 4).SetPassable(false);
    // The goal still holds (8, 4) while the list will start with (3, 6). Taking off the front
    // without comparing cells would lose the player's new order.
    kit.Selection().CancelOrders();
    kit.Selection().OrderMove(3, 6);
    EXPECT_EQ(goal.Process(), eCompleted);
    EXPECT_EQ(kit.Orders().GetOrders(), std::list<sf::Vector2i>{sf::Vector2i(3, 6)});
}

TEST(AiDirectCombat, TheWaitShowsOnceAndEndsOnAnOrderTheEndOfCombatModeOrTheSignal)
{
    struct Row {
        const char* what;
        std::function<void(CombatKit&)> end;
    };
    const std::vector<Row> rows = {
        {"an order", [](CombatKit& kit) { kit.Selection().OrderMove(5, 5); }},
        {"combat mode off", [](CombatKit& kit) { kit.Selection().SetActive(false); }},
        {"the signal",
         [](CombatKit& kit) {
             const Telegram signal(0, kit.member->m_id, MsgType::eAttackSignal, -1);
             EXPECT_TRUE(kit.Brain().HandleMessage(signal));
         }},
    };
    for (const Row& row : rows) {
        CombatKit kit;
        kit.Selection().SetActive(true);
        kit.Brain().RemoveAllSubgoals();
        kit.Brain().AddGoalDirectCombat();
        CGoalDCombat* goal = kit.Combat();
        ASSERT_NE(goal, nullptr);
        // Twenty passes without an order must add one thought, not twenty.
        for (int i = 0; i < 20; ++i)
            kit.Brain().Process();
        EXPECT_TRUE(goal->IsWaiting()) << row.what;
        EXPECT_EQ(goal->GetFrontType(), GoalType::eWaitForAttackSignal) << row.what;
        EXPECT_EQ(goal->GetStatus(), eActive) << row.what;
        EXPECT_EQ(kit.CountThoughts("Waiting for orders", "Tell me what to do"), 1) << row.what;
        // Anything else is not taken.
        EXPECT_FALSE(kit.Brain().HandleMessage(Telegram(0, kit.member->m_id, MsgType::eChat, -1)));

        row.end(kit);
        kit.Brain().Process();
        // One pass is enough to end the wait, and the brain still holds the finished goal then, so
        // its pointer can be read.
        EXPECT_TRUE(goal->IsComplete()) << row.what;
    }
}

TEST(AiDirectCombat, AWarriorWithoutOrdersAttacksAHostileWithinFiveElseWaits)
{
    for (const int column : {7, 8}) {
        CombatKit kit;
        kit.Selection().SetActive(true);
        const boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", column, 4);
        // From column 2, the bear at column 7 is 5 steps away and attacked, the one at column 8 is
        // 6 steps away and left alone. The assertion stops the test should the map measure these
        // otherwise.
        const int steps = kit.StepsBetween(kit.member->GetPos(), bear->GetPos());
        ASSERT_TRUE(steps == 5 || steps == 6);
        const bool attacks = steps <= 5;
        kit.Brain().RemoveAllSubgoals();
        kit.Brain().AddGoalDirectCombat();
        CGoalDCombat* goal = kit.Combat();
        kit.Brain().Process();
        EXPECT_EQ(goal->IsWaiting(), !attacks) << steps;
        EXPECT_EQ(goal->HasSubgoalOfType(GoalType::eAttack), attacks) << steps;
        EXPECT_EQ(kit.member->m_fight.GetTargetID(), attacks ? bear->m_id : -1) << steps;
        EXPECT_EQ(kit.CountThoughts("Yaaarrhh!", kit.member->GetName() + " rushes to attack"),
                  attacks ? 1 : 0)
            << steps;
        if (attacks)
            continue;
        // A hostile that comes near meanwhile leaves the wait alone; the next goal takes it on.
        const boost::shared_ptr<Mammal> near = kit.Make("Bear", "Black", 4, 4);
        for (int i = 0; i < 5; ++i)
            kit.Brain().Process();
        // The black bear at (4, 4) is 2 steps away, but a goal that is already waiting does not
        // take it as a target.
        EXPECT_EQ(goal->GetFrontType(), GoalType::eWaitForAttackSignal);
        EXPECT_EQ(kit.member->m_fight.GetTargetID(), -1);
        kit.Brain().RemoveAllSubgoals();
        kit.Brain().AddGoalDirectCombat();
        kit.Brain().Process();
        EXPECT_FALSE(kit.Combat()->IsWaiting());
        // The new goal picks the near bear and not the brown one, which at 6 steps is out of
        // range.
        EXPECT_EQ(kit.member->m_fight.GetTargetID(), near->m_id);
    }
}

TEST(AiDirectCombat, TheBarShowsTheMembersShareOfItsHealth)
{
    CombatKit kit;
    // Adds the difference, which brings the health to exactly 37 whatever it was. With a maximum
    // of 100 the bar shows 0.37, and after losing 30 more, 7 / 100 = 0.07; the goal is processed
    // again before the bar is read.
    kit.member->AddHealth(37 - kit.member->GetHealth());
    ASSERT_EQ(kit.member->GetMaxHealth(), 100);
    CGoalDCombat goal(kit.member);
    goal.Process();
    EXPECT_FLOAT_EQ(kit.member->GetProgressFraction(), 0.37f);
    kit.member->AddHealth(-30);
    goal.Process();
    EXPECT_FLOAT_EQ(kit.member->GetProgressFraction(), 0.07f);
}

} // namespace
} // namespace ai_test
