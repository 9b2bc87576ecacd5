#include "objects/items/Storage.h"

#include "core/Archive.h"

#include <boost/serialization/base_object.hpp>

boost::shared_ptr<Storage> Storage::Create(const ObjInitParams& params, const std::string& material)
{
    return CreateItem<Storage>(params, material);
}

template <class Archive> void Storage::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<Item>(*this);
    ar& m_aqua& m_cleanWater;
}

template void Storage::serialize(boost::archive::text_oarchive&, unsigned);
template void Storage::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Storage)
