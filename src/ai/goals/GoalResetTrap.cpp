/*
 * Works off a timed job whose progress lives in the owner's task rather than in the goal alone.
 * Activate turns the stored percentage back into ticks, Process counts on and writes the
 * percentage back, and Reset finishes the trap once the time is over. The held task is fetched
 * anew on each call, and losing it ends the goal.
 */
#include "ai/goals/GoalResetTrap.h"

#include "ai/goals/TaskWork.h"
#include "ai/goals/TimedStep.h"
#include "core/IntRange.h"
#include "creatures/Human.h"
#include "objects/buildings/Building.h"
#include "objects/manager/GOM.h"
#include "tribes/Task.h"

#include <boost/serialization/base_object.hpp>

GoalResetTrap::GoalResetTrap()
{
    m_type = GoalType::eResetTrap;
}

GoalResetTrap::GoalResetTrap(const boost::shared_ptr<Animal>& owner, bool completesTask,
                             int duration)
    : Goal(owner), m_completesTask(completesTask), m_duration(duration)
{
    m_type = GoalType::eResetTrap;
}

void GoalResetTrap::Activate()
{
    m_status = eActive;
    const boost::shared_ptr<Task> task = HeldTask(*m_owner);
    if (!task) {
        Terminate();
        return;
    }
    // Percentage back to ticks, cut towards zero: progress 50 of a duration of 90 resumes at tick
    // 45, and 33 of 50 gives 16.5, so 16. Multiplying as double avoids integer overflow.
    m_ticks = static_cast<int>(static_cast<double>(task->m_taskProgress) * m_duration / 100.0);
    m_owner->SetProgressBar("ProgressBrown");
}

int GoalResetTrap::Percent() const
{
    if (m_duration <= 0)
        return 100;
    return PercentOf(m_ticks, m_duration);
}

int GoalResetTrap::Process()
{
    ActivateIfInactive();
    // Activate may just have ended the goal for want of a task; nothing more is to be counted
    // then.
    if (m_status == eCompleted)
        return m_status;
    const boost::shared_ptr<Task> task = HeldTask(*m_owner);
    if (!task) {
        Terminate();
        return m_status;
    }
    m_ticks = AddWithinInt(m_ticks, 1);
    task->m_taskProgress = Percent();
    if (m_duration > 0)
        m_owner->SetProgress(static_cast<float>(Percent()));
    // Strictly greater, so a fresh goal of duration 90 resets the trap on its call 91.
    if (m_ticks > m_duration)
        Reset();
    return m_status;
}

void GoalResetTrap::Reset()
{
    // Used without a null check: Process, the caller, has found the task earlier in the same call.
    const boost::shared_ptr<Task> task = HeldTask(*m_owner);
    const auto trap =
        boost::dynamic_pointer_cast<Building>(m_owner->GetGOM()->GetObject(task->taskObjectID));
    if (trap) {
        trap->SetImage(true);
        if (m_completesTask)
            TaskWorker(*m_owner)->ReleaseTask(task);
    }
    Terminate();
}

void GoalResetTrap::Terminate()
{
    // The task is left alone here, together with its progress, which is what lets a later goal
    // resume an interrupted reset.
    m_owner->ClearProgress();
    m_status = eCompleted;
}

template <class Archive> void GoalResetTrap::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<Goal>(*this);
        ar& m_completesTask& m_ticks& m_duration;
        CheckLoadedType(ar, GoalType::eResetTrap);
    });
}

template void GoalResetTrap::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalResetTrap::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalResetTrap)
