#include "ai/goals/TaskWork.h"

#include "creatures/Human.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"

Human* TaskWorker(const Animal& owner)
{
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

float ToolModifierFor(const Animal& owner, const std::string& ability)
{
    Human* member = TaskWorker(owner);
    return member != nullptr ? member->m_career.GetToolModifier(ability) : 0.f;
}
