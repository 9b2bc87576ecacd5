#include "ai/goals/CGoalTreatPain.h"

#include "creatures/Animal.h"

template <class Archive> void CGoalTreatPain::serialize(Archive& ar, unsigned)
{
    SerializeLeast(ar, *this);
}

template void CGoalTreatPain::serialize(boost::archive::text_oarchive&, unsigned);
template void CGoalTreatPain::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(CGoalTreatPain)
