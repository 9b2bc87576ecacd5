#include "ai/goals/GoalTask.h"

#include "creatures/Human.h"
#include "tribes/TaskManager.h"

void GoalTask::Terminate()
{
    const auto* member = dynamic_cast<const Human*>(m_owner.get());
    if (member != nullptr && member->HasTask())
        member->GetTaskManager()->FailTask(member->GetTaskID());
    LeastGoal::Terminate();
}

template <class Archive> void GoalTask::serialize(Archive& ar, unsigned)
{
    SerializeLeast(ar, *this);
}

template void GoalTask::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalTask::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalTask)
