/*
 * Shows the player's tribe on five pages picked by a column of tab buttons: member rows,
 * equipment, clothing, a prosperity breakdown and professions. ShowTab empties every page and
 * builds the chosen one from the game's state; layout, drawing and clicks then branch on m_tab. In
 * the equipment and clothing grids a column key of 0 means the tribe's default and another key is
 * a member's object id, while a cell's value names its row. A click on a grid flips the box on
 * screen at once; a default is written straight to the tribe, but a member's change is queued for
 * the logic thread.
 */
#include "panels/manage/TribePanel.h"

#include "core/Conversions.h"
#include "core/GlobalLocks.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "creatures/BodyPart.h"
#include "creatures/Human.h"
#include "objects/manager/GOM.h"
#include "shell/ArtManager.h"
#include "shell/Clicker.h"
#include "tribes/TribeM.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UI.h"

#include <SFML/Graphics/RenderTarget.hpp>

namespace {

// The value, not the button's place in the list, is what HandleClick hands to ShowTab, so entries
// can be reordered without touching the pages.
struct Tab {
    const char* label;
    int value;
};
// Top to bottom; the fourth button shows the profession page (4), the fifth the prosperity (3).
const Tab kTabs[] = {
    {"Devav", 0}, {"Equipment", 1}, {"Clothing", 2}, {"Profession", 4}, {"Prosperity", 3}};

// The index is cast to Profession::Type, so the order has to match that enum. The names double as
// row labels and as keys for the tips, and the loop bound of 2 in BuildProfessionTab has to follow
// the length.
const char* const kProfessions[] = {"Warrior", "Shaman"};
const int kVisibleColumns = 6;
const float kCellWidth = 64;
const float kCellHeight = 32;

// Null without an object manager or without a user tribe, so callers test the result. The pointer
// is borrowed from the manager's smart pointer and is fetched anew for each use, not kept.
UserTribe* PlayerTribe(const EnginePtrs& ptrs)
{
    return ptrs.m_gom != nullptr ? ptrs.m_gom->m_tribeM.m_userTribe.get() : nullptr;
}

// Serves grids of either value type. The table has to be placed first: the arrows are moved
// relative to where that leaves them, 160 units to the right in their own scale, so 80 pixels at a
// scale of 0.5. Without that reset they would drift further right with every layout.
template <class Table> void PlaceTable(Table& table, float x, float y, float s)
{
    table.SetPosition(x, y, s);
    if (ArrowButtons* arrows = table.GetArrows()) {
        const sf::Vector2f at = arrows->GetPosition();
        const float k = arrows->GetScale();
        arrows->SetPosition(at.x + 160 * k, at.y, k);
    }
}

template <class Table> void PressArrows(Table& table, const Clicker& clicker)
{
    if (ArrowButtons* arrows = table.GetArrows())
        arrows->UpdatePressed(clicker);
}

} // namespace

// Looks up the "bodyPart" entry under the kind's type and name and turns that name into a part
// number, which callers cast back to BodyPart::Part. Without a store the sheet is null and is
// passed on as such.
int ClothingPartOf(const EnginePtrs& ptrs, const ObjInfo& kind)
{
    const XMLStore* store = ptrs.m_xmlStore;
    const XMLDoc* sheet = store != nullptr ? store->GetSheetForInfo(kind) : nullptr;
    return BodyPart::PartFromName(ReadCCCString(sheet, kind.m_type, kind.m_name, "bodyPart"));
}

// Takes a fraction of one: 0.25 is multiplied to 25 and gets the percent sign.
std::string FormatChance(float chance)
{
    return FloatToString(chance * 100.f, 0) + "%";
}

// Stays a plain factor, so 0.5 is not turned into a percentage as a chance would be.
std::string FormatModifier(float modifier)
{
    return FloatToString(modifier, 2);
}

// The query panel hangs on the manage bar and could outlive this panel, so it is closed along with
// it.
TribePanel::~TribePanel()
{
    ClearPages();
    m_tabList.Clear();
    if (UI* ui = m_enginePtrs.m_ui)
        ui->m_manageBar.CloseQueryPanel();
}

// The lists are initialised here once, while the grids are initialised each time their tab is
// built. Page 0 is built directly and its button selected; later page changes go through ShowTab.
void TribePanel::Init()
{
    ArtManager* art = m_enginePtrs.m_artManager;
    m_selectedMember.reset();
    if (art != nullptr) {
        m_tabList.Init(art, "", false);
        m_prosperityList.Init(art, "Prosperity Breakdown", false);
        m_expansionList.Init(art, "Expansion Breakdown", false);
        m_chanceList.Init(art, "", false);
        m_legendList.Init(art, "Legend", false);
    }
    m_tabList.m_rows = 20;
    m_prosperityList.m_rows = 20;
    m_expansionList.m_rows = 20;
    m_legendList.m_rows = 20;
    m_tab = 0;
    for (const Tab& tab : kTabs)
        m_tabList.AddItem(CreateButtonText(tab.label, "Button192x36", art), tab.value);
    BuildMemberRows();
    m_tabList.SelectValue(0);
}

// Without a tribe the result is empty, so the loops over it simply do nothing. The entries are
// plain game objects: the grid builders cast each one to Human and leave out those that are not.
std::vector<boost::shared_ptr<VGO>> TribePanel::Members() const
{
    const UserTribe* tribe = PlayerTribe(m_enginePtrs);
    return tribe != nullptr ? tribe->GetMemberObjects() : std::vector<boost::shared_ptr<VGO>>();
}

// A grid keeps only the member's id, so each click looks the member up again. The result is null
// without a manager or when the object is not a Human, and a null from GetObject passes through
// the cast; callers then drop the click.
boost::shared_ptr<Human> TribePanel::FindMember(int id) const
{
    GOM* gom = m_enginePtrs.m_gom;
    return gom != nullptr ? boost::dynamic_pointer_cast<Human>(gom->GetObject(id)) : nullptr;
}

// The request holds its own shared pointer, which keeps the member alive until it has run, and
// takes the world lock around the change. The change runs after the click handler has returned, so
// it must capture by value. The manager must exist, which a member obtained from FindMember
// guarantees.
void TribePanel::QueueMemberChange(const boost::shared_ptr<Human>& member,
                                   std::function<void(Human&)> change) const
{
    // The member is the logic thread's: the change is decided there, between ticks, so two
    // clicks before a tick toggle twice.
    m_enginePtrs.m_gom->QueueRequest([member, change] {
        LockGuard world(worldMutex);
        change(*member);
    });
}

// ---------------------------------------------------------------------------------------------
// Pages

void TribePanel::ClearMemberRows()
{
    // Rows, selection and query panel go together, since the query shows the selected member. The
    // profession page opens that query too, so closing it here also covers leaving that page.
    m_rows.clear();
    m_selectedMember.reset();
    if (UI* ui = m_enginePtrs.m_ui)
        ui->m_manageBar.CloseQueryPanel();
    m_rowArrows.DeleteButtons();
}

void TribePanel::ClearProsperityLists()
{
    m_prosperityList.Clear();
    m_expansionList.Clear();
    m_chanceList.Clear();
}

// Does not look at m_tab, so ShowTab can call it before switching. The tab buttons stay; the
// destructor clears those itself.
void TribePanel::ClearPages()
{
    ClearMemberRows();
    m_equipmentTable.Clear();
    ClearProsperityLists();
    m_clothingTable.Clear();
    m_legendList.Clear();
    m_professionTable.Clear();
}

// Clearing comes before building because the builders only append. Choosing the page already shown
// also reads the game afresh, and a number without a page leaves the panel with its tabs alone.
void TribePanel::ShowTab(int tab)
{
    ClearPages();
    m_tab = tab;
    switch (tab) {
    case 0:
        BuildMemberRows();
        break;
    case 1:
        BuildEquipmentTab();
        break;
    case 2:
        BuildClothingTab();
        break;
    case 3:
        BuildProsperityTab();
        break;
    case 4:
        BuildProfessionTab();
        break;
    default:
        break;
    }
}

void TribePanel::BuildMemberRows()
{
    for (const auto& member : Members()) {
        m_rows.emplace_back();
        m_rows.back().Init(member, m_enginePtrs);
    }
    if (ArtManager* art = m_enginePtrs.m_artManager)
        m_rowArrows.CreateUpDown(art);
}

// Explains the letters of the equipment and clothing cells. The text is chosen by the letter: "L"
// gives "L = Looking", and whatever is neither O nor L reads as Default.
void TribePanel::AddLegend()
{
    for (const char* letter : {"O", "L", "D"}) {
        const std::string label = std::string(letter) + " = " +
                                  (letter[0] == 'O'   ? "Owned"
                                   : letter[0] == 'L' ? "Looking"
                                                      : "Default");
        ButtonText* entry = CreateButtonText(label, "Button96x32", m_enginePtrs.m_artManager);
        if (entry != nullptr)
            entry->Hide();
        m_legendList.AddItem(entry, letter);
    }
}

// The letter is written at offset 216, the same offset ClickEquipment uses when it rewrites it, so
// the two have to change together. The result is null if no box could be made.
ButtonCheckBox* TribePanel::MakeCell(bool checked, const std::string& letter) const
{
    ButtonCheckBox* cell =
        CreateCheckBox("ButtonCheck0", "ButtonCheck1", m_enginePtrs.m_artManager, checked);
    if (cell != nullptr) {
        cell->SetTextShift(176);
        cell->SetValue(letter, 216);
    }
    return cell;
}

// Needs the art manager, which the equipment and clothing builders check before they come here.
// Each label sets the header's spacing again, so the last one added decides it.
void TribePanel::AddRowLabel(ButtonTable<ObjInfo>& table, const ObjInfo& kind)
{
    ButtonText* label = CreateButtonText(kind.GetDesc(), "Button128x32", m_enginePtrs.m_artManager);
    label->Hide();
    table.m_header.AddItem(label, kind);
    table.m_header.m_spacingX = label->GetSize().x;
    table.m_header.m_spacingY = label->GetSize().y;
}

// The column must already have been added under this key, otherwise nothing is appended. There is
// no row index: a cell lands in the next free row, so every column has to receive its cells in the
// same order as the labels.
template <class Value>
void TribePanel::AppendCell(ButtonTable<Value>& table, int key, ButtonCheckBox* cell,
                            const Value& value)
{
    for (auto& column : table.Columns()) {
        if (column.key == key)
            column.list.AddItem(cell, value);
    }
}

void TribePanel::BuildEquipmentTab()
{
    ArtManager* art = m_enginePtrs.m_artManager;
    UserTribe* tribe = PlayerTribe(m_enginePtrs);
    if (art == nullptr || tribe == nullptr)
        return;
    // The page's name heads the label column, beside the members' slanted names, which a title
    // above the columns would cross; it also gives the labels the height of those names.
    m_equipmentTable.Init(*art, "", "Equipment", true);
    m_equipmentTable.m_visibleColumns = kVisibleColumns;
    if (ArrowButtons* arrows = m_equipmentTable.GetArrows())
        arrows->SetSteps(6, 4);
    AddLegend();
    // One vector drives the labels and every column, which keeps the rows aligned. The waterskin
    // is added by hand to the weapons and becomes the last row.
    std::vector<ObjInfo> kinds = m_enginePtrs.m_gom->GetWeaponInfos();
    kinds.emplace_back("Bag", "Waterskin");
    // Added ahead of the members, so the default column comes first. Its pass also creates the row
    // labels, once per kind.
    m_equipmentTable.AddColumn(*art, "Default", 0, kCellWidth, kCellHeight);
    for (const ObjInfo& kind : kinds) {
        AddRowLabel(m_equipmentTable, kind);
        AppendCell(m_equipmentTable, 0, MakeCell(tribe->HasEquipmentChoice(kind), "D"), kind);
    }
    for (const auto& object : Members()) {
        auto member = boost::dynamic_pointer_cast<Human>(object);
        if (!member)
            continue;
        m_equipmentTable.AddColumn(*art, member->GetName(), member->m_id, kCellWidth, kCellHeight);
        for (const ObjInfo& kind : kinds) {
            const bool chosen = member->m_career.HasTool(kind);
            // The letter is asked for only when the tool is chosen, so an unchecked cell carries
            // none.
            const std::string letter = chosen ? member->m_career.GetOwnedLetter(kind) : "";
            AppendCell(m_equipmentTable, member->m_id, MakeCell(chosen, letter), kind);
        }
    }
}

void TribePanel::BuildClothingTab()
{
    ArtManager* art = m_enginePtrs.m_artManager;
    UserTribe* tribe = PlayerTribe(m_enginePtrs);
    if (art == nullptr || tribe == nullptr)
        return;
    m_clothingTable.Init(*art, "", "Clothing", true);
    m_clothingTable.m_visibleColumns = kVisibleColumns;
    if (ArrowButtons* arrows = m_clothingTable.GetArrows())
        arrows->SetSteps(6, 4);
    AddLegend();
    m_clothingTable.AddColumn(*art, "Default", 0, kCellWidth, kCellHeight);
    // The parts' lists are flattened once so that all columns share one row order. Each kind keeps
    // the part it was listed under, which the worn test below needs.
    std::vector<std::pair<BodyPart::Part, ObjInfo>> rows;
    for (BodyPart::Part part : BodyPart::DefaultPartList()) {
        for (const ObjInfo& kind : m_enginePtrs.m_gom->GetWearablesForBodyPart(part))
            rows.emplace_back(part, kind);
    }
    for (const auto& [part, kind] : rows) {
        AddRowLabel(m_clothingTable, kind);
        AppendCell(m_clothingTable, 0, MakeCell(tribe->HasClothingChoice(kind), "D"), kind);
    }
    for (const auto& object : Members()) {
        auto member = boost::dynamic_pointer_cast<Human>(object);
        if (!member)
            continue;
        m_clothingTable.AddColumn(*art, member->GetName(), member->m_id, kCellWidth, kCellHeight);
        for (const auto& [part, kind] : rows) {
            // The choice is looked up under the sheet's part because ClickClothing stores it under
            // that part; a different one here could show a box that disagrees with what a click
            // toggles.
            const auto sheetPart = static_cast<BodyPart::Part>(ClothingPartOf(m_enginePtrs, kind));
            const bool chosen = member->m_body.HasWearChoice(sheetPart, kind);
            const auto worn = member->m_body.GetWornOnPart(part);
            // Worn and chosen are independent: a member can wear a piece that is not chosen, which
            // gives an unchecked box with an "O". The first test covers a part with nothing on it.
            const bool wears = worn && worn->GetObjInfo() == kind;
            AppendCell(m_clothingTable, member->m_id, MakeCell(chosen, wears ? "O" : ""), kind);
        }
    }
}

// The shift marks the depth in the breakdown: 0 for a total, -20 for its parts and -40 for the
// parts of those.
ButtonText* TribePanel::MakeBreakdownRow(const std::string& label, int value, int shift) const
{
    ButtonText* row = CreateButtonText(label, "Button192x36", m_enginePtrs.m_artManager);
    if (row != nullptr) {
        row->Hide();
        row->SetTextShift(shift);
        row->SetValue(IntToString(value), 320);
    }
    return row;
}

void TribePanel::AddProsperityRow(const std::string& label, int value, int shift)
{
    m_prosperityList.AddItem(MakeBreakdownRow(label, value, shift), value);
}

void TribePanel::AddExpansionRow(const std::string& label, int value, int shift)
{
    m_expansionList.AddItem(MakeBreakdownRow(label, value, shift), value);
}

// The value arrives as finished text because chances and modifiers are formatted differently, and
// the row is keyed by a string instead of by its number.
void TribePanel::AddChanceRow(const std::string& label, const std::string& value, int offset,
                              const std::string& key)
{
    ButtonText* row = CreateButtonText(label, "Button192x36", m_enginePtrs.m_artManager);
    if (row != nullptr) {
        row->SetAlpha(1);
        row->SetValue(value, offset);
    }
    m_chanceList.AddItem(row, key);
}

void TribePanel::BuildProsperityTab()
{
    UserTribe* tribe = PlayerTribe(m_enginePtrs);
    if (tribe == nullptr)
        return;
    // Held until the function returns, so a thread that takes the same mutex cannot change the
    // tribe between two rows and leave a total that disagrees with its parts.
    TribeM::Guard lock(TribeM::GetMutex());
    AddProsperityRow("Total Prosperity", tribe->GetProsperity(), 0);
    const int objects = tribe->GetObjectsValue();
    const int weapons = tribe->GetKindValue(23) + tribe->GetKindValue(17);
    const int clothing = tribe->GetKindValue(24);
    const int food = tribe->GetKindValue(6);
    const int materials = tribe->GetKindValue(14);
    const int trinkets = tribe->GetKindValue(22);
    const int buildings = tribe->GetBuildingsValue();
    AddProsperityRow("Objects Total", objects, -20);
    AddProsperityRow("Weapons", weapons, -40);
    AddProsperityRow("Clothing", clothing, -40);
    AddProsperityRow("Food", food, -40);
    AddProsperityRow("Materials", materials, -40);
    AddProsperityRow("Trinkets", trinkets, -40);
    // The remainder of the objects' value. With 100 in all and 30, 20, 10, 15 and 5 in the rows
    // above, it shows 20. A kind given its own row must be subtracted here as well, or it would
    // count twice.
    AddProsperityRow("Misc", objects - weapons - clothing - food - materials - trinkets, -40);
    AddProsperityRow("Buildings", buildings, -20);
    AddProsperityRow("Food Supply", tribe->GetFoodSupplyValue(), -20);
    AddExpansionRow("Total influence", tribe->GetInfluenceCapacity(), 0);
    AddExpansionRow("Base", tribe->GetBaseInfluence(), -20);
    // Derived, not asked for: a capacity of 50 over a base of 30 shows 20 as the share that
    // prosperity adds.
    AddExpansionRow("Prosperity", tribe->GetInfluenceCapacity() - tribe->GetBaseInfluence(), -20);
    AddExpansionRow("Current influence cost", tribe->GetUsedInfluence(), 0);
    AddExpansionRow("Available for expansion", tribe->GetAvailableInfluence(), 0);
    AddExpansionRow("Current influence area (hexes)", tribe->GetInfluenceArea(), 0);
    // The leading spaces indent the modifier beneath the chance it belongs to; both modifier rows
    // share this label.
    const std::string death = "          Death Modifier";
    AddChanceRow("Chance of nomads in next 24 hours", FormatChance(tribe->GetNomadChance(1)), 384,
                 "NOMADCHANCE");
    AddChanceRow(death, FormatModifier(tribe->GetNomadModifier()), 394, "NOMADMOD");
    AddChanceRow("Chance of pregnancy in next 24 hours", FormatChance(tribe->GetProcreateChance(1)),
                 384, "PROCREATECHANCE");
    AddChanceRow(death, FormatModifier(tribe->GetProcreateModifier()), 394, "PROCREATEMOD");
}

// There is no default column here: each column is a member, and the cell's value is the
// profession's number.
void TribePanel::BuildProfessionTab()
{
    ArtManager* art = m_enginePtrs.m_artManager;
    if (art == nullptr)
        return;
    m_professionTable.Init(*art, "", "Profession", true);
    const XMLDoc* sheet = SheetOf(m_enginePtrs.m_xmlStore, &XMLStore::m_uiSheet);
    bool first = true;
    for (const auto& object : Members()) {
        auto member = boost::dynamic_pointer_cast<Human>(object);
        if (!member)
            continue;
        m_professionTable.AddColumn(*art, member->GetName(), member->m_id, kCellWidth, kCellHeight);
        m_professionTable.m_header.m_spacingX = 160;
        m_professionTable.m_header.m_spacingY = 32;
        m_professionTable.m_visibleColumns = kVisibleColumns;
        if (ArrowButtons* arrows = m_professionTable.GetArrows())
            arrows->SetSteps(6, 4);
        for (int profession = 0; profession < 2; ++profession) {
            const std::string name = kProfessions[profession];
            // Labels are made only during the first human's pass; otherwise each further member
            // would add both rows again. A tribe without humans gets no labels.
            if (first) {
                ButtonText* label = CreateButtonText(name, "Button128x32", art);
                label->Hide();
                label->SetTip(ReadCCCString(sheet, "professions", name, "tip"));
                m_professionTable.m_header.AddItem(label, profession);
                m_professionTable.m_header.m_spacingX = label->GetSize().x;
                m_professionTable.m_header.m_spacingY = label->GetSize().y;
            }
            const auto type = static_cast<Profession::Type>(profession);
            ButtonCheckBox* cell = MakeCell(member->m_career.HasProfession(type), "");
            // Dimming is a rule and not just a look: ClickProfession refuses to change a dimmed
            // cell. The tip tells the player why.
            if (type == Profession::eShaman && !member->m_career.GetFlag()) {
                cell->DimIfEnabled();
                cell->SetTip("Radiru has not been initiated");
            }
            // Tested last, so a child's shaman cell ends up with this tip and not the one set
            // above.
            if (!member->m_age.IsAdult()) {
                cell->DimIfEnabled();
                cell->SetTip("Child has no profession");
            }
            AppendCell(m_professionTable, member->m_id, cell, profession);
        }
        first = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Clicks

bool TribePanel::FlipCell(ButtonText* cell)
{
    // Changes only the widget; storing the choice is up to the caller. The result is the new
    // state, and a button that is not a check box gives false.
    auto* box = dynamic_cast<ButtonCheckBox*>(cell);
    if (box == nullptr)
        return false;
    box->SetChecked(!box->IsChecked(), m_enginePtrs.m_artManager);
    return box->IsChecked();
}

void TribePanel::HandleClick(Clicker* clicker)
{
    ManagePanel::HandleClick(clicker);
    if (clicker == nullptr)
        return;
    const auto tab = m_tabList.GetClickedItem(*clicker);
    // The tabs are asked first, and the return matters: ShowTab has just replaced the page, and
    // the same click must not go on to act on the new widgets.
    if (tab.button != nullptr) {
        ShowTab(tab.value);
        m_tabList.UpdateHover(*clicker);
        return;
    }
    switch (m_tab) {
    case 0:
        ClickMemberRows(*clicker);
        break;
    case 1:
        ClickEquipment(*clicker);
        break;
    case 2:
        ClickClothing(*clicker);
        break;
    case 3:
        // The breakdown has nothing to change by a click, so the results are dropped.
        m_prosperityList.GetClickedItem(*clicker);
        m_expansionList.GetClickedItem(*clicker);
        break;
    case 4:
        ClickProfession(*clicker);
        break;
    default:
        break;
    }
}

void TribePanel::ClickMemberRows(Clicker& clicker)
{
    const int n = static_cast<int>(m_rows.size());
    m_rowArrows.ProcessClick(clicker, 0, n, 0, 1);
    UI* ui = m_enginePtrs.m_ui;
    for (TribePanelElem& row : m_rows) {
        if (!row.Contains(clicker))
            continue;
        row.HandleClick(&clicker);
        m_selectedMember = row.GetMember();
        row.SetHighlighted(true);
        if (ui != nullptr) {
            // The old query is closed before the clicked member's is opened, so a row without a
            // member leaves none open.
            ui->m_manageBar.CloseQueryPanel();
            if (m_selectedMember)
                ui->m_manageBar.OpenObjectQuery(m_selectedMember->m_id);
        }
    }
    // A second pass, because the selection is known only after all rows were tested. A click that
    // hits no row keeps the selection, and with it the highlight.
    for (TribePanelElem& row : m_rows) {
        if (row.GetMember() != m_selectedMember)
            row.SetHighlighted(false);
    }
}

void TribePanel::ClickEquipment(Clicker& clicker)
{
    const auto cell = m_equipmentTable.GetClickedItem(clicker);
    if (cell.button == nullptr)
        return;
    const ObjInfo kind = cell.value;
    if (cell.key == 0) {
        UserTribe* tribe = PlayerTribe(m_enginePtrs);
        // The flip sits inside the call: the tribe receives the state the box now shows, and
        // without a tribe the box stays as it was.
        if (tribe != nullptr)
            tribe->SetEquipmentChoice(kind, FlipCell(cell.button));
        return;
    }
    const auto member = FindMember(cell.key);
    if (!member)
        return;
    // The box shows the result at once, but the queued change does not use this flag. It tests
    // HasTool when it runs, so the member's state at that moment decides between adding and
    // removing.
    const bool chosen = FlipCell(cell.button);
    cell.button->SetValue(chosen ? member->m_career.GetOwnedLetter(kind) : "", 216);
    QueueMemberChange(member, [kind](Human& human) {
        if (human.m_career.HasTool(kind))
            human.m_career.RemoveTool(kind);
        else
            human.m_career.AddTool(kind);
    });
}

void TribePanel::ClickClothing(Clicker& clicker)
{
    const auto cell = m_clothingTable.GetClickedItem(clicker);
    if (cell.button == nullptr)
        return;
    const ObjInfo kind = cell.value;
    // Resolved here and captured by value, so the queued change does not need to read the sheet on
    // the logic thread.
    const auto part = static_cast<BodyPart::Part>(ClothingPartOf(m_enginePtrs, kind));
    if (cell.key == 0) {
        UserTribe* tribe = PlayerTribe(m_enginePtrs);
        if (tribe != nullptr)
            tribe->SetClothingChoice(kind, FlipCell(cell.button));
        return;
    }
    const auto member = FindMember(cell.key);
    if (!member)
        return;
    // The letter is left alone: "O" marks what is worn, and this click changes only the choice.
    FlipCell(cell.button);
    QueueMemberChange(member, [part, kind](Human& human) {
        if (human.m_body.HasWearChoice(part, kind))
            human.m_body.RemoveWearChoice(part, kind);
        else
            human.m_body.AddWearChoice(part, kind);
    });
}

void TribePanel::ClickProfession(Clicker& clicker)
{
    const auto cell = m_professionTable.GetClickedItem(clicker);
    if (cell.button == nullptr)
        return;
    const auto member = FindMember(cell.key);
    if (!member)
        return;
    // A dimmed cell skips the change but not the query below, so clicking a child's cell still
    // opens that child.
    if (!cell.button->IsDimmed()) {
        FlipCell(cell.button);
        const auto type = static_cast<Profession::Type>(cell.value);
        QueueMemberChange(member, [type](Human& human) {
            if (human.m_career.HasProfession(type))
                human.m_career.RemoveProfession(type);
            else
                human.m_career.AddProfession(type);
        });
    }
    if (UI* ui = m_enginePtrs.m_ui)
        ui->m_manageBar.OpenObjectQuery(member->m_id);
}

void TribePanel::HandleRightClick(Clicker*)
{
    // Applies to every tab, since the profession page opens a query as well. A selection exists
    // only on the member page.
    if (UI* ui = m_enginePtrs.m_ui)
        ui->m_manageBar.CloseQueryPanel();
    if (m_tab == 0)
        m_selectedMember.reset();
}

// ---------------------------------------------------------------------------------------------
// Events, hover, layout and drawing

void TribePanel::ProcessEvent(Clicker* clicker, const sf::Event& event)
{
    ManagePanel::ProcessEvent(clicker, event);
    if (clicker == nullptr)
        return;
    // The prosperity page has no arrows and so no branch here.
    if (m_tab == 0) {
        for (TribePanelElem& row : m_rows)
            row.ProcessEvent(clicker, event);
        m_rowArrows.UpdatePressed(*clicker);
    } else if (m_tab == 1) {
        PressArrows(m_equipmentTable, *clicker);
    } else if (m_tab == 2) {
        PressArrows(m_clothingTable, *clicker);
    } else if (m_tab == 4) {
        PressArrows(m_professionTable, *clicker);
    }
}

void TribePanel::HandleMouseHeld(Clicker* clicker)
{
    ManagePanel::HandleMouseHeld(clicker);
    if (clicker != nullptr && m_tab == 0)
        m_rowArrows.UpdatePressed(*clicker);
}

void TribePanel::Update(Clicker* clicker)
{
    ManagePanel::Update(clicker);
    UI* ui = m_enginePtrs.m_ui;
    if (clicker == nullptr || ui == nullptr || m_tab != 4)
        return;
    // IsInWindow is asked with columns counted from 1, so k has to advance for each column,
    // hovered or not. A hover counts only inside the visible window, and a cell's tip wins over a
    // row label's because of the return.
    int k = 1;
    for (auto& column : m_professionTable.Columns()) {
        const auto hovered = column.list.GetHoveredItem(*clicker);
        if (hovered.button != nullptr && m_professionTable.IsInWindow(k)) {
            ui->SetTooltip(hovered.button->GetTip());
            return;
        }
        ++k;
    }
    if (const ButtonText* label = m_professionTable.m_header.GetHoveredItem(*clicker).button)
        ui->SetTooltip(label->GetTip());
}

void TribePanel::SetPosition()
{
    SetPositionBase();
    const float s = GetScale();
    const sf::FloatRect back = GetBounds();
    const float x = back.left;
    const float y = back.top;
    // The tabs' margins are not scaled.
    m_tabList.SetPosition(x + 8, y + 8, s);
    // An unscaled width, multiplied by s together with the gaps. With a step of 200 and a scale of
    // 0.5 the member rows start (200 + 16) * 0.5 = 108 pixels from the panel's left edge.
    const float w = m_tabList.Step().x;
    switch (m_tab) {
    case 0: {
        m_rowArrows.SetPosition(x + 784 * s, y + 8 * s, s);
        m_rowArrows.SetSteps(0, 7);
        // The arrows' offset counts rows of 102 units. At scale 1 an offset of -2 puts the first
        // row at 8 - 204 = -196 from the panel's top; the rows after it follow by their own
        // height.
        float rowY = y + 8 * s + static_cast<float>(m_rowArrows.GetVerticalOffset()) * 102 * s;
        for (TribePanelElem& row : m_rows) {
            row.SetPosition(x + (w + 16) * s, rowY, s);
            rowY += static_cast<float>(row.GetSize().y);
        }
        break;
    }
    case 1:
    case 2: {
        // These two grids have the same type and layout and share the legend. The profession grid
        // holds plain numbers, which is why it has its own case.
        auto& table = m_tab == 1 ? m_equipmentTable : m_clothingTable;
        PlaceTable(table, x + (w + 192) * s, y + 128 * s, s);
        m_legendList.SetPosition(x + (w + 192) * s, y + 576 * s, s);
        break;
    }
    case 3:
        m_prosperityList.SetPosition(x + (w + 32) * s, y + 32 * s, s);
        m_expansionList.SetPosition(x + (w + 32 + 512) * s, y + 32 * s, s);
        m_chanceList.SetPosition(x + (w + 32) * s, y + 544 * s, s);
        break;
    case 4:
        PlaceTable(m_professionTable, x + (w + 192) * s, y + 128 * s, s);
        break;
    default:
        break;
    }
}

void TribePanel::Draw(sf::RenderTarget& target)
{
    // The base draws first so that the tabs and the page land on top of it.
    ManagePanel::Draw(target);
    m_tabList.Draw(target);
    switch (m_tab) {
    case 0:
        for (TribePanelElem& row : m_rows) {
            // Scrolling moves rows beyond the panel's edges, so each row's bounds are tested and a
            // row that fails is not drawn over what lies around the panel.
            const sf::FloatRect b = row.GetBounds();
            if (ContainsRect(b.left, b.top, b.width, b.height))
                row.Draw(target);
        }
        m_rowArrows.Draw(target);
        break;
    case 1:
    case 2:
        (m_tab == 1 ? m_equipmentTable : m_clothingTable).Draw(target);
        m_legendList.Draw(target);
        break;
    case 3:
        m_prosperityList.Draw(target);
        m_expansionList.Draw(target);
        m_chanceList.Draw(target);
        break;
    case 4:
        m_professionTable.Draw(target);
        break;
    default:
        break;
    }
}
