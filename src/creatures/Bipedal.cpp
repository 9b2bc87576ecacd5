#include "creatures/Bipedal.h"

#include "core/Archive.h"

#include <boost/serialization/base_object.hpp>

void Bipedal::InitPtrs(const EnginePtrs& ptrs)
{
    Animal::InitPtrs(ptrs);
    m_diseaseM.InitPtrs(ptrs);
}

template <class Archive> void Bipedal::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<Animal>(*this);
}

template void Bipedal::serialize(boost::archive::text_oarchive&, unsigned);
template void Bipedal::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Bipedal)
