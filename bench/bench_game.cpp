// Figures for the whole game as a player runs it, on the largest map: a new game set up, and
// the logic pass of the mid-game and the crowded worlds, their save folders written and read
// back, each watching its colony (ColonyWatch.h). The played pass is the crowded world's with the
// window's services, as the running game has them: it needs a display (xvfb-run).
#include "ColonyWatch.h"
#include "SmokeRun.h"

#include "shell/ArtManager.h"
#include "shell/Audio.h"
#include "shell/Camera.h"
#include "shell/SaveGame.h"
#include "support/MidGameWorld.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

// CPU time in seconds and page faults of this process or of its ended children (the trial reads
// of saves). In a virtual machine a page fault costs microseconds, so a load counts them.
struct Usage {
    double cpuSeconds = 0.;
    double faults = 0.;
};

Usage UsageOf(int who)
{
    rusage usage{};
    ::getrusage(who, &usage);
    const auto seconds = [](const timeval& t) {
        return double(t.tv_sec) + double(t.tv_usec) * 1e-6;
    };
    return {seconds(usage.ru_utime) + seconds(usage.ru_stime),
            double(usage.ru_minflt + usage.ru_majflt)};
}

// This thread's CPU time in seconds: the headless game runs its logic pass on it.
double ThreadCpuSeconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// One mid-game world for the benchmarks of this file: it takes a game day to make.
midgame::MidGameWorld& MidGame()
{
    static std::unique_ptr<midgame::MidGameWorld> world = midgame::MakeMidGameWorld();
    return *world;
}

midgame::MidGameWorld& Crowded()
{
    static std::unique_ptr<midgame::MidGameWorld> world = midgame::MakeCrowdedWorld();
    return *world;
}

// The crowded world as the player resumes it: saved, then loaded into a game with the window's
// services, so that every pass refreshes the quads of the objects in view and stops the music as
// the game's logic thread does. The camera is on the shipped window size, over the camp (a load
// centres it on the meeting point); the sound has the menu's music started, as the game
// manager starts it before any game.
class PlayedWorld {
public:
    PlayedWorld()
    {
        Crowded().Engine().SaveGame("Played");
        const std::filesystem::path saved = std::filesystem::current_path() / "saves" / "Played";
        m_game = std::make_unique<midgame::MidGameWorld>(); // its own folder, now the current one
        for (const char* folder : {"art", "fonts", "sound"})
            m_game->dir.LinkRuntime(folder);
        std::filesystem::create_directory("saves");
        std::filesystem::rename(saved, "saves/Played");
        m_window.create(sf::VideoMode(1280, 720), "played", sf::Style::None);
        m_window.setVisible(false);
        m_store = std::make_unique<XMLStore>();
        m_art = std::make_unique<ArtManager>();
        m_art->Init(m_store.get());
        m_audio = std::make_unique<Audio>();
        m_audio->SetVolumes(0.8f, 0.6f, 0.4f);
        m_audio->PlayMusic("musicMainTheme");
        m_camera = std::make_unique<Camera>(&m_window, m_audio.get());
        midgame::Services services;
        services.art = m_art.get();
        services.audio = m_audio.get();
        services.camera = m_camera.get();
        m_game->LoadGame("Played", services);
    }
    ~PlayedWorld() { m_game.reset(); } // before the services it was given

    midgame::MidGameWorld& Game() { return *m_game; }

private:
    sf::RenderWindow m_window; // its context holds the art's textures; never shown
    std::unique_ptr<XMLStore> m_store;
    std::unique_ptr<ArtManager> m_art;
    std::unique_ptr<Audio> m_audio;
    std::unique_ptr<Camera> m_camera;
    std::unique_ptr<midgame::MidGameWorld> m_game;
};

// The median, the 99th percentile and the slowest of the passes, in microseconds.
void Spread(benchmark::State& state, const std::string& name, std::vector<double> passes)
{
    std::sort(passes.begin(), passes.end());
    state.counters[name + "_median_us"] = passes[passes.size() / 2] * 1e6;
    state.counters[name + "_p99_us"] = passes[passes.size() * 99 / 100] * 1e6;
    state.counters[name + "_max_us"] = passes.back() * 1e6;
}

// The logic thread's CPU for the world's first pass and its first 50 passes, and the slowest
// pass after the first 300, over every pass the benchmark gave the world since it was made (the
// library calls a benchmark several times on the one world).
void Opening(benchmark::State& state, midgame::MidGameWorld& world, const std::vector<double>& cpus)
{
    constexpr std::size_t kOpening = 50;
    constexpr std::size_t kSettled = 300;
    static std::map<const midgame::MidGameWorld*, std::vector<double>> histories;
    std::vector<double>& history = histories[&world];
    history.insert(history.end(), cpus.begin(), cpus.end());
    const auto end =
        history.begin() + static_cast<std::ptrdiff_t>(std::min(kOpening, history.size()));
    state.counters["cpu_first_us"] = history.empty() ? 0. : history.front() * 1e6;
    state.counters["cpu_first50_ms"] = std::accumulate(history.begin(), end, 0.) * 1e3;
    double settled = 0.;
    for (std::size_t i = kSettled; i < history.size(); ++i)
        settled = std::max(settled, history[i]);
    state.counters["cpu_max_after300_us"] = settled * 1e6;
}

// Each pass timed on its own, by the wall and by the logic thread's CPU, for the median, the
// 99th percentile and the slowest of the run.
void LogicPasses(benchmark::State& state, midgame::MidGameWorld& world)
{
    const midgame::Census start = world.Count();
    if (!bench::CountAtStart(state, start))
        return;
    std::vector<double> walls, cpus;
    bench::Departures departures(world.Ptrs());
    for (auto _ : state) {
        world.Engine().NoteFrameDrawn(); // at the shipped rates a frame comes before every tick
        const double cpuStart = ThreadCpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        world.Engine().LogicPass();
        const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - wallStart;
        state.SetIterationTime(wall.count());
        walls.push_back(wall.count());
        cpus.push_back(ThreadCpuSeconds() - cpuStart);
        departures.AfterPass();
        // The main thread's share, untimed: a popup left open would pause the game for good.
        testing_support::HudPass(*world.Ptrs().m_ui);
    }
    Spread(state, "wall", walls);
    Spread(state, "cpu", cpus);
    Opening(state, world, cpus);
    state.counters["objects"] = static_cast<double>(world.Ptrs().m_gom->GetObjectCount());
    bench::CountAtEnd(state, start, world.Count(), departures.Count());
}

void Saves(benchmark::State& state, midgame::MidGameWorld& world, const std::string& name)
{
    const midgame::Census start = world.Count();
    if (!bench::CountAtStart(state, start))
        return;
    for (auto _ : state)
        world.Engine().SaveGame(name);
    bench::CountAtEnd(state, start, world.Count());
}

// The save folder read back as the game loads a save, the trial read in a process of its own
// included, as the player waits for it; the loaded game replaces the one saved, which it
// equals.
// The trial read's own CPU time, which the CPU column (this thread's) leaves out, is counted
// apart, and so are the page faults of both processes. The read of the folder alone (the trial
// process and this thread's read beside it, without the set-up that follows) is timed once more
// outside the measured loads: its CPU time on this thread is the game's parse, the rest of the
// load's the set-up.
void Loads(benchmark::State& state, midgame::MidGameWorld& world, const std::string& name)
{
    const midgame::Census start = world.Count();
    if (!bench::CountAtStart(state, start))
        return;
    world.Engine().SaveGame(name);
    Usage game, trial;
    double loadCpu = 0., readCpu = 0.;
    for (auto _ : state) {
        state.PauseTiming();
        world.EndGame();
        const Usage gameBefore = UsageOf(RUSAGE_SELF);
        const Usage trialBefore = UsageOf(RUSAGE_CHILDREN);
        const double loadStart = ThreadCpuSeconds();
        state.ResumeTiming();
        world.LoadGame(name);
        state.PauseTiming();
        loadCpu += ThreadCpuSeconds() - loadStart;
        const Usage gameAfter = UsageOf(RUSAGE_SELF);
        const Usage trialAfter = UsageOf(RUSAGE_CHILDREN);
        game.faults += gameAfter.faults - gameBefore.faults;
        trial.cpuSeconds += trialAfter.cpuSeconds - trialBefore.cpuSeconds;
        trial.faults += trialAfter.faults - trialBefore.faults;
        {
            const double readStart = ThreadCpuSeconds();
            LoadedRoots read = ReadSaveFolder(name);
            readCpu += ThreadCpuSeconds() - readStart;
        }
        state.ResumeTiming();
    }
    const double loads = static_cast<double>(state.iterations());
    state.counters["read_cpu_ms"] = readCpu * 1e3 / loads;
    state.counters["setup_cpu_ms"] = (loadCpu - readCpu) * 1e3 / loads;
    state.counters["trial_cpu_ms"] = trial.cpuSeconds * 1e3 / loads;
    state.counters["game_faults"] = game.faults / loads;
    state.counters["trial_faults"] = trial.faults / loads;
    bench::CountAtEnd(state, start, world.Count());
}

void BM_NewGame160x80(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<midgame::MidGameWorld>();
        state.ResumeTiming();
        world->NewGame();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_NewGame160x80)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(3));

void BM_MidGameLogicPass(benchmark::State& state)
{
    LogicPasses(state, MidGame());
}
BENCHMARK(BM_MidGameLogicPass)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_MidGameSave(benchmark::State& state)
{
    Saves(state, MidGame(), "MidGame");
}
BENCHMARK(BM_MidGameSave)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(5));

void BM_MidGameLoad(benchmark::State& state)
{
    Loads(state, MidGame(), "MidGame");
}
BENCHMARK(BM_MidGameLoad)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(3));

void BM_CrowdedLogicPass(benchmark::State& state)
{
    LogicPasses(state, Crowded());
}
BENCHMARK(BM_CrowdedLogicPass)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_PlayedLogicPass(benchmark::State& state)
{
    static PlayedWorld world;
    state.SetLabel("window"); // needs a display, as the window tests do
    LogicPasses(state, world.Game());
}
BENCHMARK(BM_PlayedLogicPass)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_CrowdedSave(benchmark::State& state)
{
    Saves(state, Crowded(), "Crowded");
}
BENCHMARK(BM_CrowdedSave)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(5));

void BM_CrowdedLoad(benchmark::State& state)
{
    Loads(state, Crowded(), "Crowded");
}
BENCHMARK(BM_CrowdedLoad)->Unit(benchmark::kMillisecond)->Iterations(bench::Iterations(3));

} // namespace
