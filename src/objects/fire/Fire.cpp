#include "objects/fire/Fire.h"

#include "core/Archive.h"
#include "core/XMLStore.h"
#include "objects/core/ObjectFactory.h"

#include <boost/serialization/base_object.hpp>

boost::shared_ptr<Fire> Fire::Create(const ObjInitParams& params)
{
    boost::shared_ptr<Fire> object = RegisterNewObject<Fire>(params);
    if (!object)
        return object;
    object->LoadVGO(params);
    object->Load();
    return object;
}

void Fire::InitPtrs(const EnginePtrs& ptrs)
{
    VGO::InitPtrs(ptrs);
    if (ptrs.m_xmlStore != nullptr)
        m_sheet = ptrs.m_xmlStore->m_resourcesSheet;
}

void Fire::Load()
{
    VGO::Load();
    if (!IsInContainer())
        AddToCell();
}

void Fire::Remove()
{
    RemoveFromWorld();
    m_ownPtr.reset();
}

template <class Archive> void Fire::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<VGO>(*this);
}

template void Fire::serialize(boost::archive::text_oarchive&, unsigned);
template void Fire::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Fire)
