#include "ai/goals/GoalEquip.h"

#include "creatures/Animal.h"

template <class Archive> void GoalEquip::serialize(Archive& ar, unsigned)
{
    SerializeLeast(ar, *this);
}

template void GoalEquip::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalEquip::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalEquip)
