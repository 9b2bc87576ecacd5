#include "ai/goals/GoalHumanIdle.h"

#include "creatures/Animal.h"

template <class Archive> void GoalHumanIdle::serialize(Archive& ar, unsigned)
{
    SerializeLeast(ar, *this);
}

template void GoalHumanIdle::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalHumanIdle::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalHumanIdle)
