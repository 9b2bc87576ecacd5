#pragma once

#include "core/EnginePtrs.h"
#include "panels/side/SideSubMenu.h"
#include "ui/hud/HandlerCalls.h"
#include "ui/hud/HitArea.h"
#include "ui/widgets/ButtonList.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Window/Event.hpp>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace sf {
class RenderTarget;
}
class Clicker;

// The key of "stateToImage" in the UI sheet that names the cursor of a mouse mode.
std::string CursorKeyOfMode(int mode);

// The side menu at the left edge and the holder of the mouse mode. Its column of buttons (the
// "normal" set of the UI sheet, or the "combat" set while combat mode is on) chooses what a map
// click means; the combat button under it switches combat mode.
//
// Threads: the mode and the meeting-point restriction are atomics, written by the logic thread
// (the restriction, every pass before the meeting point exists) and read by both; the buttons
// are the main thread's alone, which applies the restriction to them in UI::Update. A headless
// game loads the buttons' names and modes without widgets.
class UIState {
public:
    enum State {
        eNone = 0,
        ePoint = 1,
        eFire = 2,
        eExtract = 3,
        eButcher = 4,
        eBuild = 6,
        eCombat = 7,
        eGather = 8,
        eMeeting = 9,
        eCancel = 10,
        eMapMenu = 11,
        eForbidObjects = 12,
        eAllowObjects = 13,
        eDesignate = 14,
        eWaterSupply = 15,
        eMovementForbid = 16,
        eWorkArea = 18,
        eStockpileArea = 19,
        eCombatMoveCancel = 20,
        eCombatSelectAll = 21,
        eInfluence = 22,
        eCraft = 24,
        eStore = 25,
        eResetTrap = 26,
    };
    static constexpr int kAllEnabled = -1;

    UIState() = default;
    UIState(const UIState&) = delete;
    UIState& operator=(const UIState&) = delete;
    ~UIState();

    void InitPtrs(const EnginePtrs& ptrs);
    // The name-mode table, the combat button and the normal set, in select mode.
    void LoadFromXML();

    int GetMouseMode() const { return m_mode.load(std::memory_order_relaxed); }
    // Stores the mode only: no texts, cursor or looks.
    void SetMouseMode(int mode) { m_mode.store(mode, std::memory_order_relaxed); }

    // Enters a mode: its title, overlay, cell scale, sub-menu, cursor and the button looks.
    void ProcessButtonClick(int mode, Clicker* clicker);
    // A side button's choice: the same mode again leaves it, another is entered.
    void OnSideButton(int mode, Clicker* clicker);
    // A button of the combat set: 20 takes back the last move orders, 21 selects every warrior.
    void OnCombatButton(int value, Clicker* clicker);
    void ToggleCombatMode();
    // Leaves the current mode for select mode (closing the task panel that craft mode opened).
    void ResetToSelect();

    SideSubMenu* GetSubMenu() const { return m_subMenu.get(); }
    // Sets the mode to the kind and opens its sub-menu in place of an open one.
    SideSubMenu& OpenSubMenu(int kind);
    void ExitSubMenu();
    // The sub-menu goes and nothing else changes: the HUD is going.
    void DeleteSubMenu() { m_subMenu.reset(); }
    // 0 the normal set, 1 the combat set, anything else none.
    void SwitchButtonSet(int set);
    // The entry name of the mode, "" when none ("UISCombatMode" for 7).
    static std::string GetActionName(int mode);

    // Logic thread: only the button of the mode is usable until EnableAllButtons.
    void SetOnlyButtonEnabled(int mode) { m_onlyEnabled.store(mode, std::memory_order_relaxed); }
    void EnableAllButtons() { m_onlyEnabled.store(kAllEnabled, std::memory_order_relaxed); }
    int GetOnlyEnabledMode() const { return m_onlyEnabled.load(std::memory_order_relaxed); }
    // Main thread, every frame: the restriction onto the buttons while it holds, and all of them
    // enabled once when it is lifted.
    void ApplyButtonRestriction();
    void ResetButtonLooks();
    void SetColour(const sf::Color& colour) { m_background.setColor(colour); }

    void SetPosition();
    void Draw(sf::RenderTarget& target);
    // The side menu or its open sub-menu lies under the point.
    bool IsMouseOver(sf::Vector2f point) const;
    // The side buttons, then the open sub-menu.
    void OnLeftRelease(Clicker* clicker);
    // Shortcuts act on the release of their key; a disabled button's key does nothing.
    void OnKeyPressed(const sf::Event& event, Clicker* clicker);
    void OnEvent(Clicker* clicker, const sf::Event& event);
    void UpdateTooltips(Clicker* clicker);

    const ButtonList<Button, int>& GetButtons() const { return m_buttons; }
    Button* GetCombatButton() const { return m_combatButton; }
    sf::FloatRect GetBounds() const { return m_background.getGlobalBounds(); }

    // The panel's bounds, kept for the hit tests of the input.
    HitArea m_area;
    HandlerCalls m_calls;

private:
    void LoadButtonSet(const std::string& set);
    bool IsCombatActive() const;
    // The mode's button may be used (the restriction and the button's own state).
    bool IsUsable(int value) const;
    // Runs on the logic thread, as the input's object changes do.
    void CompleteObjective(int type, const std::string& name);

    ButtonList<Button, int> m_buttons;
    // The entries' names and values in list order: the shortcuts' actions, also headless.
    std::vector<std::pair<std::string, int>> m_names;
    std::map<std::string, int> m_buttonModes;
    std::atomic<int> m_mode{ePoint};
    sf::Sprite m_background;
    std::unique_ptr<SideSubMenu> m_subMenu;
    Button* m_combatButton = nullptr;
    int m_combatValue = 0;
    std::atomic<int> m_onlyEnabled{kAllEnabled};
    bool m_restrictionShown = false;
    EnginePtrs m_enginePtrs;
};
