#include "tribes/TaskManager.h"

#include "core/Archive.h"
#include "core/Log.h"
#include "creatures/Human.h"
#include "objects/buildings/Building.h"
#include "objects/manager/GOM.h"
#include "tribes/Task.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"

#include <algorithm>

boost::shared_ptr<Task> TaskManager::CreateTask(TaskState::State type)
{
    std::lock_guard<std::recursive_mutex> lock(m_taskListMutex);
    const boost::shared_ptr<Task> task = MakeTask(type);
    task->m_id = ++m_nextTaskID;
    return task;
}

void TaskManager::AddTask(const boost::shared_ptr<Task>& task)
{
    std::lock_guard<std::recursive_mutex> lock(m_taskListMutex);
    m_tasks.push_back(task);
}

boost::shared_ptr<Task> TaskManager::GetTask(int id) const
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_taskListMutex);
        for (const auto& task : m_tasks) {
            if (task->m_id == id)
                return task;
        }
    }
    Log("ALERT: No task with ID", id);
    return {};
}

void TaskManager::RemoveTask(const boost::shared_ptr<Task>& task)
{
    if (!task) {
        Log("ALERT: RemoveTask called on no task");
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(m_taskListMutex);
    const auto found = std::find(m_tasks.begin(), m_tasks.end(), task);
    task->m_deleted = true;
    FreeAssignee(*task);
    if (found == m_tasks.end()) {
        Log("ALERT: Task set for deletion not found");
        return;
    }
    ReleaseTask(*task);
    m_tasks.erase(found);
}

void TaskManager::ReleaseTask(Task& task)
{
    GOM* gom = m_enginePtrs.m_gom;
    if (gom == nullptr)
        return;
    if (task.m_siteObjectID != -1) {
        if (const auto site =
                boost::dynamic_pointer_cast<Building>(gom->GetObject(task.m_siteObjectID)))
            site->ClearOccupant();
    }
    task.UnreserveTaskObject(*gom);
    task.ReleaseMaterials(*gom);
    LocalMap* map = m_enginePtrs.m_localMap;
    const sf::Vector2i sign = task.GetIconCell();
    if (map == nullptr || !map->IsInMap(sign.x, sign.y))
        return;
    if (task.m_taskType == TaskState::eConstruct)
        map->m_cells[sign.x][sign.y].ClearBuildDesignation();
    else
        map->ClearCellOverlay(sign.x, sign.y, task.GetIconImage());
}

bool TaskManager::CanStoreObject(const boost::shared_ptr<VGO>& object) const
{
    GOM* gom = m_enginePtrs.m_gom;
    if (!object || gom == nullptr || !gom->m_tribeM.m_userTribe)
        return false;
    const ObjInfo kind = object->GetObjInfo();
    const sf::Vector2i at = object->GetPos();
    const UserTribe& tribe = *gom->m_tribeM.m_userTribe;
    if (tribe.GetStockpileAcceptingAt(at.x, at.y, kind))
        return false;
    return gom->FindStorageBuilding(at.x, at.y, kind) ||
           tribe.GetStoreCell(at.x, at.y, kind) != sf::Vector2i(-1, -1);
}

void TaskManager::CreateStoreTask(const boost::shared_ptr<VGO>& object)
{
    if (!object || m_enginePtrs.m_gom == nullptr)
        return;
    std::lock_guard<std::recursive_mutex> lock(m_taskListMutex);
    const sf::Vector2i at = object->GetPos();
    // An equal task is looked for first, so that a refused one reserves nothing.
    for (const auto& other : m_tasks) {
        if (other->m_taskType == TaskState::eStore && other->taskObjectID == object->m_id &&
            other->GetCell() == at && other->m_siteObjectID == -1)
            return;
    }
    const boost::shared_ptr<Task> task = CreateTask(TaskState::eStore);
    task->SetCell(at.x, at.y);
    task->SetTaskObjectID(object->m_id, *m_enginePtrs.m_gom);
    m_tasks.push_back(task);
}

void TaskManager::FailTask(int id)
{
    if (id <= 0) {
        Log("ALERT: FailTask called on no task", id);
        return;
    }
    boost::shared_ptr<Task> task;
    {
        std::lock_guard<std::recursive_mutex> lock(m_taskListMutex);
        for (const auto& one : m_tasks) {
            if (one->m_id == id)
                task = one;
        }
        if (!task)
            return;
        ++m_failCount;
    }
    FreeAssignee(*task);
}

int TaskManager::GetFailCount() const
{
    std::lock_guard<std::recursive_mutex> lock(m_taskListMutex);
    return m_failCount;
}

void TaskManager::UnassignHuman(Human& member, Task& task)
{
    member.DropForTask();
    member.SetTaskID(-1);
    task.m_assignee = -1;
}

void TaskManager::FreeAssignee(Task& task)
{
    // The member may be dying: its removal fails its task after its modules are let go, so
    // only its task id is touched.
    const int assignee = task.m_assignee;
    task.m_assignee = -1;
    if (assignee == -1 || m_enginePtrs.m_gom == nullptr)
        return;
    const auto member = boost::dynamic_pointer_cast<Human>(m_enginePtrs.m_gom->GetObject(assignee));
    if (member && member->GetTaskID() == task.m_id)
        member->SetTaskID(-1);
}

void TaskManager::RecordTaskAt(int type, int column, int row)
{
    m_taskCells.emplace_back(type, sf::Vector2i(column, row));
}

bool TaskManager::HasTaskOfTypeAt(int type, int column, int row) const
{
    for (const auto& task : m_taskCells) {
        if (task.first == type && task.second == sf::Vector2i(column, row))
            return true;
    }
    return false;
}

bool TaskManager::HasTasksAt(int column, int row, int type, int n) const
{
    std::lock_guard<std::recursive_mutex> lock(m_taskListMutex);
    const auto count = std::count(m_taskCells.begin(), m_taskCells.end(),
                                  std::make_pair(type, sf::Vector2i(column, row)));
    return count >= n;
}

void TaskManager::CreateStokeFireTask(int column, int row, const ObjInfo&)
{
    std::lock_guard<std::recursive_mutex> lock(m_taskListMutex);
    ++m_stokeRequests;
    if (!HasTaskOfTypeAt(2, column, row))
        RecordTaskAt(2, column, row);
}

int TaskManager::GetStokeRequestCount() const
{
    std::lock_guard<std::recursive_mutex> lock(m_taskListMutex);
    return m_stokeRequests;
}

void TaskManager::SetPointers(const EnginePtrs& ptrs, Clicker* clicker)
{
    m_enginePtrs = ptrs;
    m_clicker = clicker;
}

void TaskManager::InitPriorities()
{
    const int kLastTaskType = 14;
    std::lock_guard<std::recursive_mutex> lock(m_taskListMutex);
    m_nextTaskID = 0;
    for (int type = 1; type <= kLastTaskType; ++type) {
        m_priorities[type] = 1;
    }
}

void TaskManager::Update()
{
    std::lock_guard<std::recursive_mutex> lock(m_taskListMutex);
}

int TaskManager::GetPriority(int type) const
{
    std::lock_guard<std::recursive_mutex> lock(m_taskListMutex);
    auto it = m_priorities.find(type);
    return it != m_priorities.end() ? it->second : 0;
}

int TaskManager::GetNextTaskID() const
{
    std::lock_guard<std::recursive_mutex> lock(m_taskListMutex);
    return m_nextTaskID;
}

template <class Archive> void TaskManager::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_nextTaskID& m_priorities& m_designationCounts;
}

template void TaskManager::serialize(boost::archive::text_oarchive&, unsigned);
template void TaskManager::serialize(boost::archive::text_iarchive&, unsigned);

void TaskManager::RemoveMaterialEverywhere(const boost::shared_ptr<VGO>&)
{
}
