#include "ai/goals/CGoalDCombat.h"

#include "creatures/Animal.h"

template <class Archive> void CGoalDCombat::serialize(Archive& ar, unsigned)
{
    SerializeLeast(ar, *this);
}

template void CGoalDCombat::serialize(boost::archive::text_oarchive&, unsigned);
template void CGoalDCombat::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(CGoalDCombat)
