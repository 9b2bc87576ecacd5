#include "objects/items/Item.h"

#include "core/Archive.h"
#include "core/Log.h"
#include "core/XMLStore.h"

#include <boost/serialization/base_object.hpp>

void Matter::SetMaterial(const std::string& name)
{
    m_material = name;
    if (name == "Wood") {
        m_factor = 0.8f;
    } else if (name == "Flint") {
        m_factor = 1.5f;
    } else if (name == "Leather") {
        m_factor = 1.2f;
    } else {
        m_factor = 1.f;
        if (!name.empty())
            Log("ALERT: Matter not accounted for");
    }
}

template <class Archive> void Matter::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_material& m_factor;
}

boost::shared_ptr<Item> Item::Create(const ObjInitParams& params, const std::string& material)
{
    return CreateItem<Item>(params, material);
}

void Item::InitPtrs(const EnginePtrs& ptrs)
{
    VGO::InitPtrs(ptrs);
    if (ptrs.m_xmlStore != nullptr)
        m_sheet = ptrs.m_xmlStore->m_itemSheet;
}

void Item::Load()
{
    VGO::Load();
    if (!IsInContainer() && !IsInBuilding())
        AddToCell();
}

void Item::Remove()
{
    RemoveFromWorld();
    m_ownPtr.reset();
}

void Item::LoadItem(const ObjInitParams& params, const std::string& material)
{
    LoadVGO(params);
    m_itemInt = 10;
    m_matter.SetMaterial(material);
    m_value = static_cast<int>(static_cast<float>(m_value) * m_matter.m_factor);
}

template <class Archive> void Item::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<VGO>(*this);
    ar& m_itemInt& m_matter;
}

template void Item::serialize(boost::archive::text_oarchive&, unsigned);
template void Item::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Item)
