// Figures for the tribes: the tribes manager's tick, the player's tribe's area, storage and
// prosperity work, and the task manager's cycle and cell queries, on one world of the largest
// map with a grown tribe.
#include "ai/framework/GoalType.h"
#include "creatures/FamilyParams.h"
#include "creatures/Human.h"
#include "objects/core/ObjInitParams.h"
#include "objects/fire/Fire.h"
#include "support/ScriptedGoals.h"
#include "support/TestWorld.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "tribes/TribeData.h"
#include "tribes/TribeM.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The largest map (160 x 80) with five foreign tribes and the player's tribe grown to an area of
// about 1000 cells around the map's middle, 2000 objects lying on it and 50 members. Made once
// for all benchmarks of the run.
class TribeBenchWorld {
public:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 80;
    static constexpr int kForeignTribes = 5;
    static constexpr int kRadius = 18; // 1027 cells
    static constexpr int kObjects = 2000;
    static constexpr int kMembers = 50;

    static TribeBenchWorld& Get()
    {
        static TribeBenchWorld world;
        return world;
    }

    testing_support::TestWorld& Kit() { return m_kit; }
    TribeM& Tribes() { return m_kit.Gom().m_tribeM; }
    sf::Vector2i Centre() const { return {kWidth / 2, kHeight / 2}; }

    // Moves the clock to the next tick on which the tribes have no periodic work.
    void ToPlainTick()
    {
        Counter& clock = m_kit.Clock();
        while (HasPeriodWork(clock))
            clock.Advance(1);
    }

private:
    TribeBenchWorld() : m_kit(testing_support::TestWorld::ShippedStart(kWidth, kHeight, 7, false))
    {
        TribeData settings;
        settings.SetName("Bench");
        settings.SetNumForeignTribes(kForeignTribes);
        settings.SetAvgProsperity(2500.f);
        m_kit.Gom().InitTribes(settings);
        Tribes().DistributePointers();
        UserTribe& tribe = *Tribes().m_userTribe;
        tribe.ExpandInfluence(Centre().x, Centre().y, kRadius, false);
        Populate(tribe);
        m_kit.ClearLog();
    }

    // Objects and members spread over the area's cells, row by row.
    void Populate(const UserTribe& tribe)
    {
        std::vector<sf::Vector2i> cells;
        for (int x = 0; x < kWidth; ++x)
            for (int y = 0; y < kHeight; ++y)
                if (tribe.IsInInfluence(x, y))
                    cells.emplace_back(x, y);
        for (int i = 0; i < kObjects; ++i) {
            const sf::Vector2i cell = cells[static_cast<std::size_t>(i) % cells.size()];
            m_kit.Create("Wood", "Twig", cell.x, cell.y);
        }
        for (int i = 0; i < kMembers; ++i) {
            const sf::Vector2i cell = cells[static_cast<std::size_t>(i * 17) % cells.size()];
            Human::Create(ObjInitParams(cell.x, cell.y, "Homo", "Human", m_kit.Ptrs()),
                          FamilyParams{nullptr, 20, i % 2 == 0});
        }
    }

    bool HasPeriodWork(const Counter& clock)
    {
        if (clock.IsEvery(45, 0) || clock.IsDayFractionTick(24))
            return true;
        for (const auto& tribe : Tribes().GetForeignTribes())
            if (clock.IsDayFractionTick(24, tribe->GetHourOffset()))
                return true;
        return false;
    }

    testing_support::TestWorld m_kit;
};

void BM_TribeTickPlain(benchmark::State& state)
{
    TribeBenchWorld& world = TribeBenchWorld::Get();
    world.ToPlainTick();
    for (auto _ : state)
        world.Tribes().Update();
}
BENCHMARK(BM_TribeTickPlain)->Unit(benchmark::kMicrosecond);

// One prosperity update: the owned objects found once, valued by category, the food counted and
// the buildings on the area added.
void BM_UpdateProsperity(benchmark::State& state)
{
    UserTribe& tribe = *TribeBenchWorld::Get().Tribes().m_userTribe;
    for (auto _ : state) {
        tribe.UpdateProsperity();
        benchmark::DoNotOptimize(tribe.GetProsperity());
    }
    state.counters["owned"] = double(tribe.GetOwnedObjectIds().size());
    state.counters["members"] = double(tribe.GetMemberObjects().size());
}
BENCHMARK(BM_UpdateProsperity)->Unit(benchmark::kMicrosecond);

// One stroke of the influence brush two cells beyond the area's rim: the cells added, the border
// and the work grid rebuilt. The stroke is taken back untimed.
void BM_InfluencePaint(benchmark::State& state)
{
    TribeBenchWorld& world = TribeBenchWorld::Get();
    UserTribe& tribe = *world.Tribes().m_userTribe;
    const sf::Vector2i rim(world.Centre().x, world.Centre().y + TribeBenchWorld::kRadius + 2);
    for (auto _ : state) {
        tribe.ExpandInfluence(rim.x, rim.y, 1, true);
        state.PauseTiming();
        tribe.RemoveInfluenceRadius(rim.x, rim.y, 1, false);
        state.ResumeTiming();
    }
    state.counters["area"] = double(tribe.GetInfluenceArea());
}
BENCHMARK(BM_InfluencePaint)->Unit(benchmark::kMicrosecond);

// The nearest area cell from cells all over the map.
void BM_NearestInfluenceCell(benchmark::State& state)
{
    const UserTribe& tribe = *TribeBenchWorld::Get().Tribes().m_userTribe;
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tribe.GetNearestInfluenceCell(
            i % TribeBenchWorld::kWidth, (i * 7) % TribeBenchWorld::kHeight, false, false));
        ++i;
    }
}
BENCHMARK(BM_NearestInfluenceCell)->Unit(benchmark::kMicrosecond);

// The task manager on the bench world: the members idle with a knife and an axe each, ten
// stockpiles of 50 cells taking twigs, three camp fires set to cook, and 300 open tasks: 100
// Extract or Gather, 100 Craft needing two twigs, 100 Store.
class TaskBenchWorld {
public:
    static TaskBenchWorld& Get()
    {
        static TaskBenchWorld world;
        return world;
    }

    TaskManager& Tasks() { return m_base.Kit().Tasks(); }
    const std::vector<sf::Vector2i>& Cells() const { return m_cells; }

    // The tick before the next one whose number is a multiple of `period` plus `offset`, with
    // every assignment of the last pass given back.
    void PrepareTick(int period, int offset)
    {
        for (const auto& task : Tasks().GetAssignedTasks())
            Tasks().FailTask(task->m_id);
        Counter& clock = m_base.Kit().Clock();
        do {
            clock.Advance(1);
        } while (!clock.IsEvery(period, offset));
    }

private:
    TaskBenchWorld() : m_base(TribeBenchWorld::Get())
    {
        testing_support::TestWorld& kit = m_base.Kit();
        UserTribe& tribe = *m_base.Tribes().m_userTribe;
        for (int x = 0; x < TribeBenchWorld::kWidth; ++x)
            for (int y = 0; y < TribeBenchWorld::kHeight; ++y)
                if (tribe.IsInInfluence(x, y))
                    m_cells.emplace_back(x, y);
        for (const auto& object : tribe.GetMemberObjects()) {
            auto member = boost::dynamic_pointer_cast<Human>(object);
            const sf::Vector2i at = member->GetPos();
            member->TakeInHand(kit.Create("Knife", "Stone", at.x, at.y)->m_id);
            member->TakeInHand(kit.Create("Weapon", "Axe", at.x, at.y)->m_id);
            testing_support::Pursue(*member, GoalType::eHumanIdle);
        }
        for (int pile = 0; pile < 10; ++pile) {
            const int id = tribe.CreateStockpile();
            tribe.GetStockpile(id)->SetAllowed(ObjInfo("Wood", "Twig"), true);
            for (int i = 0; i < 50; ++i) {
                const sf::Vector2i cell = m_cells[std::size_t(pile * 50 + i)];
                tribe.AddStockpileCell(cell.x, cell.y, id);
            }
        }
        for (int i = 0; i < 3; ++i) {
            const sf::Vector2i cell = m_cells[std::size_t(600 + i * 100)];
            if (auto fire = boost::dynamic_pointer_cast<Fire>(
                    kit.Gom().CreateObject(ObjInfo("Fire", "Camp"), cell.x, cell.y, -1)))
                fire->SetAutoCook(true);
        }
        FileTasks(kit);
        kit.ClearLog();
    }

    void FileTasks(testing_support::TestWorld& kit)
    {
        TaskManager& tasks = Tasks();
        const ObjInfo twig("Wood", "Twig");
        for (int i = 0; i < 100; ++i) {
            const sf::Vector2i cell = m_cells[std::size_t(i * 7) % m_cells.size()];
            const auto task =
                tasks.CreateTask(i % 2 == 0 ? TaskState::eExtract : TaskState::eGather);
            task->SetCell(cell.x, cell.y);
            task->m_ability = i % 2 == 0 ? "Cutting" : "";
            tasks.AddTask(task, false);
        }
        for (int i = 0; i < 100; ++i)
            tasks.CreateCraftTask({twig, twig}, {ObjInfo("Spear", "Wooden")}, "");
        for (int i = 0; i < 100; ++i) {
            const sf::Vector2i cell = m_cells[std::size_t(i * 11 + 3) % m_cells.size()];
            for (int id : tasks.GetObjectIdsAt(cell.x, cell.y)) {
                tasks.CreateStoreTask(kit.Gom().GetObject(id));
                break;
            }
        }
    }

    TribeBenchWorld& m_base;
    std::vector<sf::Vector2i> m_cells;
};

// The task cycle at a multiple of 60: sort, assign, verify (the area's objects, the fires),
// reserve, the cooldowns. The last pass's assignment is given back untimed.
void BM_TaskUpdate60(benchmark::State& state)
{
    TaskBenchWorld& world = TaskBenchWorld::Get();
    for (auto _ : state) {
        state.PauseTiming();
        world.PrepareTick(60, 0);
        state.ResumeTiming();
        world.Tasks().Update();
    }
    state.counters["tasks"] = double(world.Tasks().GetAllTasks().size());
}
BENCHMARK(BM_TaskUpdate60)->Unit(benchmark::kMicrosecond);

// A tick with no period's work: the cooldowns and the icons.
void BM_TaskUpdatePlain(benchmark::State& state)
{
    TaskBenchWorld& world = TaskBenchWorld::Get();
    world.PrepareTick(6, 1);
    for (auto _ : state)
        world.Tasks().Update();
}
BENCHMARK(BM_TaskUpdatePlain)->Unit(benchmark::kMicrosecond);

// The data overlay's queries over the area's cells, one query per iteration.
void BM_TaskCellQueries(benchmark::State& state)
{
    TaskBenchWorld& world = TaskBenchWorld::Get();
    TaskManager& tasks = world.Tasks();
    const auto& cells = world.Cells();
    std::size_t i = 0;
    for (auto _ : state) {
        const sf::Vector2i cell = cells[(i / 4) % 1000];
        switch (i % 4) {
        case 0:
            benchmark::DoNotOptimize(tasks.GetExtractableAt(cell.x, cell.y));
            break;
        case 1:
            benchmark::DoNotOptimize(tasks.GetGatherableAt(cell.x, cell.y));
            break;
        case 2:
            benchmark::DoNotOptimize(tasks.GetFireValueAt(cell.x, cell.y));
            break;
        default:
            benchmark::DoNotOptimize(tasks.GetObjectIdsAt(cell.x, cell.y));
        }
        ++i;
    }
}
BENCHMARK(BM_TaskCellQueries)->Unit(benchmark::kMicrosecond);

} // namespace
