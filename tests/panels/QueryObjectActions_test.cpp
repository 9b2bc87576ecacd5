// An object window's action buttons: which it gets, how their looks follow the object one pass
// later, and what a click does; never anything to an object the manager has dropped.

#include "QueryKit.h"

#include "objects/manager/GOM.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "world/map/MapCell.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace query_test;

namespace {

// A button the window lacks yields one shared empty row, so an expectation on it fails on an empty
// text instead of following a null pointer. A found row is a reference into the window's own rows,
// so read it again after each frame.
const QueryRows<std::string>::Row& Action(const QueryPanel& window, const std::string& id)
{
    static const QueryRows<std::string>::Row none;
    const auto* row = window.GetActions().Find(id);
    return row != nullptr ? *row : none;
}

// Counts the tasks of the whole manager, not those of one object, so a test using it must file no
// others. The cast lets the count be compared with plain int literals.
int TaskCount(QueryKit& k)
{
    return static_cast<int>(k.world.Tasks().GetAllTasks().size());
}

} // namespace

TEST(QueryObjectActions, EachKindOfObjectGetsItsButtonsInOrder)
{
    struct Case {
        const char* type;
        const char* name;
        std::vector<std::string> ids;
    };
    // The ids are compared as whole vectors: a missing button, an extra one or a changed order
    // each fail the case.
    const Case cases[] = {
        {"Fire", "Camp", {"QPViewStored", "QPSustainFire", "QPCookAllMeat"}},
        {"Wood", "Log", {"QPViewStored", "QPStockpile", "QPForbid"}},
        {"Carcass", "Deer", {"QPViewStored", "QPStockpile", "QPBury", "QPForbid"}},
        {"Hut", "Grass", {"QPViewStored", "QPDestroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // A new world for each case, so every object stands alone on cell (5, 5) and no window is
        // left from the case before.
        QueryKit k;
        QueryObject& window = k.OpenObject<QueryObject>(k.world.Create(c.type, c.name, 5, 5));
        EXPECT_EQ(ActionIds(window), c.ids);
    }
    QueryKit k;
    QueryObject& carcass = k.OpenObject<QueryObject>(k.world.Create("Carcass", "Deer", 5, 5));
    // Read before any frame or pass, so this is the tip the button opens with. Once the state of
    // the object has been copied it becomes "Click to stockpile", as the next test shows.
    EXPECT_EQ(Action(carcass, "QPStockpile").tip, "Stockpile this object");
}

TEST(QueryObjectActions, AStoreTaskTurnsTheButtonOffAndASecondClickDoesNothing)
{
    QueryKit k;
    const auto log = k.world.Create("Wood", "Log", 5, 5);
    QueryObject& window = k.OpenObject<QueryObject>(log);
    // Two steps are needed: the first frame asks for a copy of the object, then the pass makes the
    // copy and the frame after it shows it.
    k.Frame();
    k.PassAndFrame();
    EXPECT_EQ(Action(window, "QPStockpile").image, "ButtonQStore");
    EXPECT_EQ(Action(window, "QPStockpile").tip, "Click to stockpile");

    window.RunAction("QPStockpile");
    // The click files its task at once, with no pass between. The looks lag behind: they change
    // only after the pass below has copied the log again.
    ASSERT_EQ(TaskCount(k), 1);
    k.PassAndFrame();
    EXPECT_EQ(Action(window, "QPStockpile").image, "ButtonQStoreX");
    EXPECT_EQ(Action(window, "QPStockpile").tip, "Object already in use");
    window.RunAction("QPStockpile");
    EXPECT_EQ(TaskCount(k), 1);
}

// What an object holds is the tick's: the button's tip and the menu it opens follow the logic
// thread's copy, so for a tribe member too its worn, held and stowed things.
TEST(QueryObjectActions, ViewStoredShowsWhatTheLastCopySawInside)
{
    QueryKit k;
    const auto basket = k.world.Create("Bag", "Basket", 5, 5);
    QueryObject& window = k.OpenObject<QueryObject>(basket);
    // No frame has run yet, so there is no copy to list and the click must open nothing.
    window.RunAction("QPViewStored");
    EXPECT_EQ(k.world.Hud().m_mapMenu, nullptr) << "a menu before anything was copied";
    k.Frame();
    k.PassAndFrame();
    EXPECT_EQ(Action(window, "QPViewStored").tip, "Nothing stored in this object");
    const auto twig = k.world.Create("Wood", "Twig", 5, 5, basket->m_id);
    const auto bead = k.world.Create("Trinket", "Bead", 5, 5, basket->m_id);
    // One pass is enough here, because the frame before it has already asked for the next copy.
    k.PassAndFrame();
    EXPECT_EQ(Action(window, "QPViewStored").tip, "View stored items");
    EXPECT_EQ(Action(window, "QPViewStored").image, "ButtonQBagIcon");
    window.RunAction("QPViewStored");
    ASSERT_NE(k.world.Hud().m_mapMenu, nullptr);
    EXPECT_EQ(k.world.Hud().m_mapMenu->GetKind(), MapMenu::eContains);
    // The menu lists the ids in the order the things were put in: twig, then bead.
    EXPECT_EQ(k.world.Hud().m_mapMenu->GetObjectIDs(), (std::vector<int>{twig->m_id, bead->m_id}));

    const auto member = k.Member(7, 7);
    QueryObject& memberWindow = k.OpenObject<QueryObject>(member);
    k.Frame();
    k.PassAndFrame();
    // Whatever the member holds from its creation is taken as the base, so the check does not
    // depend on a new member being empty.
    const std::vector<int> before = member->GetContents();
    const auto knife = k.world.Gom().CreateObject(ObjInfo("Knife", "Stone"), 7, 7, -1);
    ASSERT_TRUE(knife && member->TakeInHand(knife->m_id));
    // Stowing the knife frees the hand for the axe, so the copy has to find one thing in the
    // toolbox and one in the hand.
    member->StowTool(knife->m_id);
    const auto axe = k.world.Gom().CreateObject(ObjInfo("Weapon", "Axe"), 7, 7, -1);
    ASSERT_TRUE(axe && member->TakeInHand(axe->m_id));
    k.PassAndFrame();
    memberWindow.RunAction("QPViewStored");
    ASSERT_NE(k.world.Hud().m_mapMenu, nullptr);
    std::vector<int> listed = k.world.Hud().m_mapMenu->GetObjectIDs();
    std::vector<int> expected = before;
    expected.insert(expected.end(), {axe->m_id, knife->m_id});
    // Both lists are sorted because only the set of ids matters here, not the order in which
    // contents, hand and toolbox are joined.
    std::sort(listed.begin(), listed.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(Action(memberWindow, "QPViewStored").tip, "View stored items");
}

// The toggle is decided on the logic thread, so two clicks before a pass cancel out.
TEST(QueryObjectActions, ForbidTogglesOnTheLogicThreadAndDestroyMakesOneTask)
{
    QueryKit k;
    const auto log = k.world.Create("Wood", "Log", 5, 5);
    QueryObject& window = k.OpenObject<QueryObject>(log);
    // Each click queues a toggle, and the pass runs both: off to on, then on to off. Were the new
    // state chosen at the click, both would ask for "on" and the log would end forbidden. A
    // forbidden log is read here through IsDead().
    window.RunAction("QPForbid");
    window.RunAction("QPForbid");
    k.PassAndFrame();
    k.PassAndFrame();
    EXPECT_FALSE(log->IsDead());
    EXPECT_EQ(Action(window, "QPForbid").image, "ButtonQForbid");
    window.RunAction("QPForbid");
    // The last frame asked for a copy before this click, so the first pass may copy the log as it
    // was before the toggle. The second pass is sure to show the new state.
    k.PassAndFrame();
    k.PassAndFrame();
    EXPECT_TRUE(log->IsDead());
    EXPECT_EQ(Action(window, "QPForbid").image, "ButtonQForbidX");
    EXPECT_EQ(Action(window, "QPForbid").tip, "Object is Forbidden");

    const auto hut = k.world.Create("Hut", "Grass", 8, 8);
    QueryObject& hutWindow = k.OpenObject<QueryObject>(hut);
    k.Frame();
    k.PassAndFrame();
    hutWindow.RunAction("QPDestroy");
    // The second click comes before any pass, while the button still looks unused, so the refusal
    // cannot rest on the button's looks.
    hutWindow.RunAction("QPDestroy");
    // Must stop the test on failure, since the next line reads the first task by index.
    ASSERT_EQ(TaskCount(k), 1);
    EXPECT_EQ(k.world.Tasks().GetAllTasks()[0]->m_taskType, TaskState::eExtract);
    k.PassAndFrame();
    EXPECT_EQ(Action(hutWindow, "QPDestroy").image, "ButtonQDismantleX");
    EXPECT_EQ(Action(hutWindow, "QPDestroy").tip, "Building set for destruction");
}

TEST(QueryObjectActions, AnObjectGoneFromTheManagerFreezesTheWindowAndIgnoresClicks)
{
    QueryKit k;
    const auto log = k.world.Create("Wood", "Log", 5, 5);
    QueryObject& window = k.OpenObject<QueryObject>(log);
    k.Frame();
    k.PassAndFrame();
    const auto before = Labels(window);
    k.world.Gom().RemoveObject(log->m_id);
    // RemoveObject alone only queues the removal; this pass takes the log out. The test's own
    // pointer keeps the object alive, so its state can still be read below.
    k.world.Gom().ProcessRemovals();
    // Emptied so that the count at the end covers only what is logged after the removal.
    k.world.ClearLog();
    k.Frame();
    k.Frame();
    window.RunAction("QPStockpile");
    window.RunAction("QPForbid");
    k.PassAndFrame();
    EXPECT_EQ(TaskCount(k), 0);
    EXPECT_FALSE(log->IsDead());
    EXPECT_EQ(Labels(window), before);
    // One line for each refresh: two from the Frame calls and one from PassAndFrame, 2 + 1 = 3.
    // The two clicks add none.
    EXPECT_EQ(testing_support::CountLines(k.world.Log(), "Object dead, not querying"), 3);
}

// A debug removal queued for a building that has meanwhile given its cell to another takes
// down only itself.
TEST(QueryObjectActions, DebugRemoveSparesAnotherBuildingOnTheCell)
{
    QueryKit k;
    // Switched on before the window opens, since the button is there only with the debug panel:
    // the hut in the first test gets just two buttons.
    k.world.Hud().m_debugPanel.Toggle();
    const auto first = k.world.Create("Hut", "Grass", 6, 6);
    QueryObject& window = k.OpenObject<QueryObject>(first);
    ASSERT_TRUE(window.GetActions().Has("QPDebugRemove"));
    const auto second = k.world.Create("Hut", "Grass", 9, 9);
    k.world.Cell(6, 6).RemoveBuilding();
    // Cell (6, 6) now names the second hut, though that one was created at (9, 9), while the first
    // was created here. A removal that went by the cell instead of by the object's id would hit
    // the wrong hut.
    k.world.Cell(6, 6).SetBuilding(second->m_id);
    window.RunAction("QPDebugRemove");
    k.world.Gom().ProcessRemovals();
    // The click's request runs in the first pass; the second covers a removal which that request
    // queues in its turn.
    k.world.Gom().ProcessRemovals();
    EXPECT_EQ(k.world.Cell(6, 6).GetBuildingID(), second->m_id);
    EXPECT_TRUE(first->HasStatus(ObjectStatus::eDead));
    EXPECT_FALSE(second->HasStatus(ObjectStatus::eDead));
}
