#include "ai/goals/GoalHide.h"

#include "creatures/Animal.h"

template <class Archive> void GoalHide::serialize(Archive& ar, unsigned)
{
    SerializeLeast(ar, *this);
}

template void GoalHide::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalHide::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalHide)
