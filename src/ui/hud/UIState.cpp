/*
 * Runs the HUD's side menu: a column of mode buttons, a combat button held apart from them and at
 * most one sub-menu. A click or a key release either toggles combat or hands the button's value to
 * OnCombatButton while combat is active and to OnSideButton otherwise. OnSideButton goes back to
 * select mode when the value is already the mouse mode, and else has ProcessButtonClick set the
 * mode with its text, overlay, cursor and sub-menu. LoadFromXML needs the pointers from InitPtrs,
 * and fills the table of modes from which the button sets are built.
 */
#include "ui/hud/UIState.h"

#include "core/HexGeometry.h"
#include "core/InputTests.h"
#include "core/Log.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "events/AchieveMg.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "shell/Camera.h"
#include "shell/Clicker.h"
#include "shell/KeyMap.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UI.h"
#include "ui/widgets/DrawProbe.h"
#include "world/map/LocalMap.h"

#include <utility>
#include <vector>

namespace {

// The side menu's entry names with the mode each enters, in the menu's own order.
const std::pair<const char*, int> kButtonModes[] = {
    {"UISStartFire", 2},        {"UISCutTree", 3},           {"UISCombatMode", 7},
    {"UISGather", 8},           {"UISideButcher", 4},        {"UISMeetingPoint", 9},
    {"UISCraft", 24},           {"UISWorkshop", 6},          {"UISStockpile", 25},
    {"UISResetTrap", 26},       {"UISMapDesignation", 14},   {"UISCancel", 10},
    {"UISCombatSelectAll", 21}, {"UISCombatMoveCancel", 20},
};

const char* const kExitHint = "Right-click to exit";
// Spacing of the buttons both ways, and the height SetPosition allows for each row of the
// background.
const float kStep = 68.f;

// What entering a mode shows: its title (with the exit hint), the overlay, whether the cell
// icons grow to 1.0 and the sub-menu it opens (0 none).
struct ModeSteps {
    int mode;
    const char* title;
    // Empty for no overlay. ProcessButtonClick looks at the first character, so this must not be
    // null.
    const char* overlay;
    bool cellScale;
    // OpenSubMenu makes this number the mouse mode, so a non-zero value has to equal the row's own
    // mode, as it does in the table.
    int subMenu;
};

const ModeSteps kModeSteps[] = {
    {2, "Fire Mode", "Flammable", true, 0},      {3, "Extract Mode", "Extractable", true, 3},
    {4, "Butcher Mode", "Butcherable", true, 0}, {6, "Build Mode", "", true, 6},
    {8, "Gather Mode", "Harvestable", true, 8},  {9, "Meeting Mode", "Height", false, 0},
    {10, "Cancel Task Mode", "", false, 0},      {14, "Designate Mode", "", true, 14},
    {25, "Store Mode", "Stockable", true, 0},    {26, "Reset Trap Mode", "ResetableTraps", true, 0},
};

// Of the side menu's modes, 7, 20, 21 and 24 have no row and give null, so a mode that needs no
// title or overlay needs no entry.
const ModeSteps* FindSteps(int mode)
{
    for (const ModeSteps& steps : kModeSteps) {
        if (steps.mode == mode)
            return &steps;
    }
    return nullptr;
}

} // namespace

// Gives the key ProcessButtonClick looks up under stateToImage for the cursor. Modes without a
// case, such as 6 and 14, share the hover cursor.
std::string CursorKeyOfMode(int mode)
{
    switch (mode) {
    case 2:
        return "taskStartFire";
    case 3:
        return "taskExtract";
    case 4:
        return "taskButcher";
    case 7:
        return "uiCombatMode";
    case 8:
        return "taskGather";
    case 9:
        return "uiMeetingPoint";
    case 10:
        return "uiCancel";
    case 15:
        return "uiDesignateWaterSupply";
    case 16:
        return "uiDesignateMovementForbid";
    case 18:
        return "uiDesignateWorkArea";
    case 19:
        return "uiDesignateStockpile";
    case 25:
        return "taskStockpile";
    case 26:
        return "taskResetTrap";
    default:
        return "uiMouseHover";
    }
}

UIState::~UIState()
{
    m_buttons.Clear();
    // The combat button is not in m_buttons, so clearing the list does not free it; deleting null
    // does nothing.
    delete m_combatButton;
}

void UIState::InitPtrs(const EnginePtrs& ptrs)
{
    m_enginePtrs = ptrs;
}

void UIState::LoadFromXML()
{
    m_subMenu.reset();
    SetMouseMode(ePoint);
    m_buttonModes.clear();
    // Has to be filled before SwitchButtonSet below: LoadButtonSet looks modes up with the map's
    // index operator, which would give 0 for each name.
    for (const auto& [name, value] : kButtonModes)
        m_buttonModes[name] = value;
    ArtManager* art = m_enginePtrs.m_artManager;
    if (art != nullptr) {
        m_buttons.Init(art, "", false);
        m_background.setTexture(art->GetUITexture("Back1440x810"));
    }
    m_buttons.m_horizontal = false;
    m_buttons.m_columns = 1;
    m_buttons.m_rows = 20;
    m_buttons.m_spacingX = m_buttons.m_spacingY = kStep;
    const XMLDoc* sheet = m_enginePtrs.m_xmlStore ? m_enginePtrs.m_xmlStore->m_uiSheet : nullptr;
    // Frees the button of an earlier load, so the pointer must be either null or a live button on
    // entry.
    delete m_combatButton;
    m_combatButton = Button::Create(ReadCCCString(sheet, "buttons", "UISCombatMode", "image"), art);
    if (m_combatButton != nullptr) {
        m_combatButton->SetTip(ReadCCCString(sheet, "buttons", "UISCombatMode", "tipString"));
        m_combatButton->SetData("UISCombatMode");
    }
    // Kept so that OnKeyPressed and UpdateTooltips can get the action's name back: GetActionName
    // turns 7 into UISCombatMode.
    m_combatValue = m_buttonModes["UISCombatMode"];
    SwitchButtonSet(0);
}

void UIState::SwitchButtonSet(int set)
{
    m_buttons.Clear();
    m_names.clear();
    // New buttons have not been disabled by any restriction. If one is in force,
    // ApplyButtonRestriction does not return early and disables them on its next call.
    m_restrictionShown = false;
    // A set other than 0 or 1 leaves the menu empty.
    if (set == 0)
        LoadButtonSet("normal");
    else if (set == 1)
        LoadButtonSet("combat");
}

void UIState::LoadButtonSet(const std::string& set)
{
    const XMLDoc* sheet = m_enginePtrs.m_xmlStore ? m_enginePtrs.m_xmlStore->m_uiSheet : nullptr;
    if (sheet == nullptr)
        return;
    ArtManager* art = m_enginePtrs.m_artManager;
    for (const std::string& entry : ReadCCValuesGivenAtt(sheet, "buttons", "type", set)) {
        Button* button = Button::Create(ReadCCCString(sheet, "buttons", entry, "image"), art);
        if (button != nullptr) {
            button->SetTip(ReadCCCString(sheet, "buttons", entry, "tipString"));
            button->SetData(entry);
        }
        m_buttons.AddItem(button, m_buttonModes[entry]);
        // One name is added for each AddItem, even with a null button, because UpdateTooltips
        // finds an item's name by its index.
        m_names.emplace_back(entry, m_buttonModes[entry]);
    }
}

std::string UIState::GetActionName(int mode)
{
    // The name order of the table, as a map keyed by name gives it.
    std::map<std::string, int> byName(std::begin(kButtonModes), std::end(kButtonModes));
    // Each mode stands once in the table, so the order makes no difference as it is; if two names
    // shared a mode, the alphabetically first would be returned.
    for (const auto& [name, value] : byName) {
        if (value == mode)
            return name;
    }
    return "";
}

bool UIState::IsCombatActive() const
{
    return m_enginePtrs.m_gom != nullptr && m_enginePtrs.m_gom->m_combatSelection.IsActive();
}

void UIState::CompleteObjective(int type, const std::string& name)
{
    GOM* gom = m_enginePtrs.m_gom;
    AchieveMg* achieve = m_enginePtrs.m_achieveMg;
    // The completion is queued with the GOM, not done here. The request copies the name but holds
    // a bare AchieveMg pointer, which must still be valid when it runs.
    if (gom != nullptr && achieve != nullptr)
        gom->QueueRequest([achieve, type, name] { achieve->CompleteObjectivesOfType(type, name); });
}

void UIState::ProcessButtonClick(int mode, Clicker* clicker)
{
    UI* ui = m_enginePtrs.m_ui;
    // Cleared before the new mode is set up, so a mode without an overlay does not keep the last
    // one's.
    ui->m_dataOverlay.Clear();
    SetMouseMode(mode);
    if (mode == eMeeting)
        CompleteObjective(17, "TutMeeting");
    if (mode == ePoint) {
        Log("ALERT: UIState::ePoint used in ProcessButtonClick");
    } else if (mode == eCraft) {
        ui->OpenTaskPanel(0);
    } else if (const ModeSteps* steps = FindSteps(mode)) {
        if (steps->subMenu != 0)
            OpenSubMenu(steps->subMenu);
        GOM* gom = m_enginePtrs.m_gom;
        // Only build mode turns the influence preview on; ExitSubMenu turns it off whichever
        // sub-menu is closing.
        if (UserTribe* tribe = gom != nullptr ? gom->m_tribeM.m_userTribe.get() : nullptr;
            mode == eBuild && tribe != nullptr)
            tribe->SetInfluencePreview(true);
        ui->SetModeText(steps->title, kExitHint);
        if (*steps->overlay != '\0')
            ui->m_dataOverlay.SetMode(steps->overlay, false);
        if (steps->cellScale && m_enginePtrs.m_localMap != nullptr)
            m_enginePtrs.m_localMap->SetCellScale(1.0f);
    } else if (mode != eCombat) {
        Log("ALERT: Clicked on side menu but nothing happens");
    }
    const XMLDoc* sheet = m_enginePtrs.m_xmlStore ? m_enginePtrs.m_xmlStore->m_uiSheet : nullptr;
    if (clicker != nullptr)
        clicker->SetCursor(ReadCCCString(sheet, "stateToImage", "", CursorKeyOfMode(mode)), false);
    if (m_buttons.GetItems().empty())
        return;
    // The highlight follows the mouse mode as it stands after the steps above, not the value that
    // was clicked.
    m_buttons.SelectValue(GetMouseMode());
}

SideSubMenu& UIState::OpenSubMenu(int kind)
{
    // The kind is handed on through the mouse mode alone, as the sub-menu's constructor is not
    // given it, so the mode is set before the sub-menu is built.
    SetMouseMode(kind);
    // Destroys the old sub-menu first; the assignment alone would construct the new one while the
    // old still existed. A reference returned earlier is invalid from here on.
    m_subMenu.reset();
    m_subMenu = std::make_unique<SideSubMenu>(m_enginePtrs);
    return *m_subMenu;
}

void UIState::ExitSubMenu()
{
    GOM* gom = m_enginePtrs.m_gom;
    if (UserTribe* tribe = gom != nullptr ? gom->m_tribeM.m_userTribe.get() : nullptr)
        tribe->SetInfluencePreview(false);
    // The mouse mode is left alone: OnSideButton closes the sub-menu first and still has to see
    // which mode was active.
    m_subMenu.reset();
}

void UIState::OnSideButton(int mode, Clicker* clicker)
{
    UI* ui = m_enginePtrs.m_ui;
    ui->m_manageBar.ClosePicker();
    if (m_subMenu)
        ExitSubMenu();
    ResetButtonLooks();
    // With gather mode 8 active, a click on 8 goes back to select, while a click on 3 passes on to
    // ProcessButtonClick and enters extract mode.
    if (mode == GetMouseMode()) {
        Log("Clicked same state");
        ResetToSelect();
        return;
    }
    Log("Clicked different state");
    ProcessButtonClick(mode, clicker);
}

void UIState::OnCombatButton(int value, Clicker*)
{
    m_calls.Record("OnCombatButton");
    GOM* gom = m_enginePtrs.m_gom;
    if (gom == nullptr)
        return;
    CombatSelection& combat = gom->m_combatSelection;
    if (value == eCombatMoveCancel) {
        combat.UndoLastOrder();
    } else if (value == eCombatSelectAll) {
        // Emptied first, so that the selection ends up as the tribe's present warriors and nothing
        // else.
        combat.ClearSelection();
        if (const UserTribe* tribe = gom->m_tribeM.m_userTribe.get()) {
            for (const auto& warrior : tribe->GetWarriors())
                combat.Select(warrior->m_id);
        }
        m_enginePtrs.m_ui->m_manageBar.OpenQueryForSelection();
    }
}

void UIState::ToggleCombatMode()
{
    GOM* gom = m_enginePtrs.m_gom;
    UI* ui = m_enginePtrs.m_ui;
    if (gom == nullptr || ui == nullptr)
        return;
    if (m_subMenu)
        ExitSubMenu();
    CombatSelection& combat = gom->m_combatSelection;
    // Flipped before the branches, so the test below asks for the new state: active means combat
    // was just entered.
    combat.SetActive(!combat.IsActive());
    Clicker* clicker = m_enginePtrs.m_clicker;
    if (combat.IsActive()) {
        // Rebuilds the button list, so a button pointer taken from it earlier must not be used
        // after a toggle.
        SwitchButtonSet(1);
        ui->m_manageBar.CloseQueryPanel();
        ui->CloseMapMenu();
        CompleteObjective(7, "TutEnterCombat");
        ui->SetModeText("Combat Mode", "Click Combat button to cancel");
        if (clicker != nullptr)
            clicker->SetCursorImage("Selection");
        return;
    }
    SwitchButtonSet(0);
    combat.ClearSelection();
    ui->m_manageBar.CloseQueryPanel();
    ui->CloseMapMenu();
    CompleteObjective(7, "TutExitCombat");
    ui->SetModeText("");
    if (clicker != nullptr)
        clicker->SetHoverCursor();
    // Leaving combat ends in point mode whatever the mouse mode was; entering it leaves the mouse
    // mode unchanged.
    SetMouseMode(ePoint);
}

void UIState::ResetToSelect()
{
    UI* ui = m_enginePtrs.m_ui;
    if (ui == nullptr) {
        SetMouseMode(ePoint);
        return;
    }
    // Tested before EnterSelectMode, while the mouse mode still tells that the craft panel is the
    // one to close.
    if (GetMouseMode() == eCraft && ui->IsManagePanelOpen())
        ui->CloseManagePanel();
    ResetButtonLooks();
    ui->m_dataOverlay.Clear();
    ui->EnterSelectMode(m_enginePtrs.m_clicker);
}

void UIState::ResetButtonLooks()
{
    for (const auto& entry : m_buttons.GetItems()) {
        if (entry.button != nullptr)
            entry.button->ResetLook();
    }
}

void UIState::ApplyButtonRestriction()
{
    const int only = GetOnlyEnabledMode();
    // The flag allows one more pass after a restriction ends, which enables the buttons again;
    // later calls return here.
    if (only == kAllEnabled && !m_restrictionShown)
        return;
    // A copy: the list may be rebuilt by what the buttons do, never while this runs.
    const auto items = m_buttons.GetItems();
    for (const auto& entry : items) {
        // With only mode 8 enabled, button 8 stays usable and button 3 is disabled; with
        // kAllEnabled the first test fails and each button is enabled.
        if (entry.button != nullptr)
            entry.button->SetDisabled(only != kAllEnabled && entry.value != only);
    }
    m_restrictionShown = only != kAllEnabled;
}

bool UIState::IsUsable(int value) const
{
    const int only = GetOnlyEnabledMode();
    // Asked directly, so a restriction counts even before ApplyButtonRestriction has changed the
    // buttons. After that the button's own state decides, and a value without a button counts as
    // usable.
    if (only != kAllEnabled && only != value)
        return false;
    const auto entry = m_buttons.FindItem(value);
    return entry.button == nullptr || !entry.button->IsDisabled();
}

void UIState::SetPosition()
{
    Camera* camera = m_enginePtrs.m_camera;
    if (camera == nullptr)
        return;
    const float s = camera->GetUIScale();
    const sf::Vector2f origin(camera->GetWindowPosition());
    const sf::Vector2f window = camera->GetWindowSize();
    const float n = static_cast<float>(m_buttons.GetItems().size());
    // One row more than the list has, for the combat button: 5 buttons give 68 * 6 + 4 = 412.
    const float h = kStep * (n + 1) + 4;
    m_background.setTextureRect(sf::IntRect(400, 100, 72, static_cast<int>(h)));
    m_background.setScale(s, s);
    const float x = origin.x + 28 * s;
    const float y = origin.y + CentreIn(72 * s, h * s, window.x, window.y, 0, 0).y;
    m_background.setPosition(x, y);
    m_buttons.SetPosition(x + 4 * s, y + 4 * s, s);
    // The combat button takes the row after the last one, so it moves down as the set grows and
    // sits on top when the set is empty.
    if (m_combatButton != nullptr)
        m_combatButton->SetPosition(x + 4 * s, y + 4 * s + n * m_buttons.Step().y * s, s);
    m_area.Show(m_background.getGlobalBounds());
    if (m_subMenu) {
        const float menuHeight = m_subMenu->GetBackground().getLocalBounds().height * s;
        // Centred on the height of the side menu: at scale 1, a sub-menu 300 high beside a menu of
        // 412 starts 56 below its top, and one taller than the menu starts above it.
        m_subMenu->SetPosition(x + 104 * s, y + (h * s - menuHeight) / 2, s);
    }
}

bool UIState::IsMouseOver(sf::Vector2f point) const
{
    // The area is the background as SetPosition last placed it; the sub-menu stands beside it and
    // is tested by itself.
    return m_area.Contains(point) ||
           (m_subMenu && m_subMenu->GetBackground().getGlobalBounds().contains(point));
}

void UIState::Draw(sf::RenderTarget& target)
{
    target.draw(m_background);
    {
        // The block ends this scope before the sub-menu is drawn, so it covers the background and
        // its buttons only.
        const PanelScope panel(target, m_background, "side menu");
        m_buttons.Draw(target);
        if (m_combatButton != nullptr)
            m_combatButton->Draw(target);
    }
    if (m_subMenu)
        m_subMenu->Draw(target);
}

void UIState::OnLeftRelease(Clicker* clicker)
{
    if (clicker == nullptr)
        return;
    if (m_combatButton != nullptr && m_combatButton->IsClicked(*clicker))
        ToggleCombatMode();
    // Looked up after the toggle, which rebuilds the list; an entry taken before it could hold a
    // button that is no longer there.
    const auto entry = m_buttons.GetClickedItem(*clicker);
    if (entry.button != nullptr && IsCombatActive()) {
        if (m_subMenu)
            ExitSubMenu();
        OnCombatButton(entry.value, m_enginePtrs.m_clicker);
        ResetButtonLooks();
    } else if (entry.button != nullptr) {
        OnSideButton(entry.value, m_enginePtrs.m_clicker);
    }
    // Tested afresh, since the branches above may have closed the sub-menu or opened another.
    if (m_subMenu)
        m_subMenu->HandleClick(clicker);
}

void UIState::OnKeyPressed(const sf::Event& event, Clicker* clicker)
{
    KeyMap* keys = m_enginePtrs.m_keyMap;
    UI* ui = m_enginePtrs.m_ui;
    if (keys == nullptr || ui == nullptr)
        return;
    // A button's action can rebuild the list: walk a snapshot of the names.
    const std::vector<std::pair<std::string, int>> names = m_names;
    for (const auto& [name, value] : names) {
        // IsUsable holds keys to the same limits as the buttons, so a shortcut cannot enter a mode
        // that is disabled in the menu.
        if (name.empty() || !keys->IsActionReleased(name, event) || !IsUsable(value))
            continue;
        Log("Key is pressed", name);
        if (IsCombatActive())
            OnCombatButton(value, clicker);
        else
            OnSideButton(value, clicker);
        ui->Layout();
    }
    // Handled outside the loop, as the combat button is kept apart from the list whose names were
    // walked above.
    if (keys->IsActionReleased(GetActionName(m_combatValue), event)) {
        ToggleCombatMode();
        ui->Layout();
    }
}

void UIState::OnEvent(Clicker* clicker, const sf::Event& event)
{
    if (!m_subMenu)
        return;
    // The button's state is read from the mouse and not from the event, so whatever event arrives
    // while it is down also counts as holding.
    if (IsLeftMouseDown())
        m_subMenu->HandleMouseHeld(clicker);
    m_subMenu->ProcessEvent(clicker, event);
}

void UIState::UpdateTooltips(Clicker* clicker)
{
    // Comes before the null checks, so the sub-menu's hover does not depend on the UI or the key
    // map.
    if (m_subMenu)
        m_subMenu->Hover(clicker);
    UI* ui = m_enginePtrs.m_ui;
    KeyMap* keys = m_enginePtrs.m_keyMap;
    if (clicker == nullptr || ui == nullptr || keys == nullptr)
        return;
    const auto& items = m_buttons.GetItems();
    for (std::size_t k = 0; k < items.size(); ++k) {
        const Button* button = items[k].button;
        if (button != nullptr && m_buttons.IsOnPage(k) && button->IsMouseOver(*clicker)) {
            // The index is shared by the buttons and m_names, so both have to be filled and
            // cleared together.
            ui->SetTooltip(button->GetTip() + " " + ShortcutText(keys->GetKey(m_names[k].first)));
            break;
        }
    }
    if (m_combatButton != nullptr && m_combatButton->IsMouseOver(*clicker)) {
        ui->SetTooltip(m_combatButton->GetTip() + " " +
                       ShortcutText(keys->GetKey(GetActionName(m_combatValue))));
    }
}
