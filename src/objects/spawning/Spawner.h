#pragma once

#include "shell/EnginePtrs.h"

// Places the objects of a new world and keeps it stocked while the game runs. For now the calls
// a game's start and tick make; what they place comes with the spawning work.
class Spawner {
public:
    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // Reads the spawn lists (after the object graphics are set up).
    void Init() {}
    // Bushes and trees of a new world.
    void SpawnFlora() {}
    // The player's starting tribe with its tools.
    void SpawnStartTribe() {}
    // The objects of a scenario start, in place of flora and tribe.
    void SpawnScenarioStart() {}
    // Per unpaused tick (logic thread).
    void Update() {}
    // The regrowth step of one cell of the map's growth strip: a tree, then a bush, may grow
    // with the cell's chances / 24 (two map-unit draws). Making the plant comes with the flora.
    void SpawnPlantsOnMap(int x, int y);
    // Once a game hour, with the hour as a fraction of the day: regrowth of the resource patches.
    void UpdateResourcePatches(float /*dayFraction*/) {}

private:
    EnginePtrs m_enginePtrs;
};
