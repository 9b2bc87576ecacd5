#pragma once

#include "core/EnginePtrs.h"
#include "panels/query/QueryPanel.h"
#include "ui/HandlerCalls.h"
#include "ui/HitArea.h"

#include <SFML/Window/Event.hpp>

#include <boost/shared_ptr.hpp>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class Camera;
class MapCell;
class Task;
class TileEngine;

// The bar of management buttons and game speeds at the bottom of the HUD. For now its speed
// control, its buttons' shortcuts, where it lies with its image picker and its query panel; the
// buttons' pictures and clicks come with the HUD work. The speeds and alerts are read and written
// under uiMutex; the rest is the main thread's.
class ManageBar {
public:
    ManageBar();
    ~ManageBar();
    ManageBar(const ManageBar&) = delete;
    ManageBar& operator=(const ManageBar&) = delete;
    void InitPtrs(const EnginePtrs& ptrs, TileEngine* engine);

    // -1 toggles the player's pause; any other value becomes the tick rate and ends the pause.
    void SetGameSpeed(int speed);
    void SetSpeedButtonsDisabled(bool disabled);
    bool AreSpeedButtonsDisabled() const;
    // Dims the button of the current speed: -1 while paused, else the tick rate.
    void UpdateSpeedButtons();
    int GetShownSpeed() const;
    // The alert badge of the manage-bar button of that name ("UIMDiploPanel", ...).
    void SetManageButtonAlert(const std::string& button, bool on);
    bool HasManageButtonAlert(const std::string& button) const;

    // The buttons, named by their key-map actions: a speed button with its tick rate (-1: the
    // pause), a management button opening the panel of its name. The HUD work adds them from
    // the UI sheet.
    void AddSpeedButton(const std::string& action, int speed);
    void AddManageButton(const std::string& action);
    // Shortcuts, on the release of their key, also while the speed buttons are disabled: a speed
    // key sets its speed, a management key opens its panel and marks its button chosen.
    void OnKeyPressed(const sf::Event& event);
    std::string GetChosenManageButton() const { return m_chosenManageButton; }

    // The bar, its open image picker or its open query panel lies under the point.
    bool IsMouseOverAny(sf::Vector2f point) const;
    bool IsQueryPanelOpen() const { return m_queryPanel != nullptr; }
    QueryPanel* GetQueryPanel() const { return m_queryPanel.get(); }
    // The query window of an object (a tribe member's for a Human), a cell or a task, in place
    // of the open one; an object no longer registered opens nothing.
    void OpenObjectQuery(int id);
    void OpenGroundQuery(MapCell* cell);
    void OpenTaskQuery(const boost::shared_ptr<Task>& task);
    // Opens the window on the selection: set up, titled and laid out.
    void ShowQueryPanel(std::unique_ptr<QueryPanel> panel, const QuerySelection& selection);
    // Per frame: the open window refreshes and lays itself out, and goes once it is closed.
    void UpdateQueryPanel(Camera* camera);
    void CloseQueryPanel();
    // The tab and "Filter stats" flag the next query window opens with.
    int GetQueryTab() const { return m_queryTab; }
    void SetQueryTab(int tab) { m_queryTab = tab; }
    bool GetQueryFilter() const { return m_queryFilter; }
    void SetQueryFilter(bool on) { m_queryFilter = on; }
    bool IsPickerOpen() const { return m_picker.IsShown(); }
    void ClosePicker() { m_picker.Hide(); }
    // The query panel, or the map menu of a selection of several.
    void OpenQueryForSelection() { m_calls.Record("OpenQueryForSelection"); }

    HitArea m_area;
    HitArea m_picker;
    HandlerCalls m_calls;

private:
    std::map<std::string, bool> m_buttonAlerts;              // by button name
    std::vector<std::pair<std::string, int>> m_speedButtons; // action, tick rate; in bar order
    std::vector<std::string> m_manageButtons;                // actions, in bar order
    std::string m_chosenManageButton;
    std::unique_ptr<QueryPanel> m_queryPanel; // null when none is open
    int m_queryTab = 0;
    bool m_queryFilter = false;
    bool m_speedButtonsDisabled = false;
    int m_shownSpeed = 0;
    TileEngine* m_engine = nullptr;
    EnginePtrs m_enginePtrs;
};
