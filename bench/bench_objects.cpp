// Figures for the object manager's share of a logic tick, headless: the sprite step and the
// per-object update over 10,000 plain objects on a 160 x 80 map with no telegram due, and the
// quad refresh of a 34 x 16-cell view holding 1,000 objects.
#include "core/Counter.h"
#include "core/RandGen.h"
#include "core/XMLStore.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "shell/EnginePtrs.h"
#include "world/map/LocalMap.h"
#include "world/map/MapData.h"

#include <benchmark/benchmark.h>
#include <boost/filesystem.hpp>
#include <boost/make_shared.hpp>

#include <memory>

namespace fs = boost::filesystem;

namespace {

// A map and a manager with `count` plain objects spread over its cells, in a temporary folder
// (the map and the store write "log.txt").
struct ObjectWorld {
    fs::path previous = fs::current_path();
    fs::path folder = fs::temp_directory_path() / fs::unique_path("bench-objects-%%%%-%%%%");
    std::unique_ptr<XMLStore> store;
    Counter counter;
    RandGen rand;
    GOM gom;
    std::unique_ptr<LocalMap> map;
    EnginePtrs ptrs;

    ObjectWorld(int width, int height, int count, sf::IntRect area)
    {
        fs::create_directories(folder);
        fs::current_path(folder);
        store = std::make_unique<XMLStore>();
        rand.Seed(77);
        map = std::make_unique<LocalMap>();
        ptrs.m_gom = &gom;
        ptrs.m_localMap = map.get();
        ptrs.m_randGen = &rand;
        ptrs.m_xmlStore = store.get();
        ptrs.m_counter = &counter;
        gom.InitPtrs(ptrs);
        MapData data;
        data.m_size = sf::Vector2i(width, height);
        map->InitPtrs(ptrs);
        map->SetMapData(data);
        map->Init();
        for (int i = 0; i < count; ++i) {
            auto object = boost::make_shared<VGO>();
            gom.AddObject(object);
            object->m_ownPtr = object;
            object->InitPtrs(ptrs);
            const int x = area.left + i % area.width;
            const int y = area.top + (i / area.width) % area.height;
            object->SetObjPos(x, y);
            map->m_cells[x][y].AddObject(object->m_id);
        }
    }
    ~ObjectWorld()
    {
        map.reset();
        fs::current_path(previous);
        boost::system::error_code ignored;
        fs::remove_all(folder, ignored);
    }
};

void BM_PlainObjectTick(benchmark::State& state)
{
    ObjectWorld world(160, 80, 10000, sf::IntRect(0, 0, 160, 80));
    for (auto _ : state) {
        world.gom.AnimateSprites();
        world.gom.UpdateObjects();
        world.counter.Tick();
    }
}
BENCHMARK(BM_PlainObjectTick)->Unit(benchmark::kMicrosecond);

void BM_UpdateRegion(benchmark::State& state)
{
    ObjectWorld world(160, 80, 1000, sf::IntRect(40, 20, 34, 16));
    for (auto _ : state)
        world.gom.UpdateRegion(40, 74, 20, 36);
}
BENCHMARK(BM_UpdateRegion)->Unit(benchmark::kMicrosecond);

} // namespace
