/*
 * Makes the tasks that store, bury or cook objects, and answers which objects can be stored and
 * which store tasks exist. Store and bury tasks take their cell from the object itself, while a
 * cook task gets the cell its caller names and a work list looked up by the kind of food. Raw food
 * travels as a list of ids from CollectRawFood to CookAt, which looks each one up again before a
 * task is made. The task lists are read under m_taskListMutex, the tribe's items and stockpiles
 * under the TribeM mutex.
 */
#include "tribes/TaskManager.h"

#include "core/ObjType.h"
#include "core/XMLStore.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "tribes/Task.h"
#include "tribes/TribeM.h"
#include "tribes/UserTribe.h"

#include <algorithm>

namespace {

// A null pointer counts as no food, so the walks in CollectRawFood can pass list entries
// unchecked.
bool IsFreeRawFood(const boost::shared_ptr<VGO>& object)
{
    return object && object->m_category == ObjType::eRawFood && object->IsFree();
}

} // namespace

void TaskManager::CreateStoreTask(const boost::shared_ptr<VGO>& object)
{
    if (!object)
        return;
    const boost::shared_ptr<Task> task = CreateTask(TaskState::eStore);
    const sf::Vector2i cell = object->GetPos();
    task->SetCell(cell.x, cell.y);
    // The reservations are noted before SetTaskObjectID ties the object to the task, so
    // FileOrRestore is handed the state from before this task. Taken after that call, the note
    // would no longer show it.
    const auto before = Reservations({object->m_id});
    task->SetTaskObjectID(object->m_id, *m_enginePtrs.m_gom);
    FileOrRestore(task, true, before);
}

void TaskManager::CreateBuryTask(const boost::shared_ptr<VGO>& object)
{
    if (!object)
        return;
    const boost::shared_ptr<Task> task = CreateTask(TaskState::eBury);
    const sf::Vector2i cell = object->GetPos();
    task->SetCell(cell.x, cell.y);
    // Same order as in CreateStoreTask: note the reservations first, then give the task its
    // object.
    const auto before = Reservations({object->m_id});
    task->SetTaskObjectID(object->m_id, *m_enginePtrs.m_gom);
    FileOrRestore(task, true, before);
}

void TaskManager::CreateStoreTasksAt(int column, int row, const std::vector<int>& categories)
{
    for (int id : GetObjectIdsAt(column, row)) {
        const auto object = m_enginePtrs.m_gom->GetObject(id);
        // An id that no longer resolves is skipped, and an empty category list makes no tasks.
        if (object && std::find(categories.begin(), categories.end(), int(object->m_category)) !=
                          categories.end())
            CreateStoreTask(object);
    }
}

bool TaskManager::CanStoreObject(const boost::shared_ptr<VGO>& object) const
{
    const UserTribe* tribe = Tribe();
    if (!object || tribe == nullptr)
        return false;
    TribeM::Guard tribeLock(TribeM::GetMutex());
    const ObjInfo kind = object->GetObjInfo();
    const sf::Vector2i p = object->GetPos();
    // An object already lying on a stockpile that accepts its kind is where it belongs, so the
    // answer is no even if other storage exists.
    if (tribe->GetStockpileAcceptingAt(p.x, p.y, kind))
        return false;
    // Stockpiles are searched only when no building is found; the cell (-1, -1) means that none
    // has room for this kind at all.
    return m_enginePtrs.m_gom->FindStorageBuilding(p.x, p.y, kind) ||
           tribe->GetStoreCell(p.x, p.y, kind) != sf::Vector2i(-1, -1);
}

std::vector<int> TaskManager::GetStoreTaskIDs() const
{
    Lock lock(m_taskListMutex);
    std::vector<int> ids;
    for (const auto* list : {&m_openTasks, &m_assignedTasks}) {
        for (const auto& task : *list) {
            if (task->m_taskType == TaskState::eStore)
                ids.push_back(task->m_id);
        }
    }
    // TakeFromStoreTask searches this list with binary_search, which needs ascending order.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Tries to free the object from a store task. True means it is unreserved on return, either
// because it was so already or because its store task was removed; an object held by another type
// of task stays reserved and gives false.
bool TaskManager::TakeFromStoreTask(const VGO& object)
{
    Lock lock(m_taskListMutex);
    if (!object.IsReserved())
        return true;
    // GetStoreTaskIDs locks m_taskListMutex again on this thread, so that mutex has to stay
    // recursive.
    const std::vector<int> store = GetStoreTaskIDs();
    const int id = object.GetReservedTaskID();
    if (!std::binary_search(store.begin(), store.end(), id))
        return false;
    RemoveTaskByID(id);
    return !object.IsReserved();
}

void TaskManager::CreateCookTask(int column, int row, int foodID)
{
    // The food is resolved before the task is created, as its kind is the key of the work list.
    const auto food = m_enginePtrs.m_gom->GetObject(foodID);
    if (!food)
        return;
    const boost::shared_ptr<Task> task = CreateTask(TaskState::eCook);
    task->AddMaterial(foodID, *m_enginePtrs.m_gom);
    task->m_makeList = ReadWorkList(SheetOf(m_enginePtrs.m_xmlStore, &XMLStore::m_itemSheet),
                                    food->GetObjInfo(), "cook", "material");
    task->SetCell(column, row);
    AddTask(task, false);
}

void TaskManager::CreateCookTasks(int column, int row)
{
    CookAt(column, row, CollectRawFood());
}

void TaskManager::CookAt(int column, int row, const std::vector<int>& food)
{
    for (int id : food) {
        // An earlier fire of the same pass may have taken the piece.
        const auto piece = m_enginePtrs.m_gom->GetObject(id);
        if (piece && piece->IsFree())
            CreateCookTask(column, row, id);
    }
}

std::vector<int> TaskManager::CollectRawFood() const
{
    const UserTribe* tribe = Tribe();
    GOM* gom = m_enginePtrs.m_gom;
    std::vector<int> ids;
    if (tribe == nullptr || gom == nullptr)
        return ids;
    {
        // The lock covers only the walk over the tribe's items and is released before the
        // buildings are searched.
        TribeM::Guard tribeLock(TribeM::GetMutex());
        for (const auto& item : tribe->GetOwnedItems()) {
            if (IsFreeRawFood(item))
                ids.push_back(item->m_id);
        }
    }
    for (const auto& building : gom->GetBuildings()) {
        for (const auto& content : gom->GetObjects(building->GetContents())) {
            if (IsFreeRawFood(content))
                ids.push_back(content->m_id);
        }
    }
    // A piece can turn up both among the owned items and in a building. unique drops only
    // neighbouring repeats, so the sort must come first: 7, 3, 7 becomes 3, 7, 7 and then 3, 7.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}
