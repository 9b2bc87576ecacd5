#pragma once

#include "core/EnginePtrs.h"
#include "frontend/DebugPanel.h"
#include "panels/EventsPanel.h"
#include "panels/ManagePanel.h"
#include "panels/MapMenu.h"
#include "panels/MiniMap.h"
#include "panels/PanelSummary.h"
#include "render/DataOverlay.h"
#include "ui/HandlerCalls.h"
#include "ui/ManageBar.h"
#include "ui/NewsPanel.h"
#include "ui/NotificationList.h"
#include "ui/UIState.h"
#include "ui/WeatherBox.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/Window/Event.hpp>

#include <SFML/Graphics/Rect.hpp>

#include <deque>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace sf {
class RenderWindow;
}
class ButtonText;
class Camera;
class EventGeneric;
class TileEngine;

// The in-game HUD. For now what the camera and the running game ask of it: the engine's
// pointers (the camera takes the key map and the object manager from them), the layout pass, the
// centre message, the save alert, the open panels that pause the game, the tutorial switch and
// the widgets the game loop calls; the panels and buttons come with the HUD work.
//
// Threads: the logic thread calls Layout, LogicTick, ShowSaveAlert, ShowMessage and the open
// panel questions; each takes uiMutex, as do Update and Draw on the main thread. World code
// reaches the widgets only through the UI request queue (EnginePtrs::m_uiRequests), whose
// requests Update runs first, on the main thread; the widgets they touch (popups, minimap
// markers, weather box) are the main thread's alone.
class UI {
public:
    UI() = default;
    UI(const UI&) = delete;
    UI& operator=(const UI&) = delete;

    void InitPtrs(const EnginePtrs& ptrs, Camera* camera, TileEngine* engine);
    // Builds the HUD's texts and widgets from the data store and the art.
    void Init();
    // Places the HUD's widgets from the window and the UI scale; there are none yet.
    void Layout();
    // A labelled button in the HUD's font (the caller owns it); null in a headless game.
    ButtonText* CreateButtonText(const std::string& label, const std::string& image);
    // The 1440 x 810 reference area of the panels at the UI scale, centred in the window.
    sf::FloatRect GetCentredPanelRect() const;
    // How many times Layout ran.
    long GetLayoutCount() const;
    // The centre message, shown for the next 3 seconds.
    void ShowMessage(const std::string& text);
    std::string GetMessage() const;
    float GetMessageSeconds() const;

    // "AlertSave" with "Saving..." for the next 2.5 seconds.
    void ShowSaveAlert();
    float GetSaveAlertSeconds() const;

    // Per frame on the main thread, with the seconds since the previous one (timed messages
    // keep time by the clock, whatever the frame rate), after running the pending requests of
    // the queue; per tick on the logic thread.
    void Update(float elapsedSeconds);
    void LogicTick();
    void Draw(sf::RenderWindow& window);
    void OnMouseMove(Clicker* clicker, const sf::Event& event);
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
    // Marks every step of the tutorial pending.
    void LoadTutorial();
    // With the tutorial on: the player has not seen the step yet. Either thread.
    bool IsTutorialStepPending(const std::string& step) const;
    // With the tutorial on and the step still pending: posts the step's event (blue, the tribe's
    // name filled in), marks the step done and returns a copy; otherwise a default record.
    EventGeneric MakeTutorialEvent(const std::string& step);
    // A tutorial step raised late in the game: posted only while "TutEnd" is pending and the
    // tutorial has run for more than 450 logic ticks.
    void GetLateTutorialEvent(const std::string& step);
    int GetTutorialCounter() const;
    bool IsTutorialOn() const;
    void SetTutorial(bool on);

    // The open management and events panels; either pauses a game with a meeting point. Their
    // existence is asked by the logic thread; the panels themselves are the main thread's.
    bool IsManagePanelOpen() const;
    ManagePanel& OpenManagePanel(const sf::IntRect& background = sf::IntRect());
    ManagePanel* GetManagePanel() const;
    void CloseManagePanel();
    // Passes the mouse event to the open management panel.
    void ForwardEventToManagePanel(Clicker* clicker, const sf::Event& event);
    bool IsEventsPanelOpen() const;
    void SetEventsPanelOpen(bool open);
    EventsPanel* GetEventsPanel() const;
    // Advances the tutorial when the finished events panel is a tutorial step; true when it has
    // closed the panel itself. No step is a tutorial panel yet.
    bool UpdateTutorial();
    // Opens the next queued events panel; none are queued yet, so the finished one closes.
    void CreateNextEventsPanel();
    void MoveEventsPanel(float dx, float dy);
    // Main thread, through the request queue: the events panel with the event, or with the
    // reward-choice event and the three rewards its tier and seed offer.
    void CreateEventsPanel(const EventGeneric& event);
    void CreateRewardEventsPanel(const EventGeneric& event);

    // The notifications, newest first, by event id (main thread). A new one plays "sfxDing1";
    // moving an id that has none logs an error.
    void AddNotification(const EventGeneric& event);
    void MoveNotificationToFront(int eventID);
    std::list<int> GetNotificationIDs() const;

    // The mouse mode of the side menu.
    int GetMouseMode() const;
    // The paint modes, which act on every event handled with the left button held over the map.
    bool IsDesignationMode() const;
    // Mode 1, mode text cleared; the cursor shows "Selection" in combat mode, else hovers.
    void EnterSelectMode(Clicker* clicker);
    void SetModeText(const std::string& title);
    std::string GetModeText() const;
    void ToggleVisible();
    bool IsVisible() const;

    // The open map menu (main thread).
    void CloseMapMenu();
    // Replaces any open map menu by a "Select Target:" menu of the creatures, at the point;
    // mode 11.
    void OpenMapMenu(const std::vector<int>& ids, sf::Vector2f position);
    // The notification panel's background lies under the point.
    bool IsMouseOverNotes(sf::Vector2f point) const;

    // The HUD's handlers of the input whose widgets come with the HUD work: each is recorded. A
    // click on the map in select mode also opens a query window of the clicked cell.
    void OnMapClick(Clicker* clicker);
    // A management button: its panel opens in place of the open one.
    void ProcessManageButton(const std::string& name);
    void OnLeftRelease(Clicker* clicker);
    void OnRightClick(Clicker* clicker);
    void UpdateCellInfoBox(int column, int row);
    void UpdateTooltips(Clicker* clicker);

    // The selection rectangle of combat mode, in desktop pixels; inactive at size (0, 0).
    void SetSelectionRectPosition(sf::Vector2f position);
    sf::Vector2f GetSelectionRectPosition() const;
    void SetSelectionRectSize(sf::Vector2f size);
    void ClearSelectionRect();
    bool IsSelectionRectActive() const;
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
    NotificationList m_notes;
    std::unique_ptr<MapMenu> m_mapMenu; // null when none is open
    HandlerCalls m_calls;

private:
    void KeepTooltip(const std::string& text);
    // Until the cell menu lists them: each click on the same cell opens the next of its objects,
    // its tasks and its ground.
    void OpenNextQueryOnCell(sf::Vector2i cell);
    // A desktop point in world pixels.
    sf::Vector2f ToWorld(sf::Vector2f point) const;

    bool m_tutorial = false;
    std::map<std::string, bool> m_tutorialSteps; // step key -> still pending; saved
    std::list<int> m_notificationIDs;            // event ids, newest first
    int m_tutorialCounter = 0;                   // logic ticks with the tutorial on
    std::unique_ptr<ManagePanel> m_managePanel;
    std::unique_ptr<EventsPanel> m_eventsPanel;
    std::string m_modeText;
    bool m_visible = true;
    sf::Vector2f m_selectionPos;
    sf::Vector2f m_selectionSize;
    float m_saveAlertSeconds = 0.f;
    sf::Sprite m_saveAlert;
    sf::Text m_saveAlertText;
    sf::Vector2i m_mapSize{0, 0};
    std::deque<std::string> m_tooltips; // the latest texts shown, oldest first
    long m_tooltipCount = 0;
    long m_layoutCount = 0;
    sf::Vector2i m_queryCell{-1, -1}; // the cell last clicked in select mode
    int m_queryCellEntry = 0;         // the entry of it that opened
};
