#pragma once

#include "ai/framework/GoalComposite.h"

#include <SFML/System/Vector2.hpp>

class GoalCreateOnTop;
class Task;
class VGO;

// Carrying out the member's task: at activation the chain of steps for the task's type. The
// goal keeps no task: each step asks the member for the one it holds. A task that cannot be done
// any more is removed; one the member stopped short of is handed back with a cooldown.
class GoalTask : public GoalComposite {
public:
    GoalTask(); // the loader's
    explicit GoalTask(const boost::shared_ptr<Animal>& owner);

    void Activate() override;
    int Process() override;
    // A task the member still holds goes back to the open list with its cooldown.
    void Terminate() override;

    // Removes the member's task and ends.
    void FinishTask();

    int GetTaskType() const { return m_taskType; }

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    // The chain of the task's type, or its end when the work cannot exist.
    void PlanChain(Task& task);
    void PlanStokeFire(const Task& task);
    void PlanGather(const Task& task);
    void PlanButcher(const Task& task);
    void PlanCraft(Task& task);
    void PlanConstruct(const Task& task);
    void PlanStore(const Task& task);
    void PlanCook(const Task& task);
    void PlanBury(const Task& task);
    void PlanResetTrap(const Task& task);
    // The workshop on the Craft cell is the task's site, and the member its occupant.
    void OccupyWorkshop(Task& task);
    // The member is no longer the occupant of the workshop on the Craft cell.
    void LeaveWorkshop(const Task& task) const;
    // Where a Store task takes its object, and the last step there.
    void PlanStoreDestination(const boost::shared_ptr<VGO>& object);
    // A making at the cell that removes the task when it succeeds.
    GoalCreateOnTop* MakeAt(sf::Vector2i cell, int createFrom) const;
    // The cell is on the map and passable.
    bool IsOpenCell(sf::Vector2i cell) const;
    bool HasFireAt(sf::Vector2i cell) const;
    boost::shared_ptr<VGO> TaskObject(const Task& task) const;

    bool m_flag1 = false; // saved only
    bool m_flag2 = false; // saved only
    int m_taskType = 0;
};

BOOST_CLASS_EXPORT_KEY(GoalTask)
