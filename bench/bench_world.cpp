// Figures for the map questions the path search and the creatures ask many times per tick, and
// for the height noise of map generation. A 160 x 80 map stacked from the "Default" map type of
// the staged data, headless, with fixed seeds. Then the path searches and a day of map ticks on a
// settled 160 x 80 map generated with river and coast.
#include "support/TestWorld.h"

#include "core/HexGeometry.h"
#include "creatures/Human.h"
#include "creatures/Mammal.h"
#include "world/ground/HeightGrid.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

using testing_support::GameDataDir;
using testing_support::Settings;
using testing_support::TestWorld;

const int kWidth = 160;
const int kHeight = 80;

class BenchWorld {
public:
    BenchWorld()
    {
        m_world.SetUpMap(Settings(kWidth, kHeight, "Default", 20240));
        LocalMap& map = m_world.Map();
        LayerGround& ground = map.m_groundLayer;
        for (const GroundData& g : ground.GetGroundDataList()) {
            HeightGrid grid;
            grid.GenerateNoise(kWidth, kHeight, g.GetBand().x, g.GetBand().y, g.GetOctaves(),
                               m_world.Rand().m_mapRand);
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
            const sf::Vector2i cell = map.RandomCell();
            building->SetObjPos(cell.x, cell.y);
            m_world.Gom().AddBuilding(building);
            map.m_cells[cell.x][cell.y].SetBuilding(building->m_id);
        }
    }

    void AddCreatures(int count)
    {
        for (int i = 0; i < count; ++i) {
            auto creature = boost::make_shared<VGO>();
            Register(creature, ObjType::eMammal);
            const sf::Vector2i cell = Map().RandomCell();
            creature->SetObjPos(cell.x, cell.y);
            Map().m_cells[cell.x][cell.y].AddObject(creature->m_id);
        }
    }

    LocalMap& Map() { return m_world.Map(); }

private:
    void Register(const boost::shared_ptr<VGO>& object, ObjType::Type category)
    {
        m_world.Gom().AddObject(object);
        object->InitPtrs(m_world.Ptrs());
        object->m_category = category;
    }

    TestWorld m_world{TestWorld::SheetsStart(GameDataDir())};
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

// ---------------------------------------------------------------------------------------------
// Path searches and the map tick

// A generated, settled map with its weather, a deer and a tribe member.
struct TickWorld {
    TestWorld world{TestWorld::SheetsStart(GameDataDir())};
    boost::shared_ptr<Animal> deer = boost::make_shared<Mammal>();
    boost::shared_ptr<Human> member = boost::make_shared<Human>();

    TickWorld()
    {
        world.Generate(Settings(kWidth, kHeight, "Default", 20240, true, true));
        world.SetUpWeather();
        for (const boost::shared_ptr<Animal>& mover : {deer, boost::shared_ptr<Animal>(member)}) {
            world.Gom().AddObject(mover);
            mover->m_ownPtr = mover;
            mover->InitPtrs(world.Ptrs());
        }
    }

    // The nearest cell to (x, y) that a creature can stand on: passable and dry.
    sf::Vector2i Standable(int x, int y) const
    {
        const LocalMap& map = world.Map();
        for (int radius = 1; radius < kWidth; ++radius) {
            for (const sf::Vector2i& cell : TilesInRange(x, y, radius, kWidth, kHeight)) {
                if (map.IsPassable(cell.x, cell.y) &&
                    map.m_waterLayer.GetWater(cell.x, cell.y) == 0)
                    return cell;
            }
        }
        return sf::Vector2i(x, y);
    }
};

TickWorld& Ticks()
{
    static std::unique_ptr<TickWorld> world;
    if (!world)
        world = std::make_unique<TickWorld>();
    return *world;
}

void PathBetween(benchmark::State& state, sf::Vector2i from, sf::Vector2i to)
{
    TickWorld& t = Ticks();
    PathM& paths = t.world.Paths();
    long long pops = 0;
    int found = 0;
    for (auto _ : state) {
        found += paths.CalculatePath(t.deer, from.x, from.y, to.x, to.y, 0, 2000, "") ? 1 : 0;
        pops += paths.GetLastPops();
    }
    state.counters["pops"] = static_cast<double>(pops) / static_cast<double>(state.iterations());
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}

// A creature's walk to a cell about 20 columns away.
void BM_PathNavigate(benchmark::State& state)
{
    const sf::Vector2i from = Ticks().Standable(70, 40);
    PathBetween(state, from, Ticks().Standable(from.x + 20, from.y));
}
BENCHMARK(BM_PathNavigate)->Unit(benchmark::kMicrosecond);

void BM_PathAcrossMap(benchmark::State& state)
{
    PathBetween(state, Ticks().Standable(2, 40), Ticks().Standable(157, 40));
}
BENCHMARK(BM_PathAcrossMap)->Unit(benchmark::kMicrosecond);

// The nearest drinking water at limit 300, a few cells away.
void BM_PathNearestWater(benchmark::State& state)
{
    TickWorld& t = Ticks();
    const LocalMap& map = t.world.Map();
    PathM& paths = t.world.Paths();
    // A dry cell five columns from shallow water, nearest the middle row, from which the search
    // reaches water in a few steps: not a neighbour of other water, and no ridge between them
    // (which would turn it into a search of the whole limit).
    sf::Vector2i from = t.Standable(80, 40);
    bool chosen = false;
    for (int d = 0; d < kHeight && !chosen; ++d) {
        const int y = d % 2 == 0 ? 40 + d / 2 : 40 - d / 2 - 1;
        for (int x = 0; x + 5 < kWidth && y >= 0 && y < kHeight && !chosen; ++x) {
            if (map.m_waterLayer.GetWater(x, y) == 0 || map.m_waterLayer.IsDeepWater(x, y) ||
                !map.IsPassable(x + 5, y) || map.m_waterLayer.GetWater(x + 5, y) != 0)
                continue;
            const sf::Vector2i water =
                paths.FindNearestDrinkingWater(t.deer, x + 5, y, 300, 1, "Wild", {});
            if (water.x >= 0 && paths.GetLastPops() >= 10 && paths.GetLastPops() < 100) {
                from = sf::Vector2i(x + 5, y);
                chosen = true;
            }
        }
    }
    long long pops = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            paths.FindNearestDrinkingWater(t.deer, from.x, from.y, 300, 1, "Wild", {}));
        pops += paths.GetLastPops();
    }
    state.counters["pops"] = static_cast<double>(pops) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PathNearestWater)->Unit(benchmark::kMicrosecond);

// A game day of map ticks (effects, the map tick, the clock): the mean per tick, and the slowest.
void WorldTickDay(benchmark::State& state, bool rain)
{
    TickWorld& t = Ticks();
    LocalMap& map = t.world.Map();
    Counter& clock = t.world.Clock();
    double slowest = 0;
    double total = 0;
    for (auto _ : state) {
        if (rain)
            map.m_weather.SetRaining(true);
        for (int tick = 0; tick < 7200; ++tick) {
            const auto start = std::chrono::steady_clock::now();
            map.UpdateEffects();
            map.Update();
            clock.Tick();
            const std::chrono::duration<double, std::micro> took =
                std::chrono::steady_clock::now() - start;
            slowest = std::max(slowest, took.count());
            total += took.count();
            if (rain && map.m_weather.m_kind != 3) {
                map.m_weather.m_geovapour = 50.f;
                map.m_weather.SetRaining(true);
            }
        }
    }
    state.counters["us_per_tick"] = total / (static_cast<double>(state.iterations()) * 7200);
    state.counters["slowest_tick_us"] = slowest;
}
void BM_WorldTickDay(benchmark::State& state)
{
    WorldTickDay(state, state.range(0) != 0);
}
BENCHMARK(BM_WorldTickDay)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"rain"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace
