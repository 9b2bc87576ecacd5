/*
 * Ties a building to the map cells it covers, the map's quad arrays, the object manager's list,
 * the tribe's stockpiles and the minimap. Create registers the object, runs LoadVGO for the first
 * setup, then Load for sheet values and registration; Remove undoes those ties. m_overSize decides
 * both the covered cells and the quad array, so Load reads it before anything that uses them.
 * Update runs the trap while m_active is set, and SetImage switches that flag together with the
 * picture.
 */
#include "objects/buildings/Building.h"

#include "core/Archive.h"
#include "core/Conversions.h"
#include "core/Counter.h"
#include "core/HexGeometry.h"
#include "core/Log.h"
#include "core/UIRequests.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "creatures/Animal.h"
#include "events/AchieveMg.h"
#include "events/EventsM.h"
#include "objects/core/ObjectFactory.h"
#include "objects/manager/GOM.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"

#include <boost/serialization/base_object.hpp>

#include <algorithm>

boost::shared_ptr<Building> Building::Create(const ObjInitParams& params)
{
    boost::shared_ptr<Building> building = RegisterNewObject<Building>(params);
    if (!building)
        return building;
    building->LoadVGO(params);
    building->Load();
    // Achievements are counted here and not in LoadVGO or Load, and only after Load because
    // m_monument is read from the sheet there.
    if (AchieveMg* achievements = params.m_enginePtrs.m_achieveMg) {
        if (building->m_monument)
            achievements->IncrementStat("ach_monuments");
        if (building->m_category == ObjType::eHome)
            achievements->IncrementStat("ach_huts");
        if (building->m_category == ObjType::eBed)
            achievements->IncrementStat("ach_bed");
    }
    return building;
}

void Building::LoadVGO(const ObjInitParams& params)
{
    VGO::LoadVGO(params);
    m_occupant = -1;
    // Only a trap passes true, so other categories start inactive and get the default image just
    // when the sheet has no "inactive" one.
    SetImage(m_category == ObjType::eTrap);
    const sf::Vector2i cell = GetPos();
    if (IsHomeType(m_category)) {
        if (UserTribe* tribe = GetUserTribe()) {
            if (!tribe->IsStockpileCell(cell.x, cell.y))
                tribe->AddStockpileCell(cell.x, cell.y, tribe->GetDefaultStockpile());
        }
    }
    // Load, which keeps the size, runs after this: the sheet is asked here.
    GOM* gom = m_enginePtrs.m_gom;
    LocalMap* map = m_enginePtrs.m_localMap;
    for (const sf::Vector2i& covered : FootprintCells(ReadStat("stats", "overSize") != 0.f)) {
        for (int id : map->m_cells[covered.x][covered.y].GetObjectIDs()) {
            boost::shared_ptr<VGO> object = gom->GetObject(id);
            if (object && object->m_category == ObjType::ePlant)
                gom->RemoveObject(id);
        }
    }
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

UserTribe* Building::GetUserTribe() const
{
    GOM* gom = m_enginePtrs.m_gom;
    return gom != nullptr ? gom->m_tribeM.m_userTribe.get() : nullptr;
}

void Building::Load()
{
    // Read first: the quad array, the footprint and the passage refresh below all depend on the
    // size.
    m_overSize = ReadStat("stats", "overSize") != 0.f;
    if (ObjVertex* quads = BuildingQuads())
        quads->AddQuad(m_id);
    VGO::Load();
    m_enginePtrs.m_gom->AddBuilding(m_ownPtr);
    // Claims the cells before SetImpassable, which refreshes only cells whose building id is
    // already this one; in the reverse order it would skip them.
    SetFootprint(true);
    m_damage = ReadStatInt("stats", "damage", 0, 1000000);
    m_capture = ReadStat("stats", "capture") != 0.f;
    m_maxVolume = ReadStat("stats", "maxVolume");
    m_monument = ReadStat("stats", "monument") != 0.f;
    SetImpassable(ReadStat("stats", "impassable") != 0.f);
    m_maxWeight = ReadStat("stats", "maxWeight");
    m_enginePtrs.m_localMap->UpdateObjectVertex(m_id);
    if (UIRequests* requests = m_enginePtrs.m_uiRequests)
        requests->Post([id = m_id](UIRequestTarget& hud) { hud.AddMapMarker(id); });
}

void Building::Draw(sf::RenderTarget&)
{
}

bool Building::Update()
{
    const bool alive = VGO::Update();
    if (!alive)
        return false;
    const LocalMap* map = m_enginePtrs.m_localMap;
    const sf::Vector2i cell = GetPos();
    if (IsPeriod(48) && IsHomeType(m_category) &&
        map->m_waterLayer.GetSaturation(cell.x, cell.y) > 1)
        AddStatus(ObjectStatus::eWet);
    if (m_category == ObjType::eTrap && m_active)
        UpdateTrap();
    return alive;
}

void Building::UpdateTrap()
{
    LocalMap* map = m_enginePtrs.m_localMap;
    GOM* gom = m_enginePtrs.m_gom;
    const sf::Vector2i cell = GetPos();
    if (!map->IsInMap(cell.x, cell.y))
        return;
    // The tribe's own members (category Human) know where their traps are.
    for (int id : map->m_cells[cell.x][cell.y].GetObjectIDs()) {
        boost::shared_ptr<VGO> creature = gom->GetObject(id);
        if (!creature ||
            (creature->m_category != ObjType::eHomo && creature->m_category != ObjType::eMammal))
            continue;
        // The blow lands only on a creature lighter than m_maxWeight. With a limit of 50, one of
        // 49 is struck and, if the trap captures and it is an Animal, held; one of 50 is
        // untouched. Either way the trap wears and is sprung.
        if (creature->m_weight < m_maxWeight) {
            creature->ReceiveAttack(GetDamageInfo());
            auto* animal = dynamic_cast<Animal*>(creature.get());
            if (m_capture && animal != nullptr)
                animal->m_motor.SetHeld(true);
        }
        AddDurability(-5.f);
        // Clears m_active too, so Update stops calling this until the flag is set again.
        SetImage(false);
        break;
    }
}

void Building::Remove()
{
    RemoveFromWorld();
    if (m_enginePtrs.m_localMap != nullptr)
        m_enginePtrs.m_localMap->UpdateObjectVertex(m_id);
    if (UIRequests* requests = m_enginePtrs.m_uiRequests)
        requests->Post([id = m_id](UIRequestTarget& hud) { hud.RemoveMapMarker(id); });
    if (m_enginePtrs.m_gom != nullptr)
        m_enginePtrs.m_gom->RemoveBuilding(m_ownPtr);
    // The array is chosen by m_overSize, as in Load, so the size must not change in between or the
    // quad would be sought in the wrong array.
    if (ObjVertex* quads = BuildingQuads())
        quads->RemoveQuad(m_id);
    const sf::Vector2i cell = GetPos();
    UserTribe* tribe = GetUserTribe();
    if (IsHomeType(m_category) && tribe != nullptr && tribe->IsStockpileCell(cell.x, cell.y)) {
        // LoadVGO leaves an earlier stockpile in place, so the cell's id is looked up instead of
        // assuming the default.
        tribe->RemoveStockpileCell(cell.x, cell.y, tribe->GetStockpileIdAt(cell.x, cell.y));
        if (EventsM* events = m_enginePtrs.m_eventsM) {
            EventGeneric event = events->MakeEvent("StockpileRemoved");
            event.ReplaceInText("position", PointToString(cell.x, cell.y));
            events->AddEvent(event);
        }
    }
    SetFootprint(false);
    LocalMap* map = m_enginePtrs.m_localMap;
    if (m_category == ObjType::eMeeting && map != nullptr && map->IsInMap(cell.x, cell.y))
        map->RemoveFireAt(cell.x, cell.y);
    // Last, because RemoveBuilding above is handed this pointer, and so that nothing here uses the
    // object once its own reference is dropped.
    m_ownPtr.reset();
}

bool Building::HandleMessage(const Telegram& telegram)
{
    const bool handled = VGO::HandleMessage(telegram);
    if (!handled)
        Log("Message Not Handled Building");
    return handled;
}

void Building::SetScreenPos(sf::Vector2f point)
{
    VGO::SetScreenPos(point);
    UpdateQuad();
}

// The size is a parameter because LoadVGO asks before m_overSize is set. The empty list given
// without a map, or off it, lets callers index m_cells inside their loops without checks of their
// own.
std::vector<sf::Vector2i> Building::FootprintCells(bool overSize) const
{
    LocalMap* map = m_enginePtrs.m_localMap;
    const sf::Vector2i cell = GetPos();
    if (map == nullptr || !map->IsInMap(cell.x, cell.y))
        return {};
    std::vector<sf::Vector2i> cells{cell};
    if (overSize) {
        for (const sf::Vector2i& neighbour : map->GetNeighbourCells(cell.x, cell.y))
            cells.push_back(neighbour);
    }
    return cells;
}

void Building::SetImpassable(bool impassable)
{
    // The flag changes even without a map; with one, a cell now held by another building is left
    // alone.
    m_impassable = impassable;
    LocalMap* map = m_enginePtrs.m_localMap;
    if (map == nullptr)
        return;
    for (const sf::Vector2i& covered : FootprintCells(m_overSize)) {
        MapCell& mapCell = map->m_cells[covered.x][covered.y];
        if (mapCell.GetBuildingID() == m_id)
            mapCell.RefreshBuildingPassage();
    }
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
    if (on) {
        map->m_cells[cell.x][cell.y].SetBuilding(m_id);
        if (m_overSize)
            map->SetBuildingAround(cell.x, cell.y, m_ownPtr);
        return;
    }
    // A cell whose building slot went to another building keeps that building, with its
    // volume and costs.
    for (const sf::Vector2i& covered : FootprintCells(m_overSize)) {
        MapCell& mapCell = map->m_cells[covered.x][covered.y];
        if (mapCell.GetBuildingID() == m_id)
            mapCell.RemoveBuilding();
    }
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

void Building::AddContent(int id)
{
    VGO::AddContent(id);
    GOM* gom = m_enginePtrs.m_gom;
    EventsM* events = m_enginePtrs.m_eventsM;
    if (m_category != ObjType::eBurial)
        return;
    boost::shared_ptr<VGO> object = gom->GetObject(id);
    // The base call is not taken as proof of storage: the burial is recorded only if the id is now
    // in m_contents, so a carcass that was not taken in leaves no history entry.
    if (!object || object->m_category != ObjType::eCarcass ||
        std::find(m_contents.begin(), m_contents.end(), id) == m_contents.end())
        return;
    const int day = m_enginePtrs.m_counter->GetDay();
    events->m_timeline.Append(TimelineEvent(day, object->GetName() + " was buried"));
}

void Building::SetOccupant(int id)
{
    // Both 0 and -1 count as free, so an id must be above 0 to hold the place.
    if (m_occupant > 0) {
        Log("ALERT: building already in use: " + GetPosText());
        return;
    }
    m_occupant = id;
}

float Building::GetFreeVolume() const
{
    float free = m_maxVolume;
    GOM* gom = m_enginePtrs.m_gom;
    // With m_maxVolume 10 and contents of 4 and 7 the room goes 10, 6, -1 and the result is 0. Ids
    // without an object take no room.
    for (int id : m_contents) {
        boost::shared_ptr<VGO> object = gom->GetObject(id);
        if (!object)
            continue;
        free -= object->m_volume;
        if (free < 0.f)
            return 0.f;
    }
    return free;
}

void Building::SetImage(bool active)
{
    // Update's trap check reads this flag, so changing a trap's picture also arms or disarms it.
    m_active = active;
    std::string image = ReadCCCCString(m_sheet, m_group, m_name, "image", "default");
    if (!active) {
        const std::string inactive = ReadCCCCString(m_sheet, m_group, m_name, "image", "inactive");
        if (!inactive.empty())
            image = inactive;
    }
    m_sprite.FindObjectImage(image);
    m_enginePtrs.m_localMap->UpdateObjectVertex(m_id);
}

AttackPower Building::GetDamageInfo() const
{
    Log("Returning damage info: " + IntToString(m_damage));
    AttackPower attack;
    attack.power = static_cast<float>(m_damage);
    attack.efficiency = 1.f;
    attack.sourceId = m_id;
    attack.attackerId = m_id;
    return attack;
}

template <class Archive> void Building::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<VGO>(*this);
    // m_impassable is atomic, which the archive does not take directly, so it passes through a
    // plain bool: saving stores the same value back, loading stores what was read.
    bool impassable = m_impassable;
    // The order is the save layout, so reordering breaks existing saves. m_overSize, m_maxVolume
    // and m_maxWeight are absent because Load reads them from the sheet.
    ar& m_occupant& m_damage& m_capture& m_active& impassable& m_monument;
    m_impassable = impassable;
}

// The template's body is in a .cpp, so each archive type used with it elsewhere needs an
// instantiation here or linking fails.
template void Building::serialize(boost::archive::text_oarchive&, unsigned);
template void Building::serialize(SaveIn&, unsigned);

// Pairs with BOOST_CLASS_EXPORT_KEY in the header and lets Boost save and restore a Building
// through a base pointer.
BOOST_CLASS_EXPORT_IMPLEMENT(Building)
