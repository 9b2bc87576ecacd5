// Figures for the events and achievements managers: a tick of world events with six known
// foreign tribes (newcomers recorded, not made), the reward sum every human asks for several
// times a tick, and "eventfile.txt" with 10,000 events, which never age out.
#include "events/WorldEventSpawns.h"
#include "support/ArchiveText.h"
#include "support/TestWorld.h"
#include "tribes/HomoTribe.h"
#include "tribes/TribeData.h"

#include <benchmark/benchmark.h>

namespace {

using testing_support::TestWorld;

// Counts the newcomers instead of making them.
struct NoSpawns : WorldEventSpawns {
    int calls = 0;
    void Herd(const ObjInfo&, sf::Vector2i, bool) override { ++calls; }
    void EnteringTribe(const ObjInfo&, int, int, const HomoSpawn&, sf::Vector2i) override
    {
        ++calls;
    }
    void Raid(int, int) override { ++calls; }
    void Nomad(sf::Vector2i) override { ++calls; }
};

class EventsBenchWorld {
public:
    static EventsBenchWorld& Get()
    {
        static EventsBenchWorld world;
        return world;
    }
    TestWorld& Kit() { return m_kit; }

private:
    EventsBenchWorld() : m_kit(TestWorld::ShippedStart(128, 64, 11, false))
    {
        TribeData settings;
        settings.SetName("Bench");
        settings.SetNumForeignTribes(6);
        m_kit.Gom().InitTribes(settings);
        m_kit.Gom().m_tribeM.DistributePointers();
        m_kit.Gom().GetSpawner().Init();
        m_kit.Tribe().AddMember(1);
        for (const auto& tribe : m_kit.Gom().m_tribeM.GetForeignTribes())
            tribe->AddKnowledge(1.f);
        m_kit.Events().SetSpawns(&m_spawns);
    }

    TestWorld m_kit;
    NoSpawns m_spawns;
};

// range(0): 0 a plain tick (no check of any kind is due), 1 an hourly tick.
void BM_EventsUpdate(benchmark::State& state)
{
    TestWorld& kit = EventsBenchWorld::Get().Kit();
    Counter& clock = kit.Clock();
    while (clock.GetTick() != 0)
        clock.Tick();
    const int target = state.range(0) == 0 ? 7 : 3 * clock.GetTicksPerHour();
    clock.Advance(target);
    EventsM& events = kit.Events();
    for (auto _ : state)
        events.Update();
}
BENCHMARK(BM_EventsUpdate)->Arg(0)->Arg(1);

void BM_GetRewardMod(benchmark::State& state)
{
    static TestWorld kit(TestWorld::ShippedStart(32, 16, 3, false));
    if (kit.Achievements().GetRewards().empty()) {
        for (int i = 0; i < 10; ++i)
            kit.GiveReward(i % 2 == 0 ? "MoveMod" : "HungerMod", 0.1f);
    }
    const AchieveMg& achievements = kit.Achievements();
    for (auto _ : state)
        benchmark::DoNotOptimize(achievements.GetRewardMod(RewardType::eMoveMod));
}
BENCHMARK(BM_GetRewardMod);

// range(0): 0 saving, 1 loading.
void BM_EventsArchive(benchmark::State& state)
{
    static TestWorld kit(TestWorld::ShippedStart(32, 16, 5, false));
    EventsM& events = kit.Events();
    while (events.GetEventCount() < 10000) {
        EventGeneric event = events.MakeEvent("RadiruDeath");
        event.ReplaceInText("radiru", "Somebody");
        events.AddEvent(event);
    }
    const std::string saved = testing_support::SaveToText(events);
    for (auto _ : state) {
        if (state.range(0) == 0) {
            benchmark::DoNotOptimize(testing_support::SaveToText(events));
        } else {
            EventsM loaded;
            testing_support::LoadFromText(saved, loaded);
            benchmark::DoNotOptimize(loaded.GetEventCount());
        }
    }
}
BENCHMARK(BM_EventsArchive)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
