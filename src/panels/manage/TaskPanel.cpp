/*
 * Runs a three-tab panel for the tribe's work: all tasks with their priorities, a requests page
 * delegated to m_requests, and crafting. ShowTab builds the open tab, ClearTabs empties all of
 * them before a switch, and SetPosition then places the new rows. Clicks that create or remove
 * tasks are queued on the GOM instead of being run here. Refresh picks up the results later, by a
 * counter of finished craft orders on the crafting tab and by the number of tasks on the task tab.
 */
#include "panels/manage/TaskPanel.h"

#include "core/Conversions.h"
#include "core/GlobalLocks.h"
#include "core/Log.h"
#include "core/XMLRecordReaders.h"
#include "core/XMLStore.h"
#include "creatures/Human.h"
#include "objects/manager/GOM.h"
#include "shell/ArtManager.h"
#include "shell/Clicker.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "tribes/UserTribe.h"
#include "ui/hud/ManageBar.h"
#include "ui/hud/UI.h"
#include "world/map/LocalMap.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <map>

namespace {

const sf::Color kHoverTint(220, 220, 220, 255);

// IsCraftable, MakeKindRow and AddCraftTask all read through this, so a kind's image, craftable
// flag and recipe come from the same sheet.
const XMLDoc* ItemSheet(const EnginePtrs& ptrs)
{
    return SheetOf(ptrs.m_xmlStore, &XMLStore::m_itemSheet);
}

template <class List> void UpdateScrollLooks(List& list, const Clicker& clicker)
{
    // A list may lack either scroll button, so each is tested on its own.
    for (Button* scroll : {list.GetButtonUp(), list.GetButtonDown()}) {
        if (scroll != nullptr)
            scroll->UpdatePressed(clicker);
    }
}

// Every row normal, the row under the cursor tinted.
template <class List> void TintHovered(List& list, const Clicker& clicker)
{
    for (auto& entry : list.GetItems()) {
        if (entry.button != nullptr)
            entry.button->ResetLook();
    }
    if (ButtonText* row = list.GetHoveredItem(clicker).button) {
        row->SetColour(kHoverTint);
        row->SetTextColour(kHoverTint);
    }
}

// Every button normal, the one under the cursor dimmed: the choice.
} // namespace

bool AreMaterialsAvailable(const std::vector<ObjInfo>& materials,
                           const std::vector<ObjInfo>& available)
{
    // A material without a name stands for its whole type: ("Wood", "") is met by ("Wood",
    // "Twig"), while a named material needs an equal kind. Amounts play no part, and an empty
    // material list counts as available.
    return std::all_of(materials.begin(), materials.end(), [&available](const ObjInfo& material) {
        return std::any_of(available.begin(), available.end(), [&material](const ObjInfo& kind) {
            return material.m_name.empty() ? kind.m_type == material.m_type : kind == material;
        });
    });
}

// The rows are cleared before the lock is taken. The three widgets deleted under it are raw
// pointers that live as long as the panel, not as long as a tab; deleting a null one does nothing.
TaskPanel::~TaskPanel()
{
    ClearTabs();
    LockGuard lock(uiMutex);
    delete m_filterBox;
    delete m_priorityLegend;
    delete m_deleteButton;
}

void TaskPanel::Init(int tab)
{
    ArtManager* art = m_enginePtrs.m_artManager;
    UI* ui = m_enginePtrs.m_ui;
    // Must come before ShowTab, which may already build the requests page with these pointers.
    m_requests.InitPtrs(m_enginePtrs);
    if (art != nullptr) {
        m_taskList.Init(art, "Task List", true);
        m_neededList.Init(art, "Needed Items", true);
        m_materialList.Init(art, "Available Materials:", true);
        m_craftTaskList.Init(art, "Current Craft Tasks:", true);
        m_categoryList.Init(art, "", false);
        m_craftList.Init(art, "Click to add craft task:", true);
        m_priorityList.Init(art, "Priorities", true);
    }
    m_taskList.m_rows = 16;
    // These three lists show item images, so they share a wider and taller spacing than the plain
    // text lists.
    for (auto* list : {&m_neededList, &m_materialList, &m_craftList}) {
        list->m_rows = 4;
        list->m_spacingX = 224;
        list->m_spacingY = 80;
    }
    m_craftList.m_columns = 4;
    m_craftTaskList.m_rows = 9;
    m_categoryList.m_horizontal = true;
    m_categoryList.m_rows = 8;
    m_tab = tab;
    if (ui != nullptr) {
        m_tabList.AddItem(ui->CreateButtonText("All Tasks", "Button192x36"), eAllTasks);
        m_tabList.AddItem(ui->CreateButtonText("Requests", "Button192x36"), eRequests);
        m_tabList.AddItem(ui->CreateButtonText("Crafting", "Button192x36"), eCrafting);
    }
    m_tabList.SelectValue(m_tab);
    // Created before ShowTab because the crafting tab reads its checked state while filling the
    // craft list.
    m_filterBox = CreateCheckBox("ButtonCheck0", "ButtonCheck1", art, false);
    if (m_filterBox != nullptr) {
        m_filterBox->SetLabel("Filter");
        m_filterBox->SetTip("Only show objects we have all materials available to craft");
    }
    if (ui != nullptr) {
        m_priorityLegend =
            ui->CreateButtonText("3 = Max Priority\n0 = Low Priority", "Button192x36");
        if (m_priorityLegend != nullptr)
            m_priorityLegend->SetColour(sf::Color(0, 0, 0, 0));
        m_deleteButton = ui->CreateButtonText("Delete All Unassigned Tasks", "Button276x36");
    }
    ShowTab();
}

// Only builds. A caller switching tabs empties the old rows with ClearTabs first and calls
// SetPosition afterwards; a tab value outside the three builds nothing.
void TaskPanel::ShowTab()
{
    if (m_tab == eCrafting)
        BuildCraftingTab();
    else if (m_tab == eAllTasks)
        BuildTaskList();
    else if (m_tab == eRequests)
        m_requests.Build();
}

// Empties the lists of all three tabs, whichever is open, so the caller need not know what was
// built.
void TaskPanel::ClearTabs()
{
    ClearCraftLists();
    m_priorityList.Clear();
    m_taskList.Clear();
    m_requests.Clear();
}

// Uses the task manager and the GOM without testing them; BuildTaskList has done so before it
// calls.
std::string TaskPanel::WorkerText(const Task& task) const
{
    const TaskManager* tasks = m_enginePtrs.m_taskManager;
    const int worker = tasks->GetTaskFields(task).assignee;
    std::string text = "Unassigned";
    // An assignee of -1 means nobody. If an id is set but its object is gone, the name is left
    // empty and not shown as "Unassigned".
    if (worker != -1) {
        const boost::shared_ptr<VGO> object = m_enginePtrs.m_gom->GetObject(worker);
        text = object ? object->GetName() : "";
    }
    const std::string status = tasks->GetTaskStatus(task);
    // The parts are joined only when there is a status: "Unassigned" alone, or "Unassigned -
    // Waiting" for a status of "Waiting".
    return status.empty() ? text : text + " - " + status;
}

void TaskPanel::BuildTaskList()
{
    UI* ui = m_enginePtrs.m_ui;
    const TaskManager* tasks = m_enginePtrs.m_taskManager;
    if (ui == nullptr || tasks == nullptr || m_enginePtrs.m_gom == nullptr)
        return;
    ui->MakeTutorialEvent("TutTaskPanel");
    // One entry is added for each task, with no filter. Refresh compares the number of rows with
    // the number of tasks, so leaving some out here would make it rebuild on each call.
    for (const boost::shared_ptr<Task>& task : tasks->GetAllTasks()) {
        ButtonText* row = ui->CreateButtonText(tasks->GetTaskDescription(*task), "Button276x36");
        if (row != nullptr)
            row->SetValue(WorkerText(*task), 384);
        m_taskList.AddItem(row, task);
    }
    const XMLStore* store = m_enginePtrs.m_xmlStore;
    for (const auto& [type, priority] : tasks->GetPriorities()) {
        // This type gets no row, so its priority cannot be changed from the panel.
        if (type == TaskState::eDestroyBuilding)
            continue;
        std::string label = store != nullptr ? store->GetTaskTypeName(type) : "";
        // These two labels replace the names from the store; the other types keep theirs, or an
        // empty label when there is no store.
        if (type == TaskState::eExtract)
            label = "Extract Object";
        else if (type == TaskState::eExtractGround)
            label = "Extract Ground";
        ButtonText* row = ui->CreateButtonText(label, "Button276x36");
        if (row != nullptr)
            row->SetValue(IntToString(priority), 248);
        m_priorityList.AddItem(row, type);
    }
}

// Brings the open tab up to date with work done outside the panel. The crafting and task tabs each
// have their own sign of change; the requests tab is not handled here.
void TaskPanel::Refresh()
{
    const TaskManager* tasks = m_enginePtrs.m_taskManager;
    const int ordersRun = m_ordersRun->load();
    // The counter moves when a queued craft order has run, not when it was clicked. Storing the
    // value read above, not a fresh one, means an order that finishes during the rebuild is still
    // noticed next time.
    if (m_tab == eCrafting && ordersRun != m_ordersSeen) {
        m_ordersSeen = ordersRun;
        BuildCraftTaskList();
        SetPosition();
    }
    if (m_tab != eAllTasks || tasks == nullptr)
        return;
    // Only the counts are compared: 12 rows against 13 tasks lead to a rebuild, 12 against 12
    // leave the rows as they are.
    if (tasks->GetAllTasks().size() == m_taskList.GetItems().size())
        return;
    Log("Reloading other tasks due to change in size");
    // BuildTaskList appends to both lists, so both are emptied first or their rows would double.
    m_priorityList.Clear();
    m_taskList.Clear();
    BuildTaskList();
    SetPosition();
}

// After a tab click the code runs on with the new m_tab, so the same click is also offered to the
// page just built.
void TaskPanel::HandleClick(Clicker* clicker)
{
    ManagePanel::HandleClick(clicker);
    if (clicker == nullptr)
        return;
    const auto tab = m_tabList.GetClickedItem(*clicker);
    if (tab.button != nullptr) {
        ClearTabs();
        m_tab = tab.value;
        ShowTab();
        SetPosition(); // the new rows stand in their places before the click reaches them
        m_tabList.UpdateHover(*clicker);
    }
    if (m_tab == eAllTasks)
        HandleTaskClicks(*clicker);
    else if (m_tab == eRequests)
        m_requests.HandleClick(clicker);
    else if (m_tab == eCrafting)
        HandleCraftingClicks(*clicker);
}

void TaskPanel::HandleTaskClicks(Clicker& clicker)
{
    UI* ui = m_enginePtrs.m_ui;
    TaskManager* tasks = m_enginePtrs.m_taskManager;
    const auto task = m_taskList.GetClickedItem(clicker);
    if (task.button != nullptr && ui != nullptr) {
        // The task itself is handed over, not a row index, so the query does not depend on this
        // list staying as it is.
        ui->m_manageBar.OpenTaskQuery(task.value);
        m_taskList.UpdateHover(clicker);
    }
    const auto priority = m_priorityList.GetClickedItem(clicker);
    if (priority.button != nullptr && tasks != nullptr) {
        // The priority is changed at once, and just the clicked row is rewritten from the value
        // read back. The task count stays the same, so Refresh would not update the text.
        tasks->CyclePriority(priority.value);
        priority.button->SetValue(IntToString(tasks->GetPriority(priority.value)), 248);
    }
    GOM* gom = m_enginePtrs.m_gom;
    if (m_deleteButton != nullptr && m_deleteButton->IsClicked(clicker) && gom != nullptr &&
        tasks != nullptr)
        gom->QueueRequest([tasks] { tasks->RemoveAllTasks(); });
}

void TaskPanel::ProcessEvent(Clicker* clicker, const sf::Event&)
{
    if (clicker == nullptr)
        return;
    // The crafting lists are handled without asking for the tab: ClearTabs leaves them without
    // rows elsewhere, so the tinting finds nothing to change.
    UpdateScrollLooks(m_materialList, *clicker);
    UpdateScrollLooks(m_neededList, *clicker);
    UpdateScrollLooks(m_craftList, *clicker);
    UpdateScrollLooks(m_craftTaskList, *clicker);
    TintHovered(m_craftList, *clicker);
    TintHovered(m_neededList, *clicker);
    if (m_tab == eAllTasks) {
        UpdateScrollLooks(m_taskList, *clicker);
        UpdateScrollLooks(m_priorityList, *clicker);
        TintHovered(m_taskList, *clicker);
    } else if (m_tab == eRequests) {
        m_requests.Hover(clicker);
    }
}

// Only the crafting tab has hover details. Craftable and needed kinds share the base panel's item
// details, and the filter box shows its tip.
void TaskPanel::Update(Clicker* clicker)
{
    UI* ui = m_enginePtrs.m_ui;
    if (m_tab != eCrafting || clicker == nullptr || ui == nullptr)
        return;
    const auto craft = m_craftList.GetHoveredItem(*clicker);
    if (craft.button != nullptr)
        BuildItemDetails(craft.value);
    const auto needed = m_neededList.GetHoveredItem(*clicker);
    if (needed.button != nullptr)
        BuildItemDetails(needed.value);
    if (m_filterBox != nullptr && m_filterBox->IsMouseOver(*clicker))
        ui->SetTooltip(m_filterBox->GetTip());
}

// Places the tab buttons, then the open page to their right. It is called again after each build,
// since new rows have no place of their own.
void TaskPanel::SetPosition()
{
    SetPositionBase();
    const sf::FloatRect bounds = GetBounds();
    const float s = GetScale();
    const float x0 = bounds.left + 8 * s;
    const float y0 = bounds.top + 8 * s;
    m_tabList.SetPosition(x0, y0, s);
    float w = m_tabList.m_spacingX;
    // With no spacing set on either axis, the list's own step gives the column width. For
    // bounds.left 100, scale 0.5 and a width of 192, x0 is 104 and u is 104 + 208 * 0.5 = 208.
    if (m_tabList.m_spacingX == 0 && m_tabList.m_spacingY == 0)
        w = m_tabList.Step().x;
    const float u = x0 + (w + 16) * s;
    const float v = y0 + 8 * s;
    if (m_tab == eCrafting)
        PlaceCraftingTab(u, v, s);
    else if (m_tab == eAllTasks)
        PlaceTaskTab(u, v, s);
    else if (m_tab == eRequests)
        m_requests.SetPosition(u, v, s);
}

void TaskPanel::PlaceTaskTab(float u, float v, float s)
{
    m_taskList.SetPosition(u, v, s);
    Button* up = m_taskList.GetButtonUp();
    Button* down = m_taskList.GetButtonDown();
    if (up != nullptr && down != nullptr) {
        const float us = up->GetScale();
        // The task rows carry a worker text at 384, so the scroll buttons are moved right to clear
        // it. At scale 0.5 the shift is 256 pixels. It starts from their present position and so
        // must follow the placing of the list.
        const sf::Vector2f at = up->GetPosition() + sf::Vector2f(512 * us, 0);
        up->SetPosition(at.x, at.y, us);
        down->SetPosition(at.x, at.y + up->GetSize().y * us, down->GetScale());
    }
    m_priorityList.SetPosition(u + 872 * s, v, s);
    if (m_priorityLegend != nullptr)
        m_priorityLegend->SetPosition(u + 872 * s, v + 540 * s, s);
    if (m_deleteButton != nullptr)
        m_deleteButton->SetPosition(u + 384 * s, v + 640 * s, s);
}

// The base panel is drawn first so that the rows lie on top of it. Only the lists of the open tab
// are drawn.
void TaskPanel::Draw(sf::RenderTarget& target)
{
    ManagePanel::Draw(target);
    m_tabList.Draw(target);
    if (m_tab == eCrafting) {
        m_materialList.Draw(target);
        m_craftTaskList.Draw(target);
        m_craftList.Draw(target);
        m_categoryList.Draw(target);
        m_neededList.Draw(target);
        if (m_filterBox != nullptr)
            m_filterBox->Draw(target);
    } else if (m_tab == eAllTasks) {
        m_taskList.Draw(target);
        m_priorityList.Draw(target);
        for (ButtonText* button : {m_priorityLegend, m_deleteButton}) {
            if (button != nullptr)
                button->Draw(target);
        }
    } else if (m_tab == eRequests) {
        m_requests.Draw(target);
    }
}

// ---------------------------------------------------------------------------------------------
// Crafting

ButtonText* TaskPanel::MakeKindRow(const ObjInfo& kind) const
{
    UI* ui = m_enginePtrs.m_ui;
    // Callers must expect null, both here and from CreateButtonText, and test the row before they
    // set a value on it.
    if (ui == nullptr)
        return nullptr;
    std::string image =
        ReadCCCCString(ItemSheet(m_enginePtrs), kind.m_type, kind.m_name, "image", "default");
    // An empty image name is replaced, so the button is always asked for with a name.
    if (image.empty())
        image = "Error";
    ButtonText* row = ui->CreateButtonText(kind.GetDesc(), image);
    if (row != nullptr)
        row->SetTextShift(-80);
    return row;
}

// The sheet holds the flag as a number, and a value other than 0 means that the kind has a recipe
// to offer.
bool TaskPanel::IsCraftable(const ObjInfo& kind) const
{
    return ReadCCCCFloat(ItemSheet(m_enginePtrs), kind.m_type, kind.m_name, "stats", "craftable") !=
           0;
}

void TaskPanel::BuildCraftingTab()
{
    const GOM* gom = m_enginePtrs.m_gom;
    // BuildNeededList and BuildMaterialList use the GOM without testing it, so this test covers
    // them too.
    if (gom == nullptr)
        return;
    BuildNeededList();
    // Must come before BuildCraftList, which takes the available materials from the rows built
    // here.
    BuildMaterialList();
    BuildCraftTaskList();
    const std::vector<ObjType::Type> types = gom->GetCatalogue().GetTypeTable().GetAllTypes();
    UI* ui = m_enginePtrs.m_ui;
    m_categoryList.AddItem(ui != nullptr ? ui->CreateButtonText("All", "Button128x40") : nullptr,
                           types);
    // An entry is selected by its value, here the full list of types, so this has to be the same
    // vector that the "All" entry was given.
    m_categoryList.SelectValue(types);
    BuildCraftList(types, m_filterBox != nullptr && m_filterBox->IsChecked());
    AddCategoryButton("Tools", ObjType::eWeapon);
    AddCategoryButton("Clothing", ObjType::eClothing);
    AddCategoryButton("Trinkets", ObjType::eTrinket);
    AddCategoryButton("Components", ObjType::ePiece);
}

// Gathers the tools and clothing wanted by the living members, one entry per wish, and then merges
// equal kinds. Three members who want the same tool give one row with a count of 3.
void TaskPanel::BuildNeededList()
{
    const UserTribe* tribe = m_enginePtrs.m_gom->m_tribeM.m_userTribe.get();
    if (tribe == nullptr)
        return;
    std::vector<ObjInfo> wanted;
    for (const boost::shared_ptr<VGO>& member : tribe->GetMemberObjects()) {
        // The cast gives null for a member that is not a Human and for an empty pointer, so one
        // test drops both.
        Human* human = dynamic_cast<Human*>(member.get());
        if (human == nullptr || human->IsDead())
            continue;
        const std::list<ObjInfo>& tools = human->m_career.GetToolList();
        wanted.insert(wanted.end(), tools.begin(), tools.end());
        const std::vector<ObjInfo> wear = human->GetWantedWearables();
        wanted.insert(wanted.end(), wear.begin(), wear.end());
    }
    for (const auto& [kind, count] : CountObjInfos(wanted)) {
        ButtonText* row = MakeKindRow(kind);
        if (row != nullptr)
            row->SetValue(IntToString(count), 192);
        m_neededList.AddItem(row, kind);
    }
}

// Lists the owned materials that are free to use, with their counts. These rows are also what the
// craft filter compares recipes with, so a kind left out here counts as unavailable there.
void TaskPanel::BuildMaterialList()
{
    GOM* gom = m_enginePtrs.m_gom;
    const XMLStore* store = m_enginePtrs.m_xmlStore;
    const LocalMap* map = m_enginePtrs.m_localMap;
    const UserTribe* tribe = gom->m_tribeM.m_userTribe.get();
    if (tribe == nullptr || store == nullptr || map == nullptr)
        return;
    const sf::Vector2i meeting = tribe->GetMeetingPoint();
    // Without a meeting point on the map the list stays empty.
    if (!map->IsInMap(meeting.x, meeting.y))
        return;
    // One pass over the owned objects, then the candidates in sheet order.
    std::map<std::pair<std::string, std::string>, int> counts;
    for (const boost::shared_ptr<VGO>& object : gom->GetObjects(tribe->GetOwnedObjectIds())) {
        // Objects that are gone, not a material or not free are left out, as are those lying in
        // deep water just below.
        if (!object || !IsMaterialType(object->m_category) || !object->IsFree())
            continue;
        const sf::Vector2i at = object->GetPos();
        if (map->m_waterLayer.IsDeepWater(at.x, at.y))
            continue;
        const ObjInfo kind = object->GetObjInfo();
        ++counts[{kind.m_type, kind.m_name}];
    }
    // The order of the rows comes from here, items first and flora after them, and not from the
    // sorted map. A counted kind that is in neither list gets no row.
    std::vector<ObjInfo> candidates(gom->m_itemInfos.begin(), gom->m_itemInfos.end());
    candidates.insert(candidates.end(), store->m_floraEntries.begin(), store->m_floraEntries.end());
    for (const ObjInfo& kind : candidates) {
        // With 5 free twigs and the kind listed twice, the first match makes a row with 5 and
        // erases the entry; the second finds nothing.
        const auto found = counts.find({kind.m_type, kind.m_name});
        if (found == counts.end())
            continue;
        ButtonText* row = MakeKindRow(kind);
        if (row != nullptr)
            row->SetValue(IntToString(found->second), 192);
        m_materialList.AddItem(row, kind);
        counts.erase(found); // a kind listed on both sheets counts once
    }
}

void TaskPanel::BuildCraftTaskList()
{
    // The list empties itself here, unlike the needed and material lists, because Refresh rebuilds
    // it alone while the rest of the tab stays.
    m_craftTaskList.Clear();
    UI* ui = m_enginePtrs.m_ui;
    const TaskManager* tasks = m_enginePtrs.m_taskManager;
    if (tasks == nullptr)
        return;
    for (const boost::shared_ptr<Task>& task : tasks->GetAllTasks()) {
        if (task->m_taskType != TaskState::eCraft)
            continue;
        const std::vector<ObjInfo> products = tasks->GetMakeList(*task);
        // A task is labelled with the first thing it makes; one without products gets an empty
        // label but keeps its row, so it can still be cancelled.
        const std::string label = products.empty() ? "" : products.front().GetDesc();
        ButtonText* row =
            ui != nullptr ? ui->CreateButtonText(label, "ButtonForbid32x32") : nullptr;
        if (row != nullptr)
            row->SetTextShift(-64);
        m_craftTaskList.AddItem(row, task);
    }
}

// Refills the list with the craftable kinds whose category is among those given. It clears first,
// because the category buttons and the filter box call it again on the same tab.
void TaskPanel::BuildCraftList(const std::vector<ObjType::Type>& categories, bool onlyAvailable)
{
    m_craftList.Clear();
    const XMLStore* store = m_enginePtrs.m_xmlStore;
    const GOM* gom = m_enginePtrs.m_gom;
    if (store == nullptr || gom == nullptr)
        return;
    const ObjTypeTable& types = gom->GetCatalogue().GetTypeTable();
    // Taken from the material rows, so the filter works with the stock as it was when the tab was
    // built.
    const std::vector<ObjInfo> available = m_materialList.GetValues();
    for (const ObjInfo& kind : store->m_itemEntries) {
        if (!IsCraftable(kind) || std::find(categories.begin(), categories.end(),
                                            types.InfoToEnum(kind)) == categories.end())
            continue;
        // Only whether each material is present counts. A recipe for three stones passes with one
        // stone in the list, since the amount is not compared.
        if (onlyAvailable) {
            std::vector<ObjInfo> materials;
            for (const auto& [material, amount] :
                 ReadObjInfoList(store->m_itemSheet, kind.m_type, kind.m_name, "craft", "material"))
                materials.push_back(material);
            if (!AreMaterialsAvailable(materials, available))
                continue;
        }
        m_craftList.AddItem(MakeKindRow(kind), kind);
    }
}

void TaskPanel::AddCategoryButton(const std::string& label, ObjType::Type category)
{
    UI* ui = m_enginePtrs.m_ui;
    // The value is a list of one type, the same form as the full list behind "All", so a click
    // passes either straight to BuildCraftList.
    m_categoryList.AddItem(ui != nullptr ? ui->CreateButtonText(label, "Button128x40") : nullptr,
                           {category});
}

void TaskPanel::AddCraftTask(const ObjInfo& kind)
{
    GOM* gom = m_enginePtrs.m_gom;
    TaskManager* tasks = m_enginePtrs.m_taskManager;
    if (gom == nullptr || tasks == nullptr)
        return;
    const XMLDoc* sheet = ItemSheet(m_enginePtrs);
    // The recipe is read now and spelled out unit by unit: two sticks and one stone become three
    // entries. A material with an amount of 0 adds none.
    std::vector<ObjInfo> materials;
    for (const auto& [material, amount] :
         ReadObjInfoList(sheet, kind.m_type, kind.m_name, "craft", "material"))
        materials.insert(materials.end(), std::size_t(amount), material);
    const std::string ability = ReadCCCCString(sheet, kind.m_type, kind.m_name, "craft", "ability");
    // Creating a craft task reserves materials and may draw a cell: the logic thread's work.
    gom->QueueRequest([tasks, materials, kind, ability, ordersRun = m_ordersRun] {
        tasks->CreateCraftTask(materials, {kind}, ability);
        // Counted after the task exists, so when Refresh sees the new number the task is already
        // there to be listed.
        ordersRun->fetch_add(1);
    });
}

void TaskPanel::CancelCraftTask(const ButtonList<ButtonText, boost::shared_ptr<Task>>::Entry& entry)
{
    GOM* gom = m_enginePtrs.m_gom;
    TaskManager* tasks = m_enginePtrs.m_taskManager;
    if (gom != nullptr && tasks != nullptr) {
        // The request holds its own shared pointer, so the task stays alive until it runs even
        // though the row goes at once.
        const boost::shared_ptr<Task> task = entry.value;
        gom->QueueRequest([tasks, task] { tasks->RemoveTask(task); });
    }
    // The entry leaves the list before its button is deleted, so the list does not keep a dead
    // pointer. RemoveItem does not delete the button; that is done here under the UI lock. The
    // entry must be the caller's copy, as HandleCraftingClicks passes it, because it is read again
    // after the removal.
    m_craftTaskList.RemoveItem(entry);
    LockGuard lock(uiMutex);
    delete entry.button;
}

// Offers one click to each list in turn. Orders and cancellations go out as requests; a category
// or filter click only refills the craft list.
void TaskPanel::HandleCraftingClicks(Clicker& clicker)
{
    m_materialList.GetClickedItem(clicker); // only its scroll buttons act
    const auto craft = m_craftList.GetClickedItem(clicker);
    if (craft.button != nullptr)
        AddCraftTask(craft.value);
    const auto needed = m_neededList.GetClickedItem(clicker);
    if (needed.button != nullptr) {
        // A kind without a recipe would make a thing out of nothing.
        if (IsCraftable(needed.value))
            AddCraftTask(needed.value);
        else
            Log("Needed item has no recipe: " + needed.value.GetDesc());
    }
    const auto craftTask = m_craftTaskList.GetClickedItem(clicker);
    if (craftTask.button != nullptr)
        CancelCraftTask(craftTask);
    const auto category = m_categoryList.GetClickedItem(clicker);
    if (category.button != nullptr) {
        // The filter state is passed along, so changing the category keeps the filter as the
        // player set it.
        BuildCraftList(category.value, m_filterBox != nullptr && m_filterBox->IsChecked());
        m_categoryList.UpdateHover(clicker);
    }
    if (m_filterBox != nullptr && m_filterBox->IsMouseOver(clicker)) {
        // The box is switched before the list is refilled, so the refill below sees the new state.
        // The chosen category stays as it was.
        m_filterBox->SetChecked(!m_filterBox->IsChecked(), m_enginePtrs.m_artManager);
        BuildCraftList(m_categoryList.GetClicked().value, m_filterBox->IsChecked());
    }
}

// Puts materials, needed items and craft tasks in three columns 384 apart, with the categories and
// the craft list below. For u 208 and s 0.5 the columns start at 208, 400 and 592.
void TaskPanel::PlaceCraftingTab(float u, float v, float s)
{
    m_materialList.SetPosition(u, v, s);
    // The offsets apply to scroll buttons of a list already placed, so each follows its own list's
    // SetPosition.
    m_materialList.OffsetScrollButtons(16, 0);
    m_neededList.SetPosition(u + 384 * s, v, s);
    m_neededList.OffsetScrollButtons(16, 0);
    m_craftTaskList.SetPosition(u + 768 * s, v, s);
    m_categoryList.SetPosition(u, v + 352 * s, s);
    m_craftList.SetPosition(u, v + 384 * s, s);
    m_craftList.OffsetScrollButtons(640, 0);
    if (m_filterBox != nullptr) {
        m_filterBox->SetTextShift(48);
        m_filterBox->SetPosition(u + 880 * s, v + 400 * s, s);
    }
}

// Empties rows only. The filter box is kept, so its checked state outlasts a change of tab and is
// read again by the next build.
void TaskPanel::ClearCraftLists()
{
    m_materialList.Clear();
    m_craftTaskList.Clear();
    m_craftList.Clear();
    m_neededList.Clear();
    m_categoryList.Clear();
}
