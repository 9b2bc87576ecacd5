#include "ai/goals/GoalRampage.h"

#include "creatures/Animal.h"

template <class Archive> void GoalRampage::serialize(Archive& ar, unsigned)
{
    SerializeLeast(ar, *this);
}

template void GoalRampage::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalRampage::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalRampage)
