/*
 * Feeds mouse and key events to the input handler of a headless game and checks which part of the
 * program takes each one. A HUD element under the cursor or an open panel takes a press before the
 * map does, and keys reach the game through a separate hotkey call. Tests build their own kit, put
 * the mouse mode, panels and cursor in place, send events, and then read the result from the HUD's
 * state, the log, the sounds or the counted calls. Call counters add up from the moment they are
 * made, so where they are created matters. Work that an event only queues shows after a tick.
 */
#include "InputKit.h"
#include "support/TestPanel.h"

#include "support/HeardCalls.h"

#include "ai/framework/GoalThink.h"
#include "core/Log.h"
#include "creatures/Animal.h"
#include "events/EventsM.h"
#include "world/paths/PathM.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <functional>

using input_test::InputKit;
using testing_support::HeardCalls;
using testing_support::OpenTestPanel;
using testing_support::TestPanel;

namespace {

// Compared as a whole string with the tooltips, so a change to the wording in the game makes the
// count drop to 0.
const char* kNoStockpile = "No stockpile selected. Choose a stockpile before assigning hexes.";
const sf::FloatRect kHudBox(0, 0, 60, 60); // a HUD element's box over cell (0, 0)

// Gives a number, not a bool, so that a sum over several cells tells how many are forbidden.
int Forbidden(InputKit& k, int column, int row)
{
    return k.kit.Ptrs().m_pathM->IsMovementForbidden(column, row) ? 1 : 0;
}

// Looks the key up at the time of the call, so it follows a key map that a test has changed or
// loaded again.
sf::Event ReleaseOf(InputKit& k, const std::string& action)
{
    return engine_test::KeyRelease(k.kit.keys.GetKey(action));
}

// Counts entries equal to the text from end to end. The engine_test function of the same name is
// the one used on the log.
int Count(const std::vector<std::string>& texts, const std::string& text)
{
    return static_cast<int>(std::count(texts.begin(), texts.end(), text));
}

// An open query window over the box that counts the clicks it is handed.
struct BoxQuery : QueryPanel {
    explicit BoxQuery(const sf::FloatRect& box) : m_box(box) {}
    bool IsMouseOver(sf::Vector2f point) const override { return m_box.contains(point); }
    // Only counts, and leaves the panel open, so a test can tell a click that was handed over from
    // one that closed the panel.
    void HandleClick(Clicker*) override { ++m_clicks; }
    sf::FloatRect m_box;
    int m_clicks = 0;
};

// The manage bar owns the panel. The returned reference holds only while that panel stays open,
// and the cast relies on the bar giving back the panel it was just handed.
BoxQuery& OpenBoxQuery(UI& ui, const sf::FloatRect& box)
{
    ui.m_manageBar.ShowQueryPanel(std::make_unique<BoxQuery>(box), QuerySelection());
    return static_cast<BoxQuery&>(*ui.m_manageBar.GetQueryPanel());
}

// A headless picker has no picture: its box stands in for the background.
void OpenBoxPicker(UI& ui, const sf::FloatRect& box)
{
    ui.m_manageBar.OpenPicker(ButtonConfig{"Hut", "Grass"});
    ImagePicker* picker = ui.m_manageBar.GetPicker();
    // The texture rectangle gives the picker its size and the position its corner, so a box of 60
    // by 60 at (0, 0) covers the same pixels as the box itself. Fractions of a pixel in the size
    // are cut off.
    picker->setTextureRect(
        sf::IntRect(0, 0, static_cast<int>(box.width), static_cast<int>(box.height)));
    picker->setPosition(box.left, box.top);
}

} // namespace

// The press paints its cell, and the events held on that cell after it paint nothing more. The
// stockpile refusal is shown once per painted cell, so it counts them.
TEST(GameInputRouting, ThePressPaintsAndHeldEventsOnTheSameCellDoNotRepaint)
{
    // With 0 held events the press alone must paint; with 1 and 3, a repaint on each event would
    // give counts of 2 and 4 in place of 1.
    for (const int heldEvents : {0, 1, 3}) {
        SCOPED_TRACE(heldEvents);
        InputKit k;
        // Mode 19 without a chosen stockpile answers a painted cell with the refusal, which makes
        // the painting countable.
        k.SetMode(19);
        k.MoveToCell(5, 5);
        k.LeftPress();
        for (int i = 0; i < heldEvents; ++i)
            k.Move(); // the same cell every time
        k.LeftRelease();
        EXPECT_EQ(Count(k.Tooltips(), kNoStockpile), 1);
    }
}

// The cell under the press decides whether the whole drag forbids or frees. The steps build on one
// another: each starts from the cells the one before left forbidden.
TEST(GameInputRouting, DragPolarityIsDecidedAtTheAnchorAndSurvivesADragFromTheSideMenu)
{
    InputKit k;
    k.SetMode(16);
    k.Drag({{4, 4}, {5, 4}, {6, 4}});
    // Each cell adds at most 1, so 3 means that all three are forbidden.
    EXPECT_EQ(Forbidden(k, 4, 4) + Forbidden(k, 5, 4) + Forbidden(k, 6, 4), 3);
    EXPECT_EQ(Forbidden(k, 7, 4), 0);

    // A drag that starts on a forbidden cell frees every cell it passes.
    k.Drag({{5, 4}, {6, 4}});
    EXPECT_EQ(Forbidden(k, 5, 4) + Forbidden(k, 6, 4), 0);
    // The second drag began at (5, 4), so the first cell of the row was not on its path and keeps
    // its state.
    EXPECT_EQ(Forbidden(k, 4, 4), 1);

    // A press on the side menu keeps that removing drag's anchor: the map cell is freed.
    k.Hud().m_uiState.m_area.Show(kHudBox);
    // The point (10, 10) lies in the side menu's box, so this press does not reach the map and
    // sets no new anchor.
    k.MoveTo(sf::Vector2f(10, 10));
    k.LeftPress();
    k.DragToCell(4, 4);
    k.LeftRelease();
    // Cell (4, 4) was still forbidden. A drag that had taken a free cell as its anchor would have
    // left it so.
    EXPECT_EQ(Forbidden(k, 4, 4), 0);

    // A press on the map starts a new drag, decided afresh.
    k.Drag({{4, 4}});
    // The cell is free again by now, so a press on it starts a drag that forbids.
    EXPECT_EQ(Forbidden(k, 4, 4), 1);
}

TEST(GameInputRouting, TheFirstHudElementUnderTheCursorTakesItOffTheMap)
{
    // Each entry puts one element over the cursor. They run in a fresh kit each, so no element can
    // hide the failure of another.
    const std::vector<std::pair<const char*, std::function<void(UI&)>>> elements = {
        {"side menu", [](UI& ui) { ui.m_uiState.m_area.Show(kHudBox); }},
        {"manage bar", [](UI& ui) { ui.m_manageBar.m_area.Show(kHudBox); }},
        {"image picker", [](UI& ui) { OpenBoxPicker(ui, kHudBox); }},
        {"query panel", [](UI& ui) { OpenBoxQuery(ui, kHudBox); }},
        {"debug panel shown",
         [](UI& ui) {
             // The box alone does not make the debug panel count; it must also be switched on. The
             // list of hidden elements below checks the box without the toggle.
             ui.m_debugPanel.m_area.Show(kHudBox);
             ui.m_debugPanel.Toggle();
         }},
        {"news panel", [](UI& ui) { ui.m_newsPanel.m_area.Show(kHudBox); }},
    };
    for (const auto& element : elements) {
        SCOPED_TRACE(element.first);
        InputKit k;
        k.MoveTo(sf::Vector2f(20, 20));
        // Checked before the element appears, so that the 0 afterwards can only come from the
        // element.
        EXPECT_EQ(k.input.IsMouseOverMap(), 1);
        element.second(k.Hud());
        EXPECT_EQ(k.input.IsMouseOverMap(), 0);
    }

    // These have a box under the cursor but are not shown, so the cursor still counts as over the
    // map.
    const std::vector<std::pair<const char*, std::function<void(UI&)>>> hidden = {
        {"debug panel hidden", [](UI& ui) { ui.m_debugPanel.m_area.Show(kHudBox); }},
    };
    for (const auto& element : hidden) {
        SCOPED_TRACE(element.first);
        InputKit k;
        k.MoveTo(sf::Vector2f(20, 20));
        element.second(k.Hud());
        EXPECT_EQ(k.input.IsMouseOverMap(), 1);
    }
}

TEST(GameInputRouting, APressOverTheHudGoesToTheHudNotTheMap)
{
    InputKit k;
    // Listens to the HUD's own calls. The counts run on through the test, so the later check of
    // OnMapClick covers both presses.
    HeardCalls hud(k.Hud().m_calls);
    k.Hud().m_manageBar.m_area.Show(kHudBox);
    k.MoveTo(sf::Vector2f(20, 20));
    k.LeftPress();
    // The HUD's handler is called OnLeftRelease, yet it is the press that brings the call here: no
    // release has been sent.
    EXPECT_EQ(hud.Count("OnLeftRelease"), 1);
    EXPECT_EQ(hud.Count("OnMapClick"), 0);
    // The manage bar is still open, but its box ends at 60 pixels and the cursor has left it, so
    // the same kind of press now goes to the map.
    k.MoveToCell(6, 6);
    k.LeftPress();
    EXPECT_EQ(hud.Count("OnMapClick"), 1);
}

TEST(GameInputRouting, OpenPanelsTakeTheEventBeforeTheMap)
{
    {
        SCOPED_TRACE("events panel: a press on a finished panel brings the queued one back");
        InputKit k;
        HeardCalls hud(k.Hud().m_calls);
        // The events are added to the manager before their panels are opened, and their ids tell
        // later which of the two is on show.
        EventsM& events = *k.kit.Ptrs().m_eventsM;
        EventGeneric first = events.MakeEvent("First");
        EventGeneric second = events.MakeEvent("Second");
        events.AddEvent(first);
        events.AddEvent(second);
        k.Hud().CreateEventsPanel(first);
        k.Hud().CreateEventsPanel(second); // the first waits in the queue
        // Pressing the button finishes the second panel but does not yet replace it. The next
        // press, made over the map, does that and is used up by it.
        k.Hud().GetEventsPanel()->Press(BasicPanel::kButton1);
        k.MoveToCell(6, 6);
        k.LeftPress();
        EXPECT_EQ(hud.Count("UpdateTutorial"), 1);
        EXPECT_EQ(hud.Count("OnMapClick"), 0);
        ASSERT_NE(k.Hud().GetEventsPanel(), nullptr);
        // The panel on show is now the one that waited, told by its event's id.
        EXPECT_EQ(k.Hud().GetEventsPanel()->GetEvent().m_id, first.m_id);
        k.LeftRelease();
        k.LeftPress(); // beside an open, unfinished panel the press goes on to the map
        // The count is still 1 from the press before, so this press did no panel work and went to
        // the map alone.
        EXPECT_EQ(hud.Count("UpdateTutorial"), 1);
        EXPECT_EQ(hud.Count("OnMapClick"), 1);
        EXPECT_NE(k.Hud().GetEventsPanel(), nullptr);
    }
    {
        SCOPED_TRACE("end-of-game page, built or only asked for");
        // Covers the page as a finished object and as a mere flag, since the routing has to hold
        // back the map in both states.
        for (const bool built : {true, false}) {
            InputKit k;
            if (built)
                k.Hud().m_newsPanel.OpenWinPage(false);
            else
                k.Hud().m_newsPanel.SetWinPageOpen(true);
            // Made after the page is opened, so that only calls caused by the press and the move
            // are counted.
            HeardCalls hud(k.Hud().m_calls);
            k.MoveToCell(6, 6);
            k.LeftPress();
            k.Move();
            EXPECT_EQ(hud.Count("OnMapClick"), 0);
            EXPECT_EQ(hud.Count("OnLeftRelease"), 0);
            EXPECT_TRUE(k.Hud().m_newsPanel.IsWinPageOpen());
        }
    }
    {
        SCOPED_TRACE("management panel: inside, held, then outside");
        InputKit k;
        // Mode 3 is set so that the fall back to mode 1 at the end of this block can be seen.
        k.SetMode(3);
        TestPanel& panel = OpenTestPanel(k.Hud(), sf::FloatRect(0, 0, 100, 100));
        HeardCalls panelCalls(panel.m_calls);
        k.MoveTo(sf::Vector2f(50, 50));
        k.LeftPress();
        k.Move();
        // The press arrives as a click and the move with the button still down as a held event,
        // one call each.
        EXPECT_EQ(panelCalls.Count("HandleClick"), 1);
        EXPECT_EQ(panelCalls.Count("HandleMouseHeld"), 1);
        EXPECT_FALSE(k.clicker->m_showHexCursor);
        // The panel covers 100 by 100 pixels from the corner, so (500, 500) is outside. The right
        // press there closes it and resets the mode.
        k.MoveTo(sf::Vector2f(500, 500));
        k.RightPress();
        EXPECT_EQ(k.Hud().GetManagePanel(), nullptr);
        EXPECT_EQ(k.Hud().GetMouseMode(), 1);
        // A right press that reaches the map plays the "rightclick" sound, so an empty list shows
        // that the panel took it.
        EXPECT_EQ(k.TakeSounds(), std::vector<std::string>{}); // never reached the map
    }
    {
        SCOPED_TRACE("query panel over a management panel");
        InputKit k;
        // The query's box stands far from the cell that is pressed. The query is handed the click
        // all the same, ahead of the management panel that was opened after it.
        BoxQuery& query = OpenBoxQuery(k.Hud(), sf::FloatRect(900, 900, 10, 10));
        OpenTestPanel(k.Hud(), sf::FloatRect(0, 0, 10, 10));
        k.MoveToCell(6, 6);
        k.LeftPress();
        EXPECT_EQ(query.m_clicks, 1);
    }
}

TEST(GameInputRouting, RightPressOnTheMapResetsByMenuAndMode)
{
    // One row for each starting state of the HUD, with what must be left after a single right
    // press on the map.
    struct Case {
        const char* name;
        int mode;
        int menuKind; // -1: none
        bool subMenu;
        bool menuStays;
        int modeAfter;
        bool queryClosed;
        int overlayClears;
    };
    // In these rows the press either closes the query panel or clears the data overlay, not both.
    // For example, mode 3 without a menu goes to mode 1, clears the overlay once and keeps the
    // query panel, while mode 1 closes the panel and leaves the overlay alone.
    const Case cases[] = {
        {"target menu stays", 11, 3, false, true, 1, true, 0},
        {"contents menu closes", 1, 1, false, false, 1, true, 0},
        {"sub-menu closes with its overlay", 6, -1, true, false, 1, false, 1},
        {"extract mode", 3, -1, false, false, 1, false, 1},
        {"select mode keeps its mode", 1, -1, false, false, 1, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputKit k;
        UI& ui = k.Hud();
        k.SetMode(c.mode);
        // The table holds the menu kinds as plain numbers, 3 for the target menu and 1 for the
        // contents menu. If the enumerators change, the rows must follow, or the menus here are
        // not opened; -1 matches neither.
        if (c.menuKind == MapMenu::eSelectTarget)
            ui.OpenTargetMenu({}, sf::Vector2f());
        else if (c.menuKind == MapMenu::eContains)
            ui.OpenContentsMenu({}, sf::Vector2f());
        if (c.subMenu)
            ui.m_uiState.OpenSubMenu(c.mode);
        // Both boxes stand away from the pressed cell, so that the press is routed to the map and
        // not to them.
        OpenBoxQuery(ui, sf::FloatRect(900, 900, 10, 10));
        OpenBoxPicker(ui, sf::FloatRect(900, 900, 10, 10));
        // Gives the mode text something to lose; without it the check for an empty text below
        // could pass with nothing cleared.
        ui.SetModeText("Extract");
        // Made after the mode, menus and panels are set up, so a clear made by the setup is not
        // counted.
        HeardCalls overlay(ui.m_dataOverlay.m_calls);
        k.MoveToCell(7, 3);
        k.RightPress();
        EXPECT_EQ(k.TakeSounds(), std::vector<std::string>{"rightclick"});
        EXPECT_EQ(k.clicker->m_rightClickTile, sf::Vector2i(7, 3));
        EXPECT_EQ(ui.GetModeText(), "");
        // Only the target menu outlives the press; in rows without a menu the pointer was null
        // from the start.
        EXPECT_EQ(ui.m_mapMenu != nullptr, c.menuStays);
        EXPECT_EQ(ui.m_uiState.GetSubMenu(), nullptr);
        EXPECT_FALSE(ui.m_manageBar.IsPickerOpen());
        EXPECT_EQ(ui.GetMouseMode(), c.modeAfter);
        EXPECT_EQ(!ui.m_manageBar.IsQueryPanelOpen(), c.queryClosed);
        EXPECT_EQ(overlay.Count("Clear"), c.overlayClears);
    }
}

// A second input handler with a camera of its own does the panning, while it shares the kit's
// engine and clicker. The kit's calls move the cursor, and the events go to the second handler.
TEST(GameInputRouting, ARightDragPansOnlyBeyondSixtyFourPixels)
{
    InputKit k;
    Camera camera(nullptr, nullptr);
    GameInput panner;
    panner.InitPtrs(k.kit.Ptrs(), k.kit.engine.get(), &camera, k.clicker.get());
    // The cursor's tile is brought up to date before the event is handled, so the handler works
    // with the position just set.
    const auto send = [&](const sf::Event& event) {
        panner.TrackCursorTile();
        panner.HandleMouse(event);
    };
    const sf::Vector2f start(300, 300);
    k.MoveTo(start);
    // The event tells only that the button went down. The later moves need the held state to count
    // as a drag.
    k.held.right = true;
    send(input_test::MouseEvent(sf::Event::MouseButtonPressed, sf::Mouse::Right));
    const sf::Vector2f centre = camera.GetWorldView().getCenter();

    // The distance is the square root of 40 * 40 + 48 * 48, or 62.5, just short of the limit of
    // 64, so the view must not move at all.
    k.MoveTo(start + sf::Vector2f(40, 48)); // 62.5 pixels away
    send(input_test::MovedEvent());
    EXPECT_EQ(camera.GetWorldView().getCenter(), centre);

    k.MoveTo(start + sf::Vector2f(40, 56)); // 68.8 pixels away, 8 further down
    send(input_test::MovedEvent());
    const float zoom = camera.GetZoom();
    // Only the last move counts, not the way from the start: the cursor went from 48 to 56 down,
    // so the view goes up by 8 pixels, times the zoom to give map units. Passing the limit
    // therefore causes no jump of 56.
    EXPECT_EQ(camera.GetWorldView().getCenter(), centre + sf::Vector2f(0, -8 * zoom));
}

TEST(GameInputRouting, TildeTogglesTheDebugPanelOnlyAtTheEndOfTheRouting)
{
    const sf::Event tilde = engine_test::KeyRelease(sf::Keyboard::Tilde);
    {
        // The same key release is given to both entry points. The hotkey call must ignore it, and
        // the mouse call switches the panel, and with it the debug text of the creatures' brains.
        InputKit k;
        // How many creatures' brains show their debug text.
        const auto brainsShown = [&k] {
            GOM& gom = *k.kit.Ptrs().m_gom;
            int n = 0;
            for (int id : gom.GetAnimalIDs()) {
                const auto* animal = dynamic_cast<const Animal*>(gom.GetObject(id).get());
                // An object that is no animal, or an animal without a brain, adds nothing, so the
                // total equals the number of ids only if each one has a brain that shows its text.
                n += animal && animal->GetBrain() && animal->GetBrain()->IsDebugShown() ? 1 : 0;
            }
            return n;
        };
        const int creatures = static_cast<int>(k.kit.Ptrs().m_gom->GetAnimalIDs().size());
        // Without creatures the comparison of the two counts would hold as 0 == 0 and prove
        // nothing.
        ASSERT_GT(creatures, 0);
        k.input.HandleHotkeys(tilde);
        EXPECT_FALSE(k.Hud().m_debugPanel.IsShown()); // not a hotkey
        k.input.HandleMouse(tilde);
        EXPECT_TRUE(k.Hud().m_debugPanel.IsShown());
        EXPECT_EQ(brainsShown(), creatures);
        k.input.HandleMouse(tilde);
        EXPECT_FALSE(k.Hud().m_debugPanel.IsShown());
        EXPECT_EQ(brainsShown(), 0);
    }
    {
        // The second argument turns debugging off, and the key then does nothing.
        InputKit k(input_test::InputMap(), false);
        k.input.HandleMouse(tilde);
        EXPECT_FALSE(k.Hud().m_debugPanel.IsShown());
    }
    {
        InputKit k;
        // Debugging is allowed here, but an open management panel, and after it the end-of-game
        // page, takes the event before it gets as far as the debug panel.
        OpenTestPanel(k.Hud());
        k.input.HandleMouse(tilde);
        EXPECT_FALSE(k.Hud().m_debugPanel.IsShown());
        k.Hud().CloseManagePanel();
        k.Hud().m_newsPanel.SetWinPageOpen(true);
        k.input.HandleMouse(tilde);
        EXPECT_FALSE(k.Hud().m_debugPanel.IsShown());
    }
}

TEST(GameInputRouting, HotkeysAndTheFocusedTextBox)
{
    {
        SCOPED_TRACE("hide the HUD, force an update with debugging allowed");
        InputKit k;
        // Clears what the start of the game logged, so the count covers only the keys sent below.
        k.kit.ClearLog();
        k.input.HandleHotkeys(ReleaseOf(k, "KMHideUI"));
        EXPECT_FALSE(k.Hud().IsVisible());
        k.input.HandleHotkeys(ReleaseOf(k, "KMForceUpdate"));
        EXPECT_EQ(engine_test::Count(k.kit.Log(), "Setting force update true"), 1);
    }
    {
        SCOPED_TRACE("no force update without debugging");
        InputKit k(input_test::InputMap(), false);
        k.kit.ClearLog();
        k.input.HandleHotkeys(ReleaseOf(k, "KMForceUpdate"));
        EXPECT_EQ(engine_test::Count(k.kit.Log(), "Setting force update true"), 0);
    }
    {
        SCOPED_TRACE("a focused text box only logs");
        InputKit k;
        k.kit.ClearLog();
        // The box holds the focus from here on and takes both keys. Each is logged with the box's
        // text, hence two lines, and neither hides the HUD nor saves.
        engine_test::FocusedTextBox box(k.Hud(), "Ugg", &k.held);
        k.input.HandleHotkeys(ReleaseOf(k, "KMHideUI"));
        k.input.HandleHotkeys(ReleaseOf(k, "KMQuickSave"));
        EXPECT_TRUE(k.Hud().IsVisible());
        EXPECT_EQ(engine_test::Count(k.kit.Log(), "Textbox active, not processing events: Ugg"), 2);
        EXPECT_EQ(engine_test::Count(k.kit.Log(), "Quicksave, saving game"), 0);
    }
    {
        SCOPED_TRACE("end-of-game page asked for but not built yet, unknown keys");
        InputKit k;
        // Sets the flag only, so the page's pointer is still null when the keys arrive. They must
        // neither need the page nor build it.
        k.Hud().m_newsPanel.SetWinPageOpen(true);
        k.input.HandleHotkeys(engine_test::KeyRelease(sf::Keyboard::L));
        k.input.HandleHotkeys(engine_test::KeyRelease(sf::Keyboard::O));
        k.input.HandleHotkeys(engine_test::KeyRelease(sf::Keyboard::Unknown));
        EXPECT_EQ(k.Hud().m_newsPanel.GetWinPage(), nullptr);
    }
}

TEST(GameInputRouting, AnyEventKindIsRoutedWithoutHarm)
{
    InputKit k;
    k.MoveTo(sf::Vector2f(-500, -500)); // off the map, outside the window
    // Runs up to the library's own count, so each event type it defines is sent.
    for (int type = 0; type < sf::Event::Count; ++type) {
        sf::Event event{};
        event.type = static_cast<sf::Event::EventType>(type);
        // A zeroed event would carry key code 0, which is the A key. The code is set for key
        // events alone, because the event's data is a union and other types read the same bytes
        // differently.
        if (type == sf::Event::KeyPressed || type == sf::Event::KeyReleased)
            event.key.code = sf::Keyboard::Unknown;
        k.input.HandleHotkeys(event);
        k.Send(event);
    }
    k.clicker->SetWindowState(sf::Vector2i(30, 40), sf::Vector2u(800, 600), false);
    k.LeftPress();
    k.RightPress();
    EXPECT_FALSE(k.Hud().HasSelectionRect());

    // A click off the map designates nothing.
    InputKit off;
    off.SetMode(9);
    off.MoveTo(sf::Vector2f(-300, -300));
    off.LeftPress();
    // The tick lets queued work run, so a designation that was only waiting would show up in the
    // checks too.
    off.Tick();
    EXPECT_FALSE(off.kit.Tribe().HasMeetingPoint());
    EXPECT_TRUE(off.Tooltips().empty());
}

// The HUD's own shortcuts run first: a side button's key acts as its click while the button is
// enabled (before the meeting point only the meeting point's), the combat key switches combat
// mode, and the manage bar's speed and panel keys work also with the speed buttons disabled.
TEST(GameInputRouting, TheHudShortcutsActOnTheReleaseOfTheirKeys)
{
    InputKit k;
    UI& ui = k.Hud();
    HeardCalls hud(ui.m_calls);
    HeardCalls sideMenu(ui.m_uiState.m_calls);
    // Sets the keys here, all different, so the test does not hang on the shipped bindings.
    const std::pair<const char*, sf::Keyboard::Key> bindings[] = {
        {"UISCutTree", sf::Keyboard::E},          {"UISMeetingPoint", sf::Keyboard::M},
        {"UISCombatMode", sf::Keyboard::K},       {"SpeedPause", sf::Keyboard::Space},
        {"SpeedFast", sf::Keyboard::Num2},        {"UIMTaskPanel", sf::Keyboard::J},
        {"UISCombatMoveCancel", sf::Keyboard::Q},
    };
    for (const auto& [action, key] : bindings)
        k.kit.keys.SetKey(action, key);
    const auto release = [&](sf::Keyboard::Key key) {
        k.input.HandleHotkeys(engine_test::KeyRelease(key));
    };
    // Builds the press from a release of the same key by changing its type, to show that the
    // shortcut waits for the release.
    const auto press = [&](sf::Keyboard::Key key) {
        sf::Event event = engine_test::KeyRelease(key);
        event.type = sf::Event::KeyPressed;
        k.input.HandleHotkeys(event);
    };

    k.kit.ClearLog();
    ASSERT_EQ(ui.m_uiState.GetOnlyEnabledMode(), 9); // no meeting point yet
    release(sf::Keyboard::E);
    EXPECT_EQ(ui.GetMouseMode(), 1);
    press(sf::Keyboard::M);
    EXPECT_EQ(ui.GetMouseMode(), 1);
    release(sf::Keyboard::M);
    EXPECT_EQ(ui.GetMouseMode(), 9);
    // The log was cleared before both events, so one line means that the press before the release
    // logged nothing.
    EXPECT_EQ(engine_test::Count(k.kit.Log(), "Key is pressed: UISMeetingPoint"), 1);

    ui.m_uiState.EnableAllButtons();
    release(sf::Keyboard::E);
    EXPECT_EQ(ui.GetMouseMode(), 3);
    release(sf::Keyboard::E); // the same button again: back to select mode
    EXPECT_EQ(ui.GetMouseMode(), 1);

    CombatSelection& combat = k.kit.Ptrs().m_gom->m_combatSelection;
    release(sf::Keyboard::K);
    EXPECT_TRUE(combat.IsActive());
    release(sf::Keyboard::E); // the normal set is gone in combat mode
    // The release of E went nowhere: it did not count as a combat button, and the mode is still 1
    // further down.
    EXPECT_EQ(sideMenu.Count("OnCombatButton"), 0);
    release(sf::Keyboard::Q);
    EXPECT_EQ(sideMenu.Count("OnCombatButton"), 1);
    EXPECT_EQ(ui.GetMouseMode(), 1);
    release(sf::Keyboard::K);
    EXPECT_FALSE(combat.IsActive());

    // Checked first, because the keys below are meant to work although the buttons for them are
    // disabled.
    ASSERT_TRUE(ui.m_manageBar.AreSpeedButtonsDisabled());
    release(sf::Keyboard::Num2);
    EXPECT_EQ(k.kit.engine->GetUpdateFPSTarget(), 60);
    EXPECT_FALSE(k.kit.engine->IsUserPaused());
    release(sf::Keyboard::Space);
    EXPECT_TRUE(k.kit.engine->IsUserPaused());
    release(sf::Keyboard::J);
    EXPECT_EQ(hud.Count("ProcessManageButton"), 1);
    EXPECT_EQ(ui.m_manageBar.GetChosenManageButton(), "UIMTaskPanel");

    // A focused text box takes the keys as text.
    engine_test::FocusedTextBox box(ui, "e", &k.held);
    release(sf::Keyboard::E);
    release(sf::Keyboard::Num2);
    EXPECT_EQ(ui.GetMouseMode(), 1);
    EXPECT_TRUE(k.kit.engine->IsUserPaused());
}

// The hotkeys follow the options file and its key map. A file that lost the hide key's binding
// gets the shipped key back, with one log line; a broken file (which reads as empty) gives the
// shipped values, so debugging is off again and its keys do nothing.
TEST(GameInputRouting, HotkeysFollowTheShippedOptionsWhereTheFileIsDamaged)
{
    InputKit k; // debugging allowed
    std::string text = k.kit.dir.ReadFile("data/options.xml");
    const std::string end = "</KMHideUI>";
    const std::size_t from = text.find("<KMHideUI>");
    ASSERT_NE(from, std::string::npos);
    // Cuts the whole element, closing tag included, so the rest still parses. If it began at 100
    // and its 11-character closing tag at 112, 23 characters would go.
    text.erase(from, text.find(end) + end.size() - from);
    tinyxml2::XMLDocument lost;
    ASSERT_EQ(lost.Parse(text.c_str()), tinyxml2::XML_SUCCESS);
    k.kit.ClearLog();
    // Starts from an empty map; loading into the old one could leave the earlier binding in place
    // and hide the loss.
    k.kit.keys = KeyMap();
    k.kit.keys.Load(&lost);
    EXPECT_EQ(engine_test::Lines(k.kit.Log()),
              std::vector<std::string>{"ERROR: Option missing: controls/keyMap/KMHideUI"});
    // The key is written out, not looked up, so this checks that the shipped key itself came back.
    k.input.HandleHotkeys(engine_test::KeyRelease(sf::Keyboard::F2));
    EXPECT_FALSE(k.Hud().IsVisible());

    // An empty document stands for a file that could not be read.
    const tinyxml2::XMLDocument broken;
    const OptionValues shipped = ReadOptionValues(k.kit.store->m_optionsSheet);
    k.kit.ClearLog();
    *k.kit.options = MakeOptions(ReadOptionValues(&broken));
    k.kit.keys = KeyMap();
    k.kit.keys.Load(&broken);
    EXPECT_EQ(engine_test::Count(k.kit.Log(), "ERROR: Option missing: tileEngine/allowDebug"), 1);
    EXPECT_FALSE(k.kit.options->allowDebug);
    EXPECT_EQ(k.kit.options->toolTipTime, shipped.toolTipTime);
    EXPECT_EQ(k.kit.options->mapScroll, shipped.mapScroll);

    k.kit.ClearLog();
    const sf::Event tilde = engine_test::KeyRelease(sf::Keyboard::Tilde);
    k.input.HandleHotkeys(tilde);
    // Sent through both entry points, since the debug panel listens to the mouse call and the
    // other debug key to the hotkey call.
    k.input.HandleMouse(tilde);
    k.input.HandleHotkeys(ReleaseOf(k, "KMForceUpdate"));
    k.input.HandleHotkeys(ReleaseOf(k, "KMHideUI"));
    EXPECT_FALSE(k.Hud().m_debugPanel.IsShown());
    EXPECT_EQ(engine_test::Count(k.kit.Log(), "Setting force update true"), 0);
    // The HUD was hidden earlier in this test, so being visible shows that the hide key is bound
    // again and switches it back.
    EXPECT_TRUE(k.Hud().IsVisible());
}

// A debug choice acts on the clicked cell through the request queue, at the next tick: page 0
// makes one object, page 2 a herd, other pages nothing; an armed tool acts on the cell; combat mode
// designates nothing; a right press clears the choice and disarms the tool.
TEST(GameInputRouting, DebugClicksActAtTheNextTickAndARightPressClearsThem)
{
    const ObjInfo oak("Tree", "Oak");
    const ObjInfo deer("Deer", "WhiteTailed");
    // Walks the ids from 1 to the last one given out, that one included. An id without an object
    // yields null and is passed over.
    const auto countOf = [](InputKit& k, const ObjInfo& kind) {
        int n = 0;
        GOM& gom = *k.kit.Ptrs().m_gom;
        for (int id = 1; id <= gom.GetLastObjectID(); ++id) {
            const auto object = gom.GetObject(id);
            n += object && object->GetObjInfo() == kind ? 1 : 0;
        }
        return n;
    };
    struct Case {
        int page;
        ObjInfo kind;
        bool made;
        const char* firstLine; // at the press, or at the tick for a herd
    };
    const Case cases[] = {
        {0, oak, true, "Debug creating"},
        {2, deer, true, "Spawning event enter herd: WhiteTailed Deer"},
        {1, oak, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        InputKit k;
        DebugPanel& debug = k.Hud().m_debugPanel;
        debug.SetPage(c.page);
        debug.ChooseObject(c.kind);
        debug.RunCommand("SoakInWater"); // arms the tool
        // Combat mode is switched on together with mode 9, which would otherwise place a meeting
        // point, so the click has a designation to suppress.
        k.kit.Ptrs().m_gom->m_combatSelection.SetActive(true);
        k.SetMode(9);
        const int before = countOf(k, c.kind);
        k.kit.ClearLog();
        k.Click(12, 7);
        // Nothing is made by the click itself; the count may change only in the tick that follows.
        EXPECT_EQ(countOf(k, c.kind), before);
        k.Tick();
        // Asks for more than before, not for one more, because a herd brings several animals.
        EXPECT_EQ(countOf(k, c.kind) > before, c.made);
        const std::vector<std::string> log = engine_test::Lines(k.kit.Log());
        if (c.firstLine != nullptr) {
            EXPECT_TRUE(engine_test::InOrder(log, {c.firstLine})) << k.kit.Log();
        }
        // The two lines must come in this order, so the herd was both started and finished within
        // the one tick.
        if (c.page == 2) {
            EXPECT_TRUE(engine_test::InOrder(log, {c.firstLine, "Finished enter herd"}));
        }
        // The armed tool took the cell at the same tick.
        EXPECT_TRUE(engine_test::InOrder(log, {"SoakInWater: 12 7"})) << k.kit.Log();
        EXPECT_GT(k.kit.Ptrs().m_localMap->m_waterLayer.GetWater(12, 6), 0);
        EXPECT_FALSE(k.kit.Tribe().HasMeetingPoint()); // combat mode designates nothing

        // The choice and the tool were both still set after acting once, so it takes this press to
        // clear them.
        k.RightPress();
        EXPECT_FALSE(debug.HasChosenObject());
        EXPECT_FALSE(debug.IsToolArmed());
    }
}
