/*
 * Builds the pop-up menus of map objects and acts on clicks in them. Four factories turn object
 * ids into entries; the cell menu also fills a task column and an action column. The factories
 * only store the menu's position, so SetPosition has to run to place the lists. HandleClick tries
 * objects, tasks and actions in that order and opens a query in the manage bar, or orders an
 * attack from a target menu. Object entries hold ids rather than objects, so each click looks its
 * object up again and may find it gone.
 */
#include "panels/hud/MapMenu.h"

#include "core/GlobalLocks.h"
#include "core/ObjType.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "shell/Clicker.h"
#include "tribes/Task.h"
#include "ui/hud/UI.h"
#include "world/map/LocalMap.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <cmath>

namespace {

const char* kEntryImage = "Button192x36";
const sf::Color kAnimalText(102, 255, 102);

// A missing object manager gives an empty pointer too, so callers need a single test for both
// cases.
boost::shared_ptr<VGO> Lookup(const EnginePtrs& ptrs, int id)
{
    return ptrs.m_gom != nullptr ? ptrs.m_gom->GetObject(id) : nullptr;
}

ButtonText* NewEntry(const EnginePtrs& ptrs, const std::string& label)
{
    return CreateButtonText(label, kEntryImage, ptrs.m_artManager);
}

// The width of one column: the first non-empty list's spacing, else its first entry's width.
template <class List> float ColumnWidth(const List& list)
{
    return list.Step().x;
}

} // namespace

MapMenu::MapMenu(const EnginePtrs& ptrs, int kind, sf::Vector2f position)
    : m_kind(kind), m_position(position), m_enginePtrs(ptrs)
{
    if (ArtManager* art = ptrs.m_artManager)
        m_objects.Init(art, "", false);
}

void MapMenu::SetTitle(const std::string& title)
{
    m_title = title;
    m_objects.SetTitle(title);
}

MapMenu::~MapMenu()
{
    LockGuard lock(uiMutex);
    m_objects.Clear();
    m_tasks.Clear();
    m_actions.Clear();
}

std::string MapMenu::ReadTip(const VGO& object) const
{
    const XMLStore* store = m_enginePtrs.m_xmlStore;
    if (store == nullptr)
        return "";
    const ObjInfo info = object.GetObjInfo();
    // The object's info chooses the sheet, and its type and name lead to the tip inside that
    // sheet.
    return ReadCCCString(store->GetSheetForInfo(info), info.m_type, info.m_name, "tipString");
}

ButtonText* MapMenu::AddObjectEntry(const VGO& object)
{
    // May be null, which is why callers test the result before they tint it or give it a tip; the
    // id is listed either way.
    ButtonText* button = NewEntry(m_enginePtrs, object.GetName());
    LockGuard lock(uiMutex);
    m_objects.AddItem(button, object.m_id);
    return button;
}

std::unique_ptr<MapMenu> MapMenu::CreateCellMenu(const EnginePtrs& ptrs, int column, int row,
                                                 const std::vector<int>& ids,
                                                 const std::vector<TaskPtr>& tasks, float x,
                                                 float y)
{
    std::unique_ptr<MapMenu> menu(new MapMenu(ptrs, eCellList, sf::Vector2f(x, y)));
    menu->m_cellX = column;
    menu->m_cellY = row;
    std::vector<int> listed;
    for (int id : ids) {
        const boost::shared_ptr<VGO> object = Lookup(ptrs, id);
        // Ids without an object are skipped and repeated ids listed once: 7, 9, 7 gives two
        // entries.
        if (!object || std::find(listed.begin(), listed.end(), id) != listed.end())
            continue;
        listed.push_back(id);
        if (ButtonText* entry = menu->AddObjectEntry(*object)) {
            entry->SetTip(menu->ReadTip(*object));
            if (IsAnimalType(object->m_category))
                entry->SetTextColour(kAnimalText);
        }
    }
    const LocalMap* map = ptrs.m_localMap;
    // The range test has to come before the cell is indexed. The building is taken from the cell
    // itself, not from the ids passed in.
    if (map != nullptr && map->IsInMap(column, row)) {
        if (const boost::shared_ptr<VGO> object = map->m_cells[column][row].GetBuilding()) {
            if (ButtonText* entry = menu->AddObjectEntry(*object)) {
                entry->SetTip(menu->ReadTip(*object));
                entry->SetTextColour(sf::Color::Yellow);
            }
        }
    }
    const XMLStore* store = ptrs.m_xmlStore;
    for (const TaskPtr& task : tasks) {
        if (!task)
            continue;
        const std::string label = store != nullptr ? store->GetTaskTypeName(task->m_taskType) : "";
        ButtonText* entry = NewEntry(ptrs, label);
        if (entry != nullptr)
            entry->SetTextColour(sf::Color::Cyan);
        menu->m_tasks.AddItem(entry, task);
    }
    const std::string ground =
        map != nullptr ? map->m_groundLayer.GetGroundNameAt(column, row) : std::string();
    // Added whatever the cell holds, so a cell menu has an entry even where there are no objects
    // or tasks. HandleClick recognises it by the value kGroundAction.
    menu->m_actions.AddItem(NewEntry(ptrs, ground), kGroundAction);
    return menu;
}

std::unique_ptr<MapMenu> MapMenu::CreateContentsMenu(const EnginePtrs& ptrs,
                                                     const std::vector<int>& contents, float x,
                                                     float y)
{
    std::unique_ptr<MapMenu> menu(new MapMenu(ptrs, eContains, sf::Vector2f(x, y)));
    menu->SetTitle("Contains:");
    // Ids whose object is gone are left out, so the menu can end up with its title and no entries.
    for (int id : contents) {
        if (const boost::shared_ptr<VGO> object = Lookup(ptrs, id))
            menu->AddObjectEntry(*object);
    }
    return menu;
}

std::unique_ptr<MapMenu> MapMenu::CreateSelectMenu(const EnginePtrs& ptrs,
                                                   const std::list<int>& ids, float x, float y)
{
    std::unique_ptr<MapMenu> menu(new MapMenu(ptrs, eSelect, sf::Vector2f(x, y)));
    menu->SetTitle("Select:");
    for (int id : ids) {
        const boost::shared_ptr<VGO> object = Lookup(ptrs, id);
        if (!object)
            continue;
        if (ButtonText* entry = menu->AddObjectEntry(*object))
            entry->SetTip("Right-click to remove from selection");
    }
    return menu;
}

std::unique_ptr<MapMenu> MapMenu::CreateTargetMenu(const EnginePtrs& ptrs,
                                                   const std::vector<int>& ids, float x, float y)
{
    // The kind decides what a click does: ClickObject orders an attack for this one, while other
    // kinds open a query.
    std::unique_ptr<MapMenu> menu(new MapMenu(ptrs, eSelectTarget, sf::Vector2f(x, y)));
    menu->SetTitle("Select Target:");
    for (int id : ids) {
        const boost::shared_ptr<VGO> object = Lookup(ptrs, id);
        if (!object)
            continue;
        if (ButtonText* entry = menu->AddObjectEntry(*object)) {
            entry->SetTextColour(sf::Color::Red);
            entry->SetTip("Left-click to attack");
        }
    }
    return menu;
}

void MapMenu::Draw(sf::RenderTarget& target)
{
    m_objects.Draw(target);
    m_tasks.Draw(target);
    m_actions.Draw(target);
}

void MapMenu::SetPosition(float scale)
{
    // One width serves the three columns, since their entries share the same image; it comes from
    // the first list that has entries.
    float w = 0;
    if (!m_objects.GetItems().empty())
        w = ColumnWidth(m_objects);
    else if (!m_tasks.GetItems().empty())
        w = ColumnWidth(m_tasks);
    else if (!m_actions.GetItems().empty())
        w = ColumnWidth(m_actions);
    const float x1 = m_position.x + 8 * scale;
    const float y1 = m_position.y - 16 * scale;
    m_objects.SetPosition(x1, y1, scale);
    // An empty list takes no room, and offsets are cut to whole pixels. With a step of 192, scale
    // 0.5 and the menu at x 100, objects stand at 104, tasks at 200 and actions at 296; without
    // tasks the actions move up to 200.
    const float offset = m_objects.GetItems().empty() ? 0.f : std::trunc(w * scale);
    m_tasks.SetPosition(x1 + offset, y1, scale);
    const float actions = m_tasks.GetItems().empty() ? offset : std::trunc(w * scale + offset);
    m_actions.SetPosition(x1 + actions, y1, scale);
}

void MapMenu::HighlightHovered(const Clicker& clicker)
{
    // Generic because the lists hold different value types. Clearing the whole list first leaves
    // at most one entry highlighted in each list, and none once the cursor has left it.
    const auto highlight = [&clicker](auto& list) {
        for (auto& entry : list.GetItems()) {
            if (entry.button != nullptr)
                entry.button->SetHighlighted(false);
        }
        if (auto* hovered = list.GetHoveredItem(clicker).button)
            hovered->SetHighlighted(true);
    };
    highlight(m_objects);
    highlight(m_tasks);
    highlight(m_actions);
}

void MapMenu::Hover(const Clicker& clicker)
{
    UI* ui = m_enginePtrs.m_ui;
    if (ui == nullptr)
        return;
    if (const ButtonText* entry = m_objects.GetHoveredItem(clicker).button)
        ui->SetTooltip(entry->GetTip());
    if (const ButtonText* entry = m_tasks.GetHoveredItem(clicker).button)
        ui->SetTooltip(entry->GetTip());
    if (const ButtonText* entry = m_actions.GetHoveredItem(clicker).button)
        ui->SetTooltipNow(entry->GetTip());
}

// True only over an entry; the title and the space around the columns do not count.
bool MapMenu::Contains(const Clicker& clicker) const
{
    return m_objects.GetHoveredItem(clicker).button != nullptr ||
           m_tasks.GetHoveredItem(clicker).button != nullptr ||
           m_actions.GetHoveredItem(clicker).button != nullptr;
}

void MapMenu::HandleClick(Clicker& clicker)
{
    UI* ui = m_enginePtrs.m_ui;
    if (ui == nullptr)
        return;
    // The entry is a copy, so its value stays valid although ClickObject may clear the list.
    // Returning afterwards keeps one click from acting on a second list.
    if (const ObjectList::Entry entry = m_objects.GetClickedItem(clicker); entry.button) {
        ClickObject(entry.value);
        return;
    }
    if (const TaskList::Entry entry = m_tasks.GetClickedItem(clicker); entry.button) {
        if (m_kind == eCellList)
            ui->m_manageBar.OpenTaskQuery(entry.value);
        return;
    }
    const ObjectList::Entry action = m_actions.GetClickedItem(clicker);
    LocalMap* map = m_enginePtrs.m_localMap;
    // The cell's coordinates are set by CreateCellMenu alone, hence the test of the kind; the
    // range test precedes the indexing, as the query receives the cell's address.
    if (action.button != nullptr && action.value == kGroundAction && m_kind == eCellList &&
        map != nullptr && map->IsInMap(m_cellX, m_cellY))
        ui->m_manageBar.OpenGroundQuery(&map->m_cells[m_cellX][m_cellY]);
}

void MapMenu::ClickObject(int id)
{
    const boost::shared_ptr<VGO> object = Lookup(m_enginePtrs, id);
    if (!object)
        return; // it died since the menu opened
    if (m_kind == eSelectTarget) {
        // The object manager is not null here, because Lookup finds no object without one.
        m_enginePtrs.m_gom->m_combatSelection.OrderAttack(object);
        LockGuard lock(uiMutex);
        // Emptying the list keeps the same menu from ordering a second attack; the menu itself
        // remains, without title or entries.
        m_objects.Clear();
        SetTitle("");
        return;
    }
    // Used without a test because HandleClick returns early when there is no UI.
    UI* ui = m_enginePtrs.m_ui;
    ui->m_newsPanel.UpdateSelectionMarker(id);
    ui->m_manageBar.OpenObjectQuery(id);
}

// Removes the object entry under the cursor and returns its id, or -1 when the cursor is over
// none.
int MapMenu::TakeHoveredEntry(const Clicker& clicker)
{
    const ObjectList::Entry entry = m_objects.GetHoveredItem(clicker);
    if (entry.button == nullptr)
        return -1;
    // The entry leaves the list before its button is deleted, so the list never holds a dangling
    // pointer. The local copy still supplies the id afterwards.
    m_objects.RemoveItem(entry);
    {
        LockGuard lock(uiMutex);
        delete entry.button;
    }
    return entry.value;
}

void MapMenu::RefreshEntries()
{
    const GOM* gom = m_enginePtrs.m_gom;
    if (gom == nullptr)
        return;
    for (const ObjectList::Entry& entry : m_objects.GetItems()) {
        // This replaces the colours the factories gave, such as yellow for a building, with green
        // for selected objects and white for the rest. Tasks and actions keep theirs.
        if (entry.button != nullptr)
            entry.button->SetTextColour(gom->m_combatSelection.IsSelected(entry.value)
                                            ? sf::Color::Green
                                            : sf::Color::White);
    }
}
