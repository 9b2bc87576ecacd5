/*
 * Joins the parts of the HUD: it hands the engine pointers to the panels, applies world code's
 * queued requests through HudTarget, and turns keys, clicks and drags into modes, query panels and
 * cell ranges. Each frame Update runs the requests, refreshes the query panel and counts down the
 * two alert timers that Draw tests. State shared between threads is read and written under
 * uiMutex. InitPtrs has to come before Init and Layout, which take their fonts, textures and
 * camera from what it stored.
 */
#include "ui/UI.h"

#include "core/Archive.h"
#include "core/GlobalLocks.h"
#include "core/HexGeometry.h"
#include "core/Log.h"
#include "core/UIRequests.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "events/AchieveMg.h"
#include "events/EventGeneric.h"
#include "events/EventsM.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "shell/ArtManager.h"
#include "shell/Audio.h"
#include "shell/Camera.h"
#include "shell/Clicker.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "ui/widgets/ButtonText.h"
#include "ui/widgets/ToolTip.h"
#include "world/map/LocalMap.h"

#include <SFML/Graphics/RenderWindow.hpp>

#include <algorithm>

namespace {

// Both times are counted down by the elapsed seconds given to Update.
const float kMessageSeconds = 3.f;
const float kSaveAlertSeconds = 2.5f;
const std::size_t kKeptTooltips = 64;

// The player's tribe's name, as the new-game settings gave it.
std::string TribeName(const EnginePtrs& ptrs)
{
    return ptrs.m_gom != nullptr ? ptrs.m_gom->m_tribeData.GetName() : "";
}

// The widgets world code asks for, as the queue's requests reach them on the main thread.
class HudTarget : public UIRequestTarget {
public:
    // Holds a plain reference to the UI; Update builds one on the stack just for the run of the
    // queue.
    explicit HudTarget(UI& ui) : m_ui(ui) {}

    void AddPopup(const std::string& key, const std::string& text, sf::Vector2i cell,
                  int countdown) override
    {
        // The key becomes the name by which NewsPanel finds a popup again, so a second request
        // with the same key refreshes the first one instead of adding another.
        News news;
        news.m_name = key;
        news.m_text = text;
        news.m_pos = cell;
        news.m_countdown = countdown;
        m_ui.m_newsPanel.AddPopup(news);
    }
    void ExpirePopup(const std::string& key) override { m_ui.m_newsPanel.ExpirePopup(key); }
    void MakeTutorialEvent(const std::string& step) override { m_ui.MakeTutorialEvent(step); }
    void GetLateTutorialEvent(const std::string& step) override { m_ui.GetLateTutorialEvent(step); }
    void SetSeason(int season) override { m_ui.m_weatherBox.SetSeason(season); }
    void SetWeather(int kind) override { m_ui.m_weatherBox.SetWeather(kind); }
    void AddMapMarker(int id) override { m_ui.m_miniMap.AddMarker(id); }
    void RemoveMapMarker(int id) override { m_ui.m_miniMap.RemoveMarker(id); }
    void SetToolTipText(const std::string& text) override { m_ui.SetTooltip(text); }
    void SetManageButtonAlert(const std::string& button, bool on) override
    {
        m_ui.m_manageBar.SetManageButtonAlert(button, on);
    }
    void EnableAllSideButtons() override { m_ui.m_uiState.EnableAllButtons(); }
    void SetSpeedButtonsDisabled(bool disabled) override
    {
        m_ui.m_manageBar.SetSpeedButtonsDisabled(disabled);
    }
    void AddNotification(const EventGeneric& event) override { m_ui.AddNotification(event); }
    void MoveNotificationToFront(int eventID) override { m_ui.MoveNotificationToFront(eventID); }
    void CreateEventsPanel(const EventGeneric& event) override { m_ui.CreateEventsPanel(event); }
    void CreateRewardEventsPanel(const EventGeneric& event) override
    {
        m_ui.CreateRewardEventsPanel(event);
    }
    void AddAchievementButton(int objectiveID, const std::string& text) override
    {
        m_ui.m_newsPanel.AddAchievementButton(objectiveID, text);
    }
    void RemoveAchievementLine(int objectiveID) override
    {
        m_ui.m_newsPanel.RemoveAchievementLine(objectiveID);
    }
    void AddRewardButton(int rewardID) override { m_ui.m_newsPanel.AddRewardButton(rewardID); }
    void RemoveRewardLine(int rewardID) override { m_ui.m_newsPanel.RemoveRewardLine(rewardID); }

private:
    UI& m_ui;
};

} // namespace

void UI::InitPtrs(const EnginePtrs& ptrs, Camera* camera, TileEngine* engine)
{
    LockGuard lock(uiMutex);
    m_enginePtrs = ptrs;
    m_camera = camera;
    m_engine = engine;
    // ManageBar::InitPtrs locks uiMutex again while it is held here, so the mutex must let one
    // thread take it twice.
    m_manageBar.InitPtrs(ptrs, engine);
    m_newsPanel.InitPtrs(ptrs);
    m_uiState.InitPtrs(ptrs);
    m_debugPanel.InitPtrs(ptrs);
    m_panelSummary.InitPtrs(ptrs);
    m_dataOverlay.InitPtrs(ptrs);
}

void UI::Init()
{
    LockGuard lock(uiMutex);
    ArtManager* art = m_enginePtrs.m_artManager;
    if (art == nullptr) {
        return; // a headless game draws nothing
    }
    m_messageText.setFont(art->GetFont("FONT1"));
    m_messageText.setCharacterSize(static_cast<unsigned>(art->GetLargeTextSize()));
    // The true resets the sprite's rectangle to the whole texture; without it a second Init with
    // an image of another size would keep the first one's rectangle.
    m_saveAlert.setTexture(art->GetUITexture("AlertSave"), true);
    m_saveAlertText.setFont(art->GetFont("FONT1"));
    m_saveAlertText.setCharacterSize(static_cast<unsigned>(art->GetTextSize()));
    m_saveAlertText.setString("Saving...");
}

void UI::Layout()
{
    LockGuard lock(uiMutex);
    // Counted before the camera test, so a call that places nothing counts too.
    ++m_layoutCount;
    if (m_camera == nullptr) {
        return;
    }
    const sf::Vector2f topLeft(m_camera->GetWindowPosition());
    const sf::Vector2f size = m_camera->GetWindowSize();
    const float scale = m_camera->GetUIScale();
    // The scale goes first because getGlobalBounds includes it, and the centring below needs the
    // scaled width. In a window 1920 wide, an alert 300 wide after scaling starts 960 - 150 = 810
    // from the left edge.
    m_saveAlert.setScale(scale, scale);
    m_saveAlert.setPosition(topLeft.x + size.x / 2 - m_saveAlert.getGlobalBounds().width / 2,
                            topLeft.y + 8 * scale);
    m_saveAlertText.setScale(scale, scale);
    // Placed relative to the alert's picture, so it has to come after the picture has been moved.
    m_saveAlertText.setPosition(m_saveAlert.getPosition() + sf::Vector2f(12 * scale, 6 * scale));
    m_messageText.setScale(scale, scale);
    m_messageText.setPosition(topLeft.x + size.x / 2 - m_messageText.getGlobalBounds().width / 2,
                              topLeft.y + size.y / 3);
}

long UI::GetLayoutCount() const
{
    LockGuard lock(uiMutex);
    return m_layoutCount;
}

ButtonText* UI::CreateButtonText(const std::string& label, const std::string& image)
{
    // The leading :: picks the free function; a bare name would find this two-argument member
    // instead.
    return ::CreateButtonText(label, image, m_enginePtrs.m_artManager);
}

sf::FloatRect UI::GetCentredPanelRect() const
{
    // Without a camera there is no scale or window to centre in, so the panel gets its unscaled
    // size at the origin.
    if (m_camera == nullptr)
        return sf::FloatRect(0, 0, 1440, 810);
    const float scale = m_camera->GetUIScale();
    const sf::Vector2f size(1440 * scale, 810 * scale);
    const sf::Vector2f window = m_camera->GetWindowSize();
    const sf::Vector2f topLeft(m_camera->GetWindowPosition());
    // At scale 1 a 1920 x 1080 window puts the panel 240 from the left and 135 from the top. In a
    // window smaller than the panel the offset is negative, so it overhangs equally on opposite
    // sides.
    return sf::FloatRect(topLeft + (window - size) / 2.f, size);
}

void UI::ShowMessage(const std::string& text)
{
    LockGuard lock(uiMutex);
    m_messageText.setString(text);
    // A new message replaces the one shown and gets the full time, whatever was left of the old.
    m_messageSeconds = kMessageSeconds;
}

std::string UI::GetMessage() const
{
    LockGuard lock(uiMutex);
    return m_messageText.getString();
}

float UI::GetMessageSeconds() const
{
    LockGuard lock(uiMutex);
    return m_messageSeconds;
}

void UI::ShowSaveAlert()
{
    LockGuard lock(uiMutex);
    m_saveAlertSeconds = kSaveAlertSeconds;
}

float UI::GetSaveAlertSeconds() const
{
    LockGuard lock(uiMutex);
    return m_saveAlertSeconds;
}

void UI::Update(float elapsedSeconds)
{
    // The queue runs before this method takes uiMutex, as the target's calls lock it themselves
    // where they need it. Running it first also lets a message or panel asked for by world code
    // appear in this frame's drawing.
    if (UIRequests* requests = m_enginePtrs.m_uiRequests) {
        HudTarget target(*this);
        requests->RunPending(target);
    }
    m_manageBar.UpdateQueryPanel(m_camera);
    LockGuard lock(uiMutex);
    // Clamped at zero: with 0.02 s left and 0.05 s elapsed the timer becomes 0, not -0.03, and
    // Draw's test for more than zero hides the alert.
    m_saveAlertSeconds = std::max(0.f, m_saveAlertSeconds - elapsedSeconds);
    m_messageSeconds = std::max(0.f, m_messageSeconds - elapsedSeconds);
}

void UI::LogicTick()
{
    LockGuard lock(uiMutex);
    // The count stands still while the tutorial is off and goes on from the same value when it is
    // turned on again. GetLateTutorialEvent waits on it.
    if (m_tutorial)
        ++m_tutorialCounter;
}

void UI::Draw(sf::RenderWindow& window)
{
    // Held for the whole drawing, so that ShowMessage on another thread cannot change the text
    // halfway through.
    LockGuard lock(uiMutex);
    if (m_saveAlertSeconds > 0.f) {
        window.draw(m_saveAlert);
        window.draw(m_saveAlertText);
    }
    if (m_messageSeconds > 0.f) {
        window.draw(m_messageText);
    }
    // Drawn last, so the query panel covers the save alert and the message where they overlap.
    if (QueryPanel* query = m_manageBar.GetQueryPanel())
        query->Draw(window);
}

void UI::OnMouseMove(Clicker* clicker, const sf::Event& event)
{
    if (QueryPanel* query = m_manageBar.GetQueryPanel())
        query->HighlightHovered(clicker, event);
}

void UI::OnKeyPressed(const sf::Event& event, Clicker* clicker)
{
    // Both get the event whatever the other does with it: a key handled by the UI state is still
    // tried as a shortcut of the bar.
    m_uiState.OnKeyPressed(event, clicker);
    m_manageBar.OnKeyPressed(event);
}

void UI::KeepTooltip(const std::string& text)
{
    LockGuard lock(uiMutex);
    m_tooltips.push_back(text);
    // The list is cut to the newest 64 texts while the count runs on: after 100 texts 64 are kept
    // and the count is 100. A reader can therefore tell that something new came even when the list
    // stays the same length.
    if (m_tooltips.size() > kKeptTooltips)
        m_tooltips.pop_front();
    ++m_tooltipCount;
}

void UI::SetTooltip(const std::string& text)
{
    KeepTooltip(text);
    // The text has been kept by now, so GetTooltips returns it even when there is no tooltip
    // widget.
    if (ToolTip* toolTip = m_enginePtrs.m_toolTip)
        toolTip->SetText(text);
}

void UI::SetTooltipNow(const std::string& text)
{
    // Leaves the same record as SetTooltip; the difference is that the widget is told to Show the
    // text rather than to set it.
    KeepTooltip(text);
    if (ToolTip* toolTip = m_enginePtrs.m_toolTip)
        toolTip->Show(text);
}

std::vector<std::string> UI::GetTooltips() const
{
    LockGuard lock(uiMutex);
    return std::vector<std::string>(m_tooltips.begin(), m_tooltips.end());
}

long UI::GetTooltipCount() const
{
    LockGuard lock(uiMutex);
    return m_tooltipCount;
}

void UI::SetMapSize(int width, int height)
{
    LockGuard lock(uiMutex);
    m_mapSize = sf::Vector2i(width, height);
    m_dataOverlay.Init(width, height);
}

void UI::LoadTutorial()
{
    const XMLStore* store = m_enginePtrs.m_xmlStore;
    if (store == nullptr) {
        return;
    }
    // The sheet is read before locking, so uiMutex is held just while the map is refilled.
    const std::list<std::string> steps = StringElemReader(store->m_uiSheet, "Tutorial");
    LockGuard lock(uiMutex);
    // Loading again makes each listed step pending once more, also those that had fired. A step
    // listed twice gives one entry.
    m_tutorialSteps.clear();
    for (const std::string& step : steps) {
        m_tutorialSteps[step] = true;
    }
}

EventGeneric UI::MakeTutorialEvent(const std::string& step)
{
    EventsM* events = m_enginePtrs.m_eventsM;
    {
        // The test and the marking happen under one lock, so two callers cannot both fire the same
        // step. The block ends before the events manager is called, so its work is not done under
        // this lock.
        LockGuard lock(uiMutex);
        auto it = m_tutorialSteps.find(step);
        // An unknown step, one already done, a tutorial switched off or a missing events manager
        // gives a default event. The step is not marked in these cases, so a pending one can still
        // fire later.
        if (!m_tutorial || it == m_tutorialSteps.end() || !it->second || events == nullptr) {
            return EventGeneric();
        }
        it->second = false;
    }
    EventGeneric event = events->MakeTutorialEvent(step);
    // The colour and the tribe's name are put in before AddEvent, so the manager receives the
    // finished event and the caller gets the same text back.
    event.SetColour("Blue");
    event.ReplaceInText("tribeName", TribeName(m_enginePtrs));
    events->AddEvent(event);
    return event;
}

void UI::GetLateTutorialEvent(const std::string& step)
{
    {
        LockGuard lock(uiMutex);
        auto end = m_tutorialSteps.find("TutEnd");
        // Nothing happens unless "TutEnd" is listed and still pending, and the counter must be
        // past 450: at 450 the method returns, at 451 it goes on.
        if (end == m_tutorialSteps.end() || !end->second || m_tutorialCounter <= 450)
            return;
    }
    // Called after the block has released the lock. MakeTutorialEvent checks the step itself, so
    // repeated late calls fire it once.
    MakeTutorialEvent(step);
}

bool UI::IsTutorialStepPending(const std::string& step) const
{
    LockGuard lock(uiMutex);
    const auto it = m_tutorialSteps.find(step);
    return m_tutorial && it != m_tutorialSteps.end() && it->second;
}

int UI::GetTutorialCounter() const
{
    LockGuard lock(uiMutex);
    return m_tutorialCounter;
}

bool UI::IsTutorialOn() const
{
    LockGuard lock(uiMutex);
    return m_tutorial;
}

void UI::SetTutorial(bool on)
{
    LockGuard lock(uiMutex);
    m_tutorial = on;
}

bool UI::IsManagePanelOpen() const
{
    LockGuard lock(uiMutex);
    return m_managePanel != nullptr;
}

ManagePanel& UI::OpenManagePanel(const sf::IntRect& background)
{
    LockGuard lock(uiMutex);
    // An open panel is destroyed and replaced, so references and pointers to it from earlier calls
    // must not be used again. The one returned here lasts until the next OpenManagePanel or
    // CloseManagePanel.
    m_managePanel = std::make_unique<ManagePanel>(background);
    return *m_managePanel;
}

ManagePanel* UI::GetManagePanel() const
{
    LockGuard lock(uiMutex);
    return m_managePanel.get();
}

void UI::CloseManagePanel()
{
    LockGuard lock(uiMutex);
    m_managePanel.reset();
}

void UI::ForwardEventToManagePanel(Clicker*, const sf::Event&)
{
    if (ManagePanel* panel = GetManagePanel())
        panel->HandleEvent();
}

bool UI::IsEventsPanelOpen() const
{
    LockGuard lock(uiMutex);
    return m_eventsPanel != nullptr;
}

void UI::SetEventsPanelOpen(bool open)
{
    LockGuard lock(uiMutex);
    // Opening while a panel is open keeps that panel with its event; closing when there is none
    // changes nothing.
    if (!open)
        m_eventsPanel.reset();
    else if (!m_eventsPanel)
        m_eventsPanel = std::make_unique<EventsPanel>();
}

EventsPanel* UI::GetEventsPanel() const
{
    LockGuard lock(uiMutex);
    return m_eventsPanel.get();
}

bool UI::UpdateTutorial()
{
    m_calls.Record("UpdateTutorial");
    return false;
}

void UI::CreateNextEventsPanel()
{
    m_calls.Record("CreateNextEventsPanel");
    SetEventsPanelOpen(false);
}

void UI::CreateEventsPanel(const EventGeneric& event)
{
    LockGuard lock(uiMutex);
    // Replaces an open panel, together with the event and reward options it held.
    m_eventsPanel = std::make_unique<EventsPanel>();
    m_eventsPanel->m_event = event;
}

void UI::CreateRewardEventsPanel(const EventGeneric& event)
{
    // The options are chosen into a local list before uiMutex is taken. The choice is given the
    // event's own seed rather than a fresh one, and without an AchieveMg the panel opens with no
    // options.
    std::list<Reward> options;
    if (AchieveMg* achievements = m_enginePtrs.m_achieveMg)
        achievements->ChooseRewards(options, event.m_rewardTier, 3,
                                    static_cast<unsigned>(event.GetRanSeed()));
    LockGuard lock(uiMutex);
    m_eventsPanel = std::make_unique<EventsPanel>();
    m_eventsPanel->m_event = event;
    m_eventsPanel->m_rewardOptions = options;
}

void UI::AddNotification(const EventGeneric& event)
{
    if (Audio* audio = m_enginePtrs.m_audio)
        audio->PlayUISound("sfxDing1");
    LockGuard lock(uiMutex);
    // The newest notification goes to the front, the same end to which MoveNotificationToFront
    // brings an older one.
    m_notificationIDs.push_front(event.m_id);
}

void UI::MoveNotificationToFront(int eventID)
{
    Log("Moving notification to front", eventID);
    LockGuard lock(uiMutex);
    const auto it = std::find(m_notificationIDs.begin(), m_notificationIDs.end(), eventID);
    // An id that is not listed is logged and leaves the order as it was.
    if (it == m_notificationIDs.end()) {
        Log("ERROR: No button to move to front", eventID);
        return;
    }
    // splice relinks the entry without copying it and keeps the others in order: moving 9 in 5, 7,
    // 9 gives 9, 5, 7.
    m_notificationIDs.splice(m_notificationIDs.begin(), m_notificationIDs, it);
}

std::list<int> UI::GetNotificationIDs() const
{
    LockGuard lock(uiMutex);
    return m_notificationIDs;
}

void UI::MoveEventsPanel(float, float)
{
    m_calls.Record("MoveEventsPanel");
    Layout();
}

int UI::GetMouseMode() const
{
    return m_uiState.GetMouseMode();
}

bool UI::IsDesignationMode() const
{
    // A mode not listed counts as no designation. Among those are 1, which EnterSelectMode sets,
    // and 11, which OpenMapMenu sets.
    switch (GetMouseMode()) {
    case 2:
    case 3:
    case 4:
    case 6:
    case 8:
    case 15:
    case 16:
    case 19:
    case 22:
    case 25:
    case 26:
        return true;
    default:
        return false;
    }
}

void UI::EnterSelectMode(Clicker* clicker)
{
    // The mode and its title are reset even without a clicker, which is needed only for the cursor
    // below.
    m_uiState.SetMouseMode(1);
    SetModeText("");
    if (clicker == nullptr)
        return;
    const GOM* gom = m_enginePtrs.m_gom;
    // An active combat selection gets the "Selection" cursor; otherwise the clicker picks the
    // hover cursor.
    if (gom != nullptr && gom->m_combatSelection.IsActive())
        clicker->SetCursorImage("Selection");
    else
        clicker->SetHoverCursor();
}

void UI::SetModeText(const std::string& title)
{
    LockGuard lock(uiMutex);
    m_modeText = title;
}

std::string UI::GetModeText() const
{
    LockGuard lock(uiMutex);
    return m_modeText;
}

void UI::ToggleVisible()
{
    LockGuard lock(uiMutex);
    m_visible = !m_visible;
}

bool UI::IsVisible() const
{
    LockGuard lock(uiMutex);
    return m_visible;
}

void UI::CloseMapMenu()
{
    // Only the menu goes: the mouse mode that OpenMapMenu set stays until another call changes it.
    m_mapMenu.reset();
}

void UI::OpenMapMenu(const std::vector<int>& ids, sf::Vector2f position)
{
    m_mapMenu = std::make_unique<MapMenu>(MapMenu::eSelectTarget, ids);
    // The area is 40 high plus 30 for each id, so three ids give 200 x 130. An empty list still
    // opens a menu 40 high.
    m_mapMenu->m_area.Show(sf::FloatRect(position, sf::Vector2f(200, 40 + 30 * ids.size())));
    // OnMapClick opens queries only in mode 1, so while this mode lasts a click on the map opens
    // none.
    m_uiState.SetMouseMode(11);
    Layout();
}

bool UI::IsMouseOverNotes(sf::Vector2f point) const
{
    return m_notes.m_background.Contains(point);
}

void UI::OnMapClick(Clicker* clicker)
{
    m_calls.Record("OnMapClick");
    if (clicker != nullptr && GetMouseMode() == 1)
        OpenNextQueryOnCell(clicker->m_clickTile);
}

void UI::OpenNextQueryOnCell(sf::Vector2i cell)
{
    LocalMap* map = m_enginePtrs.m_localMap;
    TaskManager* tasks = m_enginePtrs.m_taskManager;
    // Must come before m_cells is indexed. A click outside the map also leaves the stepping of the
    // last cell as it was.
    if (map == nullptr || !map->IsInMap(cell.x, cell.y))
        return;
    // Clicking the same cell again steps to its next entry; another cell starts over at 0.
    m_queryCellEntry = cell == m_queryCell ? m_queryCellEntry + 1 : 0;
    m_queryCell = cell;
    const std::vector<int> ids = map->m_cells[cell.x][cell.y].GetObjectIDs();
    const auto cellTasks = tasks != nullptr ? tasks->GetTasksAt(cell.x, cell.y)
                                            : std::vector<boost::shared_ptr<Task>>();
    // The added 1 is the ground, so the count is never zero and the modulo below is defined. With
    // two objects and one task there are four entries: clicks one and two open the objects, the
    // third the task, the fourth the ground, and the fifth starts again.
    const int entries = static_cast<int>(ids.size() + cellTasks.size()) + 1;
    // The objects and tasks are fetched anew at each click, so the number of entries can change
    // between two of them; the modulo keeps the stored step within the present count.
    const int entry = m_queryCellEntry % entries;
    if (entry < static_cast<int>(ids.size()))
        m_manageBar.OpenObjectQuery(ids[static_cast<std::size_t>(entry)]);
    else if (entry < static_cast<int>(ids.size() + cellTasks.size()))
        m_manageBar.OpenTaskQuery(cellTasks[static_cast<std::size_t>(entry) - ids.size()]);
    else
        m_manageBar.OpenGroundQuery(&map->m_cells[cell.x][cell.y]);
}

void UI::ProcessManageButton(const std::string&)
{
    m_calls.Record("ProcessManageButton");
}

void UI::OnLeftRelease(Clicker*)
{
    m_calls.Record("OnLeftRelease");
}

void UI::OnRightClick(Clicker*)
{
    m_calls.Record("OnRightClick");
}

void UI::UpdateCellInfoBox(int, int)
{
    m_calls.Record("UpdateCellInfoBox");
}

void UI::UpdateTooltips(Clicker* clicker)
{
    m_calls.Record("UpdateTooltips");
    // The hovered query panel gets its turn each time the tooltips are updated, as long as one is
    // open.
    if (QueryPanel* query = m_manageBar.GetQueryPanel())
        query->Hover(clicker);
}

void UI::SetSelectionRectPosition(sf::Vector2f position)
{
    m_selectionPos = position;
}

sf::Vector2f UI::GetSelectionRectPosition() const
{
    return m_selectionPos;
}

void UI::SetSelectionRectSize(sf::Vector2f size)
{
    m_selectionSize = size;
}

void UI::ClearSelectionRect()
{
    // A zero size is what marks the rectangle as absent; the position is left alone.
    m_selectionSize = sf::Vector2f(0, 0);
}

bool UI::IsSelectionRectActive() const
{
    // One side other than zero is enough, so a perfectly flat drag of 0 x 5 counts as active.
    return m_selectionSize != sf::Vector2f(0, 0);
}

sf::Vector2f UI::ToWorld(sf::Vector2f point) const
{
    // Without a camera there is no view to convert through, so the point comes back unchanged.
    if (m_camera == nullptr)
        return point;
    return MouseWorldPos(m_camera->GetViewTopLeft(), m_camera->GetZoom(), point,
                         m_camera->GetWindowPosition());
}

sf::Vector2f UI::GetMouseWorldPos() const
{
    const Clicker* clicker = m_enginePtrs.m_clicker;
    // Without a clicker the window point (0, 0) is converted instead.
    return ToWorld(clicker != nullptr ? clicker->GetPosition() : sf::Vector2f());
}

sf::FloatRect UI::GetSelectionRectMapBounds() const
{
    // A rectangle dragged up or left has a negative size.
    const sf::Vector2f a = ToWorld(m_selectionPos);
    // Both corners are converted, rather than one corner and the size, so that the zoom acts on
    // the extent too.
    const sf::Vector2f b = ToWorld(m_selectionPos + m_selectionSize);
    // Taking the smaller and larger coordinates apart makes the size non-negative: corners (100,
    // 50) and (40, 90) give a rectangle at (40, 50) of 60 x 40. GetCellsInSelection relies on this
    // for its first and last cell.
    const sf::Vector2f low(std::min(a.x, b.x), std::min(a.y, b.y));
    const sf::Vector2f high(std::max(a.x, b.x), std::max(a.y, b.y));
    return sf::FloatRect(low, high - low);
}

std::vector<sf::Vector2i> UI::GetCellsInSelection() const
{
    const sf::FloatRect bounds = GetSelectionRectMapBounds();
    const sf::Vector2i first = PixelToTile(bounds.left, bounds.top);
    const sf::Vector2i last = PixelToTile(bounds.left + bounds.width, bounds.top + bounds.height);
    std::vector<sf::Vector2i> cells;
    // A cell's 80 x 80 picture reaches into the next column and, with the odd columns' half
    // row, up to two rows away: the cells whose pictures may meet the rectangle.
    for (int column = first.x - 1; column <= last.x + 1; ++column) {
        // With corners in cells (4, 6) and (5, 7) the loops cover columns 3 to 6 and rows 4 to 9,
        // which is 24 cells.
        for (int row = first.y - 2; row <= last.y + 2; ++row)
            cells.emplace_back(column, row);
    }
    // The list is a generous candidate set and is not clipped to the map: near an edge it holds
    // negative or too large indices, which a caller must test before indexing cells.
    return cells;
}

bool UI::IsObjectInRect(int id, const sf::FloatRect& rect) const
{
    GOM* gom = m_enginePtrs.m_gom;
    const boost::shared_ptr<VGO> object = gom != nullptr ? gom->GetObject(id) : nullptr;
    // An id that finds no object gives false. Rectangles that merely touch along an edge do not
    // intersect.
    return object && object->GetDrawRect().intersects(rect);
}

bool UI::IsObjectUnderMouse(int id) const
{
    GOM* gom = m_enginePtrs.m_gom;
    const boost::shared_ptr<VGO> object = gom != nullptr ? gom->GetObject(id) : nullptr;
    // The object's rectangle is in world coordinates, so the mouse is converted first. The left
    // and top edges count as inside, the right and bottom ones do not.
    return object && object->GetDrawRect().contains(GetMouseWorldPos());
}

template <class Archive> void UI::serialize(Archive& ar, unsigned)
{
    // Fields are read back in the order they were written, so a new one belongs at the end, behind
    // a higher format number. For an older save the skipped members keep the values they had
    // before loading.
    const int format = SaveFormat(ar, 2, this);
    ar& m_tutorial;
    if (format >= 1)
        ar& m_tutorialCounter; // added in format 1
    if (format >= 2)
        ar& m_tutorialSteps; // added in format 2
}

// The template's body is in this source file, so each archive type used elsewhere needs its
// instantiation here or the program will not link.
template void UI::serialize(boost::archive::text_oarchive&, unsigned);
template void UI::serialize(boost::archive::text_iarchive&, unsigned);
