/*
 * Runs the bar of speed and management buttons, and owns the image picker and the query window.
 * Clicks and shortcut keys end in the same two methods, SetGameSpeed and ChooseManageButton, so
 * both inputs behave alike. The query openers fill a QuerySelection and pass it to ShowQueryPanel,
 * which replaces the open window; UpdateQueryPanel later removes one that reports itself closed.
 * InitPtrs must run before LoadFromXML, which takes the art and the sheet from the stored
 * pointers, and SetPosition gives the bar the area that mouse tests use.
 */
#include "ui/hud/ManageBar.h"

#include "core/Conversions.h"
#include "core/HexGeometry.h"
#include "core/ObjType.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "panels/hud/MapMenu.h"
#include "panels/query/QueryGround.h"
#include "panels/query/QueryHuman.h"
#include "panels/query/QueryTask.h"
#include "shell/Camera.h"
#include "shell/Clicker.h"
#include "shell/KeyMap.h"
#include "shell/TileEngine.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UI.h"
#include "ui/widgets/DrawProbe.h"

namespace {

// The value under which Update finds the button it keeps disabled until the tribe has diplomacy
// unlocked.
const char* const kDiploButton = "UIMDiploPanel";

} // namespace

ManageBar::ManageBar() = default;

ManageBar::~ManageBar() = default;

void ManageBar::InitPtrs(const EnginePtrs& ptrs, TileEngine* engine)
{
    m_enginePtrs = ptrs;
    m_engine = engine;
}

// Can be run again: both button rows and the speed names are emptied before they are filled.
// Without a sheet the bar is left with no buttons.
void ManageBar::LoadFromXML()
{
    ArtManager* art = m_enginePtrs.m_artManager;
    const XMLDoc* sheet = m_enginePtrs.m_xmlStore ? m_enginePtrs.m_xmlStore->m_uiSheet : nullptr;
    if (art != nullptr) {
        m_background.setTexture(art->GetUITexture("Back1440x64"), true);
        m_speedButtons.Init(art, "", false);
        m_manageButtons.Init(art, "", false);
    }
    m_speedButtons.Clear();
    m_manageButtons.Clear();
    m_speedNames.clear();
    m_speedButtons.m_horizontal = true;
    m_manageButtons.m_horizontal = true;
    if (sheet == nullptr)
        return;
    for (const std::string& entry : ReadCCValuesGivenAtt(sheet, "speedButtons", "type", "FPS")) {
        Button* button = Button::Create(ReadCCCString(sheet, "speedButtons", entry, "image"), art);
        // The FPS value doubles as the button's command: 30.0 becomes 30, a target rate, while -1
        // is the pause switch in SetGameSpeed.
        const int value = TruncToInt(ReadCCCFloat(sheet, "speedButtons", entry, "FPS"));
        if (button != nullptr) {
            button->SetTip(ReadCCCString(sheet, "speedButtons", entry, "tipString"));
            button->SetData(entry);
        }
        m_speedButtons.AddItem(button, value);
        // Appended in step with the button item, because UpdateTooltips uses one index for both
        // lists.
        m_speedNames.emplace_back(entry, value);
    }
    for (const std::string& entry :
         ReadCCValuesGivenAtt(sheet, "manageButtons", "type", "Manage")) {
        ButtonText* button =
            CreateButtonTextLarge(ReadCCCString(sheet, "manageButtons", entry, "name"),
                                  ReadCCCString(sheet, "manageButtons", entry, "image"), art);
        if (button != nullptr) {
            button->SetTip(ReadCCCString(sheet, "manageButtons", entry, "tipString"));
            // The name slot carries the alert's tip, which UpdateTooltips shows while the mouse is
            // over the button's overlay.
            button->SetName(ReadCCCString(sheet, "manageButtons", entry, "tipAlert"));
            button->SetData(entry);
            button->SetCentred(true);
        }
        m_manageButtons.AddItem(button, entry);
    }
}

// Speed -1 flips the user's pause and leaves the target rate alone, so resuming keeps the earlier
// speed. Any other value sets the rate and also ends the user's pause.
void ManageBar::SetGameSpeed(int speed)
{
    if (m_engine == nullptr)
        return;
    if (speed == -1) {
        m_engine->SetUserPause(!m_engine->IsUserPaused());
        return;
    }
    m_engine->SetUpdateFPSTarget(speed);
    m_engine->SetUserPause(false);
}

void ManageBar::UpdateSpeedButtons()
{
    const bool disabled = AreSpeedButtonsDisabled();
    for (const auto& entry : m_speedButtons.GetItems()) {
        Button* button = entry.button;
        if (button == nullptr)
            continue;
        // Set before the look is chosen below, so that DimIfEnabled works on the current state.
        button->SetDisabled(disabled);
        if (m_engine == nullptr)
            continue; // no speed to show
        const bool paused = m_engine->IsPaused();
        const int rate = m_engine->GetUpdateFPSTarget();
        // At most one kind of button looks pressed. With a target of 60, the 60 button is dimmed
        // while the game runs; once paused, only the -1 button is.
        const bool pressed = entry.value == -1 ? paused : entry.value == rate && !paused;
        if (pressed)
            button->DimIfEnabled();
        else
            button->ResetLook();
    }
}

void ManageBar::SetManageButtonAlert(const std::string& name, bool on)
{
    const auto entry = m_manageButtons.FindItem(name);
    // A differing value means that the bar has no button of this name, and no alert is recorded
    // for it.
    if (entry.value != name)
        return;
    // Recorded even when the entry has no button object, so HasManageButtonAlert answers the same
    // with or without art.
    m_buttonAlerts[name] = on;
    if (entry.button != nullptr)
        entry.button->SetShowOverlay(on);
}

bool ManageBar::HasManageButtonAlert(const std::string& name) const
{
    const auto found = m_buttonAlerts.find(name);
    return found != m_buttonAlerts.end() && found->second;
}

void ManageBar::BlurManageButtons()
{
    for (const auto& entry : m_manageButtons.GetItems()) {
        if (entry.button != nullptr)
            entry.button->ResetLook();
    }
    m_chosenManageButton.clear();
}

void ManageBar::SetPosition()
{
    Camera* camera = m_enginePtrs.m_camera;
    if (camera == nullptr)
        return;
    const float s = camera->GetUIScale();
    const sf::Vector2f origin(camera->GetWindowPosition());
    const sf::Vector2f window = camera->GetWindowSize();
    // The scale goes first because the bounds read next must be the scaled ones; centring and the
    // offset of the speed row depend on their width.
    m_background.setScale(s, s);
    const sf::FloatRect bounds = m_background.getGlobalBounds();
    const float x = origin.x + CentreIn(bounds.width, bounds.height, window.x, window.y, 0, 0).x;
    const float y = origin.y;
    m_background.setPosition(x, y);
    // With bounds 1440 wide at scale 1, the speed row is placed 720 to the right of the bar's left
    // edge and the management row 12.
    m_speedButtons.SetPosition(x + bounds.width / 2, y + 4 * s, s);
    m_manageButtons.SetPosition(x + 12 * s, y + 4 * s, s);
    // The bounds are read afresh here, since the earlier copy was taken before the background
    // moved.
    m_area.Show(m_background.getGlobalBounds());
    // The picker stands beside the side sub-menu that opened it.
    const UI* ui = m_enginePtrs.m_ui;
    const SideSubMenu* menu = ui != nullptr ? ui->m_uiState.GetSubMenu() : nullptr;
    if (m_picker != nullptr && menu != nullptr) {
        const sf::FloatRect box = menu->GetBackground().getGlobalBounds();
        // A sub-menu at left 100 and 200 wide, at scale 0.5, puts the picker at 100 + 200 + 12 =
        // 312. With no sub-menu open the picker keeps its place.
        m_picker->SetPosition(box.left + box.width + 24 * s, box.top, s);
    }
}

void ManageBar::Draw(sf::RenderTarget& target)
{
    target.draw(m_background);
    // Drawn before the button rows, so the buttons end up on top wherever the two overlap.
    if (m_picker != nullptr)
        m_picker->Draw(target);
    const PanelScope panel(target, m_background, "manage bar");
    m_speedButtons.Draw(target);
    m_manageButtons.Draw(target);
}

void ManageBar::Update()
{
    const GOM* gom = m_enginePtrs.m_gom;
    const UserTribe* tribe = gom != nullptr ? gom->m_tribeM.m_userTribe.get() : nullptr;
    ButtonText* diplo = m_manageButtons.FindItem(kDiploButton).button;
    if (diplo == nullptr || tribe == nullptr)
        return;
    const bool unlocked = tribe->IsDiplomacyUnlocked();
    // The button already matches the tribe's state, so its look and colour are touched only when
    // the lock changes.
    if (unlocked == !diplo->IsDisabled())
        return;
    diplo->SetDisabled(!unlocked);
    diplo->ResetLook();
    diplo->SetTextColour(unlocked ? sf::Color::White : sf::Color::Black);
}

void ManageBar::ChooseManageButton(const std::string& name)
{
    if (UI* ui = m_enginePtrs.m_ui)
        ui->ProcessManageButton(name);
    // The choice is marked after the UI has handled the name, so a BlurManageButtons call made on
    // the way cannot wipe it.
    m_manageButtons.SelectValue(name);
    m_chosenManageButton = name;
}

// The speed row, the management row and the picker are each asked in turn; a hit in one does not
// stop the others. The picker is tested last, after the earlier actions have had the chance to
// close it.
void ManageBar::OnLeftRelease(Clicker* clicker)
{
    if (clicker == nullptr)
        return;
    const auto speed = m_speedButtons.GetClickedItem(*clicker);
    if (speed.button != nullptr)
        SetGameSpeed(speed.value);
    const auto manage = m_manageButtons.GetClickedItem(*clicker);
    if (manage.button != nullptr)
        ChooseManageButton(manage.value);
    if (m_picker != nullptr)
        m_picker->ProcessClick(*clicker);
}

void ManageBar::OpenPicker(const ButtonConfig& config)
{
    // The old picker is destroyed before the new one is created. The bar then owns what Create
    // returns; a null result simply leaves no picker open.
    ClosePicker();
    m_picker.reset(ImagePicker::Create(m_enginePtrs, config));
}

void ManageBar::ClosePicker()
{
    m_picker.reset();
}

void ManageBar::OnKeyPressed(const sf::Event& event)
{
    KeyMap* keys = m_enginePtrs.m_keyMap;
    if (keys == nullptr)
        return;
    // An action can change the bar: walk snapshots of the names.
    for (const auto& [name, speed] : std::vector<std::pair<std::string, int>>(m_speedNames)) {
        if (!name.empty() && keys->IsActionReleased(name, event))
            SetGameSpeed(speed);
    }
    for (const std::string& name : m_manageButtons.GetValues()) {
        if (!name.empty() && keys->IsActionReleased(name, event))
            ChooseManageButton(name);
    }
}

void ManageBar::UpdateTooltips(Clicker* clicker)
{
    UI* ui = m_enginePtrs.m_ui;
    KeyMap* keys = m_enginePtrs.m_keyMap;
    if (clicker == nullptr || ui == nullptr || keys == nullptr)
        return;
    if (m_queryPanel != nullptr)
        m_queryPanel->Hover(clicker);
    const auto& speeds = m_speedButtons.GetItems();
    for (std::size_t k = 0; k < speeds.size(); ++k) {
        const Button* button = speeds[k].button;
        // Only buttons on the page being shown count, as the list also holds those of other pages.
        // The first hit ends the search.
        if (button != nullptr && m_speedButtons.IsOnPage(k) && button->IsMouseOver(*clicker)) {
            ui->SetTooltip(button->GetTip() + " " +
                           ShortcutText(keys->GetKey(m_speedNames[k].first)));
            break;
        }
    }
    const auto& manage = m_manageButtons.GetItems();
    for (std::size_t k = 0; k < manage.size(); ++k) {
        const ButtonText* button = manage[k].button;
        if (button == nullptr || !m_manageButtons.IsOnPage(k) || !button->IsMouseOver(*clicker))
            continue;
        const std::string tip =
            button->IsMouseOverOverlay(*clicker) ? button->GetName() : button->GetTip();
        ui->SetTooltip(tip + " " + ShortcutText(keys->GetKey(manage[k].value)));
        break;
    }
}

// Covers all that the bar owns on screen: its background, the picker and the query window. Before
// the first SetPosition the background has no area and matches nothing.
bool ManageBar::IsMouseOverAny(sf::Vector2f point) const
{
    return m_area.Contains(point) ||
           (m_picker != nullptr && m_picker->getGlobalBounds().contains(point)) ||
           (m_queryPanel != nullptr && m_queryPanel->IsMouseOver(point));
}

void ManageBar::DrawQueryPanel(sf::RenderTarget& target)
{
    if (m_queryPanel == nullptr)
        return;
    // The window draws its ground first; everything after it is the window's.
    const PanelScope panel(target, m_queryPanel->GetBackground(), "query window");
    m_queryPanel->Draw(target);
}

void ManageBar::OnEvent(Clicker* clicker, const sf::Event& event)
{
    if (m_queryPanel != nullptr)
        m_queryPanel->HighlightHovered(clicker, event);
}

void ManageBar::OpenObjectQuery(int id)
{
    GOM* gom = m_enginePtrs.m_gom;
    // The shared pointer keeps the object alive while its window is being set up. An id without an
    // object leaves any open window as it was.
    const boost::shared_ptr<VGO> object = gom != nullptr ? gom->GetObject(id) : nullptr;
    if (!object)
        return;
    QuerySelection selection;
    selection.object = object;
    if (object->m_category == ObjType::eHuman)
        ShowQueryPanel(std::make_unique<QueryHuman>(), selection);
    else
        ShowQueryPanel(std::make_unique<QueryObject>(), selection);
}

void ManageBar::OpenQueryForSelection()
{
    GOM* gom = m_enginePtrs.m_gom;
    if (gom == nullptr)
        return;
    CombatSelection& selection = gom->m_combatSelection;
    const int picked = selection.GetRandomSelected(m_pickRand.Next());
    if (picked < 0)
        return; // a window open before stays, with no menu of an empty selection beside it
    OpenObjectQuery(picked);
    // The picked id may have no object, in which case no window was opened and there is no anchor
    // for a menu.
    if (m_queryPanel == nullptr)
        return;
    UI* ui = m_enginePtrs.m_ui;
    ui->OpenSelectMenu(selection.GetSelectedIDs(), m_queryPanel->GetMenuAnchor());
    if (ui->m_mapMenu)
        ui->m_mapMenu->RefreshEntries();
}

void ManageBar::OpenGroundQuery(MapCell* cell)
{
    QuerySelection selection;
    selection.cell = cell;
    ShowQueryPanel(std::make_unique<QueryGround>(), selection);
}

void ManageBar::OpenTaskQuery(const boost::shared_ptr<Task>& task)
{
    QuerySelection selection;
    selection.task = task;
    ShowQueryPanel(std::make_unique<QueryTask>(), selection);
    if (TaskManager* tasks = m_enginePtrs.m_taskManager) {
        // Comes after ShowQueryPanel, because closing a previous window clears the icons and would
        // wipe those rebuilt here. The clear is repeated for the case where no window was open and
        // CloseQueryPanel returned early.
        tasks->ClearIcons();
        if (task)
            tasks->RebuildIcons(task->GetID());
    }
}

void ManageBar::ShowQueryPanel(std::unique_ptr<QueryPanel> panel, const QuerySelection& selection)
{
    // Closing first lets the old window take its selection marker and task icons away before the
    // new one's Init runs. Init must precede the title and the position, as it hands the window
    // its selection and pointers.
    CloseQueryPanel();
    m_queryPanel = std::move(panel);
    m_queryPanel->Init(selection, m_enginePtrs);
    m_queryPanel->UpdateTitle();
    m_queryPanel->SetPosition(m_enginePtrs.m_ui != nullptr ? m_enginePtrs.m_ui->m_camera : nullptr);
}

void ManageBar::UpdateQueryPanel(Camera* camera)
{
    if (m_queryPanel == nullptr)
        return;
    m_queryPanel->Update();
    m_queryPanel->SetPosition(camera);
    // Asked after Update, so a window that closes itself there is removed in the same call.
    if (!m_queryPanel->IsClosed())
        return;
    CloseQueryPanel();
    // The menu the window was chosen from goes with it; a combat target menu is not its.
    UI* ui = m_enginePtrs.m_ui;
    if (ui != nullptr && ui->m_mapMenu && ui->m_mapMenu->GetKind() != MapMenu::eSelectTarget)
        ui->CloseMapMenu();
}

// With no window open it returns before touching the selection marker or the task icons, so those
// shown for another reason survive a redundant call.
void ManageBar::CloseQueryPanel()
{
    if (m_queryPanel == nullptr)
        return;
    m_queryPanel.reset();
    if (UI* ui = m_enginePtrs.m_ui)
        ui->m_newsPanel.HideSelectionMarker();
    if (TaskManager* tasks = m_enginePtrs.m_taskManager)
        tasks->ClearIcons();
}
