/*
 * Fills the panel's button lists once, in the constructor, for the mouse mode the UI is in at that
 * moment, and then turns presses into a new mouse mode, a tribe setting or a building choice. A
 * press is offered to the lists in a fixed order, and the value stored with the entry that is hit
 * says what to do. Drawing and dragging follow the UI's current mode instead of the page the panel
 * opened with, so SetState changes both the input and what is shown. The engine pointers and the
 * tribe may be null, and each use tests them first.
 */
#include "panels/side/SideSubMenu.h"

#include "core/TextFormat.h"
#include "core/XMLReaders.h"
#include "core/XMLRecordReaders.h"
#include "core/XMLStore.h"
#include "events/AchieveMg.h"
#include "objects/manager/GOM.h"
#include "shell/ArtManager.h"
#include "shell/Clicker.h"
#include "tribes/TribeM.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UI.h"
#include "ui/widgets/DrawProbe.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <cmath>
#include <cstdlib>

namespace {

const char* const kNoStockpiles = "No stockpiles \ncreated. \nUse the \n'Stockpiles' tab";

// One button of the designation page; its mode is stored as the entry's value and is what SetState
// receives on a press.
struct Designation {
    const char* label;
    const char* tip;
    int mode;
};

// The buttons are added in this order. A mode listed here without a case in OverlayOfMode changes
// no overlay, as with 12 and 13.
const Designation kDesignations[] = {
    {"Water Supply", "Click the tiles to allow/disallow water usage", 15},
    {"Work Area", "Click the tiles to allow/disallow work areas", 18},
    {"Stockpiles", "Designate Stockpiles", 19},
    {"Expand Influence",
     "Click the tiles to grow influence area. The numbers showing up on tiles are the current "
     "cost of that tile",
     22},
    {"Movement", "Forbid/allow tribe members from walking on a cell", 16},
    {"Forbid Objects", "Forbid tribe members from using all objects on a cell", 12},
    {"Allow Objects", "Unforbid tribe members from using all objects on a cell", 13},
};

// The overlay each painting designation shows; the object designations keep the current one.
const char* OverlayOfMode(int mode)
{
    switch (mode) {
    case 15:
        return "WaterSupply";
    case 16:
        return "MovementForbid";
    case 18:
        return "WorkArea";
    case 22:
        return "Influence";
    case 19:
        return "OSP";
    default:
        return nullptr;
    }
}

// Indexed by tier number, so it needs an entry for each tier that the loop in BuildTierButtons
// makes.
const char* const kTierKeys[] = {"zero", "one", "two"};

// A flag of the building sheet: anything but a number that reads 0 counts as set.
bool IsSetFlag(const std::string& text)
{
    // Tested first because strtof finds no number in empty text either, and the last line would
    // then count a missing flag as set.
    if (text.empty())
        return false;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // An end pointer still at the start means no number was read. So "yes" and "1" are set, while
    // "0" and "0.0" are not.
    return end == text.c_str() || value != 0.f;
}

const XMLDoc* BuildingSheet(const EnginePtrs& ptrs)
{
    return SheetOf(ptrs.m_xmlStore, &XMLStore::m_buildingSheet);
}

std::string Stat(const XMLDoc* sheet, const ObjInfo& kind, const std::string& stat)
{
    return ReadCCCCString(sheet, kind.m_type, kind.m_name, "stats", stat);
}

} // namespace

// Builds the page before the tier is preselected, since PreselectTier needs the tier entries to be
// there. Without an art manager the lists are filled but not initialised, and the background keeps
// no texture.
SideSubMenu::SideSubMenu(const EnginePtrs& ptrs) : m_enginePtrs(ptrs)
{
    ArtManager* art = m_enginePtrs.m_artManager;
    if (art != nullptr) {
        m_modeList.Init(art, "", false);
        m_optionList.Init(art, "", false);
        m_buildList.Init(art, "", true);
    }
    m_modeList.m_rows = 13;
    m_buildList.m_rows = 8;
    m_buildList.m_spacingX = 240;
    m_buildList.m_spacingY = 80;
    // Read once: later mode changes leave m_page alone. Without a UI it is 0, which matches no
    // case below, so no page is built.
    m_page = m_enginePtrs.m_ui != nullptr ? m_enginePtrs.m_ui->GetMouseMode() : 0;
    switch (m_page) {
    case 6:
        BuildTierButtons();
        break;
    case 14:
        BuildDesignatePage();
        break;
    case 3:
        BuildExtractPage();
        break;
    case 8:
        BuildGatherPage();
        break;
    default:
        break;
    }
    if (art != nullptr)
        m_tierList.Init(art, "", false);
    m_tierList.m_spacingX = 48;
    m_tierList.m_spacingY = 48;
    // This only marks the tier button. The build list was already filled inside BuildTierButtons
    // and is not built again here.
    PreselectTier();
    if (art != nullptr) {
        m_background.setTexture(art->GetUITexture("Back1440x810"));
        // Cuts the panel to 320x640 whatever the texture's size. SetPosition derives the tier
        // column and the build list's scroll buttons from this rectangle.
        m_background.setTextureRect(sf::IntRect(0, 0, 320, 640));
    }
}

// The overlay belongs to the UI, so the one SetState chose would stay on the map after the panel
// is gone.
SideSubMenu::~SideSubMenu()
{
    if (UI* ui = m_enginePtrs.m_ui)
        ui->m_dataOverlay.Clear();
}

// Looks the tribe up on each call instead of keeping a pointer, so a replaced tribe is picked up.
// Null without an object manager or a user tribe; the result is borrowed, not owned.
UserTribe* SideSubMenu::Tribe() const
{
    GOM* gom = m_enginePtrs.m_gom;
    return gom != nullptr ? gom->m_tribeM.m_userTribe.get() : nullptr;
}

void SideSubMenu::BuildDesignatePage()
{
    ArtManager* art = m_enginePtrs.m_artManager;
    for (const Designation& d : kDesignations) {
        ButtonText* button = CreateButtonText(d.label, "Button192x36", art);
        if (button != nullptr)
            button->SetTip(d.tip);
        // Added even when the button is null, so the list still holds the mode.
        m_modeList.AddItem(button, d.mode);
    }
    // The boxes start from the tribe's own settings, unchecked without a tribe. Their keys must
    // match the strings compared in ToggleOption, or a press does nothing.
    const UserTribe* tribe = Tribe();
    AddCheckBox("Display Influence", "DISPLAYINFLUENCE",
                tribe != nullptr && tribe->IsInfluenceDisplayed());
    AddCheckBox("Display Stockpiles", "DISPLAYSTOCKPILES",
                tribe != nullptr && tribe->IsStockpilesDisplayed());
    AddCheckBox("Display Work Areas", "DISPLAYWORKAREAS",
                tribe != nullptr && tribe->IsWorkAreasDisplayed());
}

void SideSubMenu::AddCheckBox(const std::string& label, const std::string& key, bool checked)
{
    ButtonCheckBox* box =
        CreateCheckBox("ButtonCheck0", "ButtonCheck1", m_enginePtrs.m_artManager, checked);
    if (box != nullptr) {
        box->SetLabel(label);
        // The label beside the box, not over it.
        box->SetTextShift(-36);
    }
    // The key is kept even without a box; HandleClick tests the button before it toggles anything.
    m_optionList.AddItem(box, key);
}

void SideSubMenu::CreateSlider(int value)
{
    // The leading :: is needed, because this method hides the free function of the same name. The
    // slider runs from 0 to 10, and reset frees a previous one.
    m_amountSlider.reset(::CreateSlider(m_enginePtrs.m_artManager, "SliderBar152x32",
                                        "Number of attempts: ", "Slider", static_cast<float>(value),
                                        0, 10));
    if (m_amountSlider) {
        // Whole steps matter because HandleMouseHeld casts the value to int, which would cut 4.9
        // down to 4.
        m_amountSlider->SetRoundToInt(true);
        m_amountSlider->SetLabelAbove(true);
    }
}

// Starts the slider at the tribe's current amount, or 0 without a tribe, so opening the page shows
// the setting in force. The gather page does the same but has no check box.
void SideSubMenu::BuildExtractPage()
{
    UserTribe* tribe = Tribe();
    CreateSlider(tribe != nullptr ? tribe->m_tracker.GetExtractAmount() : 0);
    AddCheckBox("Allow Digging", "ExGroundAllowed",
                tribe != nullptr && tribe->m_tracker.GetExGroundAllowed());
}

void SideSubMenu::BuildGatherPage()
{
    UserTribe* tribe = Tribe();
    CreateSlider(tribe != nullptr ? tribe->m_tracker.GetGatherAmount() : 0);
}

void SideSubMenu::BuildTierButtons()
{
    const XMLDoc* sheet = SheetOf(m_enginePtrs.m_xmlStore, &XMLStore::m_uiSheet);
    const AchieveMg* achieve = m_enginePtrs.m_achieveMg;
    for (int tier = 0; tier < 3; ++tier) {
        ButtonText* button =
            CreateButtonText(std::to_string(tier), "Button48x48", m_enginePtrs.m_artManager);
        if (button != nullptr) {
            button->SetTip(
                ReadCCCCString(sheet, "sideSubMenu", "buildMenu", kTierKeys[tier], "tipString"));
            // Tier 2 stays locked until that objective is complete; a missing achievement manager
            // counts as not complete.
            if (tier == 2 &&
                (achieve == nullptr || !achieve->IsNamedObjectiveComplete("AchieveFirstToWin")))
                button->Disable();
        }
        m_tierList.AddItem(button, tier);
    }
    // No tier has been clicked yet at this point, so the first list follows the value GetClicked
    // gives for an untouched list.
    BuildBuildList();
}

void SideSubMenu::PreselectTier()
{
    // SelectValue marks the first tier-0 entry clicked, or none on a list without tiers.
    m_tierList.SelectValue(0);
}

// Refills the list with the buildable entries of the current tier. It runs at start and after each
// tier press, and clears first so that the former tier's buildings do not remain.
void SideSubMenu::BuildBuildList()
{
    m_buildList.Clear();
    const XMLDoc* sheet = BuildingSheet(m_enginePtrs);
    const int tier = GetTier();
    for (const ObjInfo& kind : ListSheetEntries(sheet)) {
        // The fraction is dropped before the comparison, so a group of 1.5 belongs to tier 1.
        const float group =
            std::trunc(ReadCCCCFloat(sheet, kind.m_type, kind.m_name, "stats", "group"));
        if (!IsSetFlag(Stat(sheet, kind, "buildable")) || group != static_cast<float>(tier))
            continue;
        const std::string tip =
            kind.GetDesc() + "\n" +
            WrapText(25, ReadCCCString(sheet, kind.m_type, kind.m_name, "tipString") + "\n") +
            "\n" + BuildRecipeText(sheet, kind, "craft", "Requires") + "\n" +
            "Value: " + Stat(sheet, kind, "value");
        // The picture made for the UI is preferred; a building without one shows its "default"
        // picture.
        std::string image = ReadCCCCString(sheet, kind.m_type, kind.m_name, "image", "defaultUI");
        if (image.empty())
            image = ReadCCCCString(sheet, kind.m_type, kind.m_name, "image", "default");
        ButtonText* button = CreateButtonText(kind.GetDesc(), image, m_enginePtrs.m_artManager);
        if (button != nullptr) {
            button->SetTip(tip);
            button->SetTextShift(-96);
        }
        m_buildList.AddItem(button, kind);
    }
}

// Stores the kind and its flags before the picker opens, because the picker is handed the finished
// choice. Without a UI the choice is still stored, and HasBuilding reports it from then on.
void SideSubMenu::ChooseBuilding(const ObjInfo& kind)
{
    const XMLDoc* sheet = BuildingSheet(m_enginePtrs);
    m_buildChoice.type = kind.m_type;
    m_buildChoice.name = kind.m_name;
    m_buildChoice.overSize = IsSetFlag(Stat(sheet, kind, "overSize"));
    m_buildChoice.isSoil = IsSetFlag(Stat(sheet, kind, "isSoil"));
    m_buildChoice.unique = IsSetFlag(Stat(sheet, kind, "unique"));
    if (UI* ui = m_enginePtrs.m_ui)
        ui->m_manageBar.OpenPicker(m_buildChoice);
}

// Empties the lists and drops the slider, after which HandleMouseHeld and Draw skip it. The
// building choice, the forbid flag and m_page are kept.
void SideSubMenu::ClearPages()
{
    m_modeList.Clear();
    m_stockpileList.Clear();
    m_buildList.Clear();
    m_tierList.Clear();
    m_optionList.Clear();
    m_amountSlider.reset();
}

// Applies a mode to everything that depends on it. Mode 15, for example, sets the mouse mode,
// shows "WaterSupply" and changes the cursor, but leaves the forbid flag as it was. Without a UI
// nothing changes, not even that flag.
void SideSubMenu::SetState(int mode)
{
    UI* ui = m_enginePtrs.m_ui;
    if (ui == nullptr)
        return;
    ui->m_uiState.SetMouseMode(mode);
    if (mode == 12)
        m_forbidObjects = true;
    else if (mode == 13)
        m_forbidObjects = false;
    if (const char* overlay = OverlayOfMode(mode))
        ui->m_dataOverlay.SetMode(overlay, false);
    // This replaces the page: the designation buttons are gone when the lines below run.
    if (mode == 19) {
        const UserTribe* tribe = Tribe();
        ShowStockpiles(tribe != nullptr ? tribe->GetSelectedStockpile() : 0);
    }
    if (Clicker* clicker = m_enginePtrs.m_clicker)
        m_modeList.UpdateHover(*clicker);
    SetCursorOfMode(mode);
}

void SideSubMenu::SetCursorOfMode(int mode)
{
    Clicker* clicker = m_enginePtrs.m_clicker;
    if (clicker == nullptr)
        return;
    const XMLDoc* sheet = SheetOf(m_enginePtrs.m_xmlStore, &XMLStore::m_uiSheet);
    clicker->SetCursorImage(ReadCCCString(sheet, "stateToImage", "", CursorKeyOfMode(mode)));
}

void SideSubMenu::ShowStockpiles(int selected)
{
    ClearPages();
    ArtManager* art = m_enginePtrs.m_artManager;
    if (art != nullptr)
        m_stockpileList.Init(art, "Stockpiles", true);
    if (const UserTribe* tribe = Tribe()) {
        // One lock covers both the id list and the lookups, so no other thread holding it can
        // change the piles in between. A pile that is not found still gets an entry, with an empty
        // name.
        TribeM::Guard lock(TribeM::GetMutex());
        for (int id : tribe->GetStockpileIds()) {
            const auto stockpile = tribe->GetStockpile(id);
            const std::string name = stockpile ? stockpile->m_name : std::string();
            m_stockpileList.AddItem(CreateButtonText(name, "Button192x36", art), id);
        }
    }
    // Also reached without a tribe. The hint takes the place of the "Stockpiles" title.
    if (m_stockpileList.GetItems().empty()) {
        m_stockpileList.SetTitle(kNoStockpiles);
        return;
    }
    // An id of 0 means that no pile is selected. An id that is not in the list finds no button and
    // dims nothing.
    if (selected == 0)
        return;
    if (ButtonText* button = m_stockpileList.FindItem(selected).button)
        button->DimIfEnabled();
}

// Writes the opposite of the box's state to the tribe first and to the box last, so an unknown key
// or a missing tribe leaves the box showing the old setting.
void SideSubMenu::ToggleOption(const std::string& key, ButtonCheckBox* box)
{
    UserTribe* tribe = Tribe();
    if (tribe == nullptr || box == nullptr)
        return;
    const bool checked = !box->IsChecked();
    if (key == "ExGroundAllowed")
        tribe->m_tracker.SetExGroundAllowed(checked);
    else if (key == "DISPLAYINFLUENCE")
        tribe->SetInfluenceDisplayed(checked);
    else if (key == "DISPLAYSTOCKPILES")
        tribe->SetStockpilesDisplayed(checked);
    else if (key == "DISPLAYWORKAREAS")
        tribe->SetWorkAreasDisplayed(checked);
    else
        return;
    box->SetChecked(checked, m_enginePtrs.m_artManager);
}

// Offers one press to the lists in turn, without stopping at the first hit except when the
// stockpile page opens.
void SideSubMenu::HandleClick(Clicker* clicker)
{
    if (clicker == nullptr)
        return;
    const auto mode = m_modeList.GetClickedItem(*clicker);
    if (mode.button != nullptr) {
        // With mode 19 this empties m_modeList, so only the copied mode.value is read afterwards,
        // not mode.button.
        SetState(mode.value);
        m_modeList.UpdateHover(*clicker);
        // The stockpile page has just replaced the buttons: this press chose no pile.
        if (mode.value == 19)
            return;
    }
    const auto option = m_optionList.GetClickedItem(*clicker);
    if (option.button != nullptr)
        ToggleOption(option.value, option.button);
    const auto stockpile = m_stockpileList.GetClickedItem(*clicker);
    if (stockpile.button != nullptr) {
        m_stockpileList.UpdateHover(*clicker);
        if (UserTribe* tribe = Tribe())
            tribe->SetSelectedStockpile(stockpile.value);
    }
    ClickTier(*clicker);
    ClickBuilding(*clicker);
}

// The press is taken before the rebuild, because BuildBuildList reads the tier back from the
// list's clicked entry.
void SideSubMenu::ClickTier(Clicker& clicker)
{
    if (m_tierList.GetClickedItem(clicker).button == nullptr)
        return;
    BuildBuildList();
    m_tierList.UpdateHover(clicker);
}

void SideSubMenu::ClickBuilding(Clicker& clicker)
{
    const auto building = m_buildList.GetClickedItem(clicker);
    if (building.button == nullptr)
        return;
    ChooseBuilding(building.value);
    m_buildList.UpdateHover(clicker);
}

// Writes the slider's value to the tribe on each call, moved or not. The current mouse mode picks
// the target: at 7, mode 3 sets the extract amount to 7 and mode 8 the gather amount.
void SideSubMenu::HandleMouseHeld(Clicker* clicker)
{
    const UI* ui = m_enginePtrs.m_ui;
    UserTribe* tribe = Tribe();
    if (clicker == nullptr || ui == nullptr || tribe == nullptr || !m_amountSlider)
        return;
    const int mode = ui->GetMouseMode();
    if (mode != 3 && mode != 8)
        return;
    m_amountSlider->UpdateDrag(*clicker);
    const int value = static_cast<int>(m_amountSlider->GetValue());
    if (mode == 3)
        tribe->m_tracker.SetExtractAmount(value);
    else
        tribe->m_tracker.SetGatherAmount(value);
}

// The event's content is not used; it only prompts a new look at where the clicker is, and only in
// mode 6.
void SideSubMenu::ProcessEvent(Clicker* clicker, const sf::Event&)
{
    const UI* ui = m_enginePtrs.m_ui;
    if (clicker == nullptr || ui == nullptr || ui->GetMouseMode() != 6)
        return;
    HighlightBuilding(*clicker);
}

void SideSubMenu::HighlightBuilding(const Clicker& clicker)
{
    // Resets all entries first, so the tint does not stay on a building the clicker has left.
    for (const auto& entry : m_buildList.GetItems()) {
        if (entry.button != nullptr)
            entry.button->ResetLook();
    }
    if (ButtonText* hovered = m_buildList.GetHoveredItem(clicker).button) {
        const sf::Color tint(220, 220, 220, 255);
        hovered->SetColour(tint);
        hovered->SetTextColour(tint);
    }
    for (Button* scroll : {m_buildList.GetButtonUp(), m_buildList.GetButtonDown()}) {
        if (scroll != nullptr)
            scroll->UpdatePressed(clicker);
    }
}

// Designation buttons and buildings are filled on different pages, so their tips do not compete.
// Stockpiles and check boxes set no tip here.
void SideSubMenu::Hover(Clicker* clicker)
{
    UI* ui = m_enginePtrs.m_ui;
    if (clicker == nullptr || ui == nullptr)
        return;
    if (const ButtonText* mode = m_modeList.GetHoveredItem(*clicker).button)
        ui->SetTooltip(mode->GetTip());
    if (const ButtonText* building = m_buildList.GetHoveredItem(*clicker).button)
        ui->SetTooltipNow(building->GetTip());
    if (const ButtonText* tier = m_tierList.GetHoveredItem(*clicker).button)
        ui->SetTooltip(tier->GetTip());
}

// Places everything relative to the panel's top left corner. The background must be scaled first,
// since the tier column is measured from its scaled width.
void SideSubMenu::SetPosition(float x, float y, float scale)
{
    const float s = scale;
    m_background.setPosition(x, y);
    m_background.setScale(s, s);
    m_background.setColor(sf::Color(255, 255, 255, 192));
    m_modeList.SetPosition(x + 8 * s, y + 4 * s, s);
    m_modeList.OffsetScrollButtons(-24, 0);
    m_stockpileList.SetPosition(x, y, s);
    m_stockpileList.OffsetScrollButtons(-24, 0);
    m_buildList.SetPosition(x, y, s);
    // Local bounds ignore the scale: a height of 640 gives an offset of 544 at any scale.
    const float height = m_background.getLocalBounds().height;
    m_buildList.OffsetScrollButtons(-16, height - 96);
    // Puts the 48-wide tier column against the right edge: x + 272 at scale 1, and x + 640 - 96 =
    // x + 544 at scale 2.
    m_tierList.SetPosition(x + m_background.getGlobalBounds().width - 48 * s, y, s);
    // The slider takes the top of its page, so the check boxes go below it; without one they go
    // lower, under the designation buttons.
    if (m_amountSlider) {
        m_amountSlider->SetPosition(x + 24 * s, y + 32 * s, s);
        m_optionList.SetPosition(x + 24 * s, y + 160 * s, s);
    } else {
        m_optionList.SetPosition(x + 4 * s, y + 384 * s, s);
    }
}

void SideSubMenu::Draw(sf::RenderTarget& target)
{
    target.draw(m_background);
    // Needs a name to last until the end of the method; an unnamed object would be destroyed
    // before the lists are drawn.
    const PanelScope panel(target, m_background, "sub-menu");
    const int mode = m_enginePtrs.m_ui != nullptr ? m_enginePtrs.m_ui->GetMouseMode() : m_page;
    if (mode == 6) {
        m_buildList.Draw(target);
        m_tierList.Draw(target);
    } else if (mode == 19) {
        m_stockpileList.Draw(target);
    } else {
        // Covers the designation modes as well as 3 and 8, so the buttons stay visible after one
        // of them changes the mode.
        m_modeList.Draw(target);
        m_optionList.Draw(target);
    }
    if ((mode == 3 || mode == 8) && m_amountSlider)
        m_amountSlider->Draw(target);
}
