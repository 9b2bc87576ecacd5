// A press on an open window, menu or panel is that window's alone: the map, the side menu, the
// minimap or the notes under it hear nothing. Each case presses a point of the window that lies
// over something the press would change, sees nothing outside change, then uncovers the point
// (the window closed, as the player closes it, or the point beside it) and sees the same press
// change it: so the point was over what the window kept it from.

#include "PlayedGameKit.h"

#include "events/EventsM.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "panels/hud/EventsPanel.h"
#include "panels/hud/MapMenu.h"
#include "panels/manage/TaskPanel.h"
#include "panels/query/QueryPanel.h"
#include "panels/side/SideSubMenu.h"
#include "shell/GameInput.h"
#include "shell/Options.h"
#include "support/TestWorld.h"
#include "tribes/TaskManager.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UIState.h"
#include "ui/widgets/ToolTip.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using played_test::Middle;
using played_test::PlayedGame;

namespace {

// What a press that reached the HUD or the map would change.
struct Outside {
    sf::Vector2f view;
    int mode;
    std::size_t tasks;
    sf::Vector2i meeting;
    int notesPage;

    bool operator==(const Outside& o) const
    {
        return view == o.view && mode == o.mode && tasks == o.tasks && meeting == o.meeting &&
               notesPage == o.notesPage;
    }
};

std::ostream& operator<<(std::ostream& out, const Outside& o)
{
    return out << "view " << o.view.x << "," << o.view.y << " mode " << o.mode << " tasks "
               << o.tasks << " meeting " << o.meeting.x << "," << o.meeting.y << " notes page "
               << o.notesPage;
}

struct ClickGame : PlayedGame {
    ClickGame()
    {
        gm.GetOptions()->allowDebug = true;
        gm.GetOptions()->mapScroll = 0; // the view moves only when a press moves it
        StartGame(testing_support::Settings(64, 32, "Default", 4242), TribeData());
        ClickOn(Hud().GetEventsPanel()->GetButton1()); // the first goal's panel
        SideButton(9);
        ClickCell(FreeCellAt([&](sf::Vector2f) { return true; }));
        Play(2);
        RightClickMap(); // back to select mode
        CentreView();
        // Two pages of notifications, so that the notes can scroll.
        for (int i = 0; i < 10; ++i) {
            EventGeneric event = Ptrs().m_eventsM->MakeEvent("TaskFail");
            Ptrs().m_eventsM->AddEvent(event);
        }
        Frame();
    }

    Outside Look()
    {
        return {View().GetViewTopLeft(), Hud().GetMouseMode(),
                Ptrs().m_taskManager->GetAllTasks().size(),
                Ptrs().m_gom->m_tribeM.m_userTribe->GetMeetingPoint(),
                Hud().GetNotifications().GetPage()};
    }

    // The pointer placed for a look at what lies under it, without an event.
    Clicker& Over(sf::Vector2f p) const
    {
        gm.GetClicker()->MoveTo(p);
        return *gm.GetClicker();
    }
    bool OnMap(sf::Vector2f p) const
    {
        Over(p);
        return engine->GetGameInput()->IsMouseOverMap() == 1;
    }
    sf::Vector2i CellAt(sf::Vector2f p) const
    {
        Over(p);
        const sf::Vector2f world = Hud().GetMouseWorldPos();
        return PixelToTile(world.x, world.y);
    }
    bool IsFreeCell(sf::Vector2i cell) const
    {
        const LocalMap& map = *Ptrs().m_localMap;
        return map.IsInMap(cell.x, cell.y) && map.IsPassable(cell.x, cell.y) &&
               !map.IsCellReserved(cell.x, cell.y);
    }

    // The window point nearest the middle of those that hold; none when none does.
    std::optional<sf::Vector2f> FindPoint(const std::function<bool(sf::Vector2f)>& holds) const
    {
        const sf::Vector2f origin(Window().getPosition());
        std::vector<sf::Vector2f> found;
        sf::Vector2f sum;
        for (unsigned x = 2; x < Window().getSize().x; x += 6) {
            for (unsigned y = 2; y < Window().getSize().y; y += 6) {
                const sf::Vector2f p = origin + sf::Vector2f(float(x), float(y));
                if (holds(p)) {
                    found.push_back(p);
                    sum += p;
                }
            }
        }
        if (found.empty())
            return std::nullopt;
        const sf::Vector2f centre = sum / float(found.size());
        const auto distance = [&](sf::Vector2f p) {
            return (p.x - centre.x) * (p.x - centre.x) + (p.y - centre.y) * (p.y - centre.y);
        };
        sf::Vector2f best = found.front();
        for (const sf::Vector2f& p : found)
            if (distance(p) < distance(best))
                best = p;
        return best;
    }
    // A free cell of the map whose middle shows where `also` holds.
    sf::Vector2i FreeCellAt(const std::function<bool(sf::Vector2f)>& also) const
    {
        const std::optional<sf::Vector2f> p = FindPoint([&](sf::Vector2f q) {
            const sf::Vector2i cell = CellAt(q);
            const sf::Vector2f middle = CellPoint(cell);
            return IsFreeCell(cell) && std::abs(middle.x - q.x) < 4 &&
                   std::abs(middle.y - q.y) < 4 && OnMap(middle) && also(middle);
        });
        EXPECT_TRUE(p) << "no free cell in view";
        return p ? CellAt(*p) : sf::Vector2i(-1, -1);
    }

    // The view on the middle of the map, away from its edges where it stops.
    void CentreView()
    {
        const sf::Vector2i size = Ptrs().m_localMap->m_mapData.m_size;
        View().CenterOnTile(size.x / 2, size.y / 2);
        Frame();
    }
    void SideButton(int mode) { ClickOn(Hud().m_uiState.GetButtons().FindItem(mode).button); }
    // On a side button of another mode than the one on (the meeting point's is spent).
    bool OnOtherSideButton(sf::Vector2f p) const
    {
        for (const auto& entry : Hud().m_uiState.GetButtons().GetItems()) {
            if (entry.button != nullptr && entry.value != Hud().GetMouseMode() &&
                entry.value != 9 && entry.button->GetGlobalBounds().contains(p))
                return true;
        }
        return false;
    }
    bool OnMinimap(sf::Vector2f p) const { return Hud().m_miniMap.GetImageBounds().contains(p); }
    bool OnNotesDown(sf::Vector2f p)
    {
        const ::Button* down = Hud().GetNotifications().GetButtonDown();
        return down != nullptr && down->GetGlobalBounds().contains(p);
    }
    void RightClickMap()
    {
        ClickAt(CellPoint(FreeCellAt([&](sf::Vector2f p) { return !OnMinimap(p); })),
                sf::Mouse::Right);
    }
    // A press and release at the point, then a tick for what the press queued.
    void PressAt(sf::Vector2f p)
    {
        ClickAt(p);
        Play(1);
    }
};

struct Case {
    const char* name;
    // Opens the window; returns whether it holds the point.
    std::function<void(ClickGame&)> open;
    std::function<bool(ClickGame&, sf::Vector2f)> holds;
    // What lies under it there, and how the press there is seen.
    std::function<bool(ClickGame&, sf::Vector2f)> under;
    std::function<bool(const Outside& before, const Outside& after)> changed;
    // Uncovers the point (closes the window as the player does); empty: a point beside it is
    // pressed instead, with the window open.
    std::function<void(ClickGame&)> uncover;
};

bool ModeChanged(const Outside& before, const Outside& after)
{
    return after.mode != before.mode;
}
bool ViewMoved(const Outside& before, const Outside& after)
{
    return after.view != before.view;
}
bool NotesScrolled(const Outside& before, const Outside& after)
{
    return after.notesPage != before.notesPage;
}

void OpenEventsPanel(ClickGame& g)
{
    EventGeneric event = g.Ptrs().m_eventsM->MakeEvent("TaskFail");
    g.Ptrs().m_eventsM->AddEventPopup(event, true);
    g.Frame();
    g.Frame();
}

// The events panel moved to the offset from its first place (the panels after it open where
// it was left).
void MoveEventsPanel(ClickGame& g, sf::Vector2f to)
{
    const sf::Vector2f by = to - g.Hud().GetEventsPanelOffset();
    g.Hud().DragEventsPanel(-by.x, -by.y);
    g.Frame();
}

bool InEventsPanel(ClickGame& g, sf::Vector2f p)
{
    // Off its buttons: the close buttons and the options ("Show on map" moves the view).
    EventsPanel* panel = g.Hud().GetEventsPanel();
    return panel != nullptr && panel->IsMouseOver(g.Over(p)) &&
           !panel->GetButton1()->GetGlobalBounds().contains(p) &&
           !panel->GetButton2()->GetGlobalBounds().contains(p) &&
           !panel->GetOptions().GetHoveredItem(g.Over(p)).button;
}

void CloseEventsPanel(ClickGame& g)
{
    g.ClickOn(g.Hud().GetEventsPanel()->GetButton1());
}

void OpenMemberQuery(ClickGame& g)
{
    const auto member = g.Ptrs().m_gom->m_tribeM.m_userTribe->GetMemberObjects().front();
    g.Hud().m_manageBar.OpenObjectQuery(member->m_id);
    g.Frame();
}

bool InQuery(ClickGame& g, sf::Vector2f p)
{
    const QueryPanel* query = g.Hud().m_manageBar.GetQueryPanel();
    return query != nullptr && query->IsMouseOver(p);
}

void CloseQuery(ClickGame& g)
{
    g.ClickOn(g.Hud().m_manageBar.GetQueryPanel()->GetCloseButton());
}

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = {
        {"events panel over the map in meeting-point mode",
         [](ClickGame& g) {
             g.SideButton(9);
             OpenEventsPanel(g);
         },
         InEventsPanel,
         [](ClickGame& g, sf::Vector2f p) { return g.OnMap(p) && g.IsFreeCell(g.CellAt(p)); },
         [](const Outside& before, const Outside& after) {
             return after.meeting != before.meeting;
         },
         CloseEventsPanel},
        {"events panel dragged over the side menu",
         [](ClickGame& g) {
             OpenEventsPanel(g);
             MoveEventsPanel(g, sf::Vector2f(-600, 0));
         },
         InEventsPanel, [](ClickGame& g, sf::Vector2f p) { return g.OnOtherSideButton(p); },
         ModeChanged, CloseEventsPanel},
        {"events panel dragged over the minimap",
         [](ClickGame& g) {
             OpenEventsPanel(g);
             MoveEventsPanel(g, sf::Vector2f(390, 230)); // its buttons still in the window
         },
         InEventsPanel, [](ClickGame& g, sf::Vector2f p) { return g.OnMinimap(p); }, ViewMoved,
         CloseEventsPanel},
        {"query window over the minimap", OpenMemberQuery, InQuery,
         [](ClickGame& g, sf::Vector2f p) { return g.OnMinimap(p); }, ViewMoved, CloseQuery},
        {"query window over the notes' scroll button", OpenMemberQuery, InQuery,
         [](ClickGame& g, sf::Vector2f p) { return g.OnNotesDown(p); }, NotesScrolled, CloseQuery},
        {"management panel over the side menu",
         [](ClickGame& g) {
             g.ClickOn(g.Hud().m_manageBar.GetManageButtons().GetItems().at(1).button);
         },
         [](ClickGame& g, sf::Vector2f p) {
             const ManagePanel* panel = g.Hud().GetManagePanel();
             return panel != nullptr && panel->Contains(int(p.x), int(p.y));
         },
         [](ClickGame& g, sf::Vector2f p) { return g.OnOtherSideButton(p); }, ModeChanged,
         [](ClickGame& g) { g.Tap(sf::Keyboard::Escape); }},
        {"map menu over the minimap",
         [](ClickGame& g) {
             // Opened by a click in select mode on a cell just left of the minimap: the menu
             // opens rightward from the cursor.
             const sf::FloatRect minimap = g.Hud().m_miniMap.GetImageBounds();
             g.ClickCell(g.FreeCellAt([&](sf::Vector2f p) {
                 return p.x > minimap.left - 60 && p.x < minimap.left && p.y > minimap.top;
             }));
         },
         [](ClickGame& g, sf::Vector2f p) {
             return g.Hud().m_mapMenu && g.Hud().m_mapMenu->Contains(g.Over(p));
         },
         [](ClickGame& g, sf::Vector2f p) { return g.OnMinimap(p); }, ViewMoved,
         [](ClickGame& g) { g.RightClickMap(); }},
        {"build sub-menu over the map",
         [](ClickGame& g) {
             g.SideButton(6);
             SideSubMenu* menu = g.Hud().m_uiState.GetSubMenu();
             ASSERT_NE(menu, nullptr);
             g.ClickOn(menu->GetBuildList().GetItems().front().button);
         },
         [](ClickGame& g, sf::Vector2f p) {
             const SideSubMenu* menu = g.Hud().m_uiState.GetSubMenu();
             return menu != nullptr && menu->GetBackground().getGlobalBounds().contains(p) &&
                    !menu->GetBuildList().GetHoveredItem(g.Over(p)).button;
         },
         [](ClickGame& g, sf::Vector2f p) {
             // The sub-menu takes the point off the map for the input: beside it, the map.
             const SideSubMenu* menu = g.Hud().m_uiState.GetSubMenu();
             return g.IsFreeCell(g.CellAt(p)) &&
                    (g.OnMap(p) || menu->GetBackground().getGlobalBounds().contains(p));
         },
         [](const Outside& before, const Outside& after) { return after.tasks > before.tasks; },
         nullptr},
        {"debug panel over the side menu", [](ClickGame& g) { g.Tap(sf::Keyboard::Tilde); },
         [](ClickGame& g, sf::Vector2f p) { return g.Hud().m_debugPanel.Contains(p); },
         [](ClickGame& g, sf::Vector2f p) { return g.OnOtherSideButton(p); }, ModeChanged,
         [](ClickGame& g) { g.Tap(sf::Keyboard::Tilde); }},
    };
    return cases;
}

} // namespace

TEST(PanelsTakeTheirClicks, APressOnAWindowReachesNothingUnderIt)
{
    ClickGame game;
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        c.open(game);
        const std::optional<sf::Vector2f> inside =
            game.FindPoint([&](sf::Vector2f p) { return c.holds(game, p) && c.under(game, p); });
        ASSERT_TRUE(inside) << "the window lies over nothing to press";
        const Outside before = game.Look();
        game.PressAt(*inside);
        EXPECT_EQ(game.Look(), before);

        std::optional<sf::Vector2f> uncovered = inside;
        if (c.uncover)
            c.uncover(game);
        else
            uncovered = game.FindPoint(
                [&](sf::Vector2f p) { return !c.holds(game, p) && c.under(game, p); });
        ASSERT_TRUE(uncovered);
        const Outside closed = game.Look();
        game.PressAt(*uncovered);
        EXPECT_TRUE(c.changed(closed, game.Look()))
            << "the point lies over nothing the press changes: " << game.Look();

        // Back to select mode with nothing open, the view on the meeting point.
        for (int i = 0; i < 8 && game.Hud().GetEventsPanel() != nullptr; ++i)
            CloseEventsPanel(game);
        if (game.Hud().IsManagePanelOpen())
            game.Tap(sf::Keyboard::Escape);
        game.RightClickMap();
        game.Hud().m_manageBar.CloseQueryPanel();
        game.CentreView();
    }
}

// Keys are no window's: the debug key closes what it opened with the pointer resting on an
// events panel.
TEST(PanelsTakeTheirClicks, TheDebugKeyIsHeardWithThePointerOnAnEventsPanel)
{
    ClickGame game;
    OpenEventsPanel(game);
    const std::optional<sf::Vector2f> on =
        game.FindPoint([&](sf::Vector2f p) { return InEventsPanel(game, p); });
    ASSERT_TRUE(on);
    game.MoveTo(*on);
    for (const bool shown : {true, false}) {
        game.Tap(sf::Keyboard::Tilde);
        EXPECT_EQ(game.Hud().m_debugPanel.IsShown(), shown);
    }
}

// What a mode or a window left on the screen goes with it: the refusal a mode's hover showed
// goes when a right press leaves the mode with the pointer still, a manage panel's tip goes when
// its key closes the panel under the still pointer, and the map menu goes with the query window
// chosen from it.
TEST(LeftoversOnScreen, GoWithTheModeOrWindowTheyBelongTo)
{
    ClickGame game;
    game.gm.GetOptions()->toolTipTime = 0;
    const auto shown = [&] { return std::string(game.gm.GetToolTip()->GetText().getString()); };
    {
        SCOPED_TRACE("the fire mode's refusal");
        game.SideButton(2);
        game.MoveTo(game.CellPoint(game.FreeCellAt([](sf::Vector2f) { return true; })));
        game.Frame();
        ASSERT_EQ(shown(), "Unable to burn");
        game.Press(sf::Mouse::Right);
        game.Release(sf::Mouse::Right);
        game.Frame();
        EXPECT_EQ(game.Hud().GetMouseMode(), 1);
        EXPECT_EQ(shown(), "");
    }
    {
        SCOPED_TRACE("a manage panel's tip");
        game.ClickOn(game.Hud().m_manageBar.GetManageButtons().FindItem("UIMTaskPanel").button);
        const auto* panel = dynamic_cast<const TaskPanel*>(game.Hud().GetManagePanel());
        ASSERT_NE(panel, nullptr);
        game.ClickOn(panel->GetTabList().FindItem(static_cast<int>(TaskPanel::eCrafting)).button);
        const auto& kinds = panel->GetCraftList().GetItems();
        ASSERT_FALSE(kinds.empty());
        game.MoveTo(Middle(kinds.front().button->GetGlobalBounds()));
        game.Frame();
        ASSERT_NE(shown(), "");
        game.Tap(sf::Keyboard::Escape);
        game.Frame();
        EXPECT_EQ(game.Hud().GetManagePanel(), nullptr);
        EXPECT_EQ(shown(), "");
    }
    {
        SCOPED_TRACE("the map menu with its query window");
        const sf::Vector2i meeting = game.Ptrs().m_gom->m_tribeM.m_userTribe->GetMeetingPoint();
        game.View().CenterOnTile(meeting.x, meeting.y);
        game.Frame();
        game.ClickCell(meeting);
        ASSERT_TRUE(game.Hud().m_mapMenu) << "no map menu on the meeting point";
        const auto& entries = game.Hud().m_mapMenu->GetObjects().GetItems();
        ASSERT_FALSE(entries.empty());
        game.ClickOn(entries.front().button);
        const QueryPanel* query = game.Hud().m_manageBar.GetQueryPanel();
        ASSERT_NE(query, nullptr) << "the entry opened no window";
        game.ClickOn(query->GetCloseButton());
        game.Frame();
        EXPECT_EQ(game.Hud().m_manageBar.GetQueryPanel(), nullptr);
        EXPECT_FALSE(game.Hud().m_mapMenu);
    }
}

// Only a press on the events panel drags it. A paint stroke begun on the map that slides over
// the panel leaves it where it is; a press on it drags it, partly out of the window if the
// player likes, and the next panel opens wholly in the window, its Close button with it, as does
// the one that waited behind it.
TEST(PanelsTakeTheirClicks, OnlyAPressOnTheEventsPanelDragsIt)
{
    ClickGame game;
    game.SideButton(UIState::eGather);
    OpenEventsPanel(game);
    const auto box = [&] { return game.Hud().GetEventsPanel()->GetBackground().getGlobalBounds(); };
    const sf::FloatRect first = box();
    const sf::Vector2i start = game.FreeCellAt([&](sf::Vector2f p) {
        return p.x < first.left && p.y > first.top + 40 && p.y < first.top + first.height - 40;
    });
    const sf::Vector2f from = game.CellPoint(start);
    game.MoveTo(from);
    game.Press();
    for (float x = from.x + 40; x < first.left + first.width + 40; x += 40)
        game.MoveTo(sf::Vector2f(x, from.y));
    game.Release();
    EXPECT_EQ(box(), first) << "the stroke dragged the panel";

    const std::optional<sf::Vector2f> on = game.FindPoint([&](sf::Vector2f p) {
        return InEventsPanel(game, p) && p.x < first.left + 40 && p.y < first.top + 40;
    });
    ASSERT_TRUE(on);
    // Where the HUD sees the window.
    const sf::FloatRect window(sf::Vector2f(game.View().GetWindowPosition()),
                               game.View().GetWindowSize());
    // Its corner 200 pixels in from the window's bottom right: the rest hangs outside.
    const sf::Vector2f by = sf::Vector2f(window.left + window.width - 200 - first.left,
                                         window.top + window.height - 200 - first.top);
    game.MoveTo(*on);
    game.Press();
    game.MoveTo(*on + by / 2.f);
    game.MoveTo(*on + by);
    game.Release();
    // Its far edges may lie on the window's.
    const auto wholly = [&](const sf::FloatRect& part) {
        return part.left >= window.left && part.top >= window.top &&
               part.left + part.width <= window.left + window.width &&
               part.top + part.height <= window.top + window.height;
    };
    // The window's own motion events may move it a little further than the pointer went.
    EXPECT_GE(box().left, first.left + by.x);
    EXPECT_GE(box().top, first.top + by.y);
    EXPECT_FALSE(wholly(box()));
    OpenEventsPanel(game);
    for (int panel = 0; panel < 2; ++panel) {
        SCOPED_TRACE(panel == 0 ? "the next panel" : "the one that waited");
        ASSERT_NE(game.Hud().GetEventsPanel(), nullptr);
        EXPECT_TRUE(wholly(box()));
        EXPECT_TRUE(wholly(game.Hud().GetEventsPanel()->GetButton1()->GetGlobalBounds()));
        CloseEventsPanel(game);
    }
}

// A press acts where it was made, though the game last read the pointer elsewhere: a slow frame
// reads it before the player moved there and pressed, and no motion came between.
TEST(PressPlace, APressActsWhereItWasMadeThoughThePointerWasLastSeenElsewhere)
{
    ClickGame game;
    const sf::Vector2i seen = game.FreeCellAt([](sf::Vector2f) { return true; });
    const sf::Vector2f seenPoint = game.CellPoint(seen);
    const sf::Vector2i made = game.FreeCellAt(
        [&](sf::Vector2f p) { return std::hypot(p.x - seenPoint.x, p.y - seenPoint.y) > 200; });
    const auto pressAt = [&](sf::Vector2f desktop, sf::Mouse::Button button) {
        game.PointAt(seenPoint);
        game.Frame();
        ASSERT_EQ(game.gm.GetClicker()->GetPosition(), seenPoint);
        const sf::Vector2i at = sf::Vector2i(desktop) - game.Window().getPosition();
        bool& held = button == sf::Mouse::Left ? game.held.left : game.held.right;
        held = true;
        game.Send(testing_support::ButtonAt(sf::Event::MouseButtonPressed, button, at));
        held = false;
        game.Send(testing_support::ButtonAt(sf::Event::MouseButtonReleased, button, at));
    };

    pressAt(game.CellPoint(made), sf::Mouse::Right);
    EXPECT_EQ(game.gm.GetClicker()->m_rightClickTile, made);

    pressAt(game.CellPoint(made), sf::Mouse::Left);
    ASSERT_NE(game.Hud().m_mapMenu, nullptr) << "no cell menu";
    EXPECT_EQ(game.Hud().m_mapMenu->GetCell(), made);

    const ::Button* extract = game.Hud().m_uiState.GetButtons().FindItem(UIState::eExtract).button;
    ASSERT_NE(extract, nullptr);
    pressAt(Middle(extract->GetGlobalBounds()), sf::Mouse::Left);
    EXPECT_EQ(game.Hud().GetMouseMode(), UIState::eExtract);
}
