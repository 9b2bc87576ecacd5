#pragma once

// A new world built headless in the running game's order: world settings into the map, the
// map's set-up, the path engine's grids, generation, the ground's move-modifier cache and the
// tile refresh. Shared by the water and generation tests and the world benchmarks; it has no
// art, sound or window, and writes its log lines to "log.txt" of the working folder.

#include "core/Counter.h"
#include "core/RandGen.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "objects/manager/GOM.h"
#include "render/ShaderM.h"
#include "shell/EnginePtrs.h"
#include "tribes/TaskManager.h"
#include "world/ground/GenerateMap.h"
#include "world/map/LocalMap.h"
#include "world/paths/PathM.h"

#include <tinyxml2.h>

#include <cstdint>
#include <memory>
#include <string>

namespace world_build {

struct NewWorld {
    XMLStore store;
    RandGen rand;
    Counter clock;
    TaskManager tasks;
    ShaderM shaders;
    PathM paths;
    std::unique_ptr<LocalMap> map;
    GOM gom; // after the map: its end removes every object, which leaves the map's cells
    EnginePtrs ptrs;

    // The map data and resources documents from a folder ("<dir>/localmap.xml" and
    // "<dir>/resources.xml").
    explicit NewWorld(const std::string& dataDir)
    {
        store.m_localMapSheet->LoadFile((dataDir + "/localmap.xml").c_str());
        store.m_resourcesSheet->LoadFile((dataDir + "/resources.xml").c_str());
        PrimeForSharedReads(store.m_localMapSheet);
        PrimeForSharedReads(store.m_resourcesSheet);
        map = std::make_unique<LocalMap>();
        ptrs.m_taskManager = &tasks;
        ptrs.m_gom = &gom;
        ptrs.m_localMap = map.get();
        ptrs.m_randGen = &rand;
        ptrs.m_counter = &clock;
        ptrs.m_xmlStore = &store;
        ptrs.m_pathM = &paths;
        ptrs.m_shaderM = &shaders;
        gom.InitPtrs(ptrs);
        map->InitPtrs(ptrs);
        paths.InitPtrs(ptrs);
        shaders.Load();
    }

    // The seeded units, the clock, and the map set up at the settings' size, not yet generated.
    void SetUp(const MapData& settings)
    {
        rand.Seed(settings.m_seed);
        clock.Init(store.m_localMapSheet);
        map->SetMapData(settings);
        map->Init();
        paths.ResizeGrids();
    }

    // A whole new world.
    void Generate(const MapData& settings)
    {
        SetUp(settings);
        GenerateMap(settings, ptrs);
        map->m_groundLayer.RefreshCells();
        map->RefreshAllTiles();
    }

    // The new game's weather, as the running game sets it up after generation: the set-up (one
    // map-unit draw), the map type's patterns and the starting climate.
    void SetUpWeather()
    {
        map->SetupWeather();
        map->m_weather.LoadPatterns(map->m_mapData);
        map->m_weather.InitClimate();
    }

    int Width() const { return map->m_mapData.m_size.x; }
    int Height() const { return map->m_mapData.m_size.y; }

    // One number for everything generation leaves behind: stacks, heights, fertility,
    // extraction, water, ice, saturation, seepage directions and the river and coast ends.
    std::uint64_t Hash() const
    {
        std::uint64_t h = 1469598103934665603ull;
        auto mix = [&h](long long value) {
            for (int i = 0; i < 8; ++i) {
                h ^= static_cast<std::uint64_t>(value >> (8 * i)) & 0xFF;
                h *= 1099511628211ull;
            }
        };
        const LayerGround& ground = map->m_groundLayer;
        const LayerWater& water = map->m_waterLayer;
        for (int x = 0; x < Width(); ++x) {
            for (int y = 0; y < Height(); ++y) {
                for (int id : ground.GetStack(x, y))
                    mix(id);
                mix(-1);
                mix(ground.GetHeight(x, y));
                mix(ground.GetFertility(x, y));
                mix(ground.GetExtractable(x, y));
                mix(water.GetWater(x, y));
                mix(water.GetIce(x, y));
                mix(water.GetSaturation(x, y));
                mix(water.GetSaturateDirection(x, y));
            }
        }
        for (const TeleWater* body : {&water.m_river, &water.m_coast}) {
            for (const auto* ends : {&body->GetSources(), &body->GetSinks()}) {
                mix(static_cast<long long>(ends->size()));
                for (const sf::Vector2i& cell : *ends) {
                    mix(cell.x);
                    mix(cell.y);
                }
            }
        }
        return h;
    }
};

inline MapData Settings(int width, int height, const std::string& mapType, int seed, bool river,
                        bool coast)
{
    MapData settings;
    settings.m_size = sf::Vector2i(width, height);
    settings.m_biome = mapType;
    settings.m_seed = seed;
    settings.m_isRiver = river;
    settings.m_isCoast = coast;
    return settings;
}

} // namespace world_build
