/*
 * Finds a worker's task afresh from the id the member holds, and releases it through that member
 * when it is finished.
 */
#include "ai/goals/TaskWork.h"

#include "creatures/Human.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"

Human* TaskWorker(const Animal& owner)
{
    // The const is cast away because releasing a task changes the member, while callers hold a
    // const owner.
    return dynamic_cast<Human*>(const_cast<Animal*>(&owner));
}

boost::shared_ptr<Task> HeldTask(const Animal& owner)
{
    const Human* member = TaskWorker(owner);
    if (member == nullptr || !member->HasTask() || member->GetTaskManager() == nullptr)
        return {};
    return member->GetTaskManager()->GetTask(member->GetTaskID());
}

void ReleaseHeldTask(const Animal& owner)
{
    if (const boost::shared_ptr<Task> task = HeldTask(owner))
        TaskWorker(owner)->ReleaseTask(task);
}

// The task must not be null and the owner must be a tribe member; a non-empty HeldTask of the same
// owner ensures both. An amount of 3 gives true, true, then false with the release.
bool CountTaskPass(const Animal& owner, const boost::shared_ptr<Task>& task)
{
    task->SetAmount(task->GetAmount() - 1);
    if (task->GetAmount() > 0)
        return true;
    TaskWorker(owner)->ReleaseTask(task);
    return false;
}

float ToolModifierFor(const Animal& owner, const std::string& ability)
{
    Human* member = TaskWorker(owner);
    return member != nullptr ? member->m_career.GetToolModifier(ability) : 0.f;
}
