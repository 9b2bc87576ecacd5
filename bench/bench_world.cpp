// Figures for the map questions the path search and the creatures ask many times per tick, and
// for the height noise of map generation. A 160 x 80 map stacked from the "Default" map type of
// the staged data, headless, with fixed seeds. Then the path searches, beside a plain A* on the
// same routes for their time per popped cell, and a day of map ticks on a settled 160 x 80 map
// generated with river and coast.
#include "SmokeRun.h"

#include "support/TestWorld.h"

#include "core/HexGeometry.h"
#include "creatures/Human.h"
#include "creatures/Mammal.h"
#include "tribes/UserTribe.h"
#include "world/ground/HeightGrid.h"
#include "world/paths/PathNode.h"

#include <benchmark/benchmark.h>
#include <boost/make_shared.hpp>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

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
            building->SetImpassable(i % 3 == 0);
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

// The routes of the searches: a creature's walk to a cell about 20 columns away, and one across
// the map.
std::pair<sf::Vector2i, sf::Vector2i> NavigateRoute()
{
    const sf::Vector2i from = Ticks().Standable(70, 40);
    return {from, Ticks().Standable(from.x + 20, from.y)};
}

std::pair<sf::Vector2i, sf::Vector2i> AcrossMapRoute()
{
    return {Ticks().Standable(2, 40), Ticks().Standable(157, 40)};
}

// The counters of a run of searches; "per_pop" is the time per popped cell.
void CountPops(benchmark::State& state, long long pops, int found)
{
    const auto runs = static_cast<double>(state.iterations());
    state.counters["pops"] = static_cast<double>(pops) / runs;
    state.counters["found"] = static_cast<double>(found) / runs;
    state.counters["per_pop"] = benchmark::Counter(
        static_cast<double>(pops), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void PathBetween(benchmark::State& state, std::pair<sf::Vector2i, sf::Vector2i> route)
{
    TickWorld& t = Ticks();
    PathM& paths = t.world.Paths();
    const sf::Vector2i from = route.first;
    const sf::Vector2i to = route.second;
    long long pops = 0;
    int found = 0;
    for (auto _ : state) {
        found += paths.CalculatePath(t.deer, from.x, from.y, to.x, to.y, 0, 2000, "") ? 1 : 0;
        pops += paths.GetLastPops();
    }
    CountPops(state, pops, found);
}

void BM_PathNavigate(benchmark::State& state)
{
    PathBetween(state, NavigateRoute());
}
BENCHMARK(BM_PathNavigate)->Unit(benchmark::kMicrosecond);

void BM_PathAcrossMap(benchmark::State& state)
{
    PathBetween(state, AcrossMapRoute());
}
BENCHMARK(BM_PathAcrossMap)->Unit(benchmark::kMicrosecond);

// A plain A*, for comparison only: the engine's step costs for a wild creature (its cell's move
// cost and the tribe's work grounds) and its neighbours, the straight distance to the goal as the
// estimate, a binary heap that may hold a cell more than once, and visited marks cleared by a
// stamp per search.
class ReferenceAStar {
public:
    explicit ReferenceAStar(const TestWorld& world)
        : m_map(world.Map()), m_tribe(world.Gom().m_tribeM.m_userTribe.get()),
          m_width(world.Width()), m_height(world.Height()),
          m_closed(static_cast<std::size_t>(m_width * m_height), 0), m_seen(m_closed.size(), 0),
          m_best(m_closed.size(), 0)
    {
    }

    bool Search(Animal& mover, sf::Vector2i from, sf::Vector2i to, int limit)
    {
        ++m_stamp;
        m_pops = 0;
        m_open.clear();
        Push({PathNode::StraightDistance(from.x - to.x, from.y - to.y), 0, from});
        while (!m_open.empty()) {
            std::pop_heap(m_open.begin(), m_open.end(), std::greater<>());
            const Open node = m_open.back();
            m_open.pop_back();
            const int index = Index(node.cell);
            if (m_closed[index] == m_stamp)
                continue;
            m_closed[index] = m_stamp;
            ++m_pops;
            if (node.cell == to)
                return true;
            for (int d = 0; d < 6; ++d) {
                const sf::Vector2i next = Neighbour(node.cell, d);
                if (!m_map.IsInMap(next.x, next.y) || m_closed[Index(next)] == m_stamp ||
                    !mover.CanMoveTo(node.cell.x, node.cell.y, next.x, next.y))
                    continue;
                const int work =
                    m_tribe != nullptr && m_tribe->IsInWorkGrid(next.x, next.y) ? 20 : 0;
                PathNode step(next.x, next.y, node.g, 0);
                step.AddStepCost(m_map.GetMoveCost(next.x, next.y), work);
                const int f = step.m_g + PathNode::StraightDistance(next.x - to.x, next.y - to.y);
                const int n = Index(next);
                if (f > limit || (m_seen[n] == m_stamp && m_best[n] <= step.m_g))
                    continue;
                m_seen[n] = m_stamp;
                m_best[n] = step.m_g;
                Push({f, step.m_g, next});
            }
        }
        return false;
    }

    int GetPops() const { return m_pops; }

private:
    struct Open {
        int f;
        int g;
        sf::Vector2i cell;
        bool operator>(const Open& other) const { return f > other.f; }
    };

    int Index(sf::Vector2i cell) const { return cell.x + cell.y * m_width; }
    void Push(const Open& node)
    {
        m_open.push_back(node);
        std::push_heap(m_open.begin(), m_open.end(), std::greater<>());
    }

    const LocalMap& m_map;
    const UserTribe* m_tribe;
    int m_width;
    int m_height;
    std::vector<std::uint32_t> m_closed; // this search's stamp once popped
    std::vector<std::uint32_t> m_seen;   // this search's stamp once m_best holds its cost
    std::vector<int> m_best;
    std::uint32_t m_stamp = 0;
    std::vector<Open> m_open;
    int m_pops = 0;
};

void BM_ReferenceAStar(benchmark::State& state, std::pair<sf::Vector2i, sf::Vector2i> (*route)())
{
    TickWorld& t = Ticks();
    ReferenceAStar search(t.world);
    const auto [from, to] = route();
    long long pops = 0;
    int found = 0;
    for (auto _ : state) {
        found += search.Search(*t.deer, from, to, 2000) ? 1 : 0;
        pops += search.GetPops();
    }
    CountPops(state, pops, found);
}
BENCHMARK_CAPTURE(BM_ReferenceAStar, Navigate, NavigateRoute)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReferenceAStar, AcrossMap, AcrossMapRoute)->Unit(benchmark::kMicrosecond);

double ThreadCpuSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The engine's search and the plain A* taken in turns on one route, each timed by the thread's
// CPU clock, so that both ratios come from the same stretch of the machine's load:
// "per_pop_ratio" is the engine's time per popped cell over the reference's, "pops_ratio" its
// popped cells over the reference's, "time_ratio" its time over the reference's.
void BM_PathAgainstReference(benchmark::State& state,
                             std::pair<sf::Vector2i, sf::Vector2i> (*route)())
{
    TickWorld& t = Ticks();
    PathM& paths = t.world.Paths();
    ReferenceAStar reference(t.world);
    const auto [from, to] = route();
    double engineCpu = 0.0;
    double referenceCpu = 0.0;
    long long enginePops = 0;
    long long referencePops = 0;
    for (auto _ : state) {
        double start = ThreadCpuSeconds();
        benchmark::DoNotOptimize(
            paths.CalculatePath(t.deer, from.x, from.y, to.x, to.y, 0, 2000, ""));
        engineCpu += ThreadCpuSeconds() - start;
        enginePops += paths.GetLastPops();
        start = ThreadCpuSeconds();
        benchmark::DoNotOptimize(reference.Search(*t.deer, from, to, 2000));
        referenceCpu += ThreadCpuSeconds() - start;
        referencePops += reference.GetPops();
    }
    if (enginePops == 0 || referencePops == 0 || referenceCpu <= 0.0) {
        state.SkipWithError("a search popped nothing");
        return;
    }
    const auto runs = static_cast<double>(state.iterations());
    const double enginePerPop = engineCpu / static_cast<double>(enginePops);
    const double referencePerPop = referenceCpu / static_cast<double>(referencePops);
    state.counters["per_pop_ratio"] = enginePerPop / referencePerPop;
    state.counters["pops_ratio"] =
        static_cast<double>(enginePops) / static_cast<double>(referencePops);
    state.counters["time_ratio"] = engineCpu / referenceCpu;
    state.counters["engine_pops"] = static_cast<double>(enginePops) / runs;
    state.counters["reference_pops"] = static_cast<double>(referencePops) / runs;
    state.counters["engine_ns_per_pop"] = enginePerPop * 1e9;
    state.counters["reference_ns_per_pop"] = referencePerPop * 1e9;
}
BENCHMARK_CAPTURE(BM_PathAgainstReference, Navigate, NavigateRoute)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PathAgainstReference, AcrossMap, AcrossMapRoute)
    ->Unit(benchmark::kMicrosecond);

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
    ->Iterations(bench::Iterations(2));

} // namespace
