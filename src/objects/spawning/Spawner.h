#pragma once

#include "objects/spawning/SpawnData.h"
#include "shell/EnginePtrs.h"

#include <list>
#include <string>
#include <vector>

// Puts living things and resources into the world: the start of a game, the flora and resource
// patches and their regrowth, herds and entering tribe groups. One lives in the object manager
// for the whole game. Nothing of it is saved: Init rebuilds the lists from the data whenever a
// game is started or loaded.
//
// Each operation draws from a fixed unit of the random generators in a fixed order; with one
// world seed the same calls give the same world, so both are behaviour. No lock of its own: it
// runs during set-up or on the logic thread inside a tick.
class Spawner {
public:
    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // Reads the trees, bushes, resource kinds and animals of the map type, in that order, and the
    // base number of random-herd checks a day.
    void Init();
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

    // Random-herd checks per game day, at least 1 and at most the ticks of a day.
    int SpawnCount();
    // A weighted pick (one extra-unit draw) among the candidates whose fertility window holds
    // the fertility; an empty kind when none does.
    FloraSpawnData ChooseWeighted(int fertility, const std::list<FloraSpawnData>& candidates);
    // A weighted pick among all animal candidates; an empty kind when there are none.
    SpawnData ChooseRandomAnimal();

    // The readers of the map type's lists in "data/localmap.xml"; each appends to its list.
    void LoadFloraSpawns(const std::string& section, std::list<FloraSpawnData>& list);
    void LoadFaunaSpawns(const std::string& section, std::list<SpawnData>& list);
    void LoadResourceSpawns(const std::string& section, std::vector<ResourceData>& list);

    std::list<FloraSpawnData> m_trees;
    std::list<FloraSpawnData> m_bushes;
    std::vector<ResourceData> m_resources;
    std::list<SpawnData> m_animals; // those within the world's aggression limit
    int m_animalSpawnTimes = 0;     // base number of random-herd checks a day

private:
    std::string MapType() const;

    EnginePtrs m_enginePtrs;
    bool m_countClampLogged = false; // the clamp of SpawnCount is logged once, not every tick
};
