#include "tribes/HomoTribe.h"

template <class Archive> void HomoTribe::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<GenTribe>(*this);
}

template void HomoTribe::serialize(boost::archive::text_oarchive&, unsigned);
template void HomoTribe::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(HomoTribe)
