// The world events of the events manager: random herds, the autumn migration, visiting and
// raiding foreign tribes, nomads.

#include "core/Conversions.h"
#include "core/Counter.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "creatures/Human.h"
#include "creatures/Mammal.h"
#include "events/AchieveMg.h"
#include "events/EventsM.h"
#include "events/WorldEventSpawns.h"
#include "objects/manager/GOM.h"
#include "tribes/HomoTribe.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UI.h"
#include "world/map/LocalMap.h"

namespace {

// Divided by the map's cells: 128 x 128 is 16384 cells, and 65536 / 16384 + 1 = 5 lets one herd
// check in five pass. Above 65536 cells the factor is 1 and every check passes.
constexpr int kMapFactorCells = 65536;
constexpr int kWinter = 3;
constexpr int kAutumn = 2;
constexpr int kSpring = 0;
constexpr int kHoursPerDay = 24;
constexpr int kMigrationChecksPerDay = 48;
constexpr int kNomadChecksPerDay = 2;
constexpr float kVisitChance = 0.02f;
constexpr int kMinForeignPopulation = 10; // visits and raids need more people than this
constexpr float kRaidRelationRise = 20.f;
constexpr float kWellKnown = 1.f;

// The species of the tutorial's herds.
ObjInfo TutorialHerd()
{
    return ObjInfo("Deer", "WhiteTailed");
}

} // namespace

// A world without a HUD counts as not running the tutorial, so nomads may come and random herds
// keep their species.
bool EventsM::IsTutorialRunning() const
{
    return m_enginePtrs.m_ui != nullptr && m_enginePtrs.m_ui->IsTutorialStepPending("TutEnd");
}

// The order counts within a tick. The random herd check comes before the hourly clock, so it still
// sees the old migration state; the migration herds come last, so a migration started in this tick
// can bring one at once and one just ended cannot.
void EventsM::Update()
{
    const Counter& clock = *m_enginePtrs.m_counter;
    const LocalMap& map = *m_enginePtrs.m_localMap;
    const int season = map.m_weather.m_season;
    // A map without cells skips the division below and gets factor 1, so the modulo never divides
    // by 0.
    const int cells = map.m_mapData.m_size.x * map.m_mapData.m_size.y;
    // 1 in n of the herd checks passes: the smaller the map, the rarer the herds.
    const int mapFactor = (cells > 0 ? kMapFactorCells / cells : 0) + 1;
    const int checks = m_enginePtrs.m_gom->GetSpawner().SpawnCount();
    if (clock.IsDayFractionTick(checks) && m_migrationState == 0 && season < kWinter) {
        if (m_enginePtrs.m_randGen->m_mapRand.Next() % mapFactor == 0) {
            Log("Passing check, spawning random herd", mapFactor);
            SpawnRandomHerd();
        }
    }
    if (clock.IsDayFractionTick(kHoursPerDay)) {
        UpdateMigrationClock(season);
        TribeEnters(kHoursPerDay);
    }
    if (clock.IsDayFractionTick(kNomadChecksPerDay))
        UpdateNomads();
    // Makes the next autumn's migration possible again; until spring the flag holds back a second
    // one.
    if (season == kSpring)
        m_migrationDone = false;
    if (m_migrationState == kMigrating && clock.IsDayFractionTick(kMigrationChecksPerDay))
        SpawnMigrationHerd(mapFactor);
}

// Runs hourly, so the countdown is in hours. It first delays the autumn migration, then, drawn
// anew by ResetEventTimer, measures its length, and afterwards it keeps falling below 0.
void EventsM::UpdateMigrationClock(int season)
{
    --m_randomEventCountdown;
    if (season == kAutumn && m_migrationState == 0 && !m_migrationDone &&
        m_randomEventCountdown <= 0)
        ResetEventTimer();
    // Winter cuts off a migration with hours left. A fresh draw of 0 or below ends it in the same
    // call, before any herd has come.
    if (m_migrationState == kMigrating && (m_randomEventCountdown <= 0 || season == kWinter))
        m_migrationState = 0;
}

void EventsM::UpdateNomads()
{
    if (IsTutorialRunning())
        return;
    // The checks per day go into the chance, so a change of the constant reaches both the timing
    // and the odds.
    const float chance =
        m_enginePtrs.m_gom->m_tribeM.m_userTribe->GetNomadChance(kNomadChecksPerDay);
    if (m_enginePtrs.m_randGen->m_extraRand.Chance(chance))
        SpawnNomads();
}

void EventsM::SpawnMigrationHerd(int mapFactor)
{
    // With a factor of 5, the 48 daily checks bring about 48 / 5, between nine and ten, herds a
    // day.
    if (m_enginePtrs.m_randGen->m_mapRand.Next() % mapFactor != 0)
        return;
    ObjInfo species = m_enginePtrs.m_gom->GetSpawner().ChooseRandomAnimal().m_info;
    // Empty name and type mean that no animal was chosen; nothing is spawned then, not even the
    // tutorial's species.
    if (species.m_name.empty() && species.m_type.empty())
        return;
    if (m_enginePtrs.m_localMap->m_mapData.m_isTutorial && !IsTutorialRunning())
        species = TutorialHerd();
    const sf::Vector2i cell = RandomOnEntrySide();
    SpawnHerd(species, cell.x, cell.y, true);
}

void EventsM::SpawnRandomHerd()
{
    ObjInfo species = m_enginePtrs.m_gom->GetSpawner().ChooseRandomAnimal().m_info;
    if (species.m_name.empty() && species.m_type.empty())
        return;
    // Random herds use the top or bottom edge, while migrating ones come in on the entry side.
    const sf::Vector2i cell = m_enginePtrs.m_localMap->RandomOnTopOrBottomEdge();
    if (IsTutorialRunning())
        species = TutorialHerd();
    SpawnHerd(species, cell.x, cell.y, false);
}

void EventsM::SpawnHerd(const ObjInfo& kind, int column, int row, bool migrating)
{
    Log("Spawning event enter herd", kind.GetDesc());
    const XMLDoc* sheet =
        m_enginePtrs.m_xmlStore != nullptr ? m_enginePtrs.m_xmlStore->m_animalSheet : nullptr;
    // The sheet's sizes are read as floats and lose their fraction: 4.8 becomes 4.
    const int herdMin =
        TruncToInt(ReadCCCCFloat(sheet, kind.m_type, kind.m_name, "stats", "herdMin"));
    const int herdMax =
        TruncToInt(ReadCCCCFloat(sheet, kind.m_type, kind.m_name, "stats", "herdMax"));
    GOM* gom = m_enginePtrs.m_gom;
    // A handed-in receiver replaces the spawner: it gets the kind, cell and flag but no herd size,
    // and no animal is made.
    if (m_spawns != nullptr) {
        m_spawns->Herd(kind, sf::Vector2i(column, row), migrating);
    } else if (gom != nullptr) {
        for (const auto& animal :
             gom->GetSpawner().SpawnHerd(kind, column, row, herdMin, herdMax)) {
            if (migrating)
                animal->m_isMigrant = true;
        }
    }
    Log("Finished enter herd");
}

void EventsM::ResetEventTimer()
{
    m_migrationState = kMigrating;
    // From here on RandomOnOppositeEdge works with side (0 + 2) % 4 = 2.
    m_entrySide = 0;
    // Set at the start, not the end, so a short migration cannot be followed by another in the
    // same autumn.
    m_migrationDone = true;
    m_randomEventCountdown =
        static_cast<int>(m_enginePtrs.m_randGen->m_extraRand.Normal(24.f, 12.f));
}

sf::Vector2i EventsM::RandomOnEntrySide() const
{
    return m_enginePtrs.m_localMap->RandomOnEdge(m_entrySide, true, true);
}

sf::Vector2i EventsM::RandomOnOppositeEdge() const
{
    // (-1 + 2) % 4 is 1: before any migration the herds leave on the right.
    constexpr int kSides = 4;
    // In C++ the remainder of a negative number is negative or 0; adding kSides and taking the
    // remainder again keeps the side within 0 to 3.
    const int side = ((m_entrySide + 2) % kSides + kSides) % kSides;
    return m_enginePtrs.m_localMap->RandomOnEdge(side, true, true);
}

void EventsM::TribeEnters(int hours)
{
    TribeM& tribes = m_enginePtrs.m_gom->m_tribeM;
    const int userID = tribes.m_userTribe->GetID();
    // Without members in the user's tribe nobody visits or raids, and the enemies statistic is not
    // set.
    if (tribes.m_userTribe->GetMembers().empty())
        return;
    RandUnit& rand = m_enginePtrs.m_randGen->m_extraRand;
    int enemies = 0;
    for (const boost::shared_ptr<HomoTribe>& tribe : tribes.GetForeignTribes()) {
        if (tribe->GetKnowledge() < kWellKnown)
            continue;
        const int population = tribe->GetPopulation();
        if (tribe->IsNotHostile(userID)) {
            // Tested hourly, so 24 x 0.02 makes about one visit in two days for each such tribe.
            if (population > kMinForeignPopulation && rand.Chance(kVisitChance)) {
                Log("Friendly neutral tribe entering", tribe->GetName());
                SpawnEnteringTribe(tribe->GetSpecies(), 2, 4, HomoSpawn{tribe->GetID(), 0});
            }
            continue;
        }
        // Counted before the size test: a hostile tribe too small to raid is still an enemy in the
        // statistic.
        ++enemies;
        if (population <= kMinForeignPopulation)
            continue;
        const float hostility = tribes.GetHostilityFactor(tribe->GetID());
        Log("Testing relation", hostility);
        // Spreads the hostility over the day's checks: a factor of 0.48 gives 0.48 / 24 = 0.02 an
        // hour.
        if (!rand.Chance(hostility / static_cast<float>(hours)))
            continue;
        Log("Attacking tribe entering", tribe->GetName());
        // The size test leaves at least 11 people, so a raid has 11 / 5 = 2 or more.
        if (m_spawns != nullptr)
            m_spawns->Raid(tribe->GetID(), population / 5);
        else
            tribe->LaunchRaid(population / 5);
        // Each tribe keeps its own relation to the other, so the rise is applied on both sides.
        tribe->ChangeRelation(userID, kRaidRelationRise);
        tribes.m_userTribe->ChangeRelation(tribe->GetID(), kRaidRelationRise);
    }
    if (AchieveMg* achievements = m_enginePtrs.m_achieveMg)
        achievements->SetStat("ach_enemies", enemies);
}

// Returns the entry cell so that a caller can point an event at it; the visits in TribeEnters have
// no use for it.
sf::Vector2i EventsM::SpawnEnteringTribe(const ObjInfo& species, int min, int max, HomoSpawn group)
{
    Log("Spawning event enter tribe", species.GetDesc());
    const sf::Vector2i cell = m_enginePtrs.m_localMap->RandomOnTopOrBottomEdge();
    if (m_spawns != nullptr)
        m_spawns->EnteringTribe(species, min, max, group, cell);
    else
        m_enginePtrs.m_gom->GetSpawner().SpawnAttack(species, group, cell.x, cell.y, min, max);
    Log("Finished enter tribe");
    return cell;
}

// Attacks without the tests of TribeEnters for knowledge, hostility or size; an unknown tribe id
// does nothing.
void EventsM::LaunchAttackingTribe(int tribeID)
{
    const boost::shared_ptr<HomoTribe> tribe =
        m_enginePtrs.m_gom->m_tribeM.GetForeignTribe(tribeID);
    if (!tribe)
        return;
    const int sixth = tribe->GetPopulation() / 6;
    // Keeps the maximum from falling below the minimum of 2: 30 people give 5, while 11 give 1 and
    // so 2.
    const int max = sixth > 1 ? sixth : 2;
    const sf::Vector2i cell =
        SpawnEnteringTribe(tribe->GetSpecies(), 2, max, HomoSpawn{tribeID, 1});
    // Made after the spawn, as the popup zooms to the cell the group came in on.
    EventGeneric event = MakeEvent("EventAttackingTribe");
    event.ReplaceInText("tribeName", tribe->GetName());
    event.m_zoomCell = cell;
    AddEventPopup(event, true);
}

void EventsM::SpawnNomads()
{
    const sf::Vector2i cell = m_enginePtrs.m_localMap->RandomEdgeCell(true, true);
    // Read before the newcomers are made, so they cannot affect which event is shown.
    const bool alone = m_enginePtrs.m_gom->m_tribeM.m_userTribe->GetMembers().empty();
    EventGeneric event = alone ? MakeEvent("ScavengerPeople") : MakeEvent("MorePeople");
    event.m_zoomCell = cell;
    AddEvent(event);
    // Both people start on the one cell that the event zooms to.
    for (int i = 0; i < 2; ++i) {
        if (m_spawns != nullptr)
            m_spawns->Nomad(cell);
        else
            Human::CreateRandom(m_enginePtrs, cell.x, cell.y);
    }
}
