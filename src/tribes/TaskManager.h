#pragma once

#include "core/ObjInfo.h"
#include "shell/EnginePtrs.h"
#include "tribes/TaskState.h"

#include <SFML/System/Vector2.hpp>

namespace sf {
class RenderTarget;
}

#include <boost/shared_ptr.hpp>

#include <list>
#include <map>
#include <mutex>

#include <utility>
#include <vector>

// The tasks of the player's tribe. For now the question the map asks of it, answered from
// recorded (task type, cell) pairs, and the least of the task records members hold: looked up,
// removed, failed and unassigned. Creation, priorities, assignment and markers come with the
// task work.
class Human;
class Task;
class VGO;

class TaskManager {
public:
    // A new task of the type under the next id; not filed yet.
    boost::shared_ptr<Task> CreateTask(TaskState::State type);
    // A task record joins the list under its own id (tests and, later, the designations).
    void AddTask(const boost::shared_ptr<Task>& task);
    // The task of the id; empty, logged, for an id it does not hold.
    boost::shared_ptr<Task> GetTask(int id) const;
    // The task is done: it leaves the list, its member is free (task id -1), and its building,
    // object, materials and map sign are let go.
    void RemoveTask(const boost::shared_ptr<Task>& task);
    // The task of the id failed: counted, and its member taken off it; the task stays open with
    // its materials, progress and cooldown. An id of 0 or less is
    // logged; an unknown id changes nothing. The member may be dying.
    void FailTask(int id);
    int GetFailCount() const;
    // The member drops what it carried for the task; both lose each other.
    void UnassignHuman(Human& member, Task& task);
    // Drops an object that leaves the world from the materials of every task. Until the task
    // records exist no task holds materials.
    void RemoveMaterialEverywhere(const boost::shared_ptr<VGO>& object);
    // The object lies outside a stockpile that takes it and has somewhere to go: a storage
    // building or a stockpile cell with room.
    bool CanStoreObject(const boost::shared_ptr<VGO>& object) const;
    // A Store task for the object, at its cell, reserving it; none when an equal one exists.
    void CreateStoreTask(const boost::shared_ptr<VGO>& object);
    // Notes that a task of the type is designated at the cell.
    void RecordTaskAt(int type, int column, int row);
    // A task of that type is designated at the cell (type 9 is Construct Building).
    bool HasTaskOfTypeAt(int type, int column, int row) const;
    // At least n tasks of that type have the cell as their target, under the task-list lock.
    bool HasTasksAt(int column, int row, int type, int n) const;
    // A fire asks to be stoked (it asks again on every temperature tick while low): one Stoke
    // Fire task (type 2) is noted at its cell, and every request is counted.
    void CreateStokeFireTask(int column, int row, const ObjInfo& fire);
    int GetStokeRequestCount() const;

    void SetPointers(const EnginePtrs& ptrs, Clicker* clicker);
    // New game: the next task id 0 and every task type's priority 1.
    void InitPriorities();
    // The per-tick task work, under the task-list lock (logic thread).
    void Update();
    int GetPriority(int type) const;
    // The task markers on the map; nothing to draw until task records exist (main thread).
    void DrawIcons(sf::RenderTarget&) const {}
    int GetNextTaskID() const;

    // The root of "taskfile.txt": the next task id, the priorities and the designation counts.
    // The recorded cells stand in for tasks, which are not saved until the task records exist.
    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    // The assigned member, if still there and still on the task, is free again.
    void FreeAssignee(Task& task);
    // What a removed task held: its building's occupant, its object, materials and map sign.
    void ReleaseTask(Task& task);

    std::vector<std::pair<int, sf::Vector2i>> m_taskCells;
    std::list<boost::shared_ptr<Task>> m_tasks; // not saved until the task records are
    int m_failCount = 0;
    int m_stokeRequests = 0;
    int m_nextTaskID = 0;
    std::map<int, int> m_priorities;        // task type -> priority
    std::map<int, int> m_designationCounts; // task type -> designations made
    EnginePtrs m_enginePtrs;
    Clicker* m_clicker = nullptr;
    mutable std::recursive_mutex m_taskListMutex; // the task-list lock
};
