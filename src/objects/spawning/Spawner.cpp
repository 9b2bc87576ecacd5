#include "objects/spawning/Spawner.h"

#include "core/Conversions.h"
#include "core/Counter.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "world/map/LocalMap.h"

namespace {

// The candidate whose running sum of weights first reaches u x total, walking in order. A float
// sum can fall short of the target by rounding; the first candidate stands in then.
template <class Record>
const Record* PickWeighted(const std::vector<const Record*>& candidates, float u)
{
    float total = 0.f;
    for (const Record* candidate : candidates)
        total += candidate->m_spawnChance;
    const float target = u * total;
    float sum = 0.f;
    for (const Record* candidate : candidates) {
        sum += candidate->m_spawnChance;
        if (sum >= target)
            return candidate;
    }
    Log("ERROR: No spawnable found, returning the first in list");
    return candidates.front();
}

} // namespace

int Spawner::SpawnCount()
{
    const int rate = m_enginePtrs.m_localMap->m_mapData.m_spawnRate;
    float mod = static_cast<float>(rate);
    if (mod > 3.f || mod < 0.f) {
        Log("WARNING: SpawnTimesMod out of acceptable range", rate);
        mod = 1.f;
    }
    int count = TruncToInt(static_cast<float>(m_animalSpawnTimes) * mod);
    if (count == 0)
        count = 1;
    // The events manager spaces its checks by the ticks of a day / count: more checks than ticks
    // would leave that spacing at zero.
    const int ticksPerDay = m_enginePtrs.m_counter->GetTicksPerDay();
    if (ticksPerDay > 0 && count > ticksPerDay) {
        if (!m_countClampLogged)
            Log("WARNING: Spawn count above the ticks of a day, clamped", count, ticksPerDay);
        m_countClampLogged = true;
        count = ticksPerDay;
    }
    return count;
}

FloraSpawnData Spawner::ChooseWeighted(int fertility, const std::list<FloraSpawnData>& candidates)
{
    std::vector<const FloraSpawnData*> eligible;
    for (const FloraSpawnData& candidate : candidates) {
        if (candidate.IsFertilityInRange(fertility))
            eligible.push_back(&candidate);
    }
    if (eligible.empty())
        return FloraSpawnData();
    return *PickWeighted(eligible, m_enginePtrs.m_randGen->m_extraRand.NextUnit());
}

SpawnData Spawner::ChooseRandomAnimal()
{
    std::vector<const SpawnData*> all;
    for (const SpawnData& candidate : m_animals)
        all.push_back(&candidate);
    if (all.empty())
        return SpawnData();
    return *PickWeighted(all, m_enginePtrs.m_randGen->m_extraRand.NextUnit());
}
