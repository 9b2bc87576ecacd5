#include "objects/items/Consumable.h"

#include "core/Archive.h"

#include <boost/serialization/base_object.hpp>

boost::shared_ptr<Consumable> Consumable::Create(const ObjInitParams& params,
                                                 const std::string& material)
{
    return CreateItem<Consumable>(params, material);
}

template <class Archive> void Consumable::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<Item>(*this);
}

template void Consumable::serialize(boost::archive::text_oarchive&, unsigned);
template void Consumable::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Consumable)
