/*
 * Fills the spawner's lists of trees, bushes, resources and animals from the XML sheets for the
 * biome of the current map. Init empties the lists and runs one loader per section; each loader
 * asks SpawnInfos for its candidates and SpawnValue for the numbers the biome gives them. Flora
 * and fauna also read the sheet of their own kind. SpawnInfos returns nothing without a store, so
 * the loader bodies, which use the store untested, run only when there is one.
 */
#include "objects/spawning/Spawner.h"

#include "core/Conversions.h"
#include "core/XMLRecordReaders.h"
#include "core/XMLStore.h"
#include "world/map/LocalMap.h"

namespace {

// A bound read as 0 stands for a missing key, which takes the default.
float OrDefault(float value, float fallback)
{
    // The comparison is exact: 0.5 is kept, while a sheet that writes 0 gets the fallback just as
    // if the key were left out.
    return value == 0.f ? fallback : value;
}

} // namespace

// The biome name is the second key of the "gen" lookups here, so the local map must be set and its
// biome known before Init runs.
std::string Spawner::MapType() const
{
    return m_enginePtrs.m_localMap->m_mapData.m_biome;
}

// The loaders only append, so the clearing is what lets a second call rebuild the lists instead of
// doubling them.
void Spawner::Init()
{
    m_trees.clear();
    m_bushes.clear();
    m_resources.clear();
    m_animals.clear();
    m_animalSpawnTimes = 0;
    LoadFloraSpawns("trees", m_trees);
    LoadFloraSpawns("bushes", m_bushes);
    LoadResourceSpawns("resources", m_resources);
    LoadFaunaSpawns("animals", m_animals);
    // The loaders get their store test from SpawnInfos, but the read below uses the sheet directly
    // and needs its own. Without a store the count stays 0.
    const XMLStore* store = m_enginePtrs.m_xmlStore;
    if (store != nullptr) {
        m_animalSpawnTimes = TruncToInt(
            ReadCCCCFloat(store->m_localMapSheet, "gen", MapType(), "base", "animalSpawnTimes"));
    }
}

// Amounts 2 for A and 1 for B give A, A, B, and a loader then makes one entry per copy, so the
// amount works as a weight in the finished lists.
std::vector<ObjInfo> Spawner::SpawnInfos(const std::string& section) const
{
    const XMLStore* store = m_enginePtrs.m_xmlStore;
    if (store == nullptr)
        return {};
    // A candidate with an amount stands in the list that many times (the reader bounds it).
    std::vector<ObjInfo> candidates;
    for (const auto& [candidate, amount] :
         ReadObjInfoList(store->m_localMapSheet, "gen", MapType(), section, "info"))
        candidates.insert(candidates.end(), amount, candidate);
    return candidates;
}

// Uses the store without a test: call it only with a candidate that came from SpawnInfos for the
// same section.
float Spawner::SpawnValue(const std::string& section, const ObjInfo& candidate,
                          const std::string& key) const
{
    return ReadCCCCFloatGivenInfo(m_enginePtrs.m_xmlStore->m_localMapSheet, "gen", MapType(),
                                  section, "info", candidate, key);
}

// The chance belongs to the biome's section, the fertility range to the plant itself, so a plant
// can have another chance in each biome but keeps one range.
void Spawner::LoadFloraSpawns(const std::string& section, std::list<FloraSpawnData>& list)
{
    for (const ObjInfo& candidate : SpawnInfos(section)) {
        const XMLDoc* flora = m_enginePtrs.m_xmlStore->m_floraSheet;
        const int fertilityMin = TruncToInt(
            ReadCCCCFloat(flora, candidate.m_type, candidate.m_name, "stats", "fertilityMin"));
        const int fertilityMax = TruncToInt(
            ReadCCCCFloat(flora, candidate.m_type, candidate.m_name, "stats", "fertilityMax"));
        // A maximum of 0 means no upper limit was given: a minimum of 20 with no maximum becomes
        // 20 to 100.
        list.emplace_back(candidate, SpawnValue(section, candidate, "spawnChance"), fertilityMin,
                          fertilityMax == 0 ? 100 : fertilityMax);
    }
}

void Spawner::LoadFaunaSpawns(const std::string& section, std::list<SpawnData>& list)
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    for (const ObjInfo& candidate : SpawnInfos(section)) {
        const float chance = SpawnValue(section, candidate, "spawnChance");
        const int aggression =
            TruncToInt(ReadCCCCFloat(m_enginePtrs.m_xmlStore->m_animalSheet, candidate.m_type,
                                     candidate.m_name, "combat", "aggression"));
        // The limit is inclusive: with a map maximum of 3, an animal of aggression 3 is listed and
        // one of 4 is left out.
        if (aggression <= map->m_mapData.m_maxAggression)
            list.emplace_back(candidate, chance);
    }
}

void Spawner::LoadResourceSpawns(const std::string& section, std::vector<ResourceData>& list)
{
    const std::string mapType = MapType();
    for (const ObjInfo& candidate : SpawnInfos(section)) {
        const XMLDoc* localMap = m_enginePtrs.m_xmlStore->m_localMapSheet;
        auto value = [&](const std::string& key) { return SpawnValue(section, candidate, key); };
        // The radius is bounded to 0 to 10 before it becomes an integer; the text passed with it
        // names the candidate and the key concerned.
        ResourceData kind(candidate, value("spawnChance"),
                          ReadCCCCStringGivenInfo(localMap, "gen", mapType, section, "info",
                                                  candidate, "spawnType"),
                          TruncToInt(ClampDataValue(value("spawnRadius"), 0.f, 10.f,
                                                    candidate.GetDesc() + " spawnRadius")),
                          value("spawnCoverage"),
                          ReadCCCCStringListGivenInfo(localMap, "gen", mapType, section, "info",
                                                      candidate, "spawnRestrict"),
                          value("spawnRegenRate"));
        // The humidity minimum needs no default, as a missing key already reads as 0. The
        // temperature minimum does, since 0 would shut out the cold half of its scale.
        kind.SetHumidRange(sf::Vector2f(value("humidMin"), OrDefault(value("humidMax"), 100.f)));
        kind.SetTempRange(
            sf::Vector2f(OrDefault(value("tempMin"), -100.f), OrDefault(value("tempMax"), 100.f)));
        kind.SetWaterRange(sf::Vector2i(TruncToInt(value("waterMin")),
                                        TruncToInt(OrDefault(value("waterMax"), 1000.f))));
        kind.SetSaturateRange(sf::Vector2i(TruncToInt(value("saturateMin")),
                                           TruncToInt(OrDefault(value("saturateMax"), 1000.f))));
        // Any number other than 0 switches the requirement on.
        kind.SetRequiresWaterFlow(value("requiresWaterFlow") != 0.f);
        kind.SetDespawnChance(value("despawnChance"));
        // The list stores a copy, so the ranges and flags have to be set before this point.
        list.push_back(kind);
    }
}
