/*
 * Keeps the registry of the tribe's tasks: CreateTask numbers one, AddTask files it as open,
 * AssignTask moves it to the assigned list with a member, and then FailTask reopens it or
 * RemoveTask ends it, with ReleaseTask giving back what it held. List entries are matched by id,
 * and a change to either list is followed by ListsChanged, so the index by type is rebuilt before
 * its next use. The methods call each other with the lock held, which works because it is
 * recursive. FixUpAfterLoad has to run once the objects are loaded, since it checks members and
 * reservations against them.
 */
#include "tribes/TaskManager.h"

#include "core/Archive.h"
#include "core/Log.h"
#include "core/TaskTypeNames.h"
#include "core/XMLStore.h"
#include "creatures/Human.h"
#include "objects/buildings/Building.h"
#include "objects/manager/GOM.h"
#include "tribes/Task.h"
#include "tribes/TribeM.h"
#include "world/map/LocalMap.h"

#include <boost/serialization/map.hpp>
#include <boost/serialization/shared_ptr.hpp>
#include <boost/serialization/vector.hpp>

#include <algorithm>
#include <set>

namespace {

// Only a threshold for the log line in AddTask; a task numbered above it is still filed.
const int kWhackyTaskID = 1000000;

// Compares ids, not pointers, and a null list entry matches nothing.
bool SameTask(const boost::shared_ptr<Task>& a, const Task& b)
{
    return a && a->m_id == b.m_id;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

void TaskManager::SetPointers(const EnginePtrs& ptrs, Clicker* clicker)
{
    m_enginePtrs = ptrs;
    m_clicker = clicker;
    m_maxPriority = 3;
}

void TaskManager::InitPriorities()
{
    Lock lock(m_taskListMutex);
    // CreateTask raises the counter before using it, so the first id is 1. No task is numbered 0,
    // which FailTask relies on when it turns away ids of 0 and below.
    m_nextTaskID = 0;
    m_priorities.clear();
    if (m_enginePtrs.m_xmlStore != nullptr) {
        for (int type : GetTaskTypes(m_enginePtrs.m_xmlStore->m_taskTypeNames))
            m_priorities[type] = 1;
    }
    // Set after the loop, which would otherwise put both back to 1. Without an XML store these two
    // are the only entries, and GetPriority reads 0 for the other types.
    m_priorities[TaskState::eStokeFire] = 3;
    m_priorities[TaskState::eStartFire] = 2;
}

// Null when there is no GOM or it holds no user tribe, so the result needs a test. The tribe stays
// owned by the GOM's m_tribeM.
UserTribe* TaskManager::Tribe() const
{
    return m_enginePtrs.m_gom != nullptr ? m_enginePtrs.m_gom->m_tribeM.m_userTribe.get() : nullptr;
}

boost::shared_ptr<Human> TaskManager::FindMember(int id) const
{
    if (id == -1 || m_enginePtrs.m_gom == nullptr)
        return {};
    // The cast gives an empty pointer for an id that names something other than a Human, so
    // callers have one test for a missing member and a wrong one.
    return boost::dynamic_pointer_cast<Human>(m_enginePtrs.m_gom->GetObject(id));
}

// ---------------------------------------------------------------------------------------------
// Creating and filing

boost::shared_ptr<Task> TaskManager::CreateTask(TaskState::State type)
{
    Lock lock(m_taskListMutex);
    ++m_nextTaskID;
    boost::shared_ptr<Task> task = MakeTask(type);
    task->m_id = m_nextTaskID;
    return task;
}

bool TaskManager::AddTask(const boost::shared_ptr<Task>& task, bool checkDuplicate)
{
    if (!task)
        return false;
    // The duplicate test and the filing share one hold of the lock; otherwise two equal tasks
    // could both pass the test and both be filed.
    Lock lock(m_taskListMutex);
    if (checkDuplicate && IsDuplicate(*task))
        return false;
    m_openTasks.push_back(task);
    ListsChanged();
    if (checkDuplicate && m_nextTaskID > kWhackyTaskID)
        Log("ALERT: m_nextTaskID is whacky", m_nextTaskID);
    return true;
}

bool TaskManager::IsDuplicate(const Task& task) const
{
    Lock lock(m_taskListMutex);
    for (const auto& list : {&m_assignedTasks, &m_openTasks}) {
        for (const auto& other : *list) {
            // Task's equality leaves the id out, so a freshly numbered task can match an older
            // one: 12 equals 7 when cell, type, site and task object agree.
            if (*other == task)
                return true;
        }
    }
    return false;
}

// Has to be called before the new task reserves anything, or the snapshot would record the new
// task's own id. An id that finds no object is noted with -1.
std::vector<std::pair<int, int>> TaskManager::Reservations(const std::vector<int>& ids) const
{
    std::vector<std::pair<int, int>> result;
    for (int id : ids) {
        const auto object = m_enginePtrs.m_gom->GetObject(id);
        result.emplace_back(id, object ? object->GetReservedTaskID() : -1);
    }
    return result;
}

bool TaskManager::FileOrRestore(const boost::shared_ptr<Task>& task, bool checkDuplicate,
                                const std::vector<std::pair<int, int>>& before)
{
    if (AddTask(task, checkDuplicate))
        return true;
    // A rejected duplicate keeps no reservation: each object goes back to the task that held it.
    for (const auto& [id, reservation] : before) {
        // Say object 40 was held by task 7 and new task 12 took it, so `before` has (40, 7). On
        // rejection 12's mark is cleared and 7 is written back. With (40, -1) the object simply
        // stays free.
        if (const auto object = m_enginePtrs.m_gom->GetObject(id)) {
            if (object->GetReservedTaskID() == task->m_id)
                object->SetReservedForTaskID(-1);
            if (reservation > 0)
                object->SetReservedForTaskID(reservation);
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Looking up

std::vector<boost::shared_ptr<Task>> TaskManager::GetAllTasks() const
{
    Lock lock(m_taskListMutex);
    // The result shares the tasks but not the list, so a caller may remove tasks while walking it,
    // as RemoveTasksAt does.
    std::vector<boost::shared_ptr<Task>> all = m_assignedTasks;
    all.insert(all.end(), m_openTasks.begin(), m_openTasks.end());
    return all;
}

std::vector<boost::shared_ptr<Task>> TaskManager::GetOpenTasks() const
{
    Lock lock(m_taskListMutex);
    return m_openTasks;
}

std::vector<boost::shared_ptr<Task>> TaskManager::GetAssignedTasks() const
{
    Lock lock(m_taskListMutex);
    return m_assignedTasks;
}

boost::shared_ptr<Task> TaskManager::GetTask(int id) const
{
    {
        // The inner block ends this call's hold on the lock before the log line is written; a
        // caller that already has the lock, such as FailTask, keeps it.
        Lock lock(m_taskListMutex);
        for (const auto& list : {&m_assignedTasks, &m_openTasks}) {
            for (const auto& task : *list) {
                if (task->m_id == id)
                    return task;
            }
        }
    }
    Log("ALERT: No task with ID", id);
    return {};
}

std::string TaskManager::GetTaskAbility(const Task& task) const
{
    Lock lock(m_taskListMutex);
    return task.m_ability;
}

std::string TaskManager::GetTaskStatus(const Task& task) const
{
    Lock lock(m_taskListMutex);
    return task.GetStatus();
}

std::vector<int> TaskManager::GetReservedMaterials(const Task& task) const
{
    Lock lock(m_taskListMutex);
    return task.m_reservedMaterials;
}

TaskFields TaskManager::GetTaskFields(const Task& task) const
{
    Lock lock(m_taskListMutex);
    TaskFields fields;
    fields.cell = task.m_cell;
    fields.assignee = task.m_assignee;
    fields.objectID = task.taskObjectID;
    fields.required = task.m_requiredMaterials;
    fields.reserved = task.m_reservedMaterials;
    return fields;
}

std::vector<ObjInfo> TaskManager::GetMakeList(const Task& task) const
{
    Lock lock(m_taskListMutex);
    return task.m_makeList;
}

// The index holds raw pointers and is rebuilt in place, so the returned reference is good only
// while the caller keeps the task-list lock and changes no list. A change merely marks the index
// stale, so several changes in a row cost one rebuild.
const std::vector<const Task*>& TaskManager::ListedOfType(int type) const
{
    if (m_tasksByTypeStale) {
        m_tasksByType.clear();
        for (const auto& list : {&m_openTasks, &m_assignedTasks}) {
            for (const auto& task : *list) {
                if (task)
                    m_tasksByType[task->m_taskType].push_back(task.get());
            }
        }
        m_tasksByTypeStale = false;
    }
    // A shared empty list gives an absent type something to refer to, and find keeps the question
    // from adding an entry to the map.
    static const std::vector<const Task*> none;
    const auto found = m_tasksByType.find(type);
    return found != m_tasksByType.end() ? found->second : none;
}

bool TaskManager::HasTasksAt(int column, int row, int type, int n) const
{
    Lock lock(m_taskListMutex);
    const sf::Vector2i cell(column, row);
    int count = 0;
    for (const Task* task : ListedOfType(type)) {
        // The count rises only for a task on the cell, and the scan stops at the n-th: with n = 2
        // the first match makes 1 and goes on, the second makes 2 and returns.
        if (task->GetCell() == cell && ++count >= n)
            return true;
    }
    return false;
}

bool TaskManager::HasAnyTaskAt(int column, int row, std::initializer_list<int> types) const
{
    // Held over the whole search so that every type is tested against the same state of the lists.
    Lock lock(m_taskListMutex);
    return std::any_of(types.begin(), types.end(),
                       [&](int type) { return HasTasksAt(column, row, type, 1); });
}

bool TaskManager::HasTaskAt(int column, int row, int type) const
{
    return HasTasksAt(column, row, type, 1);
}

// Same question as HasTaskAt, with the type as the first argument; all three are ints, so a
// mixed-up order would still compile.
bool TaskManager::HasTaskOfTypeAt(int type, int column, int row) const
{
    return HasTasksAt(column, row, type, 1);
}

std::vector<boost::shared_ptr<Task>> TaskManager::GetTasksAt(int column, int row) const
{
    Lock lock(m_taskListMutex);
    std::vector<boost::shared_ptr<Task>> found;
    for (const auto& list : {&m_assignedTasks, &m_openTasks}) {
        for (const auto& task : *list) {
            if (task->GetCell() == sf::Vector2i(column, row))
                found.push_back(task);
        }
    }
    return found;
}

bool TaskManager::HasTaskForObject(int type, int objectID) const
{
    // Expects a real object id: a task without a task object holds -1 there and would match -1.
    Lock lock(m_taskListMutex);
    for (const auto& list : {&m_openTasks, &m_assignedTasks}) {
        for (const auto& task : *list) {
            if (task->m_taskType == type &&
                (task->taskObjectID == objectID || task->HasMaterial(objectID)))
                return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Assigning

void TaskManager::AssignTask(Human& member, const boost::shared_ptr<Task>& task)
{
    Lock lock(m_taskListMutex);
    // The link is written on both sides. RemoveTask and FailTask later compare the member's task
    // id with the task's id before they take the member off it.
    task->m_assignee = member.m_id;
    member.SetTaskID(task->m_id);
    m_assignedTasks.push_back(task);
    m_openTasks.erase(std::remove_if(m_openTasks.begin(), m_openTasks.end(),
                                     [&](const auto& t) { return SameTask(t, *task); }),
                      m_openTasks.end());
    ListsChanged();
}

bool TaskManager::UnassignTask(const boost::shared_ptr<Task>& task)
{
    Lock lock(m_taskListMutex);
    const auto end = std::remove_if(m_assignedTasks.begin(), m_assignedTasks.end(),
                                    [&](const auto& t) { return SameTask(t, *task); });
    // Nothing was moved, so the task is not assigned; leaving here keeps its assignee and the open
    // list untouched, and the task cannot be listed as open twice.
    if (end == m_assignedTasks.end())
        return false;
    m_assignedTasks.erase(end, m_assignedTasks.end());
    // Open tasks have no member, whatever the member's own task id says.
    task->m_assignee = -1;
    m_openTasks.push_back(task);
    ListsChanged();
    return true;
}

void TaskManager::UnassignHuman(Human& member, Task& task)
{
    Lock lock(m_taskListMutex);
    // The drop comes first, while the member still has its task id and the task its assignee.
    // Neither list is touched, so the caller has to move or erase the task itself.
    member.DropForTask();
    member.SetTaskID(-1);
    task.m_assignee = -1;
}

// ---------------------------------------------------------------------------------------------
// Removing

void TaskManager::RemoveTask(const boost::shared_ptr<Task>& task)
{
    if (!task) {
        Log("ALERT: RemoveTask called on no task");
        return;
    }
    {
        Lock lock(m_taskListMutex);
        // Set before the search, so whoever still shares the task can see that it has ended, even
        // if neither list holds it.
        task->m_deleted = true;
        if (const auto member = FindMember(task->m_assignee)) {
            // A member whose own id names another task has moved on; unassigning it here would
            // make it drop that other work.
            if (member->GetTaskID() == task->m_id)
                UnassignHuman(*member, *task);
            else
                Log("ERROR: Human task ID not what it should be remove task");
        }
        for (auto* list : {&m_openTasks, &m_assignedTasks}) {
            const auto it = std::find_if(list->begin(), list->end(),
                                         [&](const auto& t) { return SameTask(t, *task); });
            if (it != list->end()) {
                ReleaseTask(*task);
                list->erase(it);
                ListsChanged();
                // UnassignHuman has done this already when the member matched; here it also covers
                // a member that is gone or holds another task. The return skips the alert below,
                // which is meant for a task in neither list.
                task->m_assignee = -1;
                return;
            }
        }
    }
    Log("ALERT: Task set for deletion not found");
}

// Undoes the task's hold on the world, while the task keeps its task object id and leaves the
// lists to RemoveTask. Without a GOM nothing is undone, and without a map the cell's overlay or
// designation is left.
void TaskManager::ReleaseTask(Task& task)
{
    Lock lock(m_taskListMutex);
    GOM* gom = m_enginePtrs.m_gom;
    if (gom == nullptr)
        return;
    if (task.m_siteObjectID != -1) {
        // An id whose object is gone or is no Building gives an empty pointer, and the rest is
        // still released.
        if (auto site = boost::dynamic_pointer_cast<Building>(gom->GetObject(task.m_siteObjectID)))
            site->ClearOccupant();
    }
    task.UnreserveTaskObject(*gom);
    task.ReleaseMaterials(*gom);
    LocalMap* map = m_enginePtrs.m_localMap;
    if (map == nullptr)
        return;
    const sf::Vector2i cell = task.GetIconCell();
    if (task.m_taskType == TaskState::eConstruct) {
        // A task from MakeTask has the icon cell (-1, -1) until SetIcon gives it one, and m_cells
        // is indexed directly, so the range is tested first.
        if (map->IsInMap(cell.x, cell.y))
            map->m_cells[cell.x][cell.y].ClearBuildDesignation();
    } else {
        map->ClearCellOverlay(cell.x, cell.y, task.GetIconImage());
    }
}

void TaskManager::FailTask(int id)
{
    // Catches the -1 of a member without a task before GetTask would log it as unknown.
    if (id <= 0) {
        Log("ALERT: FailTask called on no task");
        return;
    }
    Lock lock(m_taskListMutex);
    // A pointer of its own rather than a reference into a list, so it keeps naming this task while
    // UnassignTask shifts the entries.
    const boost::shared_ptr<Task> task = GetTask(id);
    if (!task)
        return;
    if (!InList(m_assignedTasks, *task)) {
        // Failed already (by the pass, then by its goal or a dying member): filed once only.
        Log("ALERT: FailTask called on a task that is not assigned", id);
        return;
    }
    // The member has to be found before UnassignTask, which sets m_assignee to -1. Nothing on this
    // path releases the materials, so they stay reserved for whoever takes the task next.
    if (const auto member = FindMember(task->m_assignee)) {
        if (member->GetTaskID() == task->m_id)
            UnassignHuman(*member, *task);
        else
            Log("ERROR: Human task ID not what it should be fail task");
    }
    UnassignTask(task);
}

bool TaskManager::InList(const std::vector<boost::shared_ptr<Task>>& list, const Task& task) const
{
    return std::any_of(list.begin(), list.end(), [&](const auto& t) { return SameTask(t, task); });
}

void TaskManager::RemoveTaskByID(int id)
{
    // Held from the look-up to the removal, so no other thread can remove the task in between.
    Lock lock(m_taskListMutex);
    if (const auto task = GetTask(id))
        RemoveTask(task);
}

void TaskManager::RemoveAllTasks()
{
    Lock lock(m_taskListMutex);
    // RemoveTask erases from m_openTasks, so the loop walks a copy. Assigned tasks stay with their
    // members.
    const std::vector<boost::shared_ptr<Task>> open = m_openTasks;
    for (const auto& task : open)
        RemoveTask(task);
}

void TaskManager::RemoveTasksForObject(const VGO& object)
{
    Lock lock(m_taskListMutex);
    // Matches are gathered first because RemoveTask would invalidate the iterators of the lists
    // being scanned. Only the task object counts here; a task that has the object as a material is
    // kept.
    std::vector<boost::shared_ptr<Task>> matching;
    for (const auto& list : {&m_openTasks, &m_assignedTasks}) {
        for (const auto& task : *list) {
            if (task->taskObjectID == object.m_id)
                matching.push_back(task);
        }
    }
    for (const auto& task : matching)
        RemoveTask(task);
}

void TaskManager::RemoveTasksAt(int column, int row, int type)
{
    Lock lock(m_taskListMutex);
    // Assigned tasks come first in this copy, so with one assigned and one open task of the type
    // on the cell, the assigned one goes and the open one stays.
    for (const auto& task : GetAllTasks()) {
        if (task->m_taskType == type && task->GetCell() == sf::Vector2i(column, row)) {
            RemoveTask(task);
            return;
        }
    }
}

void TaskManager::RemoveMaterialEverywhere(const boost::shared_ptr<VGO>& object)
{
    if (!object || m_enginePtrs.m_gom == nullptr)
        return;
    Lock lock(m_taskListMutex);
    // The tasks stay filed and only lose the object, so the lists can be walked directly and the
    // index by type remains valid.
    for (const auto& list : {&m_assignedTasks, &m_openTasks}) {
        for (const auto& task : *list) {
            if (task->taskObjectID == object->m_id)
                task->ClearTaskObject(*m_enginePtrs.m_gom);
            task->RemoveMaterial(object->m_id, *m_enginePtrs.m_gom);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Priorities and designation counts

int TaskManager::GetPriority(int type) const
{
    Lock lock(m_taskListMutex);
    const auto it = m_priorities.find(type);
    return it != m_priorities.end() ? it->second : 0;
}

void TaskManager::CyclePriority(int type)
{
    Lock lock(m_taskListMutex);
    const int now = GetPriority(type);
    // With a maximum of 3 the value runs 0, 1, 2, 3 and back to 0. A type without an entry reads 0
    // and so starts at 1.
    m_priorities[type] = now == m_maxPriority ? 0 : now + 1;
}

std::map<int, int> TaskManager::GetPriorities() const
{
    Lock lock(m_taskListMutex);
    return m_priorities;
}

void TaskManager::AddDesignationCount(int type, int n)
{
    Lock lock(m_taskListMutex);
    // A type counted for the first time starts from 0, and a negative n lowers the count.
    m_designationCounts[type] += n;
}

int TaskManager::GetDesignationCount(int type) const
{
    Lock lock(m_taskListMutex);
    const auto it = m_designationCounts.find(type);
    return it != m_designationCounts.end() ? it->second : 0;
}

int TaskManager::GetNextTaskID() const
{
    Lock lock(m_taskListMutex);
    return m_nextTaskID;
}

int TaskManager::GetReserveTurn() const
{
    Lock lock(m_taskListMutex);
    return m_reserveTurn;
}

// ---------------------------------------------------------------------------------------------
// Save

template <class Archive> void TaskManager::serialize(Archive& ar, unsigned)
{
    const int format = SaveFormat(ar, 1, this);
    ar& m_openTasks& m_assignedTasks& m_nextTaskID& m_designationCounts& m_priorities;
    // The index still points at the tasks listed before loading, so it has to be rebuilt before
    // anyone reads it.
    if (Archive::is_loading::value)
        ListsChanged();
    // For an archive of format 0 the turn is not read and keeps the value it had.
    if (format >= 1)
        ar& m_reserveTurn;
}

template void TaskManager::serialize(boost::archive::text_oarchive&, unsigned);
template void TaskManager::serialize(SaveIn&, unsigned);

void TaskManager::FixUpAfterLoad()
{
    // tribeMutex comes before the task-list lock, the order set for the whole program; taking them
    // the other way round could deadlock.
    Lock tribeLock(TribeM::GetMutex());
    Lock lock(m_taskListMutex);
    // Goes first because it drops null entries, and the loops below use each task without a test.
    // The reservation check comes last, since it needs the final lists.
    CheckListsAfterLoad();
    // A damaged archive may hold priorities outside the range, a counter behind its tasks or a
    // turn past its digits; each is put right so no task is lost or numbered twice.
    for (auto& [type, priority] : m_priorities) {
        // CyclePriority wraps only at exactly m_maxPriority, so a loaded 5 with a maximum of 3
        // would go on to 6 and 7 instead of back to 0.
        if (priority < 0 || priority > m_maxPriority) {
            Log("ALERT: Task priority out of range, clamped", type, priority);
            priority = std::clamp(priority, 0, m_maxPriority);
        }
    }
    int largest = 0;
    for (const auto& task : GetAllTasks())
        largest = std::max(largest, task->m_id);
    // With a counter of 5 and a largest id of 9, CreateTask would hand out 6 to 9 again; raised to
    // 9, it continues with 10.
    if (m_nextTaskID < largest) {
        Log("ALERT: m_nextTaskID below a task's id, raised", m_nextTaskID, largest);
        m_nextTaskID = largest;
    }
    if (m_reserveTurn < 0 || m_reserveTurn > 9) {
        Log("ALERT: Task reserve turn out of range", m_reserveTurn);
        m_reserveTurn = 0;
    }
    CheckReservationsAfterLoad();
}

void TaskManager::CheckListsAfterLoad()
{
    // An assigned task stays assigned only while its member holds it; one listed twice is kept
    // once, in the assigned list when it qualifies for it.
    std::set<int> held;
    for (const auto& task : m_assignedTasks) {
        const auto member = task ? FindMember(task->m_assignee) : nullptr;
        if (member && member->GetTaskID() == task->m_id)
            held.insert(task->m_id);
    }
    std::set<int> seen;
    // Each call records the id as seen, so the order of the three loops decides which entry of a
    // repeated task survives: held assigned ones, then open ones, then assigned ones without their
    // member.
    const auto once = [&](const boost::shared_ptr<Task>& task) {
        if (!task) {
            Log("ALERT: Null task in the task file, dropped");
            return false;
        }
        if (!seen.insert(task->m_id).second) {
            Log("ALERT: Task listed twice in the task file, kept once", task->m_id);
            return false;
        }
        return true;
    };
    std::vector<boost::shared_ptr<Task>> assigned;
    for (const auto& task : m_assignedTasks) {
        // The held test has to stand before once: a task without its member must not be recorded
        // as seen here, or the last loop would drop it instead of opening it again.
        if (task && held.count(task->m_id) != 0 && once(task))
            assigned.push_back(task);
    }
    std::vector<boost::shared_ptr<Task>> open;
    for (const auto& task : m_openTasks) {
        if (once(task))
            open.push_back(task);
    }
    for (const auto& task : m_assignedTasks) {
        // A null entry is let through to once, which logs and rejects it, so the lines below never
        // meet one.
        if ((!task || held.count(task->m_id) == 0) && once(task)) {
            Log("ALERT: Assigned task without its member, opened again", task->m_id);
            task->m_assignee = -1;
            open.push_back(task);
        }
    }
    m_openTasks = open;
    m_assignedTasks = assigned;
    ListsChanged();
}

void TaskManager::CheckReservationsAfterLoad()
{
    GOM* gom = m_enginePtrs.m_gom;
    if (gom == nullptr)
        return;
    std::set<int> taskIDs;
    for (const auto& task : GetAllTasks()) {
        taskIDs.insert(task->m_id);
        // RemoveMaterial erases from the task's own list, so the loop walks a copy.
        const std::vector<int> materials = task->m_reservedMaterials;
        for (int id : materials) {
            if (!gom->GetObject(id)) {
                Log("ALERT: Task material names no object, dropped", id);
                task->RemoveMaterial(id, *gom);
            }
        }
    }
    // Walks every id handed out so far, because a stray mark can be found only on the object
    // itself. An object marked for task 30 is freed when neither list holds a task 30; otherwise
    // it would stay reserved with no task left to release it.
    for (int id = 1; id <= GOM::GetLastObjectID(); ++id) {
        const auto object = gom->GetObject(id);
        if (object && object->IsReserved() && taskIDs.count(object->GetReservedTaskID()) == 0) {
            Log("ALERT: Object reserved for no task, freed", id);
            object->SetReservedForTaskID(-1);
        }
    }
}
