#pragma once

#include "core/EnginePtrs.h"
#include "core/ObjInfo.h"
#include "core/XMLReaders.h"
#include "render/MapArrow.h"
#include "tribes/TaskState.h"

#include <SFML/System/Vector2.hpp>

#include <boost/shared_ptr.hpp>

#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace sf {
class RenderTarget;
}

class Building;
class Human;
class Task;
class UserTribe;
class VGO;

// The fields of a task that the logic thread changes under the task-list lock, copied together.
struct TaskFields {
    sf::Vector2i cell{-1, -1};
    int assignee = -1;
    int objectID = -1;
    std::vector<ObjInfo> required;
    std::vector<int> reserved;
};

// A green bar from one reserved material to its task's cell, shown while the task's query is
// open. Not saved.
struct TaskIcon {
    int objectID = -1;
    MapArrow arrow;
};

// The one owner of the player's tribe's tasks: it numbers them, files them as open or assigned,
// hands them to free members, reserves their materials, creates the carrying and cooking work,
// removes them and saves them in "taskfile.txt".
//
// Threads and locks. The task-list lock (a recursive member lock, after tribeMutex and before
// PathM's mutex in core/GlobalLocks.h) guards both lists, the id counter, the priority and count
// maps, the reserve turn and the task fields other threads read (status text, material lists,
// make list); those are handed out as copies taken under it. An operation that reads tribe state
// takes tribeMutex first. Under the task-list lock: object look-ups, path searches, cell overlays
// and build designations; never the UI, events, object creation or removal. The icon list is
// guarded by taskIconMutex, a leaf: objects are looked up before it is taken.
// The logic thread runs the cycle, the goals' calls and the removals; the main thread runs the
// designations, the panels' reads and the icons.
class TaskManager {
public:
    TaskManager() = default;
    TaskManager(const TaskManager&) = delete;
    TaskManager& operator=(const TaskManager&) = delete;

    // Set-up (TaskManager.cpp).

    void SetPointers(const EnginePtrs& ptrs, Clicker* clicker);
    // New game: ids from 1; Stoke Fire 3, Start Fire 2, every other named type 1.
    void InitPriorities();
    // A loaded archive checked against the loaded objects; each repair is logged.
    void FixUpAfterLoad();

    // Registry (TaskManager.cpp).

    // A numbered task, not filed yet; its id stays used whatever happens to it.
    boost::shared_ptr<Task> CreateTask(TaskState::State type);
    // Files the task at the end of the open list; with the duplicate test an equal task already
    // filed rejects it (false).
    bool AddTask(const boost::shared_ptr<Task>& task, bool checkDuplicate);
    bool IsDuplicate(const Task& task) const;
    // Assigned tasks, then open ones, each in list order.
    std::vector<boost::shared_ptr<Task>> GetAllTasks() const;
    std::vector<boost::shared_ptr<Task>> GetOpenTasks() const;
    std::vector<boost::shared_ptr<Task>> GetAssignedTasks() const;
    // The task of the id; empty, logged, for an id it does not hold.
    boost::shared_ptr<Task> GetTask(int id) const;
    std::string GetTaskAbility(const Task& task) const;
    // The task fields the logic thread rewrites, as copies.
    std::string GetTaskStatus(const Task& task) const;
    std::vector<int> GetReservedMaterials(const Task& task) const;
    TaskFields GetTaskFields(const Task& task) const;
    std::vector<ObjInfo> GetMakeList(const Task& task) const;
    // At least n tasks of the type target the cell.
    bool HasTasksAt(int column, int row, int type, int n) const;
    bool HasTaskAt(int column, int row, int type) const;
    bool HasTaskOfTypeAt(int type, int column, int row) const;
    // Assigned first, then open.
    std::vector<boost::shared_ptr<Task>> GetTasksAt(int column, int row) const;
    // A task of the type holds the object as its task object or a material.
    bool HasTaskForObject(int type, int objectID) const;

    void AssignTask(Human& member, const boost::shared_ptr<Task>& task);
    // The task leaves the assigned list for the end of the open list; a task not in the
    // assigned list is left where it is (false).
    bool UnassignTask(const boost::shared_ptr<Task>& task);
    // The member drops what it holds for the task; both lose each other.
    void UnassignHuman(Human& member, Task& task);

    // Removes a task for good and frees what it held.
    void RemoveTask(const boost::shared_ptr<Task>& task);
    // An assigned task goes back to the end of the open list with its materials and cooldown.
    void FailTask(int id);
    void RemoveTaskByID(int id);
    // Open tasks only.
    void RemoveAllTasks();
    void RemoveTasksForObject(const VGO& object);
    // The first task of the type at the cell.
    void RemoveTasksAt(int column, int row, int type);
    // An object leaves the world: no task keeps it.
    void RemoveMaterialEverywhere(const boost::shared_ptr<VGO>& object);

    // Priorities and designation counts (TaskManager.cpp). An absent type reads 0.

    int GetPriority(int type) const;
    void CyclePriority(int type);
    std::map<int, int> GetPriorities() const;
    void AddDesignationCount(int type, int n);
    int GetDesignationCount(int type) const;
    int GetNextTaskID() const;
    int GetReserveTurn() const;

    // Cell queries and descriptions (TaskManagerQueries.cpp).

    bool CanExtractGround(int column, int row) const;
    boost::shared_ptr<VGO> GetExtractableAt(int column, int row) const;
    bool CanGatherAt(int column, int row) const;
    boost::shared_ptr<VGO> GetGatherableAt(int column, int row) const;
    int GetFireValueAt(int column, int row) const;
    boost::shared_ptr<VGO> GetFireAt(int column, int row) const;
    bool CanResetTrapAt(int column, int row) const;
    boost::shared_ptr<VGO> GetTrapAt(int column, int row) const;
    boost::shared_ptr<VGO> GetButcherableAt(int column, int row) const;
    bool IsObjectInTask(int objectID) const;
    std::vector<int> GetObjectIdsAt(int column, int row) const;
    std::vector<int> GetFlammableIdsAt(int column, int row) const;
    // Draws from the map's random units: logic thread.
    sf::Vector2i GetFreeCellNear(int column, int row) const;
    bool HasOversizeConstructAt(int column, int row) const;
    std::string GetTaskDescription(const Task& task) const;

    // Creators by kind (TaskManagerCreators.cpp).

    void CreateExtractTask(const boost::shared_ptr<VGO>& object, int column, int row);
    void CreateGroundExtractTask(int column, int row);
    void CreateGatherTask(int column, int row, const boost::shared_ptr<VGO>& object);
    void CreateButcherTask(const boost::shared_ptr<VGO>& carcass);
    void CreateResetTrapTask(const boost::shared_ptr<VGO>& trap);
    // Start Fire and Construct Building reserve their materials on the logic thread's next pass.
    void CreateStartFireTask(int column, int row, const boost::shared_ptr<VGO>& firePlace);
    void CreateStokeFireTask(int column, int row, const ObjInfo& fireKind);
    // Draws through GetFreeCellNear when the tribe has no free work area: logic thread.
    void CreateCraftTask(const std::vector<ObjInfo>& requiredMaterials,
                         const std::vector<ObjInfo>& makeList, const std::string& ability);
    void CreateConstructTask(int column, int row, const ObjInfo& building, bool overSize);

    // Store, bury and cook (TaskManagerStore.cpp).

    void CreateStoreTask(const boost::shared_ptr<VGO>& object);
    void CreateStoreTasksAt(int column, int row, const std::vector<int>& categories);
    bool CanStoreObject(const boost::shared_ptr<VGO>& object) const;
    void CreateBuryTask(const boost::shared_ptr<VGO>& object);
    void CreateCookTask(int column, int row, int foodID);
    void CreateCookTasks(int column, int row);
    // The ids of every Store task, open or assigned, ascending.
    std::vector<int> GetStoreTaskIDs() const;
    // A hungry member takes food whose only hold is a Store task: the task is removed. False,
    // and nothing changes, when another kind of task holds the object.
    bool TakeFromStoreTask(const VGO& object);

    // The cycle (TaskManagerCycle.cpp), logic thread.

    void Update();
    void SortByPriority();
    void AssignTasks();
    float GetAbilityFactor(const Task& task, Human& member) const;
    void ReserveAllMaterials();
    // Reserves one free object of each missing kind; true when it reserved any.
    bool ReserveMaterials(int id);
    void VerifyTasks();

    // Icons (TaskManagerIcons.cpp).

    // Main thread: the bars of one task's reserved materials, then none.
    void RebuildIcons(int id);
    void ClearIcons();
    // Logic thread, at the end of the update.
    void UpdateIcons();
    void DrawIcons(sf::RenderTarget& target) const;
    std::vector<TaskIcon> GetIcons() const;

    // The root of "taskfile.txt".
    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    using Lock = std::lock_guard<std::recursive_mutex>;

    // Frees the building, task object, materials and the cell's icon or build designation.
    void ReleaseTask(Task& task);
    // The member of an assigned task, when it still exists.
    boost::shared_ptr<Human> FindMember(int id) const;
    // The task's id and the reservations it made are given back after a rejected filing: each
    // object returns to the reservation it had before (its id in `before`, -1 when unreserved).
    bool FileOrRestore(const boost::shared_ptr<Task>& task, bool checkDuplicate,
                       const std::vector<std::pair<int, int>>& before);
    // The tribe-dependent creators take tribeMutex before the task-list lock.
    UserTribe* Tribe() const;
    std::string IconImage(const std::string& key) const;
    void ShowIcon(const Task& task) const;
    // ReserveMaterials at the start of the logic thread's next removal pass.
    void QueueReserveMaterials(int id);
    // (object id, its reservation) now, for a later FileOrRestore.
    std::vector<std::pair<int, int>> Reservations(const std::vector<int>& ids) const;
    // A work section's list of kinds, each repeated by its "amount".
    static std::vector<ObjInfo> ReadWorkList(const XMLDoc* sheet, const ObjInfo& kind,
                                             const std::string& section, const std::string& leaf);
    // A task of one of the types targets the cell.
    bool HasAnyTaskAt(int column, int row, std::initializer_list<int> types) const;
    // The ids that no task holds as its object or a material.
    std::vector<int> WithoutTaskObjects(std::vector<int> ids) const;
    // The free raw food of the tribe's owned items and of every building, ascending, once.
    std::vector<int> CollectRawFood() const;
    // Cook Meat tasks at the fire for the pieces still free.
    void CookAt(int column, int row, const std::vector<int>& food);
    void CheckListsAfterLoad();
    void CheckReservationsAfterLoad();
    bool InList(const std::vector<boost::shared_ptr<Task>>& list, const Task& task) const;
    // Called wherever a list gains, loses or reorders tasks: the index by type is rebuilt when
    // next asked.
    void ListsChanged() { m_tasksByTypeStale = true; }
    // The listed tasks of the type, open then assigned (under the task-list lock).
    const std::vector<const Task*>& ListedOfType(int type) const;

    int m_nextTaskID = 0;
    int m_reserveTurn = 0;
    std::map<int, int> m_designationCounts; // task type -> designations made
    std::map<int, int> m_priorities;        // task type -> 0..m_maxPriority
    int m_maxPriority = 3;
    std::vector<TaskIcon> m_icons; // under taskIconMutex (TaskManagerIcons.cpp), a leaf
    std::vector<boost::shared_ptr<Task>> m_openTasks;
    std::vector<boost::shared_ptr<Task>> m_assignedTasks;
    // The listed tasks by type: regrowth asks every cell of its strip whether a building is
    // planned there. A filed task's type never changes; its cell may, so cells are read live.
    mutable std::map<int, std::vector<const Task*>> m_tasksByType;
    mutable bool m_tasksByTypeStale = true;
    EnginePtrs m_enginePtrs;
    Clicker* m_clicker = nullptr;
    mutable std::recursive_mutex m_taskListMutex; // the task-list lock
};
