#pragma once

#include "shell/EnginePtrs.h"
#include "ui/HitArea.h"
#include "ui/SideSubMenu.h"

#include <memory>

// The side menu and its mouse modes. For now the mode, which buttons are enabled, where the menu
// lies and its open sub-menu; the side menu's buttons come with the HUD work. The mode and the
// buttons are read and written under uiMutex; the rest is the main thread's.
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

    bool IsMouseOver(sf::Vector2f point) const { return m_area.Contains(point); }
    // The open sub-menu, null when none (main thread).
    SideSubMenu* GetSubMenu() const { return m_subMenu.get(); }
    SideSubMenu& OpenSubMenu();
    // Clears the pending placement and closes the open sub-menu.
    void ExitSubMenu();
    // Leaves the current mode: the data overlay is cleared and select mode entered.
    void ResetToSelect();

    HitArea m_area;

private:
    int m_mouseMode = 1; // select
    int m_onlyEnabled = kAllEnabled;
    std::unique_ptr<SideSubMenu> m_subMenu;
    EnginePtrs m_enginePtrs;
};
