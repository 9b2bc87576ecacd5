/*
 * Holds the side menu's mouse mode and turns the release of a shortcut key into a button's action.
 * OnKeyPressed matches the event against the buttons added by AddButton, then hands the mode to
 * OnCombatButton while combat selection is active and to OnSideButton otherwise. Both ways of
 * leaving a mode end in select mode, mode 1. The mode accessors each take uiMutex for themselves,
 * so the longer methods call them without holding it. InitPtrs comes first, since the actions work
 * through the pointers it stores.
 */
#include "ui/UIState.h"

#include "core/GlobalLocks.h"
#include "core/Log.h"
#include "objects/manager/GOM.h"
#include "shell/KeyMap.h"
#include "ui/UI.h"

namespace {

const int kCombatMode = 7;

// The side menu's buttons by name, in the menu's order, with the mode each one enters.
const std::pair<const char*, int> kButtonModes[] = {
    {"UISStartFire", 2},        {"UISCutTree", 3},           {"UISCombatMode", kCombatMode},
    {"UISGather", 8},           {"UISideButcher", 4},        {"UISMeetingPoint", 9},
    {"UISCraft", 24},           {"UISWorkshop", 6},          {"UISStockpile", 25},
    {"UISResetTrap", 26},       {"UISMapDesignation", 14},   {"UISCancel", 10},
    {"UISCombatSelectAll", 21}, {"UISCombatMoveCancel", 20},
};

} // namespace

void UIState::InitPtrs(const EnginePtrs& ptrs)
{
    LockGuard lock(uiMutex);
    m_enginePtrs = ptrs;
}

int UIState::GetMouseMode() const
{
    LockGuard lock(uiMutex);
    return m_mouseMode;
}

void UIState::SetMouseMode(int mode)
{
    LockGuard lock(uiMutex);
    m_mouseMode = mode;
}

void UIState::SetOnlyButtonEnabled(int mode)
{
    LockGuard lock(uiMutex);
    m_onlyEnabled = mode;
}

int UIState::GetOnlyEnabledMode() const
{
    LockGuard lock(uiMutex);
    return m_onlyEnabled;
}

void UIState::EnableAllButtons()
{
    LockGuard lock(uiMutex);
    m_onlyEnabled = kAllEnabled;
}

SideSubMenu& UIState::OpenSubMenu()
{
    m_subMenu = std::make_unique<SideSubMenu>();
    return *m_subMenu;
}

void UIState::ExitSubMenu()
{
    m_subMenu.reset();
}

// With a UI, the mode change is left to EnterSelectMode, which also deals with the mode text and
// the cursor. Without one, only the mode number is reset.
void UIState::ResetToSelect()
{
    UI* ui = m_enginePtrs.m_ui;
    if (ui == nullptr) {
        SetMouseMode(1);
        return;
    }
    ui->m_dataOverlay.Clear();
    ui->EnterSelectMode(m_enginePtrs.m_clicker);
}

void UIState::AddButton(const std::string& action)
{
    // Stays 0 when no name matches, so the button is still added. "UISCutTree" gets 3.
    int mode = 0;
    for (const auto& [name, value] : kButtonModes) {
        if (action == name) {
            mode = value;
            break;
        }
    }
    m_buttons.emplace_back(action, mode);
}

std::string UIState::GetActionName(int mode)
{
    for (const auto& [name, value] : kButtonModes) {
        if (value == mode)
            return name;
    }
    return "";
}

bool UIState::IsButtonEnabled(int mode) const
{
    const int only = GetOnlyEnabledMode();
    return only == kAllEnabled || only == mode;
}

void UIState::OnKeyPressed(const sf::Event& event, Clicker* clicker)
{
    KeyMap* keys = m_enginePtrs.m_keyMap;
    UI* ui = m_enginePtrs.m_ui;
    if (keys == nullptr || ui == nullptr)
        return;
    // A button's action can change the buttons: walk a copy.
    const std::vector<std::pair<std::string, int>> buttons = m_buttons;
    bool hasCombatButton = false;
    for (const auto& [action, mode] : buttons) {
        hasCombatButton = hasCombatButton || mode == kCombatMode;
        // The combat button is left to the check after the loop, because it switches combat mode
        // instead of entering a mouse mode.
        if (mode == kCombatMode || !keys->IsActionReleased(action, event) || !IsButtonEnabled(mode))
            continue;
        Log("Key is pressed", action);
        // Read again for each button, as an earlier action in this loop may have changed it.
        if (m_enginePtrs.m_gom != nullptr && m_enginePtrs.m_gom->m_combatSelection.IsActive())
            OnCombatButton(mode, clicker);
        else
            OnSideButton(mode, clicker);
        ui->Layout();
    }
    if (hasCombatButton && keys->IsActionReleased(GetActionName(kCombatMode), event)) {
        ToggleCombatMode();
        ui->Layout();
    }
}

// Needs m_ui to be set; OnKeyPressed returns early without it. The picker and the sub-menu belong
// to the previous choice, so they close whichever branch follows. In mode 3, a second 3 returns to
// select mode, while an 8 enters mode 8.
void UIState::OnSideButton(int mode, Clicker*)
{
    UI* ui = m_enginePtrs.m_ui;
    ui->m_manageBar.ClosePicker();
    ExitSubMenu();
    if (mode == GetMouseMode()) {
        Log("Clicked same state");
        ResetToSelect();
        return;
    }
    Log("Clicked different state");
    ProcessButtonClick(mode);
}

void UIState::ProcessButtonClick(int mode)
{
    m_enginePtrs.m_ui->m_dataOverlay.Clear();
    SetMouseMode(mode);
}

void UIState::OnCombatButton(int, Clicker*)
{
    m_calls.Record("OnCombatButton");
}

void UIState::ToggleCombatMode()
{
    GOM* gom = m_enginePtrs.m_gom;
    if (gom == nullptr)
        return;
    // The sub-menu closes in both directions, but the mouse mode is reset only on leaving;
    // entering combat keeps the current one.
    ExitSubMenu();
    CombatSelection& combat = gom->m_combatSelection;
    combat.SetActive(!combat.IsActive());
    if (combat.IsActive())
        return;
    combat.ClearSelection();
    SetMouseMode(1);
}
