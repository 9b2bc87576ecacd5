#pragma once

#include "panels/QueryPanel.h"
#include "shell/EnginePtrs.h"
#include "ui/HandlerCalls.h"
#include "ui/HitArea.h"

#include <map>
#include <string>

class TileEngine;

// The bar of management buttons and game speeds at the bottom of the HUD. For now its speed
// control, where it lies with its image picker and its query panel; the management buttons come
// with the HUD work. The speeds and alerts are read and written under uiMutex; the rest is the
// main thread's.
class ManageBar {
public:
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

    // The bar, its open image picker or its open query panel lies under the point.
    bool IsMouseOverAny(sf::Vector2f point) const;
    bool IsQueryPanelOpen() const { return m_queryPanel.m_area.IsShown(); }
    void CloseQueryPanel() { m_queryPanel.m_area.Hide(); }
    bool IsPickerOpen() const { return m_picker.IsShown(); }
    void ClosePicker() { m_picker.Hide(); }
    // The query panel, or the map menu of a selection of several.
    void OpenQueryForSelection() { m_calls.Record("OpenQueryForSelection"); }

    HitArea m_area;
    HitArea m_picker;
    QueryPanel m_queryPanel;
    HandlerCalls m_calls;

private:
    std::map<std::string, bool> m_buttonAlerts; // by button name
    bool m_speedButtonsDisabled = false;
    int m_shownSpeed = 0;
    TileEngine* m_engine = nullptr;
    EnginePtrs m_enginePtrs;
};
