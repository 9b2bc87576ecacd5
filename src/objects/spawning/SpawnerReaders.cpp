#include "objects/spawning/Spawner.h"

#include "core/XMLRecordReaders.h"
#include "core/XMLStore.h"
#include "world/map/LocalMap.h"

namespace {

// A bound read as 0 stands for a missing key, which takes the default.
float OrDefault(float value, float fallback)
{
    return value == 0.f ? fallback : value;
}

} // namespace

std::string Spawner::MapType() const
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    return map != nullptr ? map->m_mapData.m_biome : std::string();
}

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
    const XMLStore* store = m_enginePtrs.m_xmlStore;
    if (store != nullptr) {
        m_animalSpawnTimes = static_cast<int>(
            ReadCCCCFloat(store->m_localMapSheet, "gen", MapType(), "base", "animalSpawnTimes"));
    }
}

void Spawner::LoadFloraSpawns(const std::string& section, std::list<FloraSpawnData>& list)
{
    const XMLStore* store = m_enginePtrs.m_xmlStore;
    if (store == nullptr)
        return;
    const XMLDoc* localMap = store->m_localMapSheet;
    const std::string mapType = MapType();
    for (const ObjInfo& candidate : ReadObjInfoList(localMap, "gen", mapType, section, "info")) {
        const XMLDoc* flora = store->m_floraSheet;
        const int fertilityMin = static_cast<int>(
            ReadCCCCFloat(flora, candidate.m_type, candidate.m_name, "stats", "fertilityMin"));
        const int fertilityMax = static_cast<int>(
            ReadCCCCFloat(flora, candidate.m_type, candidate.m_name, "stats", "fertilityMax"));
        const float chance = ReadCCCCFloatGivenInfo(localMap, "gen", mapType, section, "info",
                                                    candidate, "spawnChance");
        list.emplace_back(candidate, chance, fertilityMin, fertilityMax == 0 ? 100 : fertilityMax);
    }
}

void Spawner::LoadFaunaSpawns(const std::string& section, std::list<SpawnData>& list)
{
    const XMLStore* store = m_enginePtrs.m_xmlStore;
    const LocalMap* map = m_enginePtrs.m_localMap;
    if (store == nullptr || map == nullptr)
        return;
    const XMLDoc* localMap = store->m_localMapSheet;
    const std::string mapType = MapType();
    for (const ObjInfo& candidate : ReadObjInfoList(localMap, "gen", mapType, section, "info")) {
        const float chance = ReadCCCCFloatGivenInfo(localMap, "gen", mapType, section, "info",
                                                    candidate, "spawnChance");
        const int aggression = static_cast<int>(ReadCCCCFloat(
            store->m_animalSheet, candidate.m_type, candidate.m_name, "combat", "aggression"));
        if (aggression <= map->m_mapData.m_maxAggression)
            list.emplace_back(candidate, chance);
    }
}

void Spawner::LoadResourceSpawns(const std::string& section, std::vector<ResourceData>& list)
{
    const XMLStore* store = m_enginePtrs.m_xmlStore;
    if (store == nullptr)
        return;
    const XMLDoc* localMap = store->m_localMapSheet;
    const std::string mapType = MapType();
    for (const ObjInfo& candidate : ReadObjInfoList(localMap, "gen", mapType, section, "info")) {
        auto value = [&](const std::string& key) {
            return ReadCCCCFloatGivenInfo(localMap, "gen", mapType, section, "info", candidate,
                                          key);
        };
        ResourceData kind(candidate, value("spawnChance"),
                          ReadCCCCStringGivenInfo(localMap, "gen", mapType, section, "info",
                                                  candidate, "spawnType"),
                          static_cast<int>(value("spawnRadius")), value("spawnCoverage"),
                          ReadCCCCStringListGivenInfo(localMap, "gen", mapType, section, "info",
                                                      candidate, "spawnRestrict"),
                          value("spawnRegenRate"));
        kind.SetHumidRange(sf::Vector2f(value("humidMin"), OrDefault(value("humidMax"), 100.f)));
        kind.SetTempRange(
            sf::Vector2f(OrDefault(value("tempMin"), -100.f), OrDefault(value("tempMax"), 100.f)));
        kind.SetWaterRange(sf::Vector2i(static_cast<int>(value("waterMin")),
                                        static_cast<int>(OrDefault(value("waterMax"), 1000.f))));
        kind.SetSaturateRange(
            sf::Vector2i(static_cast<int>(value("saturateMin")),
                         static_cast<int>(OrDefault(value("saturateMax"), 1000.f))));
        kind.SetRequiresWaterFlow(value("requiresWaterFlow") != 0.f);
        kind.SetDespawnChance(value("despawnChance"));
        list.push_back(kind);
    }
}
