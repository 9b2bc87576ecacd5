#include "objects/items/Wearable.h"

#include "core/Archive.h"

#include <boost/serialization/base_object.hpp>

boost::shared_ptr<Wearable> Wearable::Create(const ObjInitParams& params,
                                             const std::string& material)
{
    return CreateItem<Wearable>(params, material);
}

template <class Archive> void Wearable::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<Item>(*this);
}

template void Wearable::serialize(boost::archive::text_oarchive&, unsigned);
template void Wearable::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Wearable)
