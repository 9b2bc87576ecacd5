// The map menu in the HUD's window: the entries each kind lists, where its columns stand, what a
// click on an entry does, and the right click and selection colours of the combat menus.

#include "HudPanelKit.h"

#include "creatures/Human.h"
#include "objects/manager/GOM.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

using hud_panel_test::HudPanelKit;

namespace {

// Builds map menus of each kind and compares what their entries show with literal labels, colours
// and tips, then drives the menus through the HUD with simulated mouse moves and presses. The
// first tests create menus directly through the MapMenu factories, so they check content and
// geometry without any input. The later ones open a menu through the UI, find an entry's middle by
// its value, and press or hover there. They then look at the query window, combat selection,
// target or tooltip that results. Object ids are the link throughout: they name the entries, the
// selected members and the targets.
const sf::Color kAnimalText(102, 255, 102);

// A plain copy of what one button shows. The field order matters, as the expected lists are
// written as bare braces of label, colour and tip.
struct Entry {
    std::string label;
    sf::Color colour;
    std::string tip;
};

// Works on the object, task and action lists alike, since it needs only GetItems() and a button on
// each item.
template <class List> std::vector<Entry> Entries(const List& list)
{
    std::vector<Entry> entries;
    for (const auto& e : list.GetItems())
        entries.push_back({e.button->GetLabel(), e.button->GetTextColour(), e.button->GetTip()});
    return entries;
}

void ExpectEntries(const std::vector<Entry>& actual, const std::vector<Entry>& expected)
{
    // A size mismatch ends this helper before it can index past the shorter list. It does not end
    // the calling test, which goes on to its next check.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t k = 0; k < actual.size(); ++k) {
        SCOPED_TRACE(expected[k].label);
        EXPECT_EQ(actual[k].label, expected[k].label);
        EXPECT_EQ(actual[k].colour, expected[k].colour);
        EXPECT_EQ(actual[k].tip, expected[k].tip);
    }
}

// Expected for tasks, for the ground and for objects in a contents menu; the cell menu's objects
// have tips of their own.
const char* kDefaultTip = "No description";
// The hut's own tip, over its group's.
const char* kHutTip =
    "A small hut of grass and twigs where two members sleep out of the wind and rain";

} // namespace

// Feeds the cell menu a repeated id, an id of no object and a building, to fix both which entries
// appear and in what order. The two tasks share a state, but one has its type overwritten to show
// how a nameless task is listed.
TEST(MapMenu, ACellMenuListsObjectsOnceTheBuildingAgainTasksAndTheGround)
{
    HudPanelKit w;
    auto& world = w.k.world;
    const auto log = world.Create("Wood", "Log", 5, 5);
    const auto member = w.k.Member(5, 5);
    const auto hut = world.Create("Hut", "Grass", 5, 5);
    ASSERT_TRUE(log && member && hut);
    ASSERT_EQ(world.Cell(5, 5).GetBuilding(), hut);
    auto fire = MakeTask(TaskState::eStartFire);
    auto unnamed = MakeTask(TaskState::eStartFire);
    unnamed->m_taskType = static_cast<TaskState::State>(6); // no type has that number
    const auto menu = MapMenu::CreateCellMenu(
        world.Ptrs(), 5, 5, {log->m_id, member->m_id, log->m_id, 99999, hut->m_id}, {fire, unnamed},
        100, 200);

    // From log, member, log, 99999, hut, the second log and the unknown id drop out. The hut then
    // appears a second time as the cell's building, which is the yellow entry below.
    EXPECT_EQ(menu->GetObjectIDs(),
              (std::vector<int>{log->m_id, member->m_id, hut->m_id, hut->m_id}));
    const sf::Color plain = sf::Color::White;
    ExpectEntries(Entries(menu->GetObjects()),
                  {{"Log Wood", plain, "A heavy log for building and long fires."},
                   {member->GetName(), kAnimalText, "A member of your tribe."},
                   {"Grass Hut", plain, kHutTip},
                   {"Grass Hut", sf::Color::Yellow, kHutTip}});
    // A task type without a name still gets its entry, with an empty label.
    ExpectEntries(Entries(menu->GetTasks()), {{"Start Fire", sf::Color::Cyan, kDefaultTip},
                                              {"", sf::Color::Cyan, kDefaultTip}});
    ExpectEntries(Entries(menu->GetActions()),
                  {{world.Map().m_groundLayer.GetGroundNameAt(5, 5), plain, kDefaultTip}});
    EXPECT_EQ(menu->GetActions().GetValues(), std::vector<int>{MapMenu::kGroundAction});
    EXPECT_EQ(menu->GetTitle(), "");
}

// Unlike the cell menu, these kinds have a title, and the colour and tip come from the kind of
// menu: the same member is white in the select menu and red in the target menu. Unknown ids are
// skipped in the contents and select menus.
TEST(MapMenu, TheOtherKindsTitleAndColourTheirEntries)
{
    HudPanelKit w;
    auto& world = w.k.world;
    const auto twig = world.Create("Wood", "Twig", 4, 4);
    const auto member = w.k.Member(6, 6);
    ASSERT_TRUE(twig);
    // A container holding one thing twice lists it twice; an id of no object is left out.
    const auto contents =
        MapMenu::CreateContentsMenu(world.Ptrs(), {twig->m_id, 99999, twig->m_id}, 0, 0);
    EXPECT_EQ(contents->GetTitle(), "Contains:");
    ExpectEntries(Entries(contents->GetObjects()), {{"Twig Wood", sf::Color::White, kDefaultTip},
                                                    {"Twig Wood", sf::Color::White, kDefaultTip}});

    const auto select = MapMenu::CreateSelectMenu(world.Ptrs(), {member->m_id, 99999}, 0, 0);
    EXPECT_EQ(select->GetTitle(), "Select:");
    ExpectEntries(Entries(select->GetObjects()),
                  {{member->GetName(), sf::Color::White, "Right-click to remove from selection"}});

    const auto target = MapMenu::CreateTargetMenu(world.Ptrs(), {member->m_id}, 0, 0);
    EXPECT_EQ(target->GetTitle(), "Select Target:");
    ExpectEntries(Entries(target->GetObjects()),
                  {{member->GetName(), sf::Color::Red, "Left-click to attack"}});
}

// Checks that the columns run objects, tasks, ground, and that a column with no entries takes up
// no width. Each combination is tried at both interface scales with a fresh HUD.
TEST(MapMenu, ColumnsStandSideBySideFromTheOpeningPoint)
{
    struct Case {
        const char* name;
        bool objects, tasks;
    };
    for (const float s : {1.f, 2.f}) {
        for (const Case& c :
             {Case{"objects and ground", true, false}, Case{"tasks and ground", false, true},
              Case{"ground only", false, false}, Case{"all three", true, true}}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(s));
            HudPanelKit w(s);
            auto& world = w.k.world;
            std::vector<int> ids;
            if (c.objects)
                ids.push_back(world.Create("Wood", "Log", 5, 5)->m_id);
            std::vector<boost::shared_ptr<Task>> tasks;
            if (c.tasks)
                tasks.push_back(MakeTask(TaskState::eGather));
            auto menu = MapMenu::CreateCellMenu(world.Ptrs(), 5, 5, ids, tasks, 333, 444);
            menu->SetPosition(s);
            // The first entry is offset from the opening point by a scaled amount: (341, 428) at
            // scale 1 and (349, 412) at scale 2.
            const sf::Vector2f first(333 + 8 * s, 444 - 16 * s);
            const float column = std::trunc(192 * s);
            if (c.objects) {
                EXPECT_EQ(menu->GetObjects().GetItems()[0].button->GetPosition(), first);
            }
            // With all three columns at scale 1, tasks stand 192 to the right and the ground 384.
            // Without objects the tasks move to 0 and the ground to 192; with the ground alone
            // both offsets are 0.
            const float tasksX = c.objects ? column : 0;
            if (c.tasks) {
                EXPECT_EQ(menu->GetTasks().GetItems()[0].button->GetPosition(),
                          first + sf::Vector2f(tasksX, 0));
            }
            const float groundX = c.tasks ? tasksX + column : tasksX;
            EXPECT_EQ(menu->GetActions().GetItems()[0].button->GetPosition(),
                      first + sf::Vector2f(groundX, 0));
        }
    }
}

// Presses an object, a task and the ground entry in turn, each replacing the window of the one
// before, and ends with an entry whose object has been removed.
TEST(MapMenu, ACellMenuEntryOpensItsQueryWindowAndADeadObjectsNothing)
{
    HudPanelKit w;
    UI& ui = w.Hud();
    auto& world = w.k.world;
    const auto log = world.Create("Wood", "Log", 5, 5);
    const auto stone = world.Create("Chunk", "Stone", 5, 5);
    world.FileTask(TaskState::eGather, 5, 5);
    ui.OpenCellMenu(5, 5, {}, sf::Vector2f(300, 300), 0);
    ASSERT_TRUE(ui.m_mapMenu);
    EXPECT_EQ(ui.GetMouseMode(), 11);
    // Taken once and used after several presses; the last check compares addresses to show that
    // the UI still holds this same menu.
    MapMenu& menu = *ui.m_mapMenu;

    w.PressAt(HudPanelKit::EntryMiddle(menu.GetObjects(), log->m_id));
    ASSERT_NE(w.k.Window(), nullptr);
    EXPECT_NE(dynamic_cast<QueryObject*>(w.k.Window()), nullptr);
    EXPECT_EQ(ui.m_newsPanel.GetSelectedID(), log->m_id);

    const auto task = menu.GetTasks().GetItems().at(0).value;
    w.PressAt(HudPanelKit::EntryMiddle(menu.GetTasks(), task));
    EXPECT_NE(dynamic_cast<QueryTask*>(w.k.Window()), nullptr);

    w.PressAt(HudPanelKit::EntryMiddle(menu.GetActions(), MapMenu::kGroundAction));
    EXPECT_NE(dynamic_cast<QueryGround*>(w.k.Window()), nullptr);

    // The stone goes; its entry stays and does nothing.
    const sf::Vector2f stoneEntry = HudPanelKit::EntryMiddle(menu.GetObjects(), stone->m_id);
    // The entry's middle was worked out above, while the stone still existed. Both calls must come
    // before the press, so that the entry refers to an id with no object behind it.
    world.Gom().RemoveObject(stone->m_id);
    world.Gom().ProcessRemovals();
    w.PressAt(stoneEntry);
    // The ground window from the previous press is still there. Had the stone's entry opened
    // anything, a QueryObject would have taken its place.
    EXPECT_NE(dynamic_cast<QueryGround*>(w.k.Window()), nullptr);
    EXPECT_EQ(ui.m_mapMenu.get(), &menu); // the menu stays open after any click
}

// Covers the whole path of an attack order, from the combat selection through a press on the
// target's entry to the target id stored in the attacker.
TEST(MapMenu, ATargetEntryOrdersTheAttackAndEmptiesTheMenu)
{
    HudPanelKit w;
    UI& ui = w.Hud();
    auto& world = w.k.world;
    const auto member = w.k.Member(3, 3);
    const auto other = w.k.Member(8, 8);
    // The menu lists only the target; who attacks comes from this selection, so it must be filled
    // before the press.
    world.Gom().m_combatSelection.Select(member->m_id);
    ui.OpenTargetMenu({other->m_id}, sf::Vector2f(300, 300));
    w.PressAt(HudPanelKit::EntryMiddle(ui.m_mapMenu->GetObjects(), other->m_id));
    EXPECT_EQ(member->m_dCombatMod.GetTargetID(), other->m_id);
    // The menu object outlives the order, with no entries and no title, and the mouse stays in
    // menu mode.
    ASSERT_TRUE(ui.m_mapMenu);
    EXPECT_TRUE(ui.m_mapMenu->GetObjectIDs().empty());
    EXPECT_EQ(ui.m_mapMenu->GetTitle(), "");
    EXPECT_EQ(ui.GetMouseMode(), 11);
}

// Three members are listed but only the first and last are selected, so the test can tell removal
// from the menu apart from removal from the selection.
TEST(MapMenu, ARightClickTakesTheHoveredEntryOutOfMenuAndSelection)
{
    HudPanelKit w;
    UI& ui = w.Hud();
    auto& world = w.k.world;
    CombatSelection& selection = world.Gom().m_combatSelection;
    const auto a = w.k.Member(3, 3);
    const auto b = w.k.Member(4, 4);
    const auto c = w.k.Member(5, 5);
    selection.Select(a->m_id);
    selection.Select(c->m_id);
    ui.OpenSelectMenu({a->m_id, b->m_id, c->m_id}, sf::Vector2f(300, 300));
    MapMenu& menu = *ui.m_mapMenu;
    // Brings the entry colours in line with the current selection before they are read: green for
    // selected, white for the rest.
    menu.RefreshEntries();
    EXPECT_EQ(menu.GetObjects().FindItem(a->m_id).button->GetTextColour(), sf::Color::Green);
    EXPECT_EQ(menu.GetObjects().FindItem(b->m_id).button->GetTextColour(), sf::Color::White);

    // Off every entry: nothing changes.
    w.MoveTo(sf::Vector2f(1000, 700) + w.Origin());
    // The result is -1 when the pointer is over no entry, and the list keeps all three ids.
    EXPECT_EQ(menu.TakeHoveredEntry(*w.clicker), -1);
    EXPECT_EQ(menu.GetObjectIDs().size(), 3u);

    w.MoveTo(HudPanelKit::EntryMiddle(menu.GetObjects(), a->m_id));
    ui.OnRightClick(w.clicker.get());
    // Only the hovered member leaves, and it leaves both the menu and the selection. The
    // unselected one stays listed and the other selected one stays selected.
    EXPECT_EQ(menu.GetObjectIDs(), (std::vector<int>{b->m_id, c->m_id}));
    EXPECT_FALSE(selection.IsSelected(a->m_id));
    EXPECT_TRUE(selection.IsSelected(c->m_id));
}

TEST(MapMenu, HoveredEntriesTintAndShowTheirTips)
{
    HudPanelKit w;
    UI& ui = w.Hud();
    auto& world = w.k.world;
    const auto log = world.Create("Wood", "Log", 5, 5);
    ui.OpenCellMenu(5, 5, {}, sf::Vector2f(300, 300), 0);
    MapMenu& menu = *ui.m_mapMenu;
    w.MoveTo(HudPanelKit::EntryMiddle(menu.GetObjects(), log->m_id));
    menu.HighlightHovered(*w.clicker);
    EXPECT_EQ(menu.GetObjects().FindItem(log->m_id).button->GetColour(), sf::Color(220, 220, 220));
    // The tint is for the hovered entry alone; the ground entry in the next column keeps plain
    // white.
    EXPECT_EQ(menu.GetActions().GetItems()[0].button->GetColour(), sf::Color::White);
    const long before = ui.GetTooltipCount();
    ui.UpdateTooltips(w.clicker.get());
    // Must stop the test on failure: with no new tip, the index below would equal the size of the
    // list and read past its end.
    ASSERT_GT(ui.GetTooltipCount(), before);
    const auto tips = ui.GetTooltips();
    // Picks the first tip added by this update, counting back from the end. With five tips of
    // which two are new, the index is 5 - 2 = 3.
    EXPECT_EQ(tips[tips.size() - static_cast<std::size_t>(ui.GetTooltipCount() - before)],
              "A heavy log for building and long fires.");
    EXPECT_TRUE(menu.Contains(*w.clicker));
    w.MoveTo(sf::Vector2f(1000, 700) + w.Origin());
    EXPECT_FALSE(menu.Contains(*w.clicker));
}
