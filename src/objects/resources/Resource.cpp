#include "objects/resources/Resource.h"

#include "core/Archive.h"
#include "core/XMLStore.h"
#include "objects/core/ObjectFactory.h"

#include <boost/serialization/base_object.hpp>

boost::shared_ptr<Resource> Resource::Create(const ObjInitParams& params)
{
    boost::shared_ptr<Resource> object = RegisterNewObject<Resource>(params);
    if (!object)
        return object;
    object->LoadVGO(params);
    object->Load();
    object->m_sprite.AnimateAppear();
    return object;
}

void Resource::InitPtrs(const EnginePtrs& ptrs)
{
    VGO::InitPtrs(ptrs);
    if (ptrs.m_xmlStore != nullptr)
        m_sheet = ptrs.m_xmlStore->m_resourcesSheet;
}

void Resource::Load()
{
    VGO::Load();
    if (!IsInContainer())
        AddToCell();
}

void Resource::Remove()
{
    RemoveFromWorld();
    m_ownPtr.reset();
}

template <class Archive> void Resource::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<VGO>(*this);
}

template void Resource::serialize(boost::archive::text_oarchive&, unsigned);
template void Resource::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Resource)
