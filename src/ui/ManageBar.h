#pragma once

#include "shell/EnginePtrs.h"

#include <map>
#include <string>

class TileEngine;

// The bar of management buttons and game speeds at the bottom of the HUD. For now its speed
// control; the management buttons come with the HUD work. Its state is read and written under
// uiMutex.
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

private:
    std::map<std::string, bool> m_buttonAlerts; // by button name
    bool m_speedButtonsDisabled = false;
    int m_shownSpeed = 0;
    TileEngine* m_engine = nullptr;
    EnginePtrs m_enginePtrs;
};
