#include "ai/goals/GoalGoToLeader.h"

#include "creatures/Animal.h"

template <class Archive> void GoalGoToLeader::serialize(Archive& ar, unsigned)
{
    SerializeLeast(ar, *this);
}

template void GoalGoToLeader::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalGoToLeader::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalGoToLeader)
