#pragma once

#include "core/EnginePtrs.h"
#include "creatures/FamilyParams.h"
#include "creatures/HomoSpawn.h"
#include "objects/spawning/SpawnData.h"

#include <boost/shared_ptr.hpp>

#include <list>
#include <string>
#include <vector>

class Homo;
class Mammal;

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
    // Trees, bushes and resource patches over a new world, column by column, then one patch
    // update at the full rate. Cells with a building are left out.
    void SpawnFlora();
    // The starting families along the top row from its left end, one per dry passable cell;
    // those left over all at (0, 2).
    void SpawnStartTribe();
    // In place of flora and families: the meeting place at (4, 4) with its influence and one
    // founder at (0, 0).
    void SpawnScenarioStart();

    // A herd of the species: the first animal on (x, y), the others on the neighbours that are
    // not deep water, all in the first one's family. Empty when every neighbour is deep water.
    std::list<boost::shared_ptr<Mammal>> SpawnHerd(const ObjInfo& species, int x, int y, int min,
                                                   int max);
    // A foreign tribe's group entering at (x, y), the others on passable border neighbours.
    // The tribe actually joined is written back into the entry.
    std::list<boost::shared_ptr<Homo>> SpawnAttack(const ObjInfo& species, HomoSpawn& entry, int x,
                                                   int y, int min, int max);
    // Per unpaused tick (logic thread).
    void Update() {}
    // The regrowth step of one cell of the map's growth strip: a tree, then a bush, may grow
    // with the cell's chances / 24, appearing with their animation.
    void SpawnPlantsOnMap(int x, int y);
    // A patch of the kind centred on the cell, unless the kind is empty.
    void PlacePatch(int x, int y, const ResourceData& kind);
    // Ground, temperature, water, humidity, flow and saturation of the cell all suit the kind.
    bool IsCellSuitable(int x, int y, const ResourceData& kind) const;
    // Fills every patch up towards its coverage at its regrowth rate x the factor, and lets what
    // stands on cells that no longer suit its kind sink away. Hourly with 1/24 (logic thread).
    void UpdateResourcePatches(float rateFactor);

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
    // The "info" entries of one of the map type's lists; none without the data sheets.
    std::vector<ObjInfo> SpawnInfos(const std::string& section) const;
    // A number of the first entry of the list matching the candidate.
    float SpawnValue(const std::string& section, const ObjInfo& candidate,
                     const std::string& key) const;
    // min, or min + an object-unit draw mod (max - min).
    int GroupSize(int min, int max);
    // A plant of the pick on the cell; false for an empty pick.
    bool GrowPlant(int x, int y, const FloraSpawnData& pick, bool appear);
    void UpdatePatch(const sf::Vector2i& centre, const ResourceData& kind, float rateFactor);
    // The sex (extra unit) and age (object unit) draws of one group member, in that order.
    FamilyParams DrawMember(int ageLow, int ageHigh, FamilyUnit* family);

    EnginePtrs m_enginePtrs;
    bool m_countClampLogged = false; // the clamp of SpawnCount is logged once, not every tick
};
