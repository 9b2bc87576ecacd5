/*
 * Runs a two-tab panel that shows what the user's tribe holds and lets the player edit its
 * stockpiles. A tab's rows are a snapshot taken when it is built. HandleClick switches tabs by
 * clearing and rebuilding them, then passes the same click to the page on show, where choices
 * narrow from pile to category to kind. Filter edits go through SetAllowed by pile id, because a
 * pile can vanish between two clicks; ChosenPileOrRestart notices that and starts the page again.
 * Building a tab does not place its rows: SetPosition does.
 */
#include "panels/manage/StockPanel.h"

#include "core/Conversions.h"
#include "core/GlobalLocks.h"
#include "core/Log.h"
#include "core/XMLStore.h"
#include "objects/manager/GOM.h"
#include "objects/stockpiles/OpenStockpile.h"
#include "shell/ArtManager.h"
#include "shell/Clicker.h"
#include "tribes/TribeM.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UI.h"
#include "ui/widgets/TextBox.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

const sf::Color kHoverTint(220, 220, 220, 255);

// The categories a pile can take, in the order of their names.
const ObjType::Type kPileCategories[] = {
    ObjType::eBag,        ObjType::eCarcass, ObjType::eClothing, ObjType::eEdible, ObjType::ePiece,
    ObjType::eProjectile, ObjType::eRawFood, ObjType::eTrinket,  ObjType::eWeapon, ObjType::eWood};

template <class List> void UpdateScrollLooks(List& list, const Clicker& clicker)
{
    // Either button may be missing, so a null one is passed over without ending the loop.
    for (Button* scroll : {list.GetButtonUp(), list.GetButtonDown()}) {
        if (scroll != nullptr)
            scroll->UpdatePressed(clicker);
    }
}

// The up button moved 64 left at its scale, the down button right under it.
template <class List> void MoveScrollButtonsLeft(List& list)
{
    Button* up = list.GetButtonUp();
    Button* down = list.GetButtonDown();
    if (up == nullptr || down == nullptr)
        return;
    const float s = up->GetScale();
    // At scale 0.5 the shift is 32 pixels: an up button at (400, 100) goes to (368, 100), and with
    // a height of 64 the down button lands at (368, 132). The shift starts from the present
    // position, so a second call without placing the list anew would move both again.
    const sf::Vector2f at = up->GetPosition() - sf::Vector2f(64 * s, 0);
    up->SetPosition(at.x, at.y, s);
    down->SetPosition(at.x, at.y + up->GetSize().y * s, down->GetScale());
}

void DeleteUnderLock(ButtonText*& button)
{
    // Draw reads these pointers under the same mutex. Deleting and nulling in one hold means it
    // finds either a whole button or null.
    LockGuard lock(uiMutex);
    delete button;
    button = nullptr;
}

} // namespace

// Null is accepted, so callers can pass on a row from CreateButtonText or a clicked entry without
// testing it first.
void SetFlagText(ButtonText* row, const std::string& text)
{
    if (row != nullptr)
        row->SetValue(text, static_cast<int>(row->GetSize().x - 32));
}

// The pile widgets are raw pointers, so they are released here by the same path that a tab change
// uses.
StockPanel::~StockPanel()
{
    ClearPileTab();
}

// The pointer is borrowed from the tribe manager. It is null without a GOM or a user tribe, so
// callers test it unless an earlier step has already shown that the tribe exists.
UserTribe* StockPanel::Tribe() const
{
    GOM* gom = m_enginePtrs.m_gom;
    return gom != nullptr ? gom->m_tribeM.m_userTribe.get() : nullptr;
}

void StockPanel::Init(int tab)
{
    ArtManager* art = m_enginePtrs.m_artManager;
    UI* ui = m_enginePtrs.m_ui;
    m_tab = tab;
    // Without a UI there are no tab buttons, and the build methods return on their own null tests,
    // so the panel comes up empty.
    if (ui != nullptr) {
        m_tabs.AddItem(ui->CreateButtonText("Current Stock", "Button192x36"), eStock);
        m_tabs.AddItem(ui->CreateButtonText("Current Piles", "Button192x36"), ePiles);
    }
    m_pileList.m_rows = 12;
    m_categoryList.m_rows = 15;
    m_nameList.m_rows = 15;
    if (art != nullptr) {
        m_listManagement.Init(art, "List management", false);
        m_pileOptions.Init(art, "Stockpile options", false);
    }
    // Selects the button whose value equals m_tab. A value other than eStock or ePiles matches
    // neither branch below and builds no page.
    m_tabs.SelectValue(m_tab);
    if (m_tab == eStock)
        BuildStockTab();
    else if (m_tab == ePiles)
        BuildPileTab();
    if (art != nullptr)
        m_stockList.Init(art, "Stock List", true);
    m_stockList.m_columns = 3;
    m_stockList.m_rows = 8;
    m_stockList.m_spacingX = 320;
    m_stockList.m_spacingY = 80;
}

// Counts each known item kind, leaves out those with none, and adds a row for each of the rest.
// Nothing is cleared here, so a caller that rebuilds the tab must empty m_stockList first.
void StockPanel::BuildStockTab()
{
    const GOM* gom = m_enginePtrs.m_gom;
    const UserTribe* tribe = Tribe();
    UI* ui = m_enginePtrs.m_ui;
    const XMLStore* store = m_enginePtrs.m_xmlStore;
    if (gom == nullptr || tribe == nullptr || ui == nullptr || store == nullptr)
        return;
    std::vector<std::pair<ObjInfo, int>> counts;
    for (const ObjInfo& kind : gom->m_itemInfos) {
        const int count = tribe->CountInContainers(kind);
        if (count > 0)
            counts.emplace_back(kind, count);
    }
    // The sort is stable, so kinds with equal counts keep their order from m_itemInfos. Counts of
    // 3, 7 and 3 give 7, then the first 3, then the second.
    std::stable_sort(counts.begin(), counts.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    for (const auto& [kind, count] : counts) {
        const XMLDoc* sheet = store->GetSheetForInfo(kind);
        const std::string image =
            ReadCCCCString(sheet, kind.m_type, kind.m_name, "image", "default");
        ButtonText* row = ui->CreateButtonText(kind.GetDesc(), image);
        if (row != nullptr) {
            row->SetValue(IntToString(count), 192);
            row->SetTextShift(-96);
        }
        m_stockList.AddItem(row, kind);
    }
}

// The base panel gets the click first, then the tab buttons, then the page on show. After a tab
// click m_tab has already changed, so the last step works on the new page.
void StockPanel::HandleClick(Clicker* clicker)
{
    ManagePanel::HandleClick(clicker);
    if (clicker == nullptr)
        return;
    const auto tab = m_tabs.GetClickedItem(*clicker);
    if (tab.button != nullptr) {
        // Both pages are emptied whichever was open, so a click on the tab already showing also
        // rebuilds it with fresh figures.
        m_stockList.Clear();
        ClearPileTab();
        m_tab = tab.value;
        if (m_tab == eStock)
            BuildStockTab();
        else if (m_tab == ePiles)
            BuildPileTab();
        SetPosition(); // the new rows stand in their places before the click reaches them
        m_tabs.UpdateHover(*clicker);
    }
    // The returned row is dropped: choosing a stock row has no effect of its own, but the list
    // still gets the click.
    if (m_tab == eStock)
        m_stockList.GetClickedItem(*clicker);
    else if (m_tab == ePiles)
        HandlePileClicks(*clicker);
}

void StockPanel::ProcessEvent(Clicker* clicker, const sf::Event& event)
{
    if (clicker == nullptr)
        return;
    if (m_tab == ePiles) {
        UpdateScrollLooks(m_pileList, *clicker);
        UpdateScrollLooks(m_categoryList, *clicker);
        UpdateScrollLooks(m_nameList, *clicker);
        if (m_renameBox != nullptr) {
            m_renameBox->HandleEvent(clicker, event);
            m_renameBox->ShowNoticeIn(m_enginePtrs.m_ui);
            // RenamePile may restart the page and delete m_renameBox, so it comes last and the box
            // is not touched again before the return.
            if (m_renameBox->HasConfirmedText())
                RenamePile(m_renameBox->TakeConfirmedText());
        }
        return;
    }
    if (m_tab != eStock)
        return;
    UpdateScrollLooks(m_stockList, *clicker);
    // All rows go back to normal first, so that a row the cursor has just left loses its tint.
    for (auto& entry : m_stockList.GetItems()) {
        if (entry.button != nullptr)
            entry.button->ResetLook();
    }
    if (ButtonText* row = m_stockList.GetHoveredItem(*clicker).button) {
        row->SetColour(kHoverTint);
        row->SetTextColour(kHoverTint);
    }
}

// Gives hover feedback and changes nothing in the tribe: item details for a stock row, tooltips
// for the buttons and action rows of the pile page.
void StockPanel::Update(Clicker* clicker)
{
    UI* ui = m_enginePtrs.m_ui;
    if (clicker == nullptr || ui == nullptr)
        return;
    if (m_tab == eStock) {
        const auto row = m_stockList.GetHoveredItem(*clicker);
        if (row.button != nullptr)
            BuildItemDetails(row.value);
        return;
    }
    if (m_tab != ePiles)
        return;
    for (ButtonText* button : {m_designateButton, m_deletePileButton}) {
        if (button != nullptr && button->IsMouseOver(*clicker))
            ui->SetTooltip(button->GetTip());
    }
    for (const auto* list : {&m_listManagement, &m_pileOptions}) {
        if (ButtonText* row = list->GetHoveredItem(*clicker).button)
            ui->SetTooltip(row->GetTip());
    }
}

// Places the tab buttons and, to their right, the page on show. The other page is left alone, so
// each tab switch needs another call.
void StockPanel::SetPosition()
{
    SetPositionBase();
    const sf::FloatRect bounds = GetBounds();
    const float s = GetScale();
    m_tabs.SetPosition(bounds.left + 8 * s, bounds.top + 8 * s, s);
    float w = m_tabs.m_spacingX;
    // With no spacing set on either axis, the list's own step serves as the column width. For
    // bounds.left 100, scale 0.5 and a width of 192, cx is 100 + 4 + 96 + 8 = 208.
    if (m_tabs.m_spacingX == 0 && m_tabs.m_spacingY == 0)
        w = m_tabs.Step().x;
    const float cx = bounds.left + 8 * s + w * s + 16 * s;
    const float cy = bounds.top + 16 * s;
    if (m_tab == eStock) {
        m_stockList.SetPosition(cx, cy, s);
        m_stockList.OffsetScrollButtons(800, 0);
    } else if (m_tab == ePiles) {
        PlacePileTab(cx, cy, s);
    }
}

void StockPanel::Draw(sf::RenderTarget& target)
{
    ManagePanel::Draw(target);
    m_tabs.Draw(target);
    if (m_tab == eStock) {
        m_stockList.Draw(target);
        return;
    }
    if (m_tab != ePiles)
        return;
    m_pileList.Draw(target);
    m_categoryList.Draw(target);
    m_nameList.Draw(target);
    {
        // The same mutex is held where these widgets are deleted, so a deletion cannot fall
        // between a null test and its draw.
        LockGuard lock(uiMutex);
        for (ButtonText* button : {m_designateButton, m_deletePileButton}) {
            if (button != nullptr)
                button->Draw(target);
        }
        if (m_renameBox != nullptr)
            m_renameBox->Draw(target);
    }
    m_listManagement.Draw(target);
    m_pileOptions.Draw(target);
}

// ---------------------------------------------------------------------------------------------
// "Current Piles"

void StockPanel::BuildPileTab()
{
    ArtManager* art = m_enginePtrs.m_artManager;
    UI* ui = m_enginePtrs.m_ui;
    UserTribe* tribe = Tribe();
    // The lists are expected to be empty by now, since rows are only added below. Categories,
    // kinds and the pile widgets stay absent until a pile is chosen.
    if (ui == nullptr || tribe == nullptr)
        return;
    ui->MakeTutorialEvent("TutStockPanel");
    if (art != nullptr) {
        m_pileList.Init(art, "Open stockpiles", true);
        m_categoryList.Init(art, "Category", true);
        m_nameList.Init(art, "Name", true);
    }
    // The value -1 marks the row that creates a pile. ChoosePile tests for it before it treats the
    // value as a pile id.
    m_pileList.AddItem(ui->CreateButtonText("New stockpile", "Button192x36"), -1);
    for (int id : tribe->GetStockpileIds()) {
        const boost::shared_ptr<OpenStockpile> pile = tribe->GetStockpile(id);
        // The ids and the piles are fetched in separate steps, so an id may no longer lead to a
        // pile.
        if (!pile)
            continue;
        std::string name;
        {
            // The name is copied in its own scope, so the lock is free again before the button is
            // made and before ShowPileWarning takes it.
            TribeM::Guard lock(TribeM::GetMutex());
            name = pile->m_name;
        }
        m_pileList.AddItem(ui->CreateButtonText(name, "Button192x36"), id);
        // Must follow AddItem: the warning finds its row in m_pileList by id and would otherwise
        // just log an alert.
        ShowPileWarning(id);
    }
}

// Leaves all three pointers null, which the other methods take to mean that there is no pile to
// act on. A second call in a row does nothing.
void StockPanel::ReleasePileWidgets()
{
    DeleteUnderLock(m_designateButton);
    DeleteUnderLock(m_deletePileButton);
    if (m_renameBox != nullptr) {
        // The box leaves the UI's register before it is deleted, so the UI does not keep a pointer
        // to freed memory.
        if (UI* ui = m_enginePtrs.m_ui)
            m_renameBox->Unregister(ui);
        LockGuard lock(uiMutex);
        delete m_renameBox;
        m_renameBox = nullptr;
    }
}

// Empties the whole page, the chosen pile included. Row and widget pointers taken before this call
// must not be used after it.
void StockPanel::ClearPileTab()
{
    m_pileList.Clear();
    m_categoryList.Clear();
    m_nameList.Clear();
    ReleasePileWidgets();
    m_listManagement.Clear();
    m_pileOptions.Clear();
}

void StockPanel::SetAllowed(int id, const ObjInfo& kind, bool allowed)
{
    // The shared pointer keeps the pile alive to the end of the call, even if the tribe drops it
    // meanwhile.
    const UserTribe* tribe = Tribe();
    const boost::shared_ptr<OpenStockpile> pile =
        tribe != nullptr ? tribe->GetStockpile(id) : nullptr;
    // The logic thread reads the filters under the tribes lock.
    TribeM::Guard lock(TribeM::GetMutex());
    if (pile)
        pile->SetAllowed(kind, allowed);
}

// Locks for one kind at a time, so a loop over kinds may see a change made between two calls. The
// caller must hold the pile's shared pointer meanwhile.
bool StockPanel::IsAllowed(const OpenStockpile& pile, const ObjInfo& kind) const
{
    TribeM::Guard lock(TribeM::GetMutex());
    return pile.IsAllowed(kind);
}

// Guards the actions on a chosen pile. After an empty result the old rows and widgets are already
// gone, so the caller must drop what it took from them.
boost::shared_ptr<OpenStockpile> StockPanel::ChosenPileOrRestart()
{
    UserTribe* tribe = Tribe();
    boost::shared_ptr<OpenStockpile> pile;
    if (tribe != nullptr && m_pileList.GetClicked().button != nullptr)
        pile = tribe->GetStockpile(m_pileList.GetClicked().value);
    if (!pile) {
        // The pile went while the page showed it: start the page again with nothing chosen.
        ClearPileTab();
        BuildPileTab();
        SetPosition();
    }
    return pile;
}

void StockPanel::ShowPileWarning(int id)
{
    const auto& rows = m_pileList.GetItems();
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [id](const auto& entry) { return entry.value == id; });
    if (row == rows.end()) {
        Log("ALERT: Pile not found", id);
        return;
    }
    const UserTribe* tribe = Tribe();
    const boost::shared_ptr<OpenStockpile> pile =
        tribe != nullptr ? tribe->GetStockpile(id) : nullptr;
    if (!pile || row->button == nullptr)
        return;
    // The count is taken under the lock and the row changed after it. No allowed kind gives the
    // "!!!" mark; one or more gives an empty text, which wipes an earlier mark.
    int allowed = 0;
    {
        TribeM::Guard lock(TribeM::GetMutex());
        allowed = pile->CountAllowed();
    }
    row->button->SetValue(allowed <= 0 ? "!!!" : "", 160);
}

void StockPanel::RefreshCategoryFlag(ButtonText* row, ObjType::Type category)
{
    const UserTribe* tribe = Tribe();
    const GOM* gom = m_enginePtrs.m_gom;
    if (tribe == nullptr || gom == nullptr || m_pileList.GetClicked().button == nullptr)
        return;
    const boost::shared_ptr<OpenStockpile> pile =
        tribe->GetStockpile(m_pileList.GetClicked().value);
    if (!pile)
        return;
    // One allowed kind out of five is enough for "Y", and a category without kinds shows "N". The
    // row is a parameter because ChoosePile calls this before the row is in the list.
    const std::vector<ObjInfo> kinds = gom->GetInfosOfCategory(category);
    const bool any = std::any_of(kinds.begin(), kinds.end(),
                                 [&](const ObjInfo& kind) { return IsAllowed(*pile, kind); });
    SetFlagText(row, any ? "Y" : "N");
}

void StockPanel::SetCategoryAllowed(ButtonText* row, ObjType::Type category, bool allowed)
{
    UserTribe* tribe = Tribe();
    const GOM* gom = m_enginePtrs.m_gom;
    if (tribe == nullptr || gom == nullptr)
        return;
    // The id is read without testing for a clicked row, so callers confirm the pile with
    // ChosenPileOrRestart first.
    const int id = m_pileList.GetClicked().value;
    for (const ObjInfo& kind : gom->GetInfosOfCategory(category))
        SetAllowed(id, kind, allowed);
    // The name rows need no lookup: either their own category has just changed, or a pile-wide
    // option is giving the same value to each listed category.
    for (auto& entry : m_nameList.GetItems())
        SetFlagText(entry.button, allowed ? "Y" : "N");
    // The category flag is read back from the pile, so a category without kinds still shows "N"
    // after being allowed.
    RefreshCategoryFlag(row, category);
}

void StockPanel::AddCategoryActions()
{
    UI* ui = m_enginePtrs.m_ui;
    const std::pair<const char*, const char*> rows[] = {{"Forbid category", "Forbid all of type"},
                                                        {"Allow category", "Allow all of type"}};
    // The row index is the entry's value: 0 forbids and 1 allows, which HandlePileClicks tests
    // with != 0. Swapping the rows would swap their effect.
    for (int value = 0; value < 2; ++value) {
        ButtonText* row = ui->CreateButtonText(rows[value].first, "Button192x36");
        if (row != nullptr)
            row->SetTip(rows[value].second);
        m_listManagement.AddItem(row, value);
    }
}

// Uses the same 0 and 1 as AddCategoryActions. It appends rows, so callers empty m_pileOptions
// beforehand.
void StockPanel::AddPileOptions()
{
    UI* ui = m_enginePtrs.m_ui;
    const std::pair<const char*, const char*> rows[] = {
        {"Forbid all", "Forbid all for this stockpile"},
        {"Allow all", "Allow all for this stockpile"}};
    for (int value = 0; value < 2; ++value) {
        ButtonText* row = ui->CreateButtonText(rows[value].first, "Button192x36");
        if (row != nullptr)
            row->SetTip(rows[value].second);
        m_pileOptions.AddItem(row, value);
    }
}

// The click has already been recorded in m_pileList, and both the pile lookup and the category
// flags below depend on that choice.
void StockPanel::ChoosePile(int id, Clicker& clicker)
{
    UserTribe* tribe = Tribe();
    UI* ui = m_enginePtrs.m_ui;
    ArtManager* art = m_enginePtrs.m_artManager;
    m_categoryList.Clear();
    if (id == -1) {
        // The page is built again so that the new pile gets its row beside the others. It is not
        // chosen yet; that takes another click.
        tribe->CreateStockpile();
        ClearPileTab();
        BuildPileTab();
    } else {
        if (!ChosenPileOrRestart())
            return;
        // Kinds and category actions belong to the category chosen earlier. They return once a
        // category of this pile is clicked.
        m_nameList.Clear();
        m_listManagement.Clear();
        // The old widgets go before their pointers are overwritten below; otherwise they would
        // leak and the old rename box would stay registered.
        ReleasePileWidgets();
        m_designateButton = ui->CreateButtonText("Designate area", "Button192x36");
        if (m_designateButton != nullptr)
            m_designateButton->SetTip("Closes panel and enters designation state");
        m_deletePileButton = ui->CreateButtonText("Delete stockpile", "Button192x36");
        if (m_deletePileButton != nullptr)
            m_deletePileButton->SetTip("Delete currently selected stockpile");
        m_renameBox = TextBox::Create(art, ui, "TextBox152x32");
        if (m_renameBox != nullptr) {
            m_renameBox->SetLabel("Rename stockpile");
            m_renameBox->CreateButton(art, "Button96x32", "Rename");
        }
        for (ObjType::Type category : kPileCategories) {
            const GOM* gom = m_enginePtrs.m_gom;
            ButtonText* row = ui->CreateButtonText(
                gom->GetCatalogue().GetTypeTable().TypeToString(category), "Button192x36");
            RefreshCategoryFlag(row, category);
            m_categoryList.AddItem(row, category);
        }
        m_pileOptions.Clear();
        AddPileOptions();
    }
    SetPosition();
    m_pileList.UpdateHover(clicker);
}

void StockPanel::ChooseCategory(ObjType::Type category, Clicker& clicker)
{
    UI* ui = m_enginePtrs.m_ui;
    const GOM* gom = m_enginePtrs.m_gom;
    const boost::shared_ptr<OpenStockpile> pile = ChosenPileOrRestart();
    if (!pile)
        return;
    // These lists are refilled by appending. Without the clearing, a second category click would
    // show kinds and actions twice.
    m_nameList.Clear();
    m_listManagement.Clear();
    m_pileOptions.Clear();
    AddCategoryActions();
    AddPileOptions();
    for (const ObjInfo& kind : gom->GetInfosOfCategory(category)) {
        ButtonText* row = ui->CreateButtonText(kind.GetDesc(), "Button192x36");
        SetFlagText(row, IsAllowed(*pile, kind) ? "Y" : "N");
        m_nameList.AddItem(row, kind);
    }
    ShowPileWarning(m_pileList.GetClicked().value);
    SetPosition();
    m_categoryList.UpdateHover(clicker);
}

// Flips one kind, then updates what depends on it: the kind's row, its category's flag and the
// pile's warning. Forbidding the sole kind a pile allows turns these into "N", "N" and "!!!".
void StockPanel::ToggleKind(const ObjInfo& kind)
{
    const boost::shared_ptr<OpenStockpile> pile = ChosenPileOrRestart();
    if (!pile)
        return;
    const int id = m_pileList.GetClicked().value;
    const bool wasAllowed = IsAllowed(*pile, kind);
    SetAllowed(id, kind, !wasAllowed);
    SetFlagText(m_nameList.GetClicked().button, wasAllowed ? "N" : "Y");
    const GOM* gom = m_enginePtrs.m_gom;
    RefreshCategoryFlag(m_categoryList.GetClicked().button,
                        gom->GetCatalogue().GetTypeTable().InfoToEnum(kind));
    ShowPileWarning(id);
}

void StockPanel::RenamePile(const std::string& name)
{
    if (!ChosenPileOrRestart())
        return;
    const auto chosen = m_pileList.GetClicked();
    // Tribe() needs no null test here, because the pile just found came from it. The row is
    // relabelled in place, so the page keeps its choice.
    Tribe()->RenameStockpile(chosen.value, name);
    if (chosen.button != nullptr)
        chosen.button->SetLabel(name);
}

// Offers one click to each part of the page in turn. An earlier step may rebuild the page, so each
// later step reads the members afresh and tests them for null.
void StockPanel::HandlePileClicks(Clicker& clicker)
{
    UserTribe* tribe = Tribe();
    if (tribe == nullptr || m_enginePtrs.m_ui == nullptr || m_enginePtrs.m_gom == nullptr)
        return;
    const auto pile = m_pileList.GetClickedItem(clicker);
    if (pile.button != nullptr)
        ChoosePile(pile.value, clicker);
    const auto category = m_categoryList.GetClickedItem(clicker);
    if (category.button != nullptr)
        ChooseCategory(category.value, clicker);
    const auto kind = m_nameList.GetClickedItem(clicker);
    if (kind.button != nullptr)
        ToggleKind(kind.value);
    if (m_deletePileButton != nullptr && m_deletePileButton->IsClicked(clicker)) {
        tribe->DeleteStockpile(m_pileList.GetClicked().value);
        // This leaves the pile widgets null, so the designate and rename steps below are skipped
        // for this click.
        ClearPileTab();
        BuildPileTab();
    }
    // ChosenPileOrRestart stands last in the condition because it can rebuild the page, which must
    // not happen without a click on the button.
    if (m_designateButton != nullptr && m_designateButton->IsClicked(clicker) &&
        ChosenPileOrRestart()) {
        SetPendingStockpile(m_pileList.GetClicked().value);
        tribe->SetSelectedStockpile(m_pileList.GetClicked().value);
    }
    if (m_renameBox != nullptr && m_renameBox->IsButtonClicked(&clicker)) {
        m_renameBox->Confirm();
        RenamePile(m_renameBox->TakeConfirmedText());
    }
    const auto management = m_listManagement.GetClickedItem(clicker);
    if (management.button != nullptr && ChosenPileOrRestart()) {
        const auto chosen = m_categoryList.GetClicked();
        SetCategoryAllowed(chosen.button, chosen.value, management.value != 0);
        ShowPileWarning(m_pileList.GetClicked().value);
    }
    const auto option = m_pileOptions.GetClickedItem(clicker);
    if (option.button != nullptr && ChosenPileOrRestart()) {
        // The option reaches the categories on the page, which ChoosePile takes from
        // kPileCategories. Kinds outside them keep their setting.
        const auto categories = m_categoryList.GetItems(); // a copy
        for (const auto& entry : categories)
            SetCategoryAllowed(entry.button, entry.value, option.value != 0);
        ShowPileWarning(m_pileList.GetClicked().value);
    }
    CheckWoodPileStep();
}

// Looks through all the tribe's piles, not just the chosen one, and does nothing unless the
// tutorial is waiting for this step.
void StockPanel::CheckWoodPileStep()
{
    UI* ui = m_enginePtrs.m_ui;
    UserTribe* tribe = Tribe();
    if (!ui->IsTutorialStepPending("TutCreateWoodPile"))
        return;
    Log("TuTStockpanel active");
    const ObjInfo twig("Wood", "Twig");
    for (int id : tribe->GetStockpileIds()) {
        Log("Testing pile", id);
        const boost::shared_ptr<OpenStockpile> pile = tribe->GetStockpile(id);
        if (pile && IsAllowed(*pile, twig)) {
            Log("IsAllowed wood, activating woodpile tutorial");
            ui->MakeTutorialEvent("TutCreateWoodPile");
        }
    }
}

void StockPanel::PlacePileTab(float x, float y, float s)
{
    // The columns start 384 apart at scale 1: for x 208 and s 0.5 they stand at 208, 400 and 592.
    // The widgets may be null, as they exist only for a chosen pile.
    m_pileList.SetPosition(x, y, s);
    m_categoryList.SetPosition(x + 384 * s, y, s);
    m_nameList.SetPosition(x + 768 * s, y, s);
    if (m_designateButton != nullptr)
        m_designateButton->SetPosition(x, y + 528 * s, s);
    if (m_renameBox != nullptr)
        m_renameBox->SetPosition(sf::Vector2f(x, y + 576 * s), s);
    if (m_deletePileButton != nullptr)
        m_deletePileButton->SetPosition(x, y + 672 * s, s);
    m_listManagement.SetPosition(x + 768 * s, y + 576 * s, s);
    m_pileOptions.SetPosition(x + 384 * s, y + 576 * s, s);
    // These shifts start from where the scroll buttons stand, so they come after the lists have
    // been placed.
    MoveScrollButtonsLeft(m_pileList);
    MoveScrollButtonsLeft(m_categoryList);
    m_nameList.OffsetScrollButtons(-64, 0);
}
