#include "creatures/Homo.h"

#include "core/Archive.h"

#include <boost/serialization/base_object.hpp>

template <class Archive> void Homo::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<Bipedal>(*this);
}

template void Homo::serialize(boost::archive::text_oarchive&, unsigned);
template void Homo::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Homo)
