#include "objects/items/Item.h"

#include "core/Archive.h"
#include "core/Conversions.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "core/XMLStore.h"
#include "world/map/LocalMap.h"

#include <algorithm>

#include <boost/serialization/base_object.hpp>

namespace {

// Items are drawn this much smaller on each side than a full cell, and never smaller than
// nothing.
constexpr float kItemInset = 15.f;
constexpr float kMaxInset = 40.f;

} // namespace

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
    const sf::Vector2i cell = GetPos(); // the container's, before it lets the item go
    RemoveFromWorld();
    LocalMap* map = GetLocalMap();
    if (m_durability < 0.f && m_category == ObjType::eEdible && map != nullptr &&
        map->IsInMap(cell.x, cell.y)) {
        map->m_groundLayer.DrainFertility(cell.x, cell.y, 1);
        map->m_groundLayer.DrainFertilityNear(cell.x, cell.y, 1, 0);
    }
    m_ownPtr.reset();
}

Animate Item::GetAnimate() const
{
    // VGO's has let go of the queue lock by now; the shift needs only the seed and whether the
    // item is held, read as the drawing thread must.
    Animate frame = VGO::GetAnimate();
    if (ReadPlacement().first <= 0) {
        frame.m_offset.x += static_cast<float>(GetRandSeed() % 32 - 16);
        frame.m_offset.y += static_cast<float>((GetRandSeed() / 2) % 32 - 16);
        frame.m_inset += sf::Vector2f(kItemInset, kItemInset);
    }
    frame.m_inset.x = std::min(frame.m_inset.x, kMaxInset);
    frame.m_inset.y = std::min(frame.m_inset.y, kMaxInset);
    return frame;
}

bool Item::Decay()
{
    const bool alive = VGO::Decay();
    RandGen* rand = m_enginePtrs.m_randGen;
    if (!alive || m_lastDecay >= 0.f)
        return alive;
    // The draw is made in a pack too, so that the unit's count does not depend on where the
    // item lies.
    if (rand->m_objRand.Chance(-m_lastDecay) && !IsInContainer()) {
        if (LocalMap* map = GetLocalMap()) {
            const sf::Vector2f at = GetAnimate().GetDrawPos();
            map->m_objectEffects.AddDecayEffect(at);
        }
    }
    return alive;
}

void Item::LoadItem(const ObjInitParams& params, const std::string& material)
{
    LoadVGO(params);
    m_itemInt = 10;
    m_matter.SetMaterial(material);
    m_value = TruncToInt(static_cast<float>(m_value) * m_matter.m_factor);
}

template <class Archive> void Item::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<VGO>(*this);
    ar& m_itemInt& m_matter;
}

template void Item::serialize(boost::archive::text_oarchive&, unsigned);
template void Item::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Item)
