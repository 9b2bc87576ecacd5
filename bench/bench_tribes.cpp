// Figures for the tribes: the tribes manager's tick and the player's tribe's area, storage and
// prosperity work, on one world of the largest map with a grown tribe.
#include "creatures/FamilyParams.h"
#include "creatures/Human.h"
#include "objects/core/ObjInitParams.h"
#include "support/TestWorld.h"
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

} // namespace
