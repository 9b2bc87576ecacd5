#pragma once

#include "core/EnginePtrs.h"
#include "events/Tutorial.h"
#include "frontend/DebugPanel.h"
#include "panels/hud/CellInfoBox.h"
#include "panels/hud/EventsPanel.h"
#include "panels/hud/MapMenu.h"
#include "panels/hud/MiniMap.h"
#include "panels/hud/PanelSummary.h"
#include "panels/manage/ManagePanel.h"
#include "render/DataOverlay.h"
#include "ui/hud/HandlerCalls.h"
#include "ui/hud/ManageBar.h"
#include "ui/hud/NewsPanel.h"
#include "ui/hud/UIState.h"
#include "ui/hud/WeatherBox.h"
#include "ui/widgets/ButtonList.h"
#include "ui/widgets/ButtonText.h"

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Event.hpp>

#include <SFML/Graphics/Rect.hpp>

#include <atomic>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sf {
class RenderTarget;
}
class Camera;
class EventGeneric;
class TileEngine;

// The in-game HUD: the side menu, the manage bar, the news column, the weather box, the minimap,
// the summary strip, the notes, the mode texts, "Paused", the save alert and the centre message,
// and the one open management panel, events panel and map menu it hosts. Every other part of
// the game reaches the HUD through it.
//
// Threads: the widgets and panels are the main thread's alone (Init, Layout, Update, Draw, the
// input and the panel operations). The logic thread touches none of them: it posts to the UI
// request queue (EnginePtrs::m_uiRequests), which Update runs first; it asks for a layout
// (RequestLayout), shows the save alert and reads IsModalOpen, the mouse mode and the pause, all
// atomics. The message and the tooltips kept for the tests are under uiMutex.
class UI {
public:
    UI() = default;
    UI(const UI&) = delete;
    UI& operator=(const UI&) = delete;
    ~UI();

    void InitPtrs(const EnginePtrs& ptrs, Camera* camera, TileEngine* engine);
    // Builds the HUD from the data store and the art; a headless game loads the buttons' names
    // and values without widgets.
    void Init();
    // Places the HUD's widgets from the window and the UI scale (main thread).
    void Layout();
    // Any thread: the next Update lays the HUD out.
    void RequestLayout() { m_layoutWanted.store(true); }
    // Any thread (the final win): the end-of-game page, built by the next Update.
    void RequestWinPage(bool withExit);
    // A labelled button in the HUD's font (the caller owns it); null in a headless game.
    ButtonText* CreateButtonText(const std::string& label, const std::string& image);
    // How many times Layout ran.
    long GetLayoutCount() const;
    float GetUIScale() const;
    // The centre message, shown for the next 3 seconds.
    void ShowMessage(const std::string& text);
    std::string GetMessage() const;
    float GetMessageSeconds() const;

    // "AlertSave" with "Saving..." for the next 2.5 seconds (any thread).
    void ShowSaveAlert() { m_saveAlertSeconds.store(kSaveAlertSeconds); }
    float GetSaveAlertSeconds() const { return m_saveAlertSeconds.load(); }
    static constexpr float kSaveAlertSeconds = 2.5f;

    // Per frame on the main thread, with the seconds since the previous one (timed texts keep
    // time by the clock, whatever the frame rate), after running the pending requests of the
    // queue; per tick on the logic thread.
    void Update(float elapsedSeconds);
    void LogicTick();
    void Draw(sf::RenderTarget& window);
    // Every window event: the open panel and menu, the side menu, the manage bar.
    void OnEvent(Clicker* clicker, const sf::Event& event);
    // The open windows that take the mouse before the HUD and the map, in the order a press
    // goes to them: the first of them under the cursor has the press alone.
    enum class Window { eNone, eQuery, eMapMenu, eEvents, eWinPage, eManage };
    Window GetWindowAt(const Clicker& clicker) const;
    // The side menu's shortcuts, then the manage bar's.
    void OnKeyPressed(const sf::Event& event, Clicker* clicker);

    // Shows the text in the tooltip word-wrapped, or (Now) unchanged (main thread). The latest
    // texts asked for by either are kept, oldest first, and all of them counted: the hover text
    // is set in every frame.
    void SetTooltip(const std::string& text);
    void SetTooltipNow(const std::string& text);
    std::vector<std::string> GetTooltips() const;
    long GetTooltipCount() const;

    // The world size, for the minimap and the data overlay.
    void SetMapSize(int width, int height);
    // Every step of the UI data's "Tutorial" section pending (a new game).
    void LoadTutorial();
    // With the tutorial on: the player has not seen the step yet. Either thread.
    bool IsTutorialStepPending(const std::string& step);
    // With the tutorial on and the step still pending, shows it once: its event (blue, the
    // tribe's name filled in) is stored with its notification and opens its panel, and the
    // counter starts again. Returns the event with its id, or a default record (id -1) when
    // nothing was shown. Either thread: off the main thread the panel is posted.
    EventGeneric MakeTutorialEvent(const std::string& step);
    // The same for a message that follows a step shown in the same pass: its panel waits behind
    // the open one, so the step the player must act on is read first.
    EventGeneric MakeTutorialFollowUp(const std::string& step);
    // A step that belongs after the tutorial's end: shown only once "TutEnd" was shown and more
    // than 450 ticks have passed since the last step.
    EventGeneric GetLateTutorialEvent(const std::string& step);
    int GetTutorialCounter() const { return m_tutorial.GetCounter(); }
    Tutorial& GetTutorial() { return m_tutorial; }
    bool IsTutorialOn() const { return m_isTutorial.load(); }
    void SetTutorial(bool on) { m_isTutorial.store(on); }
    // Seconds played in this game, counted by the main thread, paused or not.
    float GetPlaytime() const { return m_playtime; }

    // A management or events panel is open: the world stands still (any thread).
    bool IsModalOpen() const { return m_modalOpen.load() || m_postedPanels.load() > 0; }
    bool IsManagePanelOpen() const;
    // Opens the panel under the name in place of none: initialised, named and laid out; an
    // open map menu goes. Null (and the panel dropped) while another is open.
    ManagePanel* OpenManagePanel(std::unique_ptr<ManagePanel> panel, const std::string& name = "");
    ManagePanel* GetManagePanel() const;
    void CloseManagePanel();
    // A manage button's panel, opened afresh in place of the open one.
    void ProcessManageButton(const std::string& name);
    // Each opens only when no management panel is open.
    void OpenTribePanel();
    void OpenStockPanel(int tab);
    void OpenTaskPanel(int tab);
    void OpenDiploPanel();
    // "Temperature" or "Humidity": the weather chart of the last 288 samples.
    void OpenWeatherChart(const std::string& kind);
    // The "Back1440x810" rectangle at the UI scale, centred in the window.
    sf::FloatRect GetCentredPanelRect() const;
    // Passes the mouse event to the open management panel.
    void ForwardEventToManagePanel(Clicker* clicker, const sf::Event& event);
    // The events panels (main thread): one open at a time; opening another pushes the open one's
    // event id to the back of the queue, and finishing one brings the front id back.
    bool IsEventsPanelOpen() const { return m_eventsPanel != nullptr; }
    EventsPanel* GetEventsPanel() const { return m_eventsPanel.get(); }
    std::list<int> GetEventsPanelQueue() const { return m_eventsPanelQueue; }
    // Deletes the finished panel; closing "TutTaskQuery" shows "TutEnd" and closing "TutEnd"
    // starts the first win objective, each returning true (no queued panel comes back then).
    bool UpdateTutorial();
    // Opens the panel of the first queued event that still exists and has a panel of its own.
    void CreateNextEventsPanel();
    // Moves this and every later events panel by the cursor's movement; a drag keeps the panel's
    // top strip in the window, and a panel opens wholly inside it.
    void DragEventsPanel(float dx, float dy);
    sf::Vector2f GetEventsPanelOffset() const { return m_eventsPanelOffset; }
    // The events panel with the event, or the reward choice with the up to three rewards of the
    // event's tier and seed. Either thread: off the main thread they are posted, and the world
    // pauses from the posting.
    void CreateEventsPanel(const EventGeneric& event);
    void CreateRewardEventsPanel(const EventGeneric& event);
    void QueueCurrentEventsPanel();
    // The event's panel after the open one and those already waiting; opened at once when none
    // is open. Either thread, as CreateEventsPanel.
    void QueueEventsPanel(const EventGeneric& event);
    // The tribe is gone (any thread): the waiting panels give way to the last death's, the last
    // thing the player reads, and the end-of-game page, with its exit, opens once it is closed.
    void ShowTribeExtinct();

    // The notifications, newest first, by event id. Off the main thread they are posted.
    // A new one plays "sfxDing1"; an id already listed is not listed again.
    void AddNotification(const EventGeneric& event);
    // One per stored event, oldest first, so the newest ends first (after a load).
    void LoadNotifications();
    // Undimmed, white, first; an id without one is logged.
    void MoveNotificationToFront(int eventID);
    // The button is deleted; an unknown id changes nothing.
    void RemoveNotification(int eventID);
    std::vector<int> GetNotificationIDs() const;
    // The notification button of the id; null when none or headless.
    ButtonText* GetNotificationButton(int eventID) const;
    // A notification button of the page shown, or a page button, lies under the point.
    bool IsMouseOverNotification(sf::Vector2f point) const;
    ButtonList<ButtonText, int>& GetNotifications() { return m_notifications; }

    // The mouse mode of the side menu (any thread).
    int GetMouseMode() const;
    // The paint modes, which act on every event handled with the left button held over the map.
    bool IsDesignationMode() const;
    // The game is paused for any reason (logic thread too).
    bool IsGamePaused() const;
    // Mode 1, the cell icons small, mode text cleared; the cursor shows "Selection" in combat
    // mode, else hovers with the side buttons' looks reset.
    void EnterSelectMode(Clicker* clicker);
    void SetModeText(const std::string& title, const std::string& hint = "");
    std::string GetModeText() const;
    std::string GetModeHint() const;
    void ToggleVisible();
    bool IsVisible() const;
    // The colour the combat tint has reached (main thread).
    sf::Color GetTint() const { return m_pausedText.getFillColor(); }
    // The HUD's own texts and the save alert (null headless), as laid out.
    const sf::Text& GetPausedText() const { return m_pausedText; }
    const sf::Text& GetModeTitleLabel() const { return m_modeTitle; }
    const sf::Text& GetModeHintLabel() const { return m_modeHint; }
    const ButtonText* GetSaveAlert() const { return m_saveAlert; }
    // One step of the combat tint's fade toward red (on) or white (off).
    void SetCombatTint(bool on);

    // The map menu (main thread). Each opener replaces the open menu, sets mode 11 and lays the
    // HUD out. A cell menu lists the cell's objects followed by the extra ids, its tasks and its
    // ground; the others draw over the query window.
    void OpenCellMenu(int column, int row, const std::vector<int>& extraIDs, sf::Vector2f position,
                      int layer);
    void OpenContentsMenu(const std::vector<int>& contents, sf::Vector2f position);
    void OpenSelectMenu(const std::list<int>& ids, sf::Vector2f position);
    void OpenTargetMenu(const std::vector<int>& ids, sf::Vector2f position);
    void CloseMapMenu();
    // The creatures on the cell and its neighbours whose picture holds the mouse's world point.
    std::vector<int> GetSelectableObjectsAt(int column, int row) const;
    // The notification panel's background lies under the point.
    bool IsMouseOverNotes(sf::Vector2f point) const;
    sf::FloatRect GetNotesBounds() const { return m_notesPanel.getGlobalBounds(); }

    // A click on the map in select (or map-menu) mode opens the clicked cell's menu; a click
    // that ends on another cell closes the open menu.
    void OnMapClick(Clicker* clicker);
    // A left press over the HUD: every widget in turn.
    void OnLeftRelease(Clicker* clicker);
    // A right click on a map-menu entry takes it out of the menu and the combat selection.
    void OnRightClick(Clicker* clicker);
    // The hover box shows the cell when it lies in the map.
    void UpdateCellInfoBox(int column, int row);
    // The hover pass: the last widget that finds the cursor sets the tooltip.
    void UpdateTooltips(Clicker* clicker);

    // The selection rectangle of combat mode, in desktop pixels; inactive at size (0, 0).
    void SetSelectionRectPosition(sf::Vector2f position);
    sf::Vector2f GetSelectionRectPosition() const;
    void SetSelectionRectSize(sf::Vector2f size);
    void ClearSelectionRect();
    bool HasSelectionRect() const;
    // The rectangle in world pixels and the cells it covers.
    sf::FloatRect GetSelectionRectMapBounds() const;
    std::vector<sf::Vector2i> GetCellsInSelection() const;
    // The object's picture meets the world rectangle, or holds the mouse's world position.
    bool IsObjectInRect(int id, const sf::FloatRect& rect) const;
    bool IsObjectUnderMouse(int id) const;
    // The mouse's world position: through the camera, or the desktop position itself in a
    // headless game.
    sf::Vector2f GetMouseWorldPos() const;

    template <class Archive> void serialize(Archive& ar, unsigned);

    std::string m_message; // as shown; m_messageText holds it fitted to the window
    sf::Text m_messageText;
    float m_messageSeconds = 0.f;
    EnginePtrs m_enginePtrs;
    Camera* m_camera = nullptr;
    TileEngine* m_engine = nullptr;

    ManageBar m_manageBar;
    NewsPanel m_newsPanel;
    UIState m_uiState;
    DebugPanel m_debugPanel;
    PanelSummary m_panelSummary;
    DataOverlay m_dataOverlay;
    WeatherBox m_weatherBox;
    MiniMap m_miniMap;
    CellInfoBox m_cellInfoBox;
    std::unique_ptr<MapMenu> m_mapMenu; // null when none is open
    HandlerCalls m_calls;

private:
    void KeepTooltip(const std::string& text);
    // The new menu in place of the open one, in mode 11, laid out.
    void ShowMapMenu(std::unique_ptr<MapMenu> menu, int layer);
    // Left of the notes panel, top-aligned with it.
    void PlaceCellInfoBox();
    // A desktop point in world pixels.
    sf::Vector2f ToWorld(sf::Vector2f point) const;
    void RefreshModal();
    // False while a panel is open; otherwise the world stands still from now on.
    bool BeginPanel();
    bool IsMainThread() const { return std::this_thread::get_id() == m_mainThread; }
    // Posts the panel's opening to the main thread; the world pauses from now.
    void PostEventsPanel(const EventGeneric& event, bool reward);
    // The step's event stored with its notification, or a default record when not claimed.
    EventGeneric ClaimTutorialEvent(const std::string& step);
    // The event's panel in the slot, after the open one went to the queue.
    void OpenEventsPanel(const EventGeneric& event, int kind);
    void LayoutEventsPanel();
    // Pulls the drag offset in so the open panel stands wholly in the window, or keeps at least
    // its top strip there.
    void KeepEventsPanelInWindow(bool whole);
    // Places the notification list and its page buttons (under uiManagerMutex).
    void LayoutNotifications();
    // A click on a notification opens its event by its kind.
    void OpenNotification(int eventID, ButtonText* button);
    void ShowTutorialMeeting2();
    // A tutorial step's panel whose objective is already completed (main thread).
    bool IsDoneTutorialStep(const EventGeneric& event) const;
    // Main thread: the last death's panel in place of every waiting one.
    void OpenLastDeath();
    void SetSeasonTextColours();
    // The stock panel's request to extend a stockpile: designate mode on its page.
    void ServeDesignationRequest(int stockpile);
    void PlaceCentred(sf::Text& text, float y) const;
    // The debug panel, its run times in the map's free corner.
    void PlaceDebugPanel();
    // The hint clear of the title.
    void PlaceModeHint();
    // "Paused" and the mode texts on their plate.
    void DrawModeTexts(sf::RenderTarget& window);

    std::atomic<bool> m_isTutorial{false};
    Tutorial m_tutorial; // saved
    std::thread::id m_mainThread = std::this_thread::get_id();
    ButtonList<ButtonText, int> m_notifications; // value: event id; newest first
    bool m_notificationLayoutHeld = false;       // LoadNotifications lays out once at its end
    std::unique_ptr<ManagePanel> m_managePanel;
    std::unique_ptr<EventsPanel> m_eventsPanel; // main thread
    std::list<int> m_eventsPanelQueue;          // main thread; oldest first, each id once
    std::atomic<bool> m_modalOpen{false};
    std::atomic<int> m_postedPanels{0}; // events panels posted and not yet opened
    bool m_endPageWhenRead = false;     // main thread: the tribe is gone; after its last panel
    std::atomic<bool> m_layoutWanted{false};
    sf::Vector2f m_eventsPanelOffset;
    std::string m_modeTitleText;
    std::string m_modeHintText;
    sf::Text m_pausedText;
    sf::Text m_modeTitle;
    sf::Text m_modeHint;
    sf::RectangleShape m_modePlate;
    sf::Sprite m_notesPanel;
    bool m_visible = true;
    sf::Vector2f m_selectionPos;
    sf::Vector2f m_selectionSize;
    sf::RectangleShape m_selectionRect;
    std::atomic<float> m_saveAlertSeconds{0.f};
    ButtonText* m_saveAlert = nullptr; // owned
    float m_playtime = 0.f;
    float m_playtimeClock = 0.f; // seconds since the last whole second counted
    float m_uiTimeClock = 0.f;   // seconds since the last 300 ms refresh
    sf::Vector2i m_mapSize{0, 0};
    std::deque<std::string> m_tooltips; // the latest texts shown, oldest first
    long m_tooltipCount = 0;
    long m_layoutCount = 0;
};

// "0 hours, 1 minutes, 5 seconds" for 65.5 seconds played.
std::string FormatPlaytime(const UI& ui);
