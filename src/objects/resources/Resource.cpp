/*
 * Builds, ticks and removes map resources on top of VGO's life cycle. Create registers the object
 * before LoadVGO and Load run, and Load caches two traits from the sheet. Update picks its timed
 * effects from those cached traits, so a resource whose Load has not run shows no swirl and
 * spreads no bad air.
 */
#include "objects/resources/Resource.h"

#include "core/Archive.h"
#include "core/Log.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "creatures/Human.h"
#include "objects/core/ObjectFactory.h"
#include "objects/manager/GOM.h"
#include "world/map/LocalMap.h"

#include <boost/serialization/base_object.hpp>

namespace {

constexpr int kSwirlPeriod = 160; // ticks

} // namespace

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
    // serialize stores neither trait, so both depend on this read, and it needs the m_sheet that
    // InitPtrs sets.
    m_special = ReadCCCCTexts(m_sheet, m_group, m_name, "stats", "special");
    m_animate = ReadCCCCString(m_sheet, m_group, m_name, "animate", "regular");
}

bool Resource::Update()
{
    const bool alive = VGO::Update();
    // A dead resource only plays its death out: no regrowth and no bad air, and no new swirl,
    // which would keep its animation queue from ever running empty and so the object from
    // leaving the world.
    if (!alive || IsDead())
        return alive;
    const LocalMap* map = m_enginePtrs.m_localMap;
    // The argument counts runs per game day: 1 is the daily regrowth, 24 below the hourly
    // exposure.
    if (IsPeriod(1) && HasGatherMaterials())
        AddGatherBase(static_cast<float>(map->m_mapData.m_gatherRegrowth));
    if (IsPeriod(24) && !m_special.empty())
        ExposeToSickness();
    if (m_animate.empty())
        return alive;
    if (IsPeriod2(kSwirlPeriod) && m_animate == "Swirly")
        m_sprite.AnimateSwirl();
    return alive;
}

void Resource::ExposeToSickness()
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    GOM* gom = m_enginePtrs.m_gom;
    const sf::Vector2i cell = GetPos();
    // The area yields ids, not objects, so each is looked up and one that no longer resolves is
    // skipped.
    for (int id : map->GetObjectIDsInArea(cell.x, cell.y, 1)) {
        boost::shared_ptr<VGO> object = gom->GetObject(id);
        if (!object || object->m_category != ObjType::eHuman)
            continue;
        auto* human = dynamic_cast<Human*>(object.get());
        if (human == nullptr)
            continue;
        for (const std::string& special : m_special) {
            if (special != "ExposeAir" || !human->m_diseaseM.RollExposure(90))
                continue;
            Log("Exposing to sickness: " + human->GetPosText());
            human->m_diseaseM.CatchSickness(1);
        }
    }
}

void Resource::Remove()
{
    // Dropping m_ownPtr may release the last reference and destroy this object, so it comes last
    // and no member may be used after it.
    RemoveFromWorld();
    m_ownPtr.reset();
}

template <class Archive> void Resource::serialize(Archive& ar, unsigned)
{
    // The text archive holds no field names, so loading relies on this order: format number first,
    // then VGO's part.
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<VGO>(*this);
}

template void Resource::serialize(boost::archive::text_oarchive&, unsigned);
template void Resource::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Resource)
