#include "ai/goals/GoalGetSpouse.h"

#include "creatures/Animal.h"

template <class Archive> void GoalGetSpouse::serialize(Archive& ar, unsigned)
{
    SerializeLeast(ar, *this);
}

template void GoalGetSpouse::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalGetSpouse::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalGetSpouse)
