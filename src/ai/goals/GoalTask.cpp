#include "ai/goals/GoalTask.h"

#include "creatures/Animal.h"

template <class Archive> void GoalTask::serialize(Archive& ar, unsigned)
{
    SerializeLeast(ar, *this);
}

template void GoalTask::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalTask::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalTask)
