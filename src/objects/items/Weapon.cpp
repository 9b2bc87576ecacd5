#include "objects/items/Weapon.h"

#include "core/Archive.h"

#include <boost/serialization/base_object.hpp>

boost::shared_ptr<Weapon> Weapon::Create(const ObjInitParams& params, const std::string& material)
{
    return CreateItem<Weapon>(params, material);
}

template <class Archive> void Weapon::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<Item>(*this);
}

template void Weapon::serialize(boost::archive::text_oarchive&, unsigned);
template void Weapon::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Weapon)
