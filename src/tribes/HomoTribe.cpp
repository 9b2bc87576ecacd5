#include "tribes/HomoTribe.h"

template <class Archive> void HomoTribe::serialize(Archive& ar, unsigned)
{
    const int format = SaveFormat(ar, 1, this);
    ar& boost::serialization::base_object<GenTribe>(*this);
    if (format >= 1)
        ar& m_population; // added in format 1
}

template void HomoTribe::serialize(boost::archive::text_oarchive&, unsigned);
template void HomoTribe::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(HomoTribe)
