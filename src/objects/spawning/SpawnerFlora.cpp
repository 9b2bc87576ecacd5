#include "objects/spawning/Spawner.h"

#include "core/RandGen.h"
#include "world/map/LocalMap.h"

void Spawner::SpawnPlantsOnMap(int x, int y)
{
    LocalMap* map = m_enginePtrs.m_localMap;
    RandGen* rand = m_enginePtrs.m_randGen;
    if (map == nullptr || rand == nullptr)
        return;
    // The rolls are made in full, so that the map unit's draws stay what they will be once the
    // plants are made.
    rand->m_mapRand.Chance(map->GetTreeGrowChance(x, y) / 24.f);
    rand->m_mapRand.Chance(map->GetBushGrowChance(x, y) / 24.f);
}
