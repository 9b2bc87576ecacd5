// The HUD's share of the input: what a click on a notification of each kind opens, what a right
// click takes away, when a click on the map opens the cell's menu, and how far the events panel
// can be dragged.

#include "panels/HudPanelKit.h"

#include "core/InputTests.h"
#include "events/EventsM.h"
#include "panels/hud/EventsPanel.h"
#include "panels/hud/MapMenu.h"
#include "panels/manage/TaskPanel.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UIState.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using hud_panel_test::HudPanelKit;

namespace {

const sf::Color kDimmed(127, 127, 127, 196);

// The HUD over the world with the interface sounds recorded.
struct InputHudKit : HudPanelKit {
    explicit InputHudKit(float uiScale = 1.f) : HudPanelKit(uiScale)
    {
        EnginePtrs ptrs = k.world.Ptrs();
        ptrs.m_audio = &audio;
        Hud().InitPtrs(ptrs, &camera, nullptr);
        audio.RecordWorldCalls(true);
    }
    // An event posted as world code posts it, shown by the next frame.
    int Post(int kind)
    {
        EventGeneric event;
        event.m_key = "Plain";
        event.SetKind(kind);
        event.SetRewardTier(1);
        event.SetRanSeed(11);
        k.world.Events().AddEvent(event);
        k.world.RunHudRequests();
        Hud().Layout();
        return event.m_id;
    }
    ButtonText& Note(int id) { return *Hud().GetNotificationButton(id); }
};

} // namespace

// A notification is read and dimmed whatever its kind, then opens by kind: 1 the task panel on
// its requests tab and the event, 2 the reward choice, 3 diplomacy (once unlocked) and the
// event, any other kind nothing. Kind 0 is the plain event (Notifications).
TEST(UiInput, ANotificationOpensByItsKind)
{
    struct Case {
        int kind;
        bool diplomacy;
        const char* panel; // the management panel that opens, "" for none
        bool eventsPanel;
        bool reward; // the events panel offers the reward choice ("OK" alone)
    };
    for (const Case& c :
         {Case{1, false, "UIMTaskPanel", true, false}, Case{2, false, "", true, true},
          Case{3, true, "UIMDiploPanel", true, false}, Case{3, false, "", true, false},
          Case{7, true, "", false, false}}) {
        SCOPED_TRACE("kind " + std::to_string(c.kind) + (c.diplomacy ? " unlocked" : ""));
        InputHudKit kit;
        UI& ui = kit.Hud();
        kit.k.world.Tribe().SetDiplomacyUnlocked(c.diplomacy);
        const int id = kit.Post(c.kind);
        kit.PressAt(HudPanelKit::Middle(kit.Note(id)));

        EXPECT_TRUE(kit.k.world.Events().GetEvent(id).IsRead());
        EXPECT_EQ(kit.Note(id).GetColour(), kDimmed);
        const ManagePanel* panel = ui.GetManagePanel();
        EXPECT_EQ(panel != nullptr ? panel->GetName() : "", c.panel);
        if (c.kind == 1) {
            ASSERT_NE(dynamic_cast<const TaskPanel*>(panel), nullptr);
            EXPECT_EQ(dynamic_cast<const TaskPanel*>(panel)->GetTab(), TaskPanel::eRequests);
        }
        ASSERT_EQ(ui.IsEventsPanelOpen(), c.eventsPanel);
        if (!c.eventsPanel)
            continue;
        const EventsPanel& events = *ui.GetEventsPanel();
        EXPECT_EQ(events.GetEvent().m_id, id);
        ASSERT_NE(events.GetButton1(), nullptr);
        EXPECT_EQ(events.GetButton1()->GetLabel(), c.reward ? "OK" : "Close");
        EXPECT_EQ(events.GetButton2() == nullptr, c.reward);
    }
}

// A right click on the HUD always sounds; on a notification it also takes the button and forgets
// the event, the others staying.
TEST(UiInput, ARightClickSoundsAndForgetsOnlyTheNotificationUnderIt)
{
    for (const bool onNote : {true, false}) {
        SCOPED_TRACE(onNote ? "on a notification" : "elsewhere");
        InputHudKit kit;
        UI& ui = kit.Hud();
        const int kept = kit.Post(0);
        const int hit = kit.Post(0);
        kit.MoveTo(onNote ? HudPanelKit::Middle(kit.Note(hit))
                          : kit.Origin() + sf::Vector2f(700, 400));
        kit.audio.TakeUISounds(); // the notifications' own
        ui.OnRightClick(kit.clicker.get());
        // The button found under the cursor sounds its click too.
        const std::vector<std::string> sounds =
            onNote ? std::vector<std::string>{"rightclick", "leftclick"}
                   : std::vector<std::string>{"rightclick"};
        EXPECT_EQ(kit.audio.TakeUISounds(), sounds);
        const std::vector<int> left = onNote ? std::vector<int>{kept} : std::vector<int>{hit, kept};
        EXPECT_EQ(ui.GetNotificationIDs(), left);
        EXPECT_EQ(kit.k.world.Events().GetEvent(hit).m_id, onNote ? -1 : hit);
        EXPECT_EQ(kit.k.world.Events().GetEvent(kept).m_id, kept);
    }
}

// A click on the map opens the clicked cell's menu only in select or menu mode, off any open
// menu, outside combat, on the map and where the press began; a click that misses on those last
// two closes the open menu and keeps the mode; the others leave everything as it was.
TEST(UiInput, AMapClickOpensTheCellMenuOnlyWhereThePressBegan)
{
    enum class Then { eOpens, eCloses, eNothing };
    struct Case {
        const char* name;
        int mode;
        sf::Vector2i cell;
        sf::Vector2i pressed; // where the press began
        bool onMenu;          // the cursor is on the open menu
        bool combat;
        Then then;
    };
    const sf::Vector2i c55(5, 5);
    const std::vector<Case> cases = {
        {"select mode", UIState::ePoint, c55, c55, false, false, Then::eOpens},
        {"menu mode", UIState::eMapMenu, c55, c55, false, false, Then::eOpens},
        {"press began elsewhere", UIState::ePoint, c55, {6, 5}, false, false, Then::eCloses},
        {"off the map", UIState::ePoint, {-1, 5}, {-1, 5}, false, false, Then::eCloses},
        {"on the menu", UIState::eMapMenu, c55, c55, true, false, Then::eNothing},
        {"a work mode", UIState::eExtract, c55, c55, false, false, Then::eNothing},
        {"combat", UIState::ePoint, c55, c55, false, true, Then::eNothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputHudKit kit;
        UI& ui = kit.Hud();
        // A menu already open on another cell, away from the click unless the case says so.
        ui.OpenCellMenu(2, 2, {}, kit.Origin() + sf::Vector2f(900, 100), 0);
        const MapMenu* before = ui.m_mapMenu.get();
        ui.m_uiState.SetMouseMode(c.mode);
        kit.k.world.Gom().m_combatSelection.SetActive(c.combat);
        const sf::Vector2f cursor =
            c.onMenu ? HudPanelKit::EntryMiddle(before->GetActions(), MapMenu::kGroundAction)
                     : kit.Origin() + sf::Vector2f(300, 500);
        kit.MoveTo(cursor);
        // The input's press: the cell taken at the press, the one seen first held.
        kit.clicker->m_clickTile = c.cell;
        HeldInput held;
        held.left = true;
        SetHeldInput(&held);
        kit.clicker->TrackLeftPress(c.pressed);
        SetHeldInput(nullptr);
        ui.OnMapClick(kit.clicker.get());

        switch (c.then) {
        case Then::eOpens:
            ASSERT_NE(ui.m_mapMenu, nullptr);
            EXPECT_EQ(ui.m_mapMenu->GetKind(), MapMenu::eCellList);
            EXPECT_EQ(ui.m_mapMenu->GetCell(), c.cell);
            EXPECT_EQ(ui.m_mapMenu->GetLayer(), 0);
            EXPECT_EQ(ui.m_mapMenu->GetPosition(), cursor);
            EXPECT_EQ(ui.GetMouseMode(), UIState::eMapMenu);
            break;
        case Then::eCloses:
            EXPECT_EQ(ui.m_mapMenu, nullptr);
            EXPECT_EQ(ui.GetMouseMode(), c.mode);
            break;
        case Then::eNothing:
            EXPECT_EQ(ui.m_mapMenu.get(), before);
            EXPECT_EQ(ui.m_mapMenu->GetCell(), sf::Vector2i(2, 2));
            EXPECT_EQ(ui.GetMouseMode(), c.mode);
            break;
        }
    }
}

// However far it is dragged, 64 x s of the events panel's top-left stays in the window, so it can
// be dragged back and closed; a drag within the window is followed exactly.
TEST(UiInput, TheDraggedEventsPanelKeepsItsCornerInTheWindow)
{
    struct Case {
        sf::Vector2f drag;   // the cursor's movement
        sf::Vector2f inside; // a point that must be on the panel, from the window's corner
        sf::Vector2f beyond; // a point just past the panel's kept edge
    };
    for (const float s : {1.f, 0.5f}) {
        const float strip = 64 * s;
        const sf::Vector2f window(1440, 810);
        for (const Case& c :
             {Case{{-5000, -5000}, {strip - 3, 3}, {strip + 3, 3}},
              Case{{5000, 5000},
                   {window.x - strip + 3, window.y - strip + 3},
                   {window.x - strip - 3, window.y - strip + 3}},
              Case{{5000, -5000}, {window.x - strip + 3, 3}, {window.x - strip - 3, 3}}}) {
            SCOPED_TRACE("scale " + std::to_string(s) + " drag " + std::to_string(c.drag.x) + ", " +
                         std::to_string(c.drag.y));
            InputHudKit kit(s);
            UI& ui = kit.Hud();
            kit.Post(0);
            ui.CreateEventsPanel(kit.k.world.Events().GetEvents().front());
            // The input passes the previous position minus the current one.
            ui.DragEventsPanel(-c.drag.x, -c.drag.y);
            const EventsPanel& panel = *ui.GetEventsPanel();
            kit.MoveTo(kit.Origin() + c.inside);
            EXPECT_TRUE(panel.IsMouseOver(*kit.clicker));
            kit.MoveTo(kit.Origin() + c.beyond);
            EXPECT_FALSE(panel.IsMouseOver(*kit.clicker));
        }
    }
}

// The next panel opens wholly in the window, buttons included, wherever the last drag left the
// offset and whatever the UI scale has become since; a place that fits is kept exactly.
TEST(UiInput, TheNextEventsPanelOpensWhollyInTheWindow)
{
    struct Case {
        sf::Vector2f drag; // the cursor's movement over the first panel
        float scale;       // the UI scale then
        float scaleAfter;  // and when the next one opens
        bool kept;         // the next one opens just where the first was left
    };
    for (const Case& c :
         {Case{{30, 0}, 1, 1, true}, Case{{-100, 50}, 1, 1, true}, Case{{5000, 5000}, 1, 1, false},
          Case{{-5000, -5000}, 1, 1, false}, Case{{5000, -5000}, 1, 0.5f, false},
          // in the window at the small scale, beyond it at the larger
          Case{{700, 400}, 0.5f, 1, false}}) {
        SCOPED_TRACE("drag " + std::to_string(c.drag.x) + ", " + std::to_string(c.drag.y) +
                     " scale " + std::to_string(c.scale) + " then " + std::to_string(c.scaleAfter));
        InputHudKit kit(c.scale);
        UI& ui = kit.Hud();
        kit.Post(0);
        ui.CreateEventsPanel(kit.k.world.Events().GetEvents().front());
        ui.DragEventsPanel(-c.drag.x, -c.drag.y);
        const sf::Vector2f left = ui.GetEventsPanel()->GetBackground().getPosition();

        kit.options.uiScale = c.scaleAfter;
        ui.CreateEventsPanel(kit.k.world.Events().GetEvent(kit.Post(0)));
        ui.Layout(); // the panel shows from its second layout
        const EventsPanel& next = *ui.GetEventsPanel();
        // Where the HUD sees the window.
        const sf::FloatRect window(sf::Vector2f(kit.camera.GetWindowPosition()),
                                   kit.camera.GetWindowSize());
        const sf::FloatRect box = next.GetBackground().getGlobalBounds();
        for (const sf::FloatRect& part :
             {box, next.GetButton1()->GetGlobalBounds(), next.GetButton2()->GetGlobalBounds()}) {
            // Its far edges may lie on the window's.
            EXPECT_TRUE(part.left >= window.left && part.top >= window.top &&
                        part.left + part.width <= window.left + window.width &&
                        part.top + part.height <= window.top + window.height)
                << part.left << ", " << part.top << " " << part.width << " x " << part.height
                << " in " << window.left << ", " << window.top << " " << window.width << " x "
                << window.height;
        }
        if (c.kept) {
            EXPECT_EQ(sf::Vector2f(box.left, box.top), left);
        }
    }
}
