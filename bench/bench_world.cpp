// Figures for the map questions the path search and the creatures ask many times per tick, and
// for the height noise of map generation. A 160 x 80 map stacked from the "Default" map type of
// the staged data, headless, with fixed seeds.
#include "core/RandGen.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "objects/buildings/Building.h"
#include "objects/manager/GOM.h"
#include "render/ShaderM.h"
#include "shell/EnginePtrs.h"
#include "tribes/TaskManager.h"
#include "world/ground/HeightGrid.h"
#include "world/map/LocalMap.h"

#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>
#include <boost/make_shared.hpp>
#include <tinyxml2.h>

#include <memory>

namespace fs = boost::filesystem;

namespace {

const int kWidth = 160;
const int kHeight = 80;

// The staged runtime folder beside the benchmark's own folder in the build tree.
fs::path RuntimeDir()
{
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "game";
}

class BenchWorld {
public:
    BenchWorld()
    {
        const fs::path data = RuntimeDir() / "data";
        m_store.m_localMapSheet->LoadFile((data / "localmap.xml").string().c_str());
        m_store.m_resourcesSheet->LoadFile((data / "resources.xml").string().c_str());
        PrimeForSharedReads(m_store.m_localMapSheet);
        PrimeForSharedReads(m_store.m_resourcesSheet);
        m_rand.Seed(20240);

        m_ptrs.m_taskManager = &m_tasks;
        m_ptrs.m_gom = &m_gom;
        m_ptrs.m_localMap = &m_map;
        m_ptrs.m_randGen = &m_rand;
        m_ptrs.m_xmlStore = &m_store;
        m_ptrs.m_shaderM = &m_shaders;
        m_gom.InitPtrs(m_ptrs);
        m_shaders.Load();
        MapData settings;
        settings.m_size = sf::Vector2i(kWidth, kHeight);
        settings.m_biome = "Default";
        m_map.InitPtrs(m_ptrs);
        m_map.SetMapData(settings);
        m_map.Init();

        LayerGround& ground = m_map.m_groundLayer;
        for (const GroundData& g : ground.GetGroundDataList()) {
            HeightGrid grid;
            grid.GenerateNoise(kWidth, kHeight, g.GetBand().x, g.GetBand().y, g.GetOctaves(),
                               m_rand.m_mapRand);
            grid.ClampNegatives();
            ground.FillLayers(grid, g);
            for (int x = 0; x < kWidth; ++x) {
                for (int y = 0; y < kHeight; ++y)
                    ground.AddHeight(x, y, grid.Get(x, y));
            }
        }
        ground.RefreshCells();

        for (int i = 0; i < 100; ++i) {
            auto building = boost::make_shared<Building>();
            Register(building, ObjType::eHome);
            building->m_impassable = i % 3 == 0;
            const sf::Vector2i cell = m_map.RandomCell();
            building->SetObjPos(cell.x, cell.y);
            m_gom.AddBuilding(building);
            m_map.m_cells[cell.x][cell.y].SetBuilding(building->m_id);
        }
    }

    void AddCreatures(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto creature = boost::make_shared<VGO>();
            Register(creature, ObjType::eMammal);
            const sf::Vector2i cell = m_map.RandomCell();
            creature->SetObjPos(cell.x, cell.y);
            m_map.m_cells[cell.x][cell.y].AddObject(creature->m_id);
        }
    }

    LocalMap& Map() { return m_map; }
    RandGen& Rand() { return m_rand; }

private:
    void Register(const boost::shared_ptr<VGO>& object, ObjType::Type category)
    {
        m_gom.AddObject(object);
        object->InitPtrs(m_ptrs);
        object->m_category = category;
    }

    XMLStore m_store;
    RandGen m_rand;
    GOM m_gom;
    TaskManager m_tasks;
    ShaderM m_shaders;
    LocalMap m_map;
    EnginePtrs m_ptrs;
};

BenchWorld& World()
{
    static std::unique_ptr<BenchWorld> world;
    if (!world) {
        world = std::make_unique<BenchWorld>();
        world->AddCreatures(500);
    }
    return *world;
}

// One call per iteration, walking every cell of the map in turn.
void BM_IsPassable(benchmark::State& state)
{
    LocalMap& map = World().Map();
    int x = 0;
    int y = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(map.IsPassable(x, y));
        if (++x == kWidth) {
            x = 0;
            y = (y + 1) % kHeight;
        }
    }
}
BENCHMARK(BM_IsPassable);

void BM_GenerateNoise(benchmark::State& state)
{
    RandUnit unit;
    unit.Seed(77);
    HeightGrid grid;
    for (auto _ : state) {
        grid.GenerateNoise(kWidth, kHeight, -2, 4, {3, 4}, unit);
        benchmark::DoNotOptimize(grid.m_cells.data());
    }
}
BENCHMARK(BM_GenerateNoise)->Unit(benchmark::kMicrosecond);

// One call per iteration, at cells spread over the map.
void BM_GetAnimalsNear(benchmark::State& state)
{
    LocalMap& map = World().Map();
    int i = 0;
    for (auto _ : state) {
        const int x = (i * 37) % kWidth;
        const int y = (i * 11) % kHeight;
        benchmark::DoNotOptimize(map.GetAnimalsNear(x, y));
        ++i;
    }
}
BENCHMARK(BM_GetAnimalsNear);

} // namespace
