#include "ai/goals/GoalProcreate.h"

#include "creatures/Animal.h"

template <class Archive> void GoalProcreate::serialize(Archive& ar, unsigned)
{
    SerializeLeast(ar, *this);
}

template void GoalProcreate::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalProcreate::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalProcreate)
