// Carrying: picking up, dropping and storing at the end of a walk, with the ways each one
// fails, and the timed step that hands a task back.

#include "AiKit.h"

#include "ai/goals/GoalDropObj.h"
#include "ai/goals/GoalModHeight.h"
#include "ai/goals/GoalPickUpObj.h"
#include "ai/goals/GoalStayHidden.h"
#include "ai/goals/GoalStoreObjInBuilding.h"
#include "ai/goals/GoalStoreObjOnSelf.h"
#include "support/PathSteps.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ai_test {
namespace {

// A member on (5, 4) whose brain pursues nothing, so that a test can drive one goal by hand. The
// member is made by its default initializer, which runs before the constructor body that uses it.
struct CarryKit : AiKit {
    CarryKit() { PursueNothing(*member); }
    boost::shared_ptr<Human> member = Member(5, 4);
    boost::shared_ptr<VGO> Stone(int x, int y) { return Create("Chunk", "Stone", x, y); }
    bool Lies(const VGO& object, int x, int y) const
    {
        const std::vector<int> ids = IdsOn(x, y);
        return std::find(ids.begin(), ids.end(), object.m_id) != ids.end();
    }
    bool Holds(const VGO& object) const { return member->m_body.IsHeld(object.m_id); }
    // Looks in the member's contents, where Holds asks the body. Checking both tells an object put
    // into storage from one still in the hands.
    bool Keeps(const VGO& object) const
    {
        const std::vector<int> inside = member->GetContents();
        return std::find(inside.begin(), inside.end(), object.m_id) != inside.end();
    }
    // Leaves the member with an unfinished path from its own cell, the state in which a goal meant
    // for the end of a walk must not act yet. ArrivalsOf comes first because BuildPath takes its
    // target from end.
    void Walking()
    {
        sf::Vector2i end;
        const std::vector<int> arrivals = testing_support::ArrivalsOf(
            Width(), Height(), {5, 4}, testing_support::AlongRow(5, 8), end);
        member->m_pathfinder.BuildPath(5, 4, end.x, end.y, arrivals, 0);
    }
    // Takes the object out of the world. The caller's shared_ptr still keeps it alive, so its id
    // can be read and handed to a goal that will no longer find it.
    void Vanish(int id)
    {
        Gom().RemoveObject(id);
        Run(1);
    }
};

// Each case builds its own kit, so log counts and cell contents start afresh. An unfinished path
// or a missing object is a plain failure; an object out of reach is an epic one.
TEST(AiCarry, PickingUp)
{
    {
        CarryKit kit;
        const boost::shared_ptr<VGO> stone = kit.Stone(5, 4);
        // The stone lies on the member's own cell, which leaves the path as the only reason to
        // fail.
        kit.Walking();
        GoalPickUpObj pick(kit.member, stone->m_id, false);
        EXPECT_EQ(pick.Process(), eFailed);
        EXPECT_EQ(CountLines(kit.Log(), "GoalPickUp path not empty, failing"), 1);
    }
    {
        CarryKit kit;
        const boost::shared_ptr<VGO> stone = kit.Stone(5, 4);
        kit.Vanish(stone->m_id);
        GoalPickUpObj pick(kit.member, stone->m_id, false);
        EXPECT_EQ(pick.Process(), eFailed);
        EXPECT_EQ(CountLines(kit.Log(), "GoalPickUp no objID, failing"), 1);
    }
    {
        CarryKit kit;
        // Two cells from the member at (5, 4). The failed goal must also leave the stone where it
        // lies.
        const boost::shared_ptr<VGO> stone = kit.Stone(7, 4);
        GoalPickUpObj pick(kit.member, stone->m_id, false);
        EXPECT_EQ(pick.Process(), eEpicFailed);
        EXPECT_EQ(
            CountLines(kit.Log(), "Obj not in cell or building, epic fail: " + stone->GetName()),
            1);
        EXPECT_TRUE(kit.Lies(*stone, 7, 4));
    }
    {
        // Both hands full: both go down on the cell, the new one is taken.
        CarryKit kit;
        const boost::shared_ptr<VGO> a = kit.Stone(5, 4);
        const boost::shared_ptr<VGO> b = kit.Stone(5, 4);
        const boost::shared_ptr<VGO> c = kit.Stone(5, 4);
        ASSERT_TRUE(kit.member->PickUp(a) && kit.member->PickUp(b));
        GoalPickUpObj pick(kit.member, c->m_id, false);
        EXPECT_EQ(pick.Process(), eCompleted);
        EXPECT_TRUE(kit.Holds(*c));
        EXPECT_TRUE(kit.Lies(*a, 5, 4) && kit.Lies(*b, 5, 4));
    }
    {
        // The flags pass the object on: already held as a tool, or from the cell into storage.
        CarryKit kit;
        const boost::shared_ptr<VGO> tool = kit.Stone(5, 4);
        ASSERT_TRUE(kit.member->PickUp(tool));
        kit.member->SetObjPos(9, 4); // away from where it lay: a held object needs no cell test
        GoalPickUpObj asTool(kit.member, tool->m_id, true);
        EXPECT_EQ(asTool.Process(), eCompleted);
        EXPECT_FALSE(kit.Holds(*tool));
        EXPECT_TRUE(kit.Keeps(*tool));
        const boost::shared_ptr<VGO> kept = kit.Stone(9, 4);
        // The pair overload: with (false, true) the stone goes from the cell into the contents
        // within one Process. It lies on (9, 4) because the member was moved there above.
        GoalPickUpObj onSelf(kit.member, kept->m_id, std::make_pair(false, true));
        EXPECT_EQ(onSelf.Process(), eCompleted);
        EXPECT_FALSE(kit.Holds(*kept));
        EXPECT_TRUE(kit.Keeps(*kept));
    }
}

TEST(AiCarry, Dropping)
{
    // An off-map target doesn't fail the goal: the stone lands on the member's cell (5, 4) instead
    // of the given one, with one error logged. It ends up forbidden either way.
    struct Row {
        const char* what;
        sf::Vector2i cell;
        sf::Vector2i lands;
        bool offMap;
    };
    const Row rows[] = {{"on a cell", {6, 4}, {6, 4}, false},
                        {"negative", {-1, -1}, {5, 4}, true},
                        {"beyond the map", {40, 3}, {5, 4}, true}};
    for (const Row& row : rows) {
        CarryKit kit;
        const boost::shared_ptr<VGO> stone = kit.Stone(5, 4);
        ASSERT_TRUE(kit.member->PickUp(stone));
        GoalDropObj drop(kit.member, stone->m_id, true, true, row.cell.x, row.cell.y);
        EXPECT_EQ(drop.Process(), eCompleted) << row.what;
        EXPECT_TRUE(kit.Lies(*stone, row.lands.x, row.lands.y)) << row.what;
        EXPECT_TRUE(stone->IsDead()) << row.what; // forbidden
        EXPECT_EQ(CountLines(kit.Log(), "ERROR: DropPos off map: " + kit.member->GetName()),
                  row.offMap ? 1 : 0)
            << row.what;
    }
    // The remaining steps share one kit, and their order matters: the goal that waits on the path
    // here is processed again at the end, once its object is gone.
    CarryKit kit;
    const boost::shared_ptr<VGO> held = kit.Stone(5, 4);
    ASSERT_TRUE(kit.member->PickUp(held));
    kit.Walking();
    GoalDropObj waits(kit.member, held->m_id, false, false, 6, 4);
    EXPECT_EQ(waits.Process(), eActive);
    // Without this the next goal would meet the same unfinished path and wait too, instead of
    // reporting that its stone isn't carried.
    kit.member->m_pathfinder.ClearPath();
    const boost::shared_ptr<VGO> elsewhere = kit.Stone(9, 2);
    GoalDropObj notCarried(kit.member, elsewhere->m_id, false, false, 6, 4);
    EXPECT_EQ(notCarried.Process(), eEpicFailed);
    EXPECT_EQ(CountLines(kit.Log(), "Epic failed in drop 1st"), 1);
    // The two epic failures log different lines: "1st" for an object that exists but isn't
    // carried, "2nd" for one that has left the world.
    kit.Vanish(held->m_id);
    EXPECT_EQ(waits.Process(), eEpicFailed);
    EXPECT_EQ(CountLines(kit.Log(), "Epic failed in drop 2nd"), 1);
}

TEST(AiCarry, Storing)
{
    {
        // Into a hut that is gone: dropped on the own cell, and stored all the same.
        CarryKit kit;
        const boost::shared_ptr<VGO> hut = kit.Create("Hut", "Grass", 6, 4);
        const boost::shared_ptr<VGO> stone = kit.Stone(5, 4);
        ASSERT_TRUE(kit.member->PickUp(stone));
        // Only after the pick-up, so that the member holds a stone whose destination no longer
        // exists.
        kit.Vanish(hut->m_id);
        GoalStoreObjInBuilding store(kit.member, stone->m_id, hut->m_id, true);
        EXPECT_EQ(store.Process(), eCompleted);
        EXPECT_TRUE(kit.Lies(*stone, 5, 4));
    }
    {
        CarryKit kit;
        // At x = 7 the hut is two cells from the member at x = 5. The goal fails plainly and the
        // stone stays in the hand, not dropped as it is when the hut is gone.
        const boost::shared_ptr<VGO> hut = kit.Create("Hut", "Grass", 7, 4);
        const boost::shared_ptr<VGO> stone = kit.Stone(5, 4);
        ASSERT_TRUE(kit.member->PickUp(stone));
        GoalStoreObjInBuilding store(kit.member, stone->m_id, hut->m_id, false);
        EXPECT_EQ(store.Process(), eFailed);
        EXPECT_EQ(CountLines(kit.Log(), "Bipedal and building too far away"), 1);
        EXPECT_TRUE(kit.Holds(*stone));
    }
    {
        // Onto the self: a held object is kept; one that is gone fails rather than waits.
        CarryKit kit;
        const boost::shared_ptr<VGO> stone = kit.Stone(5, 4);
        ASSERT_TRUE(kit.member->PickUp(stone));
        GoalStoreObjOnSelf keep(kit.member, stone->m_id, false);
        EXPECT_EQ(keep.Process(), eCompleted);
        EXPECT_TRUE(kit.Keeps(*stone));
        // Built while the stone still exists and first processed after it has vanished, so the
        // lookup has to fail inside Process.
        GoalStoreObjOnSelf gone(kit.member, stone->m_id, false);
        kit.Vanish(stone->m_id);
        EXPECT_EQ(gone.Process(), eFailed);
    }
}

TEST(AiCarry, TimedWorkAndHidingEnd)
{
    CarryKit kit;
    // The log is cleared on each pass, so the count belongs to that pass alone. The member has no
    // task, so the alert shows that the goal tried to hand one back; it appears only when the flag
    // is true, and the goal completes in both cases.
    for (bool completes : {false, true}) {
        kit.ClearLog();
        GoalModHeight work(kit.member, completes, 0, 1, 2, 3);
        EXPECT_EQ(work.Process(), eCompleted) << completes;
        EXPECT_EQ(CountLines(kit.Log(), "ALERT: Trying to get curtask when none exists"),
                  completes ? 1 : 0);
    }
    // The third argument sets how long the work lasts: with 3 the goal is still active after three
    // steps and completes on the next, while the 0 used above completes at once.
    GoalModHeight later(kit.member, false, 3, 0, 0, 0);
    EXPECT_EQ(AiKit::Drive(later, 3), eActive);
    EXPECT_EQ(later.Process(), eCompleted);

    const boost::shared_ptr<VGO> hut = kit.Create("Hut", "Grass", 6, 4);
    ASSERT_TRUE(kit.member->EnterBuilding(hut));
    GoalStayHidden hidden(kit.member);
    // Hiding doesn't end by itself: after 50 steps the goal still reports inactive. Terminate
    // brings the member out, onto (5, 4) where it stood before entering and not onto the hut's
    // cell (6, 4).
    EXPECT_EQ(AiKit::Drive(hidden, 50), eInactive);
    hidden.Terminate();
    EXPECT_TRUE(kit.Lies(*kit.member, 5, 4));
    EXPECT_FALSE(kit.member->IsInContainer());
}

} // namespace
} // namespace ai_test
