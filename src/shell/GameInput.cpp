/*
 * Passes each window event down a chain of possible takers: the windows under a press, the events
 * panel, the news page, the manage panel, then the HUD or the map. The first taker ends the chain,
 * so the order of the routing calls decides who wins where areas overlap. A press first records
 * its cell and resets the drag state; later events with the button held read that state to paint,
 * pan, drag a panel or stretch the selection rectangle. The per-frame calls run around the events:
 * cursor tracking before them, since drags use its movement, and tooltips and edge scrolling after
 * them.
 */
#include "shell/GameInput.h"

#include "core/GlobalLocks.h"
#include "core/HexGeometry.h"
#include "core/InputTests.h"
#include "core/Log.h"
#include "core/ObjType.h"
#include "creatures/Animal.h"
#include "events/EventsM.h"
#include "objects/manager/GOM.h"
#include "shell/Audio.h"
#include "shell/Camera.h"
#include "shell/Clicker.h"
#include "shell/KeyMap.h"
#include "shell/Options.h"
#include "shell/TileEngine.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UI.h"
#include "ui/widgets/ToolTip.h"
#include "world/map/LocalMap.h"

#include <cmath>

namespace {

const float kPanThreshold = 64.f; // screen pixels a right drag must leave before the view moves
const int kTildeKey = 54;
// sf::Keyboard numbers the letters from A = 0, which makes L 11 and O 14.
const int kKeyL = 11;
const int kKeyO = 14;

} // namespace

// The pointer bundle is copied, so a pointer the caller changes in its own bundle afterwards is
// not seen here until this runs again. Call it before any handler: the UI pointer is used without
// a test throughout.
void GameInput::InitPtrs(const EnginePtrs& ptrs, TileEngine* engine, Camera* camera,
                         Clicker* clicker)
{
    m_enginePtrs = ptrs;
    m_engine = engine;
    m_camera = camera;
    m_clicker = clicker;
}

// ---------------------------------------------------------------------------------------------
// Shared helpers

sf::Vector2i GameInput::CursorCell() const
{
    // Nothing clamps the result to the map, so code that indexes cells with it tests InMap first.
    const sf::Vector2f world = m_enginePtrs.m_ui->GetMouseWorldPos();
    return PixelToTile(world.x, world.y);
}

// Also false while there is no map. The (-1, -1) used for "no cell yet" is meant to fail this
// test, which is how PaintDesignation recognises the start of a stroke.
bool GameInput::InMap(sf::Vector2i cell) const
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    return map != nullptr && map->IsInMap(cell.x, cell.y);
}

// True implies that the object manager exists, which is why the combat handlers reached through
// this test use m_gom without checking it again.
bool GameInput::IsCombatMode() const
{
    const GOM* gom = m_enginePtrs.m_gom;
    return gom != nullptr && gom->m_combatSelection.IsActive();
}

// The pointer is borrowed from the tribe manager's smart pointer: use it at once and don't store
// it.
UserTribe* GameInput::Tribe() const
{
    GOM* gom = m_enginePtrs.m_gom;
    return gom != nullptr ? gom->m_tribeM.m_userTribe.get() : nullptr;
}

void GameInput::PlaySound(const std::string& name) const
{
    if (Audio* audio = m_enginePtrs.m_audio)
        audio->PlayUISound(name);
}

void GameInput::Refuse(const std::string& text, const std::string& sound) const
{
    // The text stays until another replaces it or UpdateHover sees the mouse mode or the manage
    // panel change.
    m_enginePtrs.m_ui->SetTooltip(text);
    if (!sound.empty())
        PlaySound(sound);
}

// ---------------------------------------------------------------------------------------------
// Per frame

void GameInput::TrackCursorTile()
{
    if (m_clicker == nullptr) {
        return;
    }
    // The movement is refreshed before the events that use it for panning and panel dragging. The
    // left press is tracked in map cells, the right one in screen pixels, because DragCamera
    // measures its threshold on the screen.
    m_clicker->UpdateMovement();
    m_clicker->TrackLeftPress(CursorCell());
    m_clicker->TrackRightPress(m_clicker->GetPosition());
}

void GameInput::UpdateHover()
{
    UI* ui = m_enginePtrs.m_ui;
    ToolTip* toolTip = m_enginePtrs.m_toolTip;
    // A mode's hover text and refusals are its own: they go when the mode does; a manage
    // panel's tips go with the panel, however it was closed.
    const int mode = ui->GetMouseMode();
    const bool panel = ui->IsManagePanelOpen();
    if ((mode != m_hoverMode || panel != m_hoverPanel) && toolTip != nullptr)
        toolTip->SetText("");
    m_hoverMode = mode;
    m_hoverPanel = panel;
    // Without options the delay is 0, so texts don't wait.
    const float delay = m_enginePtrs.m_options != nullptr ? m_enginePtrs.m_options->toolTipTime : 0;
    if (toolTip == nullptr || toolTip->HasElapsed(delay)) {
        ui->UpdateTooltips(m_clicker);
        // The UI's own tooltips come first; the cell's description is added only where the map
        // really has the mouse, so it can't replace a tip belonging to a HUD element, a manage
        // panel or an open page.
        if (IsMouseOverMap() == 1 && !ui->IsManagePanelOpen() && !ui->m_newsPanel.IsWinPageOpen())
            BuildHoverText();
    }
    if (toolTip != nullptr)
        toolTip->Update(delay);
    // Outside the delay test, so the hex cursor follows the mouse in every frame and not just once
    // a tooltip is due.
    if (m_clicker != nullptr) {
        const sf::Vector2i cell = CursorCell();
        m_clicker->PlaceHexCursor(cell.x, cell.y);
    }
    EdgeScroll();
}

void GameInput::EdgeScroll()
{
    const Options* options = m_enginePtrs.m_options;
    // Without the focus test the view would drift while the player works in another window with
    // the pointer near the game's edge.
    if (m_camera == nullptr || m_clicker == nullptr || options == nullptr ||
        options->mapScroll == 0 || !m_clicker->HasWindowFocus())
        return;
    const sf::Vector2i size = m_enginePtrs.m_localMap->m_mapData.m_size;
    const sf::Vector2f mouse = m_clicker->GetPosition();
    m_camera->EdgeScroll(size.x, size.y, mouse.x, mouse.y);
}

// ---------------------------------------------------------------------------------------------
// Hotkeys

void GameInput::HandleHotkeys(const sf::Event& event)
{
    UI* ui = m_enginePtrs.m_ui;
    if (ui->m_newsPanel.IsTextBoxActive()) {
        // Keys typed into a text box are text, not commands.
        Log("Textbox active, not processing events", ui->m_newsPanel.GetActiveTextBoxText());
        return;
    }
    // The UI sees the key before the key map's actions, and those run whatever the UI did with it.
    ui->OnKeyPressed(event, m_clicker);

    const Options* options = m_enginePtrs.m_options;
    const bool allowDebug = options != nullptr && options->allowDebug;
    // Actions fire on release, so a key held down doesn't repeat them through the system's key
    // repeat.
    if (KeyMap* keys = m_enginePtrs.m_keyMap) {
        if (keys->IsActionReleased("KMHideUI", event))
            ui->ToggleVisible();
        if (keys->IsActionReleased("KMQuickSave", event)) {
            Log("Quicksave, saving game");
            ui->ShowSaveAlert();
            m_engine->RequestQuickSave();
        }
        if (allowDebug && keys->IsActionReleased("KMForceUpdate", event)) {
            Log("Setting force update true");
            m_engine->StepOnce();
        }
    }
    // L takes one off the text size and O adds one; without a built page both keys do nothing
    // here.
    if (WinPage* page = ui->m_newsPanel.GetWinPage()) {
        if (IsKeyReleaseOf(event, kKeyL))
            page->ChangeTextSize(-1);
        if (IsKeyReleaseOf(event, kKeyO))
            page->ChangeTextSize(1);
    }
}

void GameInput::ToggleDebug()
{
    DebugPanel& panel = m_enginePtrs.m_ui->m_debugPanel;
    panel.Toggle();
    // The new state is read back once and pushed to the brains, rather than flipping each one, so
    // a creature that was out of step with the panel falls into line.
    const bool shown = panel.IsShown();
    GOM* gom = m_enginePtrs.m_gom;
    if (gom == nullptr)
        return;
    // Brains are reached under gomMutex, under which their creatures' pointers change.
    LockGuard lock(GOM::GetMutex());
    for (int id : gom->GetAnimalIDs()) {
        // An id without an object, or with one that isn't an Animal, gives null from the cast and
        // is skipped, as is an animal without a brain.
        const auto* animal = dynamic_cast<const Animal*>(gom->GetObject(id).get());
        if (GoalThink* brain = animal != nullptr ? animal->GetBrain() : nullptr)
            brain->SetShowDebug(shown);
    }
}

// ---------------------------------------------------------------------------------------------
// Routing

int GameInput::IsMouseOverMap() const
{
    const UI* ui = m_enginePtrs.m_ui;
    // With no cursor object the position falls back to (0, 0), and the two tests that need the
    // object itself are left out.
    const sf::Vector2f at = m_clicker != nullptr ? m_clicker->GetPosition() : sf::Vector2f();
    const bool overHud =
        ui->m_uiState.IsMouseOver(at) || ui->m_manageBar.IsMouseOverAny(at) ||
        ui->m_miniMap.IsMouseOver(at) || ui->m_debugPanel.Contains(at) ||
        ui->IsMouseOverNotification(at) ||
        (ui->m_mapMenu && m_clicker != nullptr && ui->m_mapMenu->Contains(*m_clicker)) ||
        ui->IsMouseOverNotes(at) || ui->m_newsPanel.IsMouseOver(at) ||
        (m_clicker != nullptr && ui->m_newsPanel.IsMouseOver(*m_clicker)) ||
        ui->m_panelSummary.IsMouseOver(at);
    return overHud ? 0 : 1;
}

void GameInput::HandleMouse(const sf::Event& event)
{
    UI* ui = m_enginePtrs.m_ui;
    if (event.type == sf::Event::Resized) {
        if (m_camera != nullptr)
            m_camera->Update();
        ui->Layout();
    }
    // The stored position starts at (-99, -99), so the first event normally lays the HUD out once.
    if (m_clicker->GetWindowPos() != m_lastWindowPos) {
        ui->Layout();
        m_lastWindowPos = m_clicker->GetWindowPos();
    }
    // This runs before the routing so that a press resets the stroke and the panel drag whoever
    // takes it. Otherwise a stroke begun on the HUD would be joined by a line to the last cell of
    // the stroke before it.
    if (IsLeftPressEvent(event)) {
        m_clicker->m_clickTile = CursorCell();
        m_clicker->BeginLeftPress(m_clicker->m_clickTile);
        m_lastPainted = sf::Vector2i(-1, -1);
        m_draggedPanelEvent = -1;
        // The query panel gets the press here; RouteWindowPress afterwards just keeps that press
        // from going further when it lies on the panel's window.
        if (QueryPanel* query = ui->m_manageBar.GetQueryPanel())
            query->HandleClick(m_clicker);
    }
    if (IsRightPressEvent(event))
        m_clicker->BeginRightPress();
    // The first step to return true stops the rest, including everything below: the selection
    // rectangle, the overlay and the debug key.
    if (RouteWindowPress(event) || RouteEventsPanel(event) || RouteWinPage(event) ||
        RouteManagePanel(event))
        return;
    m_clicker->m_showHexCursor = true;
    if (IsCombatMode())
        ServeSelectionRect(event);
    RouteMapOrHud(event);

    if (!m_clicker->IsInsideWindow())
        ui->ClearSelectionRect();
    ui->m_dataOverlay.OnInput();
    const Options* options = m_enginePtrs.m_options;
    // Reached just for events no routing step took. The events panel lets keys through, but an
    // open news page or manage panel takes every event, so Tilde does nothing while one is open.
    if (options != nullptr && options->allowDebug && IsKeyReleaseOf(event, kTildeKey))
        ToggleDebug();
}

bool GameInput::RouteWindowPress(const sf::Event& event)
{
    if (!IsLeftPressEvent(event) && !IsRightPressEvent(event))
        return false;
    UI* ui = m_enginePtrs.m_ui;
    switch (ui->GetWindowAt(*m_clicker)) {
    case UI::Window::eQuery:
        break; // it had the left press above
    case UI::Window::eMapMenu:
        // OnLeftRelease is called on the press, despite its name, here as in RouteMapOrHud.
        if (IsLeftPressEvent(event))
            ui->OnLeftRelease(m_clicker);
        else
            ui->OnRightClick(m_clicker);
        ui->Layout();
        break;
    default:
        return false;
    }
    m_clicker->m_showHexCursor = false;
    return true;
}

bool GameInput::RouteEventsPanel(const sf::Event& event)
{
    UI* ui = m_enginePtrs.m_ui;
    EventsPanel* panel = ui->GetEventsPanel();
    if (panel == nullptr)
        return false;
    if (IsLeftPressEvent(event)) {
        panel->ProcessClick(*m_clicker);
        // The click is processed first because it can set this state. The return must follow at
        // once: opening the next panel may replace the one that the local pointer refers to.
        if (panel->GetState()) {
            if (!ui->UpdateTutorial())
                ui->CreateNextEventsPanel();
            return true;
        }
        // A press on a panel that stays open marks it by its event's id. A different panel
        // appearing later in the same press has another id and so isn't dragged.
        if (panel->IsMouseOver(*m_clicker))
            m_draggedPanelEvent = panel->GetEvent().m_id;
    }
    // A press beside an open panel goes on to the HUD and the map; keys are not the panel's, so
    // the pointer resting on it keeps no key (Tilde among them) from the rest.
    const bool key = event.type == sf::Event::KeyPressed || event.type == sf::Event::KeyReleased;
    if (key || !panel->IsMouseOver(*m_clicker))
        return false;
    if (m_draggedPanelEvent == panel->GetEvent().m_id && IsLeftMouseDown()) {
        const sf::Vector2f movement = m_clicker->GetMovement();
        ui->DragEventsPanel(movement.x, movement.y);
    }
    m_clicker->m_showHexCursor = false;
    return true;
}

bool GameInput::RouteWinPage(const sf::Event& event)
{
    NewsPanel& news = m_enginePtrs.m_ui->m_newsPanel;
    if (!news.IsWinPageOpen())
        return false;
    // Asked for but not yet built: the page already holds the mouse.
    WinPage* page = news.GetWinPage();
    if (page == nullptr)
        return true;
    // A press normally reaches both calls, since the button is already down: the hover first, then
    // the click. The event counts as taken either way, keys included.
    if (IsLeftMouseDown())
        page->Hover(m_clicker);
    if (IsLeftPressEvent(event))
        page->HandleClick(m_clicker);
    return true;
}

bool GameInput::RouteManagePanel(const sf::Event& event)
{
    ManagePanel* panel = m_enginePtrs.m_ui->GetManagePanel();
    if (panel == nullptr)
        return false;
    m_clicker->m_showHexCursor = false;
    // Any mouse button counts here, the middle one too. The event is taken in each case, so the
    // map gets nothing while a manage panel is open.
    if (event.type == sf::Event::MouseButtonPressed)
        RouteManagePanelClick(event);
    else if (IsLeftMouseDown())
        panel->HandleMouseHeld(m_clicker);
    return true;
}

void GameInput::RouteManagePanelClick(const sf::Event& event)
{
    UI* ui = m_enginePtrs.m_ui;
    const sf::Vector2f at = m_clicker->GetPosition();
    if (ui->GetManagePanel()->Contains(static_cast<int>(at.x), static_cast<int>(at.y))) {
        ui->ForwardEventToManagePanel(m_clicker, event);
        return;
    }
    // A press beside the panel closes it and goes no further, so it doesn't also act on the map
    // cell beneath.
    ui->m_uiState.ResetToSelect();
    ui->CloseManagePanel();
}

void GameInput::RouteMapOrHud(const sf::Event& event)
{
    UI* ui = m_enginePtrs.m_ui;
    const bool leftPress = IsLeftPressEvent(event);
    const bool rightPress = IsRightPressEvent(event);
    // Over the HUD just presses count. A held button neither paints nor pans there, but the stroke
    // isn't ended and goes on when the cursor returns to the map.
    if (IsMouseOverMap() == 0) {
        if (leftPress)
            ui->OnLeftRelease(m_clicker);
        else if (rightPress)
            ui->OnRightClick(m_clicker);
        if (leftPress || rightPress)
            ui->Layout();
        return;
    }
    // Presses are tested before held buttons, as a press normally finds its button already down.
    // With both buttons held, painting wins over panning.
    if (leftPress) {
        HandleLeftClick();
        ui->OnMapClick(m_clicker);
    } else if (rightPress) {
        HandleRightClick();
    } else if (IsLeftMouseDown()) {
        PaintDesignation();
    } else if (IsRightMouseDown()) {
        DragCamera();
    } else {
        const sf::Vector2i cell = CursorCell();
        ui->UpdateCellInfoBox(cell.x, cell.y);
    }
}

// ---------------------------------------------------------------------------------------------
// Presses on the map

void GameInput::HandleLeftClick()
{
    const sf::Vector2i cell = m_clicker->m_clickTile;
    DebugPanel& debug = m_enginePtrs.m_ui->m_debugPanel;
    // Both debug actions come before the combat test, so they work in combat mode as well.
    if (debug.HasChosenObject())
        ApplyDebugChoice(cell);
    if (debug.IsToolArmed())
        debug.ApplyToolAtCell(cell.x, cell.y);
    if (IsCombatMode())
        return;
    // Clearing the anchor makes the next painted cell decide again whether this stroke adds or
    // removes.
    m_dragAnchor = sf::Vector2i(-1, -1);
    if (!InMap(cell))
        return;
    ApplyDesignation();
    // A click marks its cell: the press paints, as the drag it may begin does.
    if (m_enginePtrs.m_ui->IsDesignationMode())
        PaintDesignation();
}

void GameInput::ApplyDebugChoice(sf::Vector2i cell)
{
    // The chosen kind and the cell are captured by value, since the requests run after this method
    // has returned.
    const DebugPanel& debug = m_enginePtrs.m_ui->m_debugPanel;
    const ObjInfo kind = debug.GetChosenObject();
    GOM* gom = m_enginePtrs.m_gom;
    EventsM* events = m_enginePtrs.m_eventsM;
    // Creation draws from the world's units: it runs on the logic thread.
    switch (debug.GetPage()) {
    case 0:
        Log("Debug creating");
        gom->QueueRequest([gom, kind, cell] { gom->CreateObject(kind, cell.x, cell.y, -1); });
        break;
    case 2:
        gom->QueueRequest([events, kind, cell] { events->SpawnHerd(kind, cell.x, cell.y, false); });
        break;
    default:
        break;
    }
}

void GameInput::HandleRightClick()
{
    UI* ui = m_enginePtrs.m_ui;
    // The debug choice is dropped first, so the next left click no longer creates anything.
    if (ui->m_debugPanel.HasChosenObject())
        ui->m_debugPanel.ClearChosenObject();
    PlaySound("rightclick");
    const sf::Vector2i cell = CursorCell();
    m_clicker->m_rightClickTile = cell;
    if (IsCombatMode())
        CombatRightClick(cell.x, cell.y);
    else
        ui->SetModeText("");
    // The target menu is spared because CombatRightClick may have opened it a moment ago in this
    // same press.
    if (ui->m_mapMenu && ui->m_mapMenu->GetKind() != MapMenu::eSelectTarget)
        ui->CloseMapMenu();
    ui->m_manageBar.ClosePicker();
    ResetModeOnRightClick();
}

void GameInput::ResetModeOnRightClick()
{
    UI* ui = m_enginePtrs.m_ui;
    // Backing out of a submenu uses up the click: the query panel and the data overlay are left
    // alone until the next one.
    if (ui->m_uiState.GetSubMenu() != nullptr) {
        ui->m_uiState.ExitSubMenu();
        ui->EnterSelectMode(m_clicker);
        return;
    }
    // Mode 1 keeps its mode and loses just the query panel. Mode 11 loses the panel and returns to
    // select. The others return to select and clear the overlay: a right click in mode 2, for
    // example, leaves the query panel open.
    switch (ui->GetMouseMode()) {
    case 11:
        ui->EnterSelectMode(m_clicker);
        ui->m_manageBar.CloseQueryPanel();
        break;
    case 1:
        ui->m_manageBar.CloseQueryPanel();
        break;
    default:
        ui->EnterSelectMode(m_clicker);
        ui->m_dataOverlay.Clear();
        break;
    }
}

void GameInput::CombatRightClick(int column, int row)
{
    GOM* gom = m_enginePtrs.m_gom;
    CombatSelection& selection = gom->m_combatSelection;
    if (selection.GetSelectedIDs().empty() || !InMap({column, row}))
        return;
    // Without Shift the old orders are cancelled before any target is known, so they are gone even
    // if the target menu is then left unused. With Shift they stand when the new order is given.
    if (!IsShiftDown())
        selection.CancelOrders();
    const LocalMap* map = m_enginePtrs.m_localMap;
    // A creature's picture can reach over the edge of its cell, so the neighbours are searched
    // too, and IsObjectUnderMouse decides which creatures count.
    std::vector<sf::Vector2i> cells = map->GetNeighbourCells(column, row);
    cells.emplace_back(column, row);
    std::vector<int> targets;
    for (const sf::Vector2i& cell : cells) {
        for (int id : map->m_cells[cell.x][cell.y].GetObjectIDs()) {
            const boost::shared_ptr<VGO> object = gom->GetObject(id);
            if (object && IsAnimalType(object->m_category) &&
                object->m_category != ObjType::eHuman && m_enginePtrs.m_ui->IsObjectUnderMouse(id))
                targets.push_back(id);
        }
    }
    // With no creature under the mouse the click is a move to the cell; otherwise the player picks
    // from the list, even if it holds one entry.
    if (targets.empty())
        selection.OrderMove(column, row);
    else
        m_enginePtrs.m_ui->OpenTargetMenu(targets, m_clicker->GetPosition());
}

void GameInput::ServeSelectionRect(const sf::Event& event)
{
    UI* ui = m_enginePtrs.m_ui;
    const sf::Vector2f at = m_clicker->GetPosition();
    if (IsLeftMouseDown()) {
        // The first event with the button held fixes the corner, the later ones set the size. The
        // size can be negative: a corner at (300, 200) and the cursor at (260, 250) give (-40,
        // 50).
        if (ui->HasSelectionRect()) {
            ui->SetSelectionRectSize(at - ui->GetSelectionRectPosition());
        } else {
            ui->SetSelectionRectPosition(at);
            ui->SetSelectionRectSize(sf::Vector2f(1, 1));
        }
        return;
    }
    // A drag ends with the release; a press already over when handled ended within the frame.
    const bool released =
        event.type == sf::Event::MouseButtonReleased && event.mouseButton.button == sf::Mouse::Left;
    if (!released && !IsLeftPressEvent(event))
        return;
    // The release of a press that a window took drew no rectangle: it leaves the selection be.
    if (released && !ui->HasSelectionRect())
        return;
    // Letting go over the HUD drops the rectangle and keeps the old selection. The rectangle is
    // cleared last because TakeSelection still reads it.
    if (IsMouseOverMap() == 1)
        TakeSelection();
    ui->ClearSelectionRect();
}

void GameInput::TakeSelection()
{
    UI* ui = m_enginePtrs.m_ui;
    CombatSelection& selection = m_enginePtrs.m_gom->m_combatSelection;
    const sf::FloatRect bounds = ui->GetSelectionRectMapBounds();
    std::vector<int> chosen;
    // The cells give a coarse choice; the test against the rectangle's bounds then drops people
    // who stand on a touched cell but outside the rectangle.
    for (int id : selection.GetHumansOnCells(ui->GetCellsInSelection())) {
        if (ui->IsObjectInRect(id, bounds))
            chosen.push_back(id);
    }
    // Runs for an empty list too. The query panel is opened afterwards so that it works from the
    // new selection.
    selection.Reselect(chosen);
    ui->m_manageBar.OpenQueryForSelection();
}

void GameInput::DragCamera()
{
    if (m_camera == nullptr)
        return;
    const sf::Vector2f from = m_clicker->GetRightPressPos();
    const sf::Vector2f at = m_clicker->GetPosition();
    // From (100, 100), a cursor at (140, 148) is about 62.5 pixels away and the view stays; at
    // (148, 148) it is about 67.9 and the view moves. The distance is taken from the press point
    // each time, so coming back within 64 pixels stops the panning again.
    if (std::hypot(at.x - from.x, at.y - from.y) <= kPanThreshold)
        return;
    const sf::Vector2f movement = m_clicker->GetMovement();
    const float zoom = m_camera->GetZoom();
    // Just the latest movement is applied, so the view doesn't jump by the threshold when panning
    // starts. Multiplying by the zoom scales screen pixels to the view: 10 pixels at zoom 2 move
    // it by 20.
    m_camera->Move(movement.x * zoom, movement.y * zoom);
}
