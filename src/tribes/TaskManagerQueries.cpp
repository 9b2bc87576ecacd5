/*
 * Answers questions about what can be done on a cell and which objects tasks already claim, and
 * words a task for display. The cell queries check the map bounds, then for competing tasks, then
 * look at the building or the objects lying there; an empty pointer, an empty list, false or 0
 * means nothing to do. The queries that walk the task lists hold the list lock while they do so.
 */
#include "tribes/TaskManager.h"

#include "core/Log.h"
#include "core/ObjType.h"
#include "core/XMLStore.h"
#include "objects/buildings/Building.h"
#include "objects/manager/GOM.h"
#include "tribes/Task.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"

#include <algorithm>

namespace {

// Returned for a cell with a fire place in place of the sum of its flammable objects.
const int kFirePlaceValue = 1000;
const int kFreeCellTries = 20;
const int kFreeCellRadius = 6;

// The ids of the cell's objects that pass the test, in the cell's order; none off the map.
template <class Test>
std::vector<int> IdsOnCellWhere(const EnginePtrs& ptrs, int column, int row, Test passes)
{
    std::vector<int> ids;
    const LocalMap* map = ptrs.m_localMap;
    if (map == nullptr || !map->IsInMap(column, row))
        return ids;
    for (int id : map->m_cells[column][row].GetObjectIDs()) {
        // A listed id may have no object behind it any more; such ids are skipped.
        const auto object = ptrs.m_gom->GetObject(id);
        if (object && passes(*object))
            ids.push_back(id);
    }
    return ids;
}

} // namespace

// The cell queries read copies of the cells' id lists; cells off the map hold nothing.

bool TaskManager::CanExtractGround(int column, int row) const
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    if (map == nullptr || !map->IsInMap(column, row) ||
        !map->m_groundLayer.IsExtractable(column, row))
        return false;
    // Without a tribe there is no tracker to give permission, so the answer is no.
    const UserTribe* tribe = Tribe();
    if (tribe == nullptr || !tribe->m_tracker.GetExGroundAllowed())
        return false;
    // Both kinds of extraction count as taken here, because an object and the ground below it
    // share the cell.
    return !HasAnyTaskAt(column, row, {TaskState::eExtractGround, TaskState::eExtract}) &&
           !map->m_cells[column][row].HasBuilding();
}

// A building takes precedence over the objects on its cell and is returned without a look at its
// state or sheet. CreateExtractTask still refuses it if it is not free.
boost::shared_ptr<VGO> TaskManager::GetExtractableAt(int column, int row) const
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    if (map == nullptr || !map->IsInMap(column, row) ||
        HasAnyTaskAt(column, row, {TaskState::eExtract, TaskState::eExtractGround}))
        return {};
    const MapCell& cell = map->m_cells[column][row];
    if (auto building = cell.GetBuilding())
        return building;
    const XMLStore* store = m_enginePtrs.m_xmlStore;
    for (int id : cell.GetObjectIDs()) {
        const auto object = m_enginePtrs.m_gom->GetObject(id);
        if (!object || !object->IsFree() || store == nullptr)
            continue;
        const ObjInfo kind = object->GetObjInfo();
        // The first free object whose sheet entry has an "extract" section is chosen, so the order
        // of ids in the cell decides between several.
        if (HasCCC(store->GetSheetForInfo(kind), kind.m_type, kind.m_name, "extract"))
            return object;
    }
    return {};
}

// Judges the cell alone; whether something gatherable lies there is for GetGatherableAt to find
// out.
bool TaskManager::CanGatherAt(int column, int row) const
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    return map != nullptr && map->IsInMap(column, row) &&
           !HasTaskAt(column, row, TaskState::eGather) && map->IsPassable(column, row) &&
           !map->m_cells[column][row].HasBuilding();
}

boost::shared_ptr<VGO> TaskManager::GetGatherableAt(int column, int row) const
{
    // This check also proves that the map exists and the cell is on it, which the loop below
    // relies on.
    if (!CanGatherAt(column, row))
        return {};
    for (int id : m_enginePtrs.m_localMap->m_cells[column][row].GetObjectIDs()) {
        const auto object = m_enginePtrs.m_gom->GetObject(id);
        if (object && object->IsGatherable() && object->IsFree())
            return object;
    }
    return {};
}

// Gives 0 where no fire can be planned, 1000 for a fire place, and otherwise the sum of the
// flammable values: objects of 3 and 5 make 8.
int TaskManager::GetFireValueAt(int column, int row) const
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    if (map == nullptr || !map->IsInMap(column, row) ||
        HasAnyTaskAt(column, row, {TaskState::eStartFire, TaskState::eStokeFire}))
        return 0;
    if (GetFireAt(column, row))
        return kFirePlaceValue;
    int value = 0;
    for (int id : map->m_cells[column][row].GetObjectIDs()) {
        const auto object = m_enginePtrs.m_gom->GetObject(id);
        // Values of 0 or less are left out, so they cannot lower the sum.
        if (object && object->GetFlammable() > 0)
            value += object->GetFlammable();
    }
    return value;
}

// Recognises a fire place by the building category eMeeting, not by the Fire class.
boost::shared_ptr<VGO> TaskManager::GetFireAt(int column, int row) const
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    if (map == nullptr || !map->IsInMap(column, row))
        return {};
    auto building = map->m_cells[column][row].GetBuilding();
    return building && building->m_category == ObjType::eMeeting ? building : nullptr;
}

std::vector<int> TaskManager::GetFlammableIdsAt(int column, int row) const
{
    return IdsOnCellWhere(m_enginePtrs, column, row,
                          [](const VGO& object) { return object.GetFlammable() > 0; });
}

bool TaskManager::CanResetTrapAt(int column, int row) const
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    return map != nullptr && map->IsInMap(column, row) &&
           !HasTaskAt(column, row, TaskState::eResetTrap) && map->IsPassable(column, row);
}

boost::shared_ptr<VGO> TaskManager::GetTrapAt(int column, int row) const
{
    if (!CanResetTrapAt(column, row))
        return {};
    const auto trap = boost::dynamic_pointer_cast<Building>(
        m_enginePtrs.m_localMap->m_cells[column][row].GetBuilding());
    // An active trap is still set and needs no reset, so it is not returned. A building of another
    // class fails the cast and ends up here as null.
    if (trap && trap->m_category == ObjType::eTrap && !trap->IsActive())
        return trap;
    return {};
}

boost::shared_ptr<VGO> TaskManager::GetButcherableAt(int column, int row) const
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    // A cell that already has a butcher task offers no carcass.
    if (map == nullptr || !map->IsInMap(column, row) || HasTaskAt(column, row, TaskState::eButcher))
        return {};
    // Only the first carcass: a second one waits until the first is done.
    auto carcass = map->m_cells[column][row].GetObjectOfType(ObjType::eCarcass);
    // The carcass may also be claimed by a task on another cell, for instance one that carries it
    // off, which the check by cell would miss.
    return carcass && !IsObjectInTask(carcass->m_id) ? carcass : nullptr;
}

// An object counts as claimed both as the target of a task and as one of its materials, in open
// and assigned tasks alike.
bool TaskManager::IsObjectInTask(int objectID) const
{
    Lock lock(m_taskListMutex);
    for (const auto& list : {&m_openTasks, &m_assignedTasks}) {
        for (const auto& task : *list) {
            if (task->taskObjectID == objectID || task->HasMaterial(objectID))
                return true;
        }
    }
    return false;
}

std::vector<int> TaskManager::GetObjectIdsAt(int column, int row) const
{
    return WithoutTaskObjects(IdsOnCellWhere(m_enginePtrs, column, row, [](const VGO& object) {
        return IsCarriableType(object.m_category);
    }));
}

// Takes the ids by value and strikes out those a task claims: from 4, 7 and 9, a task on object 7
// with material 9 leaves 4. The order of the rest is kept.
std::vector<int> TaskManager::WithoutTaskObjects(std::vector<int> ids) const
{
    // One pass over the tasks for all the ids, the few of one cell: the overlay asks this of
    // every cell in view.
    const auto drop = [&ids](int id) {
        for (auto it = ids.begin(); it != ids.end(); ++it) {
            // Stops at the first match, which relies on each id being in the list once. Returning
            // at once also avoids using the iterator that erase has made invalid.
            if (*it == id) {
                ids.erase(it);
                return;
            }
        }
    };
    Lock lock(m_taskListMutex);
    for (const auto& list : {&m_openTasks, &m_assignedTasks}) {
        for (const auto& task : *list) {
            if (ids.empty())
                return ids;
            drop(task->taskObjectID);
            for (int id : task->m_reservedMaterials)
                drop(id);
        }
    }
    return ids;
}

// Tries up to 20 random cells within a radius of 6, so repeated calls can give different results.
// Without a map the given cell comes back unchanged, even if it is (-1, -1).
sf::Vector2i TaskManager::GetFreeCellNear(int column, int row) const
{
    LocalMap* map = m_enginePtrs.m_localMap;
    if (map == nullptr)
        return {column, row};
    for (int i = 0; i < kFreeCellTries; ++i) {
        const sf::Vector2i p = map->RandomCellInRadius(column, row, kFreeCellRadius, true);
        // The bounds test has to come first, as the drawn cell is used to index m_cells.
        if (map->IsInMap(p.x, p.y) && !map->m_cells[p.x][p.y].HasBuilding())
            return p;
    }
    // After 20 misses a random passable neighbour is taken, without a check for buildings.
    return map->RandomPassableNeighbour(column, row);
}

// The size is not stored on the task; it is read from the "stats" section of the building, the
// first entry of the make list. Any value other than 0 counts as oversize.
bool TaskManager::HasOversizeConstructAt(int column, int row) const
{
    Lock lock(m_taskListMutex);
    const XMLStore* store = m_enginePtrs.m_xmlStore;
    for (const auto& task : GetTasksAt(column, row)) {
        if (task->m_taskType != TaskState::eConstruct || task->m_makeList.empty() ||
            store == nullptr)
            continue;
        const ObjInfo& building = task->m_makeList.front();
        if (ReadCCCCFloat(store->GetSheetForInfo(building), building.m_type, building.m_name,
                          "stats", "overSize") != 0.f)
            return true;
    }
    return false;
}

// Joins the name of the task type with what the task works on. If that detail cannot be found, a
// warning is logged and the bare name returned, so the caller gets some text unless the type
// itself has no name.
std::string TaskManager::GetTaskDescription(const Task& task) const
{
    int type = 0;
    int objectID = -1;
    int groundKind = 0;
    std::vector<ObjInfo> makeList;
    {
        // The fields are copied under the lock and used after it, so the object lookup and logging
        // below do not hold up the task lists.
        Lock lock(m_taskListMutex);
        type = task.m_taskType;
        objectID = task.taskObjectID;
        groundKind = task.GetGroundKind();
        makeList = task.m_makeList;
    }
    const XMLStore* store = m_enginePtrs.m_xmlStore;
    // Without a store the iterator is an empty one that must not be compared or read; the null
    // check in the next statement comes first for that reason.
    const auto named = store != nullptr ? store->m_taskTypeNames.find(type)
                                        : std::map<int, std::string>::const_iterator();
    const std::string name =
        store != nullptr && named != store->m_taskTypeNames.end() ? named->second : "";
    switch (type) {
    case TaskState::eCraft: {
        if (makeList.empty()) {
            Log("WARNING: Task Panel has no makeList", name);
            return name;
        }
        // Names the first product alone, so an order for three of a kind reads the same as an
        // order for one.
        return name + " " + makeList.front().GetDesc();
    }
    case TaskState::eExtract:
    case TaskState::eGather:
    case TaskState::eStore: {
        const auto object =
            m_enginePtrs.m_gom != nullptr ? m_enginePtrs.m_gom->GetObject(objectID) : nullptr;
        if (!object) {
            Log("WARNING: Task Panel has no makeList", name);
            return name;
        }
        return name + " " + object->GetName();
    }
    case TaskState::eExtractGround: {
        const LocalMap* map = m_enginePtrs.m_localMap;
        const GroundData ground =
            map != nullptr ? map->m_groundLayer.GetGroundData(groundKind) : GroundData();
        // Ground ids start at 1; a lower one means the kind is unknown.
        if (ground.GetGroundID() < 1) {
            Log("WARNING: Task Panel has no ground", name);
            return name;
        }
        return name + " " + ground.GetGroundType();
    }
    // The remaining types, such as lighting a fire or butchering, are shown by name alone.
    default:
        return name;
    }
}
