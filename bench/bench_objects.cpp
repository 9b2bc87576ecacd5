// Figures for the object manager, headless: its share of a logic tick (the sprite step and the
// per-object update over 10,000 plain objects on a 160 x 80 map with no telegram due, and the
// quad refresh of a 34 x 16-cell view holding 1,000 objects); the lookup by id that every part
// of the game makes many times per object per tick; the creation of a plain item from the
// shipped sheets with its removal, which flora spawning repeats thousands of times; a tick of a
// world of the shipped kinds, the frame every visible item is drawn with, and the tick of a
// world's buildings, fires and resources; and the spawner's share of a new 160 x 80 world, of a
// game hour's patch upkeep and of a regrowth strip; and the object archive of a mid-game world
// written and read back.
#include "SmokeRun.h"

#include "core/Archive.h"

#include "support/TestWorld.h"

#include "objects/spawning/Spawner.h"
#include "tribes/TribeData.h"

#include <benchmark/benchmark.h>
#include <boost/archive/text_oarchive.hpp>
#include <boost/make_shared.hpp>

#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::TestWorld;

// A map and a manager with `count` plain objects spread over its cells, on empty sheets.
struct ObjectWorld {
    TestWorld world{TestWorld::SheetsStart("")};

    ObjectWorld(int width, int height, int count, sf::IntRect area)
    {
        MapData data;
        data.m_size = sf::Vector2i(width, height);
        data.m_seed = 77;
        world.SetUpMap(data);
        GOM& gom = world.Gom();
        for (int i = 0; i < count; ++i) {
            auto object = boost::make_shared<VGO>();
            gom.AddObject(object);
            object->m_ownPtr = object;
            object->InitPtrs(world.Ptrs());
            const int x = area.left + i % area.width;
            const int y = area.top + (i / area.width) % area.height;
            object->SetObjPos(x, y);
            world.Cell(x, y).AddObject(object->m_id);
            // As a created item: sound, and with its periodic work spread over the ticks.
            object->m_durability = 100.f;
            object->SetRandSeed(world.Rand().m_objRand.Next());
        }
    }
};

void BM_PlainObjectTick(benchmark::State& state)
{
    ObjectWorld objects(160, 80, 10000, sf::IntRect(0, 0, 160, 80));
    GOM& gom = objects.world.Gom();
    for (auto _ : state) {
        gom.AnimateSprites();
        gom.UpdateObjects();
        objects.world.Clock().Tick();
    }
}
BENCHMARK(BM_PlainObjectTick)->Unit(benchmark::kMicrosecond);

void BM_UpdateRegion(benchmark::State& state)
{
    ObjectWorld objects(160, 80, 1000, sf::IntRect(40, 20, 34, 16));
    for (auto _ : state)
        objects.world.Gom().UpdateRegion(40, 74, 20, 36);
}
BENCHMARK(BM_UpdateRegion)->Unit(benchmark::kMicrosecond);

class ShippedObjects {
public:
    explicit ShippedObjects(sf::Vector2i size = sf::Vector2i(40, 40))
        : m_world(TestWorld::ShippedStart(size.x, size.y, 777, false))
    {
    }

    GOM& Gom() { return m_world.Gom(); }
    Counter& Clock() { return m_world.Clock(); }
    const XMLStore& Store() const { return m_world.Store(); }

private:
    TestWorld m_world;
};

void BM_GomGetObject(benchmark::State& state)
{
    ShippedObjects world;
    GOM& gom = world.Gom();
    std::vector<int> ids;
    for (int i = 0; i < 20000; ++i) {
        auto object = boost::make_shared<VGO>();
        gom.AddObject(object);
        ids.push_back(object->m_id);
    }
    std::mt19937 pick(42);
    std::vector<int> order(4096);
    for (int& id : order)
        id = ids[pick() % ids.size()];
    std::size_t next = 0;
    for (auto _ : state) {
        boost::shared_ptr<VGO> object = gom.GetObject(order[next++ & 4095]);
        benchmark::DoNotOptimize(object);
    }
}
BENCHMARK(BM_GomGetObject);

void BM_CreateObject(benchmark::State& state)
{
    ShippedObjects world;
    GOM& gom = world.Gom();
    const ObjInfo leather("Hide", "Leather");
    int cell = 0;
    for (auto _ : state) {
        boost::shared_ptr<VGO> object = gom.CreateObject(leather, cell % 40, (cell / 40) % 40, -1);
        ++cell;
        if (object) // a chance of 1.0 still fails on one draw in 120000
            gom.RemoveObject(object->m_id);
        object.reset();
        gom.ProcessRemovals();
    }
}
BENCHMARK(BM_CreateObject);

// A tick of a 160 x 80 world of the shipped kinds: 8,000 plain objects standing in for the
// plants, 1,500 items of every item class, 400 resources, 50 buildings and 20 fires.
void BM_WorldObjectTick(benchmark::State& state)
{
    ShippedObjects world(sf::Vector2i(160, 80));
    GOM& gom = world.Gom();
    std::mt19937 place(2024);
    auto cell = [&place] { return sf::Vector2i(place() % 160, place() % 80); };
    for (int i = 0; i < 8000; ++i) {
        auto plant = boost::make_shared<VGO>();
        gom.AddObject(plant);
        plant->m_ownPtr = plant;
        plant->InitPtrs(gom.m_enginePtrs);
        plant->m_durability = 100.f; // no decay rates: it lives through the run, as plants do
        const sf::Vector2i at = cell();
        plant->SetObjPos(at.x, at.y);
        gom.m_enginePtrs.m_localMap->m_cells[at.x][at.y].AddObject(plant->m_id);
    }
    const std::vector<std::pair<ObjInfo, int>> kinds = {
        {ObjInfo("Berries", "Red"), 300},   {ObjInfo("Meat", "Raw"), 200},
        {ObjInfo("Wood", "Twig"), 300},     {ObjInfo("Chunk", "Stone"), 250},
        {ObjInfo("Bag", "Waterskin"), 100}, {ObjInfo("Weapon", "Spear"), 150},
        {ObjInfo("Hat", "Fur"), 200},       {ObjInfo("Reeds", "Common"), 400},
        {ObjInfo("Hut", "Grass"), 50},      {ObjInfo("Fire", "Camp"), 20},
    };
    for (const auto& [kind, count] : kinds) {
        for (int i = 0; i < count; ++i) {
            const sf::Vector2i at = cell();
            gom.CreateObject(kind, at.x, at.y, -1);
        }
    }
    for (auto _ : state) {
        gom.AnimateSprites();
        gom.UpdateObjects();
        gom.ProcessRemovals();
        world.Clock().Tick();
    }
}
BENCHMARK(BM_WorldObjectTick)->Unit(benchmark::kMicrosecond);

// Every visible item asks for its frame once a frame.
void BM_ItemGetAnimate(benchmark::State& state)
{
    ShippedObjects world;
    boost::shared_ptr<VGO> item = world.Gom().CreateObject(ObjInfo("Berries", "Red"), 5, 5, -1);
    for (auto _ : state) {
        Animate frame = item->GetAnimate();
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(BM_ItemGetAnimate);

// The tick of a world's structures from the shipped sheets: 400 resources, 50 buildings and 20
// fires (half of them wild, free to spread and die) on 160 x 80, over one game day.
void BM_StructuresTick(benchmark::State& state)
{
    ShippedObjects world(sf::Vector2i(160, 80));
    GOM& gom = world.Gom();
    world.Clock().Init(world.Store().m_localMapSheet);
    std::mt19937 pick(11);
    auto place = [&](const ObjInfo& kind, int count) {
        for (int i = 0; i < count; ++i)
            gom.CreateObject(kind, pick() % 160, pick() % 80, -1);
    };
    place(ObjInfo("Reeds", "Common"), 200);
    place(ObjInfo("Marsh", "Miasma"), 100);
    place(ObjInfo("Deposit", "Flint"), 100);
    place(ObjInfo("Hut", "Grass"), 15);
    place(ObjInfo("Pit", "Storage"), 10);
    place(ObjInfo("Bed", "Straw"), 5);
    place(ObjInfo("Trap", "Snare"), 10);
    for (int i = 0; i < 10; ++i) {
        const int x = pick() % 160;
        const int y = pick() % 80;
        gom.CreateObject(ObjInfo("Meeting", "Main"), x, y, -1);
        gom.CreateObject(ObjInfo("Fire", "Camp"), x, y, -1);
    }
    place(ObjInfo("Fire", "Wild"), 10);
    gom.ProcessRemovals();
    for (auto _ : state) {
        gom.AnimateSprites();
        gom.UpdateObjects();
        gom.ProcessRemovals();
        world.Clock().Tick();
    }
}
BENCHMARK(BM_StructuresTick)->Iterations(bench::Iterations(7200))->Unit(benchmark::kMicrosecond);

// A generated 160 x 80 "Default" world with its weather, catalogue and tribes, ready for the
// spawner of a new game.
std::unique_ptr<TestWorld> SpawnReadyWorld()
{
    TestWorld::Start start;
    start.gameData = true;
    auto world = std::make_unique<TestWorld>(start);
    world->Generate(testing_support::Settings(160, 80, "Default", 20240, true, true));
    world->SetUpWeather();
    world->Gom().BuildCatalogue();
    world->Gom().InitTribes(TribeData());
    world->Gom().GetSpawner().Init();
    return world;
}

// The new game's flora, patches and families.
void BM_NewWorldSpawn(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TestWorld> world = SpawnReadyWorld();
        state.ResumeTiming();
        world->Gom().GetSpawner().SpawnFlora();
        world->Gom().GetSpawner().SpawnStartTribe();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NewWorldSpawn)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(3));

// One game hour's upkeep of every patch of that world.
void BM_ResourcePatchHour(benchmark::State& state)
{
    std::unique_ptr<TestWorld> world = SpawnReadyWorld();
    world->Gom().GetSpawner().SpawnFlora();
    for (auto _ : state)
        world->Gom().GetSpawner().UpdateResourcePatches(1.f / 24.f);
}
BENCHMARK(BM_ResourcePatchHour)->Unit(benchmark::kMicrosecond);

// The regrowth step over one strip of 20 columns, as the map runs it 16 times a day.
void BM_RegrowthStrip(benchmark::State& state)
{
    std::unique_ptr<TestWorld> world = SpawnReadyWorld();
    world->Gom().GetSpawner().SpawnFlora();
    Spawner& spawner = world->Gom().GetSpawner();
    for (auto _ : state) {
        for (int x = 0; x < 20; ++x) {
            for (int y = 0; y < 80; ++y)
                spawner.SpawnPlantsOnMap(x, y);
        }
    }
}
BENCHMARK(BM_RegrowthStrip)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// A mid-game 160 x 80 world: the new game's flora and families, topped up with goods to about
// 10,000 objects.
std::unique_ptr<TestWorld> MidGameWorld()
{
    std::unique_ptr<TestWorld> world = SpawnReadyWorld();
    world->Gom().GetSpawner().SpawnFlora();
    world->Gom().GetSpawner().SpawnStartTribe();
    for (int i = 0; world->Gom().GetObjectCount() < 10000; ++i)
        world->Gom().CreateObject(ObjInfo("Wood", "Twig"), i % 160, (i / 160) % 80, -1);
    // Mid-game, the goods have long finished growing in: their appear frames are played out.
    for (int tick = 0; tick < 60; ++tick) {
        world->Gom().AnimateSprites();
        world->Gom().UpdateObjects();
        world->Gom().ProcessRemovals();
        world->Clock().Tick();
    }
    return world;
}

std::string GomText(const GOM& gom)
{
    std::ostringstream text;
    boost::archive::text_oarchive archive(text);
    archive << gom;
    return text.str();
}

// Writing the object archive of that world.
void BM_SaveLoadObjectsWrite(benchmark::State& state)
{
    std::unique_ptr<TestWorld> world = MidGameWorld();
    for (auto _ : state)
        benchmark::DoNotOptimize(GomText(world->Gom()));
    state.counters["objects"] = static_cast<double>(world->Gom().GetObjectCount());
}
BENCHMARK(BM_SaveLoadObjectsWrite)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(5));

// Reading it back into a fresh world of the same map, with the three passes over the objects.
void BM_SaveLoadObjectsRead(benchmark::State& state)
{
    const std::string text = GomText(MidGameWorld()->Gom());
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TestWorld> world = SpawnReadyWorld();
        ArchiveIn in(text);
        state.ResumeTiming();
        {
            SaveIn archive(in);
            archive >> world->Gom();
        }
        world->Gom().InitAfterLoad();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SaveLoadObjectsRead)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(3));

} // namespace
