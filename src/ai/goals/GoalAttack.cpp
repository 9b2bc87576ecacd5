#include "ai/goals/GoalAttack.h"

#include "creatures/Animal.h"

template <class Archive> void GoalAttack::serialize(Archive& ar, unsigned)
{
    SerializeLeast(ar, *this);
}

template void GoalAttack::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalAttack::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalAttack)
