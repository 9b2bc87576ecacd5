/*
 * Runs a fire from creation to removal. LoadVGO sets what a new fire starts with, then Load puts
 * its light, movement cost and heat on the map, and Remove takes the same amounts back. On
 * temperature ticks Update burns something on the cell, then tends a controlled fire (m_control
 * not 0) or spreads a wild one; after that come the burn products and the water check. Fuel
 * arrives by message: the fire sends eBurn to an object and gains fuel when eBurnt comes back.
 */
#include "objects/fire/Fire.h"

#include "core/Archive.h"
#include "core/Conversions.h"
#include "core/Counter.h"
#include "core/HexGeometry.h"
#include "core/RandGen.h"
#include "core/XMLRecordReaders.h"
#include "core/XMLStore.h"
#include "events/EventsM.h"
#include "objects/core/ObjectFactory.h"
#include "objects/manager/GOM.h"
#include "tribes/TaskManager.h"
#include "world/map/LocalMap.h"

#include <boost/serialization/base_object.hpp>

#include <algorithm>

namespace {

// Only bounds the search: heat falls by 4 a step, so firepower must be above 32 to reach the cells
// 8 steps away.
constexpr int kHeatRadius = 8;
constexpr int kSpreadRadius = 2;
constexpr float kFireCellHeat = 100.f;

} // namespace

boost::shared_ptr<Fire> Fire::Create(const ObjInitParams& params)
{
    boost::shared_ptr<Fire> fire = RegisterNewObject<Fire>(params);
    if (!fire)
        return fire;
    // LoadVGO writes the fuel, control and burn timer that serialize also stores, so it belongs to
    // creation alone; run on a loaded fire it would reset them.
    fire->LoadVGO(params);
    fire->Load();
    return fire;
}

int Fire::HalfDay() const
{
    return m_enginePtrs.m_counter->GetTicksPerDay() / 2;
}

void Fire::LoadVGO(const ObjInitParams& params)
{
    VGO::LoadVGO(params);
    m_fuel = ReadStatInt("stats", "startingFuel", 0, 1000000);
    m_control = TruncToInt(ReadStat("stats", "control"));
    // A controlled fire starts with both panel switches on, a wild one with both off.
    SetSustain(m_control != 0);
    SetAutoCook(m_control != 0);
    m_threshold = TruncToInt(ReadStat("stats", "threshold"));
    LocalMap* map = m_enginePtrs.m_localMap;
    const sf::Vector2i cell = GetPos();
    map->m_weather.SetTemperature(cell.x, cell.y, map->m_weather.m_fireTemperature);
    m_burnTimer = HalfDay();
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
    LocalMap* map = m_enginePtrs.m_localMap;
    const sf::Vector2i cell = GetPos();
    if (map->IsInMap(cell.x, cell.y))
        map->AddLight(cell.x, cell.y);
    if (!IsInContainer())
        AddToCell();
    // Remove adds the exact negatives of these two numbers, so change both places together.
    if (map->IsInMap(cell.x, cell.y))
        map->m_cells[cell.x][cell.y].AddMoveCostSpeed(1.f, 0.5f);
    m_firepower = ReadStatInt("stats", "firepower", 0, 1000);
    m_canCookMeat = ReadStat("stats", "canCookMeat") != 0.f;
    m_isOnGround = ReadStat("stats", "isOnGround") != 0.f;
    // Comes after the sheet values because the heat is computed from m_firepower.
    SetCellHeat(true);
}

void Fire::Remove()
{
    RemoveFromWorld();
    LocalMap* map = m_enginePtrs.m_localMap;
    const sf::Vector2i cell = GetPos();
    if (map != nullptr && map->IsInMap(cell.x, cell.y)) {
        map->RemoveLight(cell.x, cell.y);
        map->m_cells[cell.x][cell.y].AddMoveCostSpeed(-1.f, -0.5f);
    }
    // Recomputes the heat from m_firepower, which must still be the value Load used; another one
    // would leave heat behind or take too much.
    SetCellHeat(false);
    m_ownPtr.reset();
}

// Walks the cells in range, the fire's own included, and adds or subtracts the same figure for
// each. With m_firepower 20 the cells at 1 to 4 steps get 16, 12, 8 and 4; at 5 steps the result
// is 0, so that ring and those beyond it are skipped.
void Fire::SetCellHeat(bool on)
{
    LocalMap* map = m_enginePtrs.m_localMap;
    if (map == nullptr)
        return;
    const sf::Vector2i centre = GetPos();
    const sf::Vector2i size = map->m_mapData.m_size;
    for (const sf::Vector2i& cell : TilesInRange(centre.x, centre.y, kHeatRadius, size.x, size.y)) {
        const int steps = HexDistance(centre.x, centre.y, cell.x, cell.y);
        const float heat = steps == 0 ? kFireCellHeat : static_cast<float>(m_firepower - 4 * steps);
        if (heat > 0.f)
            map->m_weather.AddHeat(cell.x, cell.y, on ? heat : -heat);
    }
}

boost::shared_ptr<VGO> Fire::GetFlammablesOnCell(int column, int row) const
{
    LocalMap* map = m_enginePtrs.m_localMap;
    GOM* gom = m_enginePtrs.m_gom;
    if (!map->IsInMap(column, row))
        return nullptr;
    for (int id : map->m_cells[column][row].GetObjectIDs()) {
        // The fire lies on the cell it searches and must not pick itself as fuel.
        if (id == m_id)
            continue;
        boost::shared_ptr<VGO> object = gom->GetObject(id);
        // Something dying still lies on the cell until its animation ends; it burns once.
        if (!object || object->HasStatus(ObjectStatus::eDead))
            continue;
        if (object->GetFlammable() != 0 || IsAnimalType(object->m_category))
            return object;
    }
    return nullptr;
}

bool Fire::HandleMessage(const Telegram& telegram)
{
    if (VGO::HandleMessage(telegram))
        return true;
    if (telegram.m_msg != MsgType::eBurnt)
        return false;
    // The amount is read from the sender, so one that is no longer registered adds nothing, though
    // the message still counts as handled.
    if (boost::shared_ptr<VGO> burnt = m_enginePtrs.m_gom->GetObject(telegram.m_senderID))
        m_fuel += burnt->GetFlammable();
    return true;
}

bool Fire::Update()
{
    const bool alive = VGO::Update();
    if (!alive)
        return false;
    // A fire that went out only plays its death animation.
    if (HasStatus(ObjectStatus::eDead))
        return alive;
    // False ends the update here: a fire that just burned out, or a wild one in the rain, leaves
    // no products and skips the water check this tick.
    if (m_enginePtrs.m_counter->IsTemperatureTick() && !BurnAndFuel())
        return false;
    LeaveBurnProducts();
    if (QuenchByWater())
        return false;
    return alive;
}

bool Fire::BurnAndFuel()
{
    BurnOneObject();
    if (m_control != 0)
        TendControlled();
    else if (!SpreadWild())
        return false;
    // One unit per temperature tick. A humid fire uses two in one case out of four, 1.25 on
    // average; a dry one makes no draw.
    int use = 1;
    if (HasStatus(ObjectStatus::eHumid) && m_enginePtrs.m_randGen->m_objRand.Next() % 4 == 0)
        use = 2;
    m_fuel -= use;
    if (m_fuel <= 0) {
        Die(2);
        return false;
    }
    return true;
}

void Fire::BurnOneObject()
{
    const sf::Vector2i cell = GetPos();
    boost::shared_ptr<VGO> target = GetFlammablesOnCell(cell.x, cell.y);
    if (!target || (IsAnimalType(target->m_category) && !m_isOnGround))
        return;
    // This only asks the object to burn. Its fuel is added in HandleMessage when the answer
    // arrives.
    m_enginePtrs.m_gom->m_messenger.Dispatch(m_enginePtrs.m_counter->FutureTick(0), m_id,
                                             target->m_id, MsgType::eBurn);
    PlaySound("sfxFireFlare");
}

void Fire::TendControlled()
{
    const sf::Vector2i cell = GetPos();
    // From 100 units up nothing is needed; below that a sustained fire asks for stoking. The bar
    // appears only under 50 and shows twice the fuel, so 30 units read as 60.
    if (m_fuel > 99) {
        ClearProgress();
    } else {
        if (IsSustain())
            m_enginePtrs.m_taskManager->CreateStokeFireTask(cell.x, cell.y, GetObjInfo());
        if (m_fuel > 49) {
            ClearProgress();
        } else {
            SetProgressBar("ProgressGreen");
            SetProgress(static_cast<float>(m_fuel * 2));
        }
    }
    // A camp fire lives on its meeting place; the removal waits for the end of the tick.
    LocalMap* map = m_enginePtrs.m_localMap;
    if (map->IsInMap(cell.x, cell.y) &&
        !map->m_cells[cell.x][cell.y].HasBuildingOfType(ObjType::eMeeting))
        m_enginePtrs.m_gom->RemoveObject(m_id);
}

bool Fire::SpreadWild()
{
    LocalMap* map = m_enginePtrs.m_localMap;
    RandUnit& draws = m_enginePtrs.m_randGen->m_objRand;
    const Weather& weather = map->m_weather;
    const int temperature = TruncToInt(weather.m_airTemperature);
    const sf::Vector2i centre = GetPos();
    const sf::Vector2i size = map->m_mapData.m_size;
    for (const sf::Vector2i& cell :
         TilesInRange(centre.x, centre.y, kSpreadRadius, size.x, size.y)) {
        const int humidity = TruncToInt(weather.GetHumidity());
        // A cell passes when both draws leave 0 to 4. At humidity 50 and temperature 30 that is 5
        // in 50 and 5 in 70, about one try in 140. Humidity up to 5 passes every time, as does a
        // temperature from 95 up.
        const int a = draws.Next() % std::max(humidity, 1);
        // Wide enough for any sheet's temperature: the divisor of a frozen map stays in range.
        const long long b = draws.Next() % (100LL - std::min(temperature, 99));
        if (a > 4 || b > 4)
            continue;
        boost::shared_ptr<VGO> fuel = GetFlammablesOnCell(cell.x, cell.y);
        if (fuel && !IsAnimalType(fuel->m_category) &&
            !map->m_cells[cell.x][cell.y].GetObjectOfType(ObjType::eFire))
            m_enginePtrs.m_gom->CreateObject(ObjInfo("Fire", "Wild"), cell.x, cell.y, -1);
    }
    // Spreading has already run by now. The false return keeps BurnAndFuel from using fuel, so in
    // this weather the fire ends by the 1 in 20 draw instead.
    if (weather.m_kind == 3 || weather.m_kind == 4) {
        if (draws.Next() % 20 == 0)
            Die(2);
        return false;
    }
    return true;
}

void Fire::LeaveBurnProducts()
{
    if (m_burnTimer > 0) {
        --m_burnTimer;
        return;
    }
    LocalMap* map = m_enginePtrs.m_localMap;
    const sf::Vector2i cell = GetPos();
    if (map->IsInMap(cell.x, cell.y)) {
        for (const auto& [product, amount] :
             ReadObjInfoList(m_sheet, m_group, m_name, "burn", "material")) {
            // Each unit draws its own neighbour cell, so the products scatter around the fire.
            for (int i = 0; i < amount; ++i) {
                const sf::Vector2i spot = map->RandomPassableNeighbour(cell.x, cell.y);
                m_enginePtrs.m_gom->CreateObject(product, spot.x, spot.y, -1);
            }
        }
    }
    // Restarts even when the cell is off the map and nothing was made.
    m_burnTimer = HalfDay();
}

bool Fire::QuenchByWater()
{
    LocalMap* map = m_enginePtrs.m_localMap;
    const sf::Vector2i cell = GetPos();
    // The dead check keeps a fire from raising the event and dying a second time.
    if (map->m_waterLayer.GetWater(cell.x, cell.y) <= 0 || HasStatus(ObjectStatus::eDead))
        return false;
    EventsM* events = m_enginePtrs.m_eventsM;
    EventGeneric event = events->MakeEvent("FireWater");
    event.ReplaceInText("pos", PointToString(cell.x, cell.y));
    events->AddEvent(event);
    Die(2);
    return true;
}

template <class Archive> void Fire::serialize(Archive& ar, unsigned)
{
    const int format = SaveFormat(ar, 1, this);
    ar& boost::serialization::base_object<VGO>(*this);
    // The panel's switches are atomic; the record holds them as plain bools.
    bool sustain = IsSustain();
    bool autoCook = IsAutoCook();
    // This order is the layout of the record. A new field goes at the end behind a format test, as
    // m_isOnGround does, or older saves would be misread.
    ar& m_fuel& m_control& sustain& m_threshold& autoCook& m_burnTimer;
    SetSustain(sustain);
    SetAutoCook(autoCook);
    // Format 0 ends after the burn timer; the ground flag keeps its default until Load.
    if (format >= 1)
        ar& m_isOnGround;
}

// The template's body is in this source file, so each archive type it is used with needs an
// instantiation here.
template void Fire::serialize(boost::archive::text_oarchive&, unsigned);
template void Fire::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Fire)
