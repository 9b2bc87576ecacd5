#pragma once

#include "shell/EnginePtrs.h"

// The side menu and its mouse modes. For now the mode and which buttons are enabled; the side
// menu's buttons come with the HUD work. Read and written under uiMutex.
class UIState {
public:
    static constexpr int kAllEnabled = -1;

    void InitPtrs(const EnginePtrs& ptrs);
    int GetMouseMode() const;
    void SetMouseMode(int mode);
    // Enables the side-menu button of that mode and disables the others.
    void SetOnlyButtonEnabled(int mode);
    // The one mode whose button is enabled, or kAllEnabled.
    int GetOnlyEnabledMode() const;
    void EnableAllButtons();

private:
    int m_mouseMode = 1; // select
    int m_onlyEnabled = kAllEnabled;
    EnginePtrs m_enginePtrs;
};
