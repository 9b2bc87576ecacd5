/*
 * Builds a new game's map in stages: ground first, then water on the finished ground, then a day
 * of layer updates. For each ground type a noise grid decides how many levels a cell gets, and the
 * stacks, heights, fertility and extraction counts follow from that grid. The ground steps draw
 * from one shared generator, so changing their order changes the map that a seed gives.
 */
#include "world/ground/GenerateMap.h"

#include "core/Conversions.h"
#include "core/Counter.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "world/ground/HeightGrid.h"
#include "world/map/LocalMap.h"

#include <algorithm>
#include <cmath>

namespace {

int ReadInitWaterLevel(const MapData& settings, const EnginePtrs& ptrs)
{
    const XMLDoc* doc = SheetOf(ptrs.m_xmlStore, &XMLStore::m_localMapSheet);
    if (doc == nullptr)
        return 0;
    const std::string& mapType = settings.m_biome;
    if (!HasCCCC(doc, "gen", mapType, "weatherLayer", "initWaterLevel") &&
        !HasCCC(doc, "gen", "weatherLayer", "initWaterLevel")) {
        Log("WARNING: initWaterLevel missing in data/localmap.xml");
    }
    // Units poured on every cell: more than a few height levels of them would drown the map and
    // overflow the levels that the water sums.
    return TruncToInt(
        ClampDataValue(ReadCCCCFloat(doc, "gen", mapType, "weatherLayer", "initWaterLevel"), 0.f,
                       100.f, "weatherLayer/initWaterLevel"));
}

} // namespace

void GenerateGroundLayers(const MapData& settings, const EnginePtrs& ptrs)
{
    LocalMap* map = ptrs.m_localMap;
    LayerGround& ground = map->m_groundLayer;
    RandUnit& rng = ptrs.m_randGen->m_mapRand;
    const int width = std::max(0, settings.m_size.x);
    const int height = std::max(0, settings.m_size.y);

    // Later ground types lie on top, so a cell's fertility and extraction count always belong to
    // the topmost ground present.
    for (const GroundData& g : ground.GetGroundDataList()) {
        Log("Ground layer setting up", g.GetGroundType());
        HeightGrid grid(width, height);
        // A band may start below 0, which leaves cells without this ground. With a band of -2 to
        // 4, noise of 0.1 scales to -1.4, is cut to -1 and then clamped to 0 levels, while 0.9
        // scales to 3.4 and gives 3 levels.
        grid.GenerateNoise(width, height, g.GetBand().x, g.GetBand().y, g.GetOctaves(), rng);
        grid.ClampNegatives();
        ground.FillLayers(grid, g);
        for (int x = 0; x < width; ++x) {
            for (int y = 0; y < height; ++y) {
                const int n = grid.Get(x, y);
                if (g.GetGroundID() == 0) {
                    Log("ERROR: GroundDataID", g.GetGroundID());
                    Log("CurrentHeight", ground.GetHeight(x, y));
                }
                if (n <= 0)
                    continue;
                // FillLayers has pushed the ids but leaves the height array alone, so the height
                // is raised here by the same n to match the stack.
                ground.AddHeight(x, y, n);
                // Drawn only for cells that received this ground, so a change to one type's band
                // also shifts the random numbers of the types after it.
                const float fertility = rng.Normal(g.GetFertility(), 1.0f);
                ground.SetFertility(x, y, std::max(0, TruncToInt(fertility)));
                ground.SetExtractable(x, y, g.GetExtractable());
            }
        }
    }
    Log("Finished setting up ground layers");
}

void GenerateMap(const MapData& settings, const EnginePtrs& ptrs)
{
    LocalMap* map = ptrs.m_localMap;
    Counter* clock = ptrs.m_counter;
    GenerateGroundLayers(settings, ptrs);
    if (settings.m_isScenarioStart)
        return;

    clock->RestartTimer("MG2");
    LayerWater& water = map->m_waterLayer;
    const int level = ReadInitWaterLevel(settings, ptrs);
    for (int x = 0; x < settings.m_size.x; ++x) {
        for (int y = 0; y < settings.m_size.y; ++y)
            water.AddWater(x, y, level);
    }
    Log("Setting rivers");
    water.GenerateRiversAndCoast();
    Log("MG2", clock->ElapsedMs("MG2"));

    // One game day of water, before the weather exists; the clock then starts the game afresh.
    clock->RestartTimer("MG3");
    const int ticks = clock->GetTicksPerDay();
    for (int i = 0; i < ticks; ++i) {
        // The layers update before the clock moves on, so the first pass still sees the starting
        // time.
        map->UpdateLayers();
        clock->Tick();
    }
    clock->Reset();
    Log("MG3", clock->ElapsedUs("MG3"));
}
