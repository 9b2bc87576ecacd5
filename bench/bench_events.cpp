// Figures for the events and achievements managers: a tick of world events with six known
// foreign tribes (newcomers recorded, not made), the reward sum every human asks for several
// times a tick, "eventfile.txt" with 10,000 events, which never age out, the timed check of
// the objectives in a mid-game world, and a pass of the tutorial's checker.
#include "creatures/Human.h"
#include "events/WorldEventSpawns.h"
#include "support/ArchiveText.h"
#include "support/MidGameWorld.h"
#include "support/TestWorld.h"
#include "tribes/HomoTribe.h"
#include "tribes/TaskManager.h"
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

// The mid-game world (160 x 80, a game day played) with 50 members, six foreign tribes of a
// prosperity the player never reaches, and one objective of each measured type, none of which
// completes, so that every check measures them all.
AchieveMg& MeasuredGame()
{
    static std::unique_ptr<midgame::MidGameWorld> world = [] {
        std::unique_ptr<midgame::MidGameWorld> game = midgame::MakeMidGameWorld();
        const EnginePtrs& ptrs = game->Ptrs();
        TribeM& tribes = ptrs.m_gom->m_tribeM;
        tribes.CreateForeignTribes(6 - static_cast<int>(tribes.GetForeignTribes().size()));
        for (const auto& tribe : tribes.GetForeignTribes())
            tribe->SetProsperity(1000000);
        UserTribe& player = *tribes.m_userTribe;
        for (int i = 0; player.GetPopulation() < 50 && i < 100; ++i)
            Human::Create(ObjInitParams(78 + i % 5, 38 + i / 5 % 5, "Homo", "Human", ptrs),
                          FamilyParams{nullptr, 20, i % 2 == 0});
        const int never = 1000000;
        const Achievement measured[] = {
            Achievement::MakeObjInfoCount(ObjInfo("Fire", "Camp"), AchievementType::eBuildings,
                                          never, ""),
            Achievement::MakeCategoryCount(ObjType::Type(6), AchievementType::eOwnedItems, never,
                                           ""),
            Achievement::MakeWaterSupply(never),
            Achievement::MakeConstruct(ObjType::Type(15), never, "Pit"),
            Achievement::MakeStockpileCells(never, ObjInfo("Wood", "Twig")),
            Achievement::MakeDesignations(10, never),
            Achievement::MakeProsperity(never),
            Achievement::MakeInfluence(never),
            Achievement::MakeMostProsperous(),
            Achievement::MakeAllTribesKnown(),
        };
        for (Achievement objective : measured)
            ptrs.m_achieveMg->AddObjective(objective, EventGeneric());
        return game;
    }();
    return *world->Ptrs().m_achieveMg;
}

void BM_CheckAchievements(benchmark::State& state)
{
    AchieveMg& achievements = MeasuredGame();
    for (auto _ : state)
        achievements.CheckAchievements();
    state.counters["objectives"] = double(achievements.GetObjectives().size());
}
BENCHMARK(BM_CheckAchievements)->Unit(benchmark::kMicrosecond);

// A new tutorial game of the largest map past its time gates: every row of the checker is
// tested and none opens.
void BM_CheckTutorials(benchmark::State& state)
{
    static std::unique_ptr<midgame::MidGameWorld> world = [] {
        auto game = std::make_unique<midgame::MidGameWorld>();
        MapData settings = midgame::NewGameSettings();
        settings.m_isTutorial = true;
        game->NewGame(midgame::Services(), settings);
        game->Ptrs().m_counter->Advance(301);
        game->Engine().CheckTutorials();
        testing_support::FinishEventsPanels(*game->Ptrs().m_ui);
        return game;
    }();
    TileEngine& engine = world->Engine();
    for (auto _ : state)
        engine.CheckTutorials();
}
BENCHMARK(BM_CheckTutorials)->Unit(benchmark::kMicrosecond);

} // namespace
