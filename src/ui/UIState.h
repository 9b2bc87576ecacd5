#pragma once

#include "core/EnginePtrs.h"
#include "ui/HandlerCalls.h"
#include "ui/HitArea.h"
#include "ui/SideSubMenu.h"

#include <SFML/Window/Event.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class Clicker;

// The side menu and its mouse modes. For now the mode, which buttons are enabled, where the menu
// lies, its open sub-menu and its buttons' shortcuts; the buttons' pictures and clicks come with
// the HUD work. The mode and the enabled buttons are read and written under uiMutex; the rest is
// the main thread's.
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

    // A side-menu button, named by its key-map action ("UISCutTree"), with the mode of that name
    // (0 for a name the menu does not know); "UISCombatMode" is the combat button. The HUD work
    // adds them from the UI sheet.
    void AddButton(const std::string& action);
    // The action of the first button name of that mode, "" when none ("UISCombatMode" for 7).
    static std::string GetActionName(int mode);
    // Shortcuts, on the release of their key: an enabled button's key acts as its click, and
    // the combat button's key switches combat mode.
    void OnKeyPressed(const sf::Event& event, Clicker* clicker);
    // A side button's click: the same mode again goes back to select mode, another is entered.
    void OnSideButton(int mode, Clicker* clicker);
    // The combat set's buttons (20, 21) act on the selection: recorded until combat's HUD.
    void OnCombatButton(int value, Clicker* clicker);
    // Combat mode on or off; leaving it clears the selection and goes back to select mode.
    void ToggleCombatMode();

    HitArea m_area;
    HandlerCalls m_calls;

private:
    bool IsButtonEnabled(int mode) const;
    // A mode entered from its button: the data overlay cleared and the mode set.
    void ProcessButtonClick(int mode);

    int m_mouseMode = 1; // select
    int m_onlyEnabled = kAllEnabled;
    std::unique_ptr<SideSubMenu> m_subMenu;
    std::vector<std::pair<std::string, int>> m_buttons; // action, mode; in menu order
    EnginePtrs m_enginePtrs;
};
