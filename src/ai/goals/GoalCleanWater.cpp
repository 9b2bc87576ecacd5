#include "ai/goals/GoalCleanWater.h"

#include "creatures/Animal.h"

template <class Archive> void GoalCleanWater::serialize(Archive& ar, unsigned)
{
    SerializeLeast(ar, *this);
}

template void GoalCleanWater::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalCleanWater::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalCleanWater)
