#include "creatures/Human.h"

#include "core/Archive.h"
#include "world/paths/PathM.h"

#include <boost/serialization/base_object.hpp>

bool Human::CanMoveTo(int fromX, int fromY, int toX, int toY)
{
    const PathM* paths = m_enginePtrs.m_pathM;
    return Animal::CanMoveTo(fromX, fromY, toX, toY) &&
           (paths == nullptr || !paths->IsMovementForbidden(toX, toY));
}

template <class Archive> void Human::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<Bipedal>(*this);
}

template void Human::serialize(boost::archive::text_oarchive&, unsigned);
template void Human::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Human)
