#include "ai/goals/CGoalMigrate.h"

#include "creatures/Animal.h"

template <class Archive> void CGoalMigrate::serialize(Archive& ar, unsigned)
{
    SerializeLeast(ar, *this);
}

template void CGoalMigrate::serialize(boost::archive::text_oarchive&, unsigned);
template void CGoalMigrate::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(CGoalMigrate)
