#include "objects/buildings/Building.h"

#include "core/Archive.h"
#include "core/HexGeometry.h"
#include "core/Log.h"
#include "core/XMLStore.h"
#include "objects/core/ObjectFactory.h"
#include "objects/manager/GOM.h"
#include "world/map/LocalMap.h"

#include <boost/serialization/base_object.hpp>

boost::shared_ptr<Building> Building::Create(const ObjInitParams& params)
{
    boost::shared_ptr<Building> building = RegisterNewObject<Building>(params);
    if (!building)
        return building;
    building->LoadVGO(params);
    building->Load();
    return building;
}

void Building::LoadVGO(const ObjInitParams& params)
{
    VGO::LoadVGO(params);
    m_occupant = -1;
}

void Building::InitPtrs(const EnginePtrs& ptrs)
{
    VGO::InitPtrs(ptrs);
    if (ptrs.m_xmlStore != nullptr)
        m_sheet = ptrs.m_xmlStore->m_buildingSheet;
}

ObjVertex* Building::BuildingQuads() const
{
    LocalMap* map = m_enginePtrs.m_localMap;
    if (map == nullptr)
        return nullptr;
    return m_overSize ? &map->m_largeBuildingQuads : &map->m_buildingQuads;
}

void Building::Load()
{
    m_overSize = ReadStat("stats", "overSize") != 0.f;
    if (ObjVertex* quads = BuildingQuads())
        quads->EnsureQuad(m_id);
    VGO::Load();
    if (m_enginePtrs.m_gom != nullptr)
        m_enginePtrs.m_gom->AddBuilding(m_ownPtr);
    SetFootprint(true);
    m_damage = static_cast<int>(ReadStat("stats", "damage"));
    m_capture = ReadStat("stats", "capture") != 0.f;
    m_maxVolume = ReadStat("stats", "maxVolume");
    m_monument = ReadStat("stats", "monument") != 0.f;
    m_impassable = ReadStat("stats", "impassable") != 0.f;
    m_maxWeight = ReadStat("stats", "maxWeight");
    if (m_enginePtrs.m_localMap != nullptr)
        m_enginePtrs.m_localMap->UpdateObjectVertex(m_id);
}

void Building::Remove()
{
    RemoveFromWorld();
    if (m_enginePtrs.m_localMap != nullptr)
        m_enginePtrs.m_localMap->UpdateObjectVertex(m_id);
    if (m_enginePtrs.m_gom != nullptr)
        m_enginePtrs.m_gom->RemoveBuilding(m_ownPtr);
    if (ObjVertex* quads = BuildingQuads())
        quads->RemoveQuad(m_id);
    SetFootprint(false);
    m_ownPtr.reset();
}

void Building::SetFootprint(bool on)
{
    LocalMap* map = m_enginePtrs.m_localMap;
    if (map == nullptr)
        return;
    const sf::Vector2i cell = GetPos();
    if (!map->IsInMap(cell.x, cell.y)) {
        Log("ALERT: Building off the map covers no cell", GetPosText());
        return;
    }
    MapCell& own = map->m_cells[cell.x][cell.y];
    if (on) {
        own.SetBuilding(m_id);
        if (m_overSize)
            map->SetBuildingAround(cell.x, cell.y, m_ownPtr);
        return;
    }
    // A cell whose building slot was refused to this one keeps the building it has.
    if (own.GetBuildingID() == m_id)
        own.RemoveBuilding();
    if (m_overSize)
        map->RemoveBuildingAround(cell.x, cell.y);
}

sf::Vector2f Building::GetTilePos(float dx, float dy) const
{
    if (!m_overSize)
        return VGO::GetTilePos(dx, dy);
    const sf::Vector2i cell = GetPos();
    return TileToBoundsMin(cell.x, cell.y) + sf::Vector2f(dx, dy);
}

sf::Vector2f Building::GetTileCentre(float dx, float dy) const
{
    if (!m_overSize)
        return VGO::GetTileCentre(dx, dy);
    const sf::Vector2i cell = GetPos();
    return TileToBoundsMax(cell.x, cell.y) + sf::Vector2f(dx, dy);
}

float Building::GetFreeVolume() const
{
    float free = m_maxVolume;
    GOM* gom = m_enginePtrs.m_gom;
    for (int id : m_contents) {
        boost::shared_ptr<VGO> object = gom != nullptr ? gom->GetObject(id) : nullptr;
        if (!object)
            continue;
        free -= object->m_volume;
        if (free < 0.f)
            return 0.f;
    }
    return free;
}

template <class Archive> void Building::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<VGO>(*this);
    ar& m_occupant& m_damage& m_capture& m_active& m_impassable& m_monument;
}

template void Building::serialize(boost::archive::text_oarchive&, unsigned);
template void Building::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Building)
