#include "creatures/Mammal.h"

#include "core/Archive.h"

#include <boost/serialization/base_object.hpp>

template <class Archive> void Mammal::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<Animal>(*this);
}

template void Mammal::serialize(boost::archive::text_oarchive&, unsigned);
template void Mammal::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Mammal)
