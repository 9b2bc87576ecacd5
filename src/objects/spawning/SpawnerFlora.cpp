/*
 * Grows plants and keeps resource patches stocked, both for a new world and during play.
 * SpawnFlora walks the map once, recording patches and planting, and then has
 * UpdateResourcePatches fill the recorded patches. During play SpawnPlantsOnMap handles one cell
 * at a time, and UpdateResourcePatches goes over the patch list held by the map. Chances, weighted
 * picks and cell picks draw from shared random units, so moving, adding or skipping a draw changes
 * the world that a seed gives.
 */
#include "objects/spawning/Spawner.h"

#include "core/Conversions.h"
#include "core/HexGeometry.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "objects/flora/Plant.h"
#include "objects/manager/GOM.h"
#include "tribes/TaskManager.h"
#include "world/map/LocalMap.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kConstructBuildingTask = 9;
constexpr int kSinkingDeath = 2;

bool IsEmptyKind(const ObjInfo& info)
{
    return info.m_type.empty() && info.m_name.empty();
}

} // namespace

bool Spawner::GrowPlant(int x, int y, const FloraSpawnData& pick, bool appear)
{
    // ChooseWeighted returns an empty record when no candidate suits the fertility, and that is
    // the one case reported as false. A plant that Create could not make still counts as true, so
    // the callers' error logs speak of missing candidates only.
    if (IsEmptyKind(pick.m_info))
        return false;
    boost::shared_ptr<Plant> plant = Plant::Create(
        ObjInitParams(x, y, pick.m_info.m_type, pick.m_info.m_name, m_enginePtrs), appear);
    // A new world's flora is of every age; what regrows starts as a sapling.
    if (plant && !appear)
        plant->RandomizeAge();
    return true;
}

void Spawner::SpawnFlora()
{
    LocalMap* map = m_enginePtrs.m_localMap;
    RandGen* rand = m_enginePtrs.m_randGen;
    RandUnit& mapRand = rand->m_mapRand;
    for (int x = 0; x < map->m_mapData.m_size.x; ++x) {
        for (int y = 0; y < map->m_mapData.m_size.y; ++y) {
            if (map->m_cells[x][y].HasBuilding())
                continue;
            // Each kind rolls for itself, so one cell can become the centre of several patches.
            for (const ResourceData& kind : m_resources) {
                if (mapRand.Chance(kind.m_spawnChance))
                    PlacePatch(x, y, kind);
            }
            const int fertility = map->m_groundLayer.GetFertility(x, y);
            bool canGrow = map->CanGrow(x, y);
            // The factor 8 / 24 makes a new world eight times as dense per visit as one regrowth
            // step: a grow chance of 0.6 gives 0.2 here and 0.025 in SpawnPlantsOnMap.
            if (mapRand.Chance(map->GetTreeGrowChance(x, y, canGrow) * 8.f / 24.f)) {
                if (!GrowPlant(x, y, ChooseWeighted(fertility, m_trees), false))
                    Log("ERROR: No tree matching conditions", x, y);
                canGrow = map->CanGrow(x, y); // the tree may hold the cell now
            }
            if (mapRand.Chance(map->GetBushGrowChance(x, y, canGrow) * 8.f / 24.f) &&
                !GrowPlant(x, y, ChooseWeighted(fertility, m_bushes), false))
                Log("ERROR: No bush matching conditions");
        }
    }
    // Run after the whole map is planted, because UpdatePatch fills only cells that hold no
    // object; earlier, patches would take cells before their plants had rolled.
    UpdateResourcePatches(1.f);
}

void Spawner::SpawnPlantsOnMap(int x, int y)
{
    LocalMap* map = m_enginePtrs.m_localMap;
    RandGen* rand = m_enginePtrs.m_randGen;
    // Regrowth is silent when nothing fits the cell.
    bool canGrow = map->CanGrow(x, y);
    if (rand->m_mapRand.Chance(map->GetTreeGrowChance(x, y, canGrow) / 24.f)) {
        GrowPlant(x, y, ChooseWeighted(map->m_groundLayer.GetFertility(x, y), m_trees), true);
        canGrow = map->CanGrow(x, y); // the tree may hold the cell now
    }
    if (rand->m_mapRand.Chance(map->GetBushGrowChance(x, y, canGrow) / 24.f))
        GrowPlant(x, y, ChooseWeighted(map->m_groundLayer.GetFertility(x, y), m_bushes), true);
}

void Spawner::PlacePatch(int x, int y, const ResourceData& kind)
{
    if (IsEmptyKind(kind.m_info))
        return;
    m_enginePtrs.m_localMap->PlaceResourcePatch(x, y, kind);
}

bool Spawner::IsCellSuitable(int x, int y, const ResourceData& kind) const
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    const LayerWater& water = map->m_waterLayer;
    // Humidity is one value for the whole map, while the other conditions are read at the cell. A
    // change of humidity can therefore make every cell of a patch unsuitable at once.
    return kind.IsGroundAllowed(map->m_groundLayer.GetGroundNameAt(x, y)) &&
           kind.IsTempInRange(map->m_weather.GetTemperature(x, y)) &&
           kind.IsWaterInRange(water.GetWater(x, y)) &&
           kind.IsHumidInRange(map->m_weather.GetHumidity()) &&
           kind.IsFlowSatisfied(water.IsWaterSource(x, y)) &&
           kind.IsSaturateInRange(water.GetSaturation(x, y));
}

void Spawner::UpdateResourcePatches(float rateFactor)
{
    LocalMap* map = m_enginePtrs.m_localMap;
    // A copy: the objects made here may not touch the list, but nothing promises that.
    const std::vector<std::pair<sf::Vector2i, ResourceData>> patches = map->GetResourcePatches();
    for (const auto& [centre, kind] : patches) {
        if (IsEmptyKind(kind.m_info)) {
            Log("ERROR: Resource patch info don't exist");
            continue;
        }
        // UpdatePatch adds the centre to its cells unchecked and indexes m_cells with it, so a
        // centre off the map must stop here. A kind with no regrowth rate is skipped entirely,
        // which means its objects do not sink away either.
        if (kind.m_spawnRegenRate > 0.f && map->IsInMap(centre.x, centre.y))
            UpdatePatch(centre, kind, rateFactor);
    }
}

void Spawner::UpdatePatch(const sf::Vector2i& centre, const ResourceData& kind, float rateFactor)
{
    LocalMap& map = *m_enginePtrs.m_localMap;
    GOM& gom = *m_enginePtrs.m_gom;
    RandGen& rand = *m_enginePtrs.m_randGen;
    const TaskManager* tasks = m_enginePtrs.m_taskManager;

    // The centre counts twice from radius 1 up: it is in the range and added again.
    std::vector<sf::Vector2i> cells = TilesInRange(centre.x, centre.y, kind.m_spawnRadius,
                                                   map.m_mapData.m_size.x, map.m_mapData.m_size.y);
    cells.push_back(centre);

    std::vector<sf::Vector2i> free;
    std::vector<int> ids, cellIDs;
    for (const sf::Vector2i& q : cells) {
        const bool suitable = IsCellSuitable(q.x, q.y, kind);
        const MapCell& cell = map.m_cells[q.x][q.y];
        // A dying resource no longer holds its cell, nor can it die again.
        ids.clear();
        // The ids are copied and the matches collected first; Die is called only after the walk
        // over the objects has ended.
        cell.CopyObjectIDs(cellIDs);
        gom.ForEachObjectOf(cellIDs, [&](const VGO& object) {
            if (VGO::MatchesInfo(kind.m_info.m_type, kind.m_info.m_name, object) &&
                !object.IsDead())
                ids.push_back(object.m_id);
        });
        if (ids.empty()) {
            // Buildings, unsuitable ground and planned buildings count as held.
            if (!cell.HasBuilding() && suitable &&
                !tasks->HasTaskOfTypeAt(kConstructBuildingTask, q.x, q.y))
                free.push_back(q);
        } else if (!suitable) {
            // Each object rolls separately, so a patch on ground that turned bad thins out over
            // several updates unless the despawn chance is 1.
            for (int id : ids) {
                if (!rand.m_mapRand.Chance(kind.m_despawnChance))
                    continue;
                if (boost::shared_ptr<VGO> object = gom.GetObject(id))
                    object->Die(kSinkingDeath);
            }
        }
    }

    // Everything not free counts as held, including blocked and unsuitable cells, so a patch on
    // poor ground reaches its target with fewer objects. With 8 entries and a coverage of 0.5 the
    // target is 4; if 6 entries are free, 2 are held and at most 2 objects may be added.
    const int total = static_cast<int>(cells.size());
    const int target = TruncToInt(static_cast<float>(total) * kind.m_spawnCoverage);
    const int held = total - static_cast<int>(free.size());
    if (held >= target)
        return;
    // The fraction left after truncation becomes the chance of one more object, so slow rates
    // still grow on average. A target of 4, a rate of 0.5 and a factor of 1/24 give about 0.083:
    // no certain object, and one in roughly 8% of updates. The limit test keeps the increment from
    // overflowing.
    const float amount = static_cast<float>(target) * kind.m_spawnRegenRate * rateFactor;
    int grow = TruncToInt(amount);
    if (rand.m_baseRand.Chance(amount - static_cast<float>(grow)) &&
        grow < std::numeric_limits<int>::max())
        ++grow;
    const int rounds = std::min(target - held, grow);
    for (int round = 0; round < rounds && !free.empty(); ++round) {
        const sf::Vector2i pick = free[rand.m_mapRand.Next() % free.size()];
        // A cell holding anything else is not filled; the round is spent all the same.
        if (!map.m_cells[pick.x][pick.y].GetObjectIDs().empty())
            continue;
        // Removes every copy of the cell, not just the drawn one: the centre can be listed twice
        // and would otherwise be open to a second pick.
        free.erase(std::remove(free.begin(), free.end(), pick), free.end());
        gom.CreateObject(kind.m_info, pick.x, pick.y, -1);
    }
}
