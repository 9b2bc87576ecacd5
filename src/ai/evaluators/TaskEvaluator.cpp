/*
 * Scores the member's current task by its type. A job that started at 20 rises to 50 once pursued,
 * so it is harder to displace.
 */
#include "ai/evaluators/TaskEvaluator.h"

#include "creatures/Human.h"
#include "tribes/Task.h"
#include "tribes/TaskState.h"

int TaskEvaluator::CalculateDesirability(const boost::shared_ptr<Animal>& owner)
{
    if (owner->IsPursuingGoal(GoalType::eTask))
        return 50;
    if (!owner->HasTask())
        return -1;
    // Tasks are read through Human, so a creature of another class ends at -1 here.
    const auto* member = dynamic_cast<const Human*>(owner.get());
    // A task id the task manager no longer knows is no task.
    const boost::shared_ptr<Task> task = member != nullptr ? member->GetCurrentTask() : nullptr;
    if (!task)
        return -1;
    return task->m_taskType == TaskState::eGather || task->m_taskType == TaskState::eCook ? 50 : 20;
}

void TaskEvaluator::SetGoal(const boost::shared_ptr<Animal>& owner)
{
    if (GoalThink* brain = owner->GetBrain())
        brain->AddGoalTask();
}
