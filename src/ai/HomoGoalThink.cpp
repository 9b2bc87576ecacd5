#include "ai/HomoGoalThink.h"

#include <boost/serialization/void_cast.hpp>

template <class Archive> void HomoGoalThink::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    // Saved through the creature's GoalThink pointer; the base keeps nothing of its own.
    boost::serialization::void_cast_register<HomoGoalThink, GoalThink>();
}

template void HomoGoalThink::serialize(boost::archive::text_oarchive&, unsigned);
template void HomoGoalThink::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(HomoGoalThink)
