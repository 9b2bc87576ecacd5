// Figures for the running game's own cost: one logic pass without the limiter's sleep, a save
// and a load of a new game, and the period the limiter holds at 30 passes a second. Headless,
// with the staged data, in a temporary working folder (the saves and the log go there).
#include "SmokeRun.h"

#include "support/HudPass.h"
#include "support/TempWorkDir.h"

#include "core/Counter.h"
#include "core/XMLStore.h"
#include "objects/manager/GOM.h"
#include "shell/KeyMap.h"
#include "shell/Options.h"
#include "shell/OptionsFile.h"
#include "shell/SaveGame.h"
#include "shell/TileEngine.h"
#include "tribes/TribeData.h"
#include "tribes/UserTribe.h"
#include "world/map/MapData.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

// A new game in a working folder of its own with the staged data.
class BenchGame {
public:
    BenchGame()
    {
        m_dir.LinkRuntime("data");
        m_store = std::make_unique<XMLStore>();
        m_options =
            std::make_unique<Options>(MakeOptions(ReadOptionValues(m_store->m_optionsSheet)));
        m_options->autosave = 0;
        m_keys.Load(m_store.get());
        MapData map;
        map.m_size = sf::Vector2i(64, 32);
        map.m_seed = 4321;
        m_engine = std::make_unique<TileEngine>();
        m_engine->Setup(m_store.get(), nullptr, nullptr, nullptr, nullptr, nullptr, m_options.get(),
                        nullptr, nullptr, &m_keys);
        m_engine->Init(false, "", map, TribeData());
        testing_support::FinishEventsPanels(*m_engine->GetPtrs().m_ui); // the first win step
        m_engine->GetPtrs().m_gom->m_tribeM.m_userTribe->SetMeetingPoint(3, 3);
        m_engine->SetUpdateFPSTarget(0);
    }
    ~BenchGame() { m_engine->DeleteAll(); }

    TileEngine& Engine() { return *m_engine; }

private:
    testing_support::TempWorkDir m_dir;
    std::unique_ptr<XMLStore> m_store;
    std::unique_ptr<Options> m_options;
    KeyMap m_keys;
    std::unique_ptr<TileEngine> m_engine;
};

// One pass: the loop and the world's tick (the map's layers, objects, tasks) on a new 64 x 32
// world; every part of the world adds its work here.
void BM_LogicPass(benchmark::State& state)
{
    BenchGame game;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.Engine().LogicPass());
    }
}
BENCHMARK(BM_LogicPass);

// The same pass with the game paused: the loop's own cost without the world's tick.
void BM_LogicPassPaused(benchmark::State& state)
{
    BenchGame game;
    game.Engine().SetUserPause(true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.Engine().LogicPass());
    }
}
BENCHMARK(BM_LogicPassPaused);

// The autosave's stall: writing the eight archives, and reading them into a new game.
void BM_SaveLoad(benchmark::State& state)
{
    BenchGame game;
    const bool load = state.range(0) == 1;
    game.Engine().SaveGame("Bench");
    for (auto _ : state) {
        if (load) {
            benchmark::DoNotOptimize(ReadSaveFolder("Bench"));
        } else {
            game.Engine().SaveGame("Bench");
        }
    }
    state.SetLabel(load ? "load" : "save");
}
BENCHMARK(BM_SaveLoad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The limiter at 30 passes a second: the mean period should be within 1 ms of 33.3 ms.
void BM_LimiterPeriod(benchmark::State& state)
{
    BenchGame game;
    game.Engine().SetRunning(true);
    game.Engine().SetUpdateFPSTarget(30);
    game.Engine().GetPtrs().m_counter->RestartTimer("gameloop");
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        game.Engine().LogicPass();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
}
BENCHMARK(BM_LimiterPeriod)
    ->UseManualTime()
    ->Iterations(bench::Iterations(60))
    ->Unit(benchmark::kMillisecond);

} // namespace
