/*
 * Grows a plant, changes its gather chance with the seasons and lets it die by chance. Create runs
 * LoadVGO for the first values and Load for images and cell; Update then ages the plant every
 * eighth of a day and handles gathering and death every sixth. The age module m_age drives much of
 * this: it decides whether the plant can be gathered, how much fuel it gives and how likely it is
 * to die.
 */
#include "objects/flora/Plant.h"

#include "core/Archive.h"
#include "core/Conversions.h"
#include "core/DebugSwitches.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "core/XMLStore.h"
#include "objects/core/ObjectFactory.h"
#include "world/map/LocalMap.h"

#include <boost/serialization/base_object.hpp>

namespace {

// Eight steps of 0.125 add 1 to the age per game day; the faster step adds 64.
constexpr float kAgeStep = 0.125f;    // eight steps a game day
constexpr float kFasterAgeStep = 8.f; // with the debug panel's faster plants
constexpr int kWinter = 3;

} // namespace

boost::shared_ptr<Plant> Plant::Create(const ObjInitParams& params, bool appear)
{
    boost::shared_ptr<Plant> plant = RegisterNewObject<Plant>(params);
    if (!plant)
        return plant;
    plant->LoadVGO(params);
    plant->Load();
    // Drawn once: a load keeps the saved variant.
    plant->m_variant = (plant->m_enginePtrs.m_randGen->m_baseRand.Next() % 2) * 2;
    if (appear)
        plant->m_sprite.AnimateAppear();
    return plant;
}

void Plant::LoadVGO(const ObjInitParams& params)
{
    VGO::LoadVGO(params);
    m_age.Init(0, true);
    // VGO's set-up asked for the gather chance before the ages were known; a sapling has none.
    if (!m_age.IsAdult())
        LoadGatherBase();
    // Takes one unit of fertility at creation only; Remove passes 1 to give it back, so the two
    // must stay equal and opposite.
    if (LocalMap* map = GetLocalMap(); map->IsInMap(m_pos.x, m_pos.y))
        map->m_groundLayer.DrainFertility(m_pos.x, m_pos.y, -1);
}

void Plant::InitPtrs(const EnginePtrs& ptrs)
{
    VGO::InitPtrs(ptrs);
    if (ptrs.m_xmlStore != nullptr)
        m_sheet = ptrs.m_xmlStore->m_floraSheet;
    m_age.SetOwner(m_ownPtr);
}

void Plant::Load()
{
    VGO::Load();
    m_age.LoadImages();
    if (!IsInContainer())
        AddToCell();
}

VGO::TickNeeds Plant::GetTickNeeds() const
{
    TickNeeds needs = PeriodicTickNeeds();
    // These are the periods Update tests with IsPeriod; keep both lists the same.
    needs.dayFractions.insert(needs.dayFractions.end(), {8, 6});
    return needs;
}

bool Plant::Update()
{
    if (!VGO::Update())
        return false;
    if (IsPeriod(8)) {
        const DebugSwitches* debug = m_enginePtrs.m_debugSwitches;
        m_age.Update(debug != nullptr && debug->m_fasterPlants ? kFasterAgeStep : kAgeStep);
    }
    if (IsPeriod(6)) {
        RandUnit* rand =
            m_enginePtrs.m_randGen != nullptr ? &m_enginePtrs.m_randGen->m_objRand : nullptr;
        const LocalMap* map = GetLocalMap();
        if (m_age.IsAdult() && rand != nullptr && map != nullptr) {
            const float regrowth = static_cast<float>(map->m_mapData.m_gatherRegrowth);
            const int season = map->m_weather.m_season;
            // Spring and summer grow it back now and then; autumn and winter take it.
            const bool growing = season == 0 || season == 1;
            if (rand->Next() % (growing ? 6 : 3) == 0) {
                // With a regrowth of 5, spring and summer add 5 at one check in six, about once a
                // day. Autumn takes 5 and winter 10 at one check in three, about twice a day.
                const float step = growing             ? regrowth
                                   : season == kWinter ? -2.f * regrowth
                                                       : -regrowth;
                AddGatherBase(step);
                m_age.UpdateImage();
            }
        }
        // GetDeathChance is per day and this runs six times a day, hence the division.
        if (rand != nullptr && rand->Chance(GetDeathChance() / 6.f))
            Die(m_sprite.GetDeathKind());
    }
    return true;
}

void Plant::Remove()
{
    // The cell is copied before the plant leaves the world, because the fertility goes back to it
    // afterwards.
    const sf::Vector2i cell = GetPos();
    RemoveFromWorld();
    // InitPtrs gave the age module the plant's own pointer; it is released here along with
    // m_ownPtr below, so the plant does not keep itself alive.
    m_age.ReleaseOwner();
    LocalMap* map = GetLocalMap();
    if (m_returnFertility && map != nullptr && map->IsInMap(cell.x, cell.y))
        map->m_groundLayer.DrainFertility(cell.x, cell.y, 1);
    m_ownPtr.reset();
}

bool Plant::HandleMessage(const Telegram& telegram)
{
    const bool handled = VGO::HandleMessage(telegram);
    if (!handled)
        Log("Message Not Handled Flora");
    return handled;
}

int Plant::GetFlammable() const
{
    // The product is cut to a whole number: at a multiplier of 0.25 a kind with 10 gives 2, and
    // one with 3 gives 0, which a fire does not count as flammable.
    return TruncToInt(static_cast<float>(VGO::GetFlammable()) * m_age.GetAgeMultiplier());
}

std::list<int> Plant::Gather()
{
    std::list<int> created = VGO::Gather();
    m_age.UpdateImage();
    return created;
}

void Plant::LoadGatherBase()
{
    AddGatherBase(m_age.IsAdult() ? static_cast<float>(TruncToInt(ReadStat("gather", "base")))
                                  : -100.f);
}

void Plant::RandomizeAge()
{
    m_age.RandomizeAge();
    // The new age may have crossed the adult limit, so the gather chance and then the image follow
    // it.
    LoadGatherBase();
    m_age.UpdateImage();
}

float Plant::GetDeathChance() const
{
    // A multiplier of 1 adds nothing here. At 0.25 the chance is 0.375, on a water source 0.875,
    // and in winter as well 0.975.
    float chance = (1.f - m_age.GetAgeMultiplier()) * 0.5f;
    const LocalMap* map = GetLocalMap();
    if (map == nullptr)
        return chance;
    const sf::Vector2i cell = GetPos();
    if (map->IsInMap(cell.x, cell.y) && map->m_waterLayer.IsWaterSource(cell.x, cell.y))
        chance += 0.5f;
    if (map->m_weather.m_season == kWinter)
        chance += 0.1f;
    return chance;
}

template <class Archive> void Plant::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<VGO>(*this);
    ar& m_age& m_variant& m_returnFertility;
}

template void Plant::serialize(boost::archive::text_oarchive&, unsigned);
template void Plant::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Plant)
