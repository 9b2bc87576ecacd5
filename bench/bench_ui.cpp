// The widget kit: laying out charts and long lists, and finding the clicked entry of a list; the
// HUD's layout, update, drawing and a post from the logic thread.
// Needs a display (xvfb-run -a), as the window tests do.

#include "core/Counter.h"
#include "core/UIRequests.h"
#include "core/XMLStore.h"
#include "events/EventsM.h"
#include "events/News.h"
#include "shell/ArtManager.h"
#include "shell/Audio.h"
#include "shell/Camera.h"
#include "shell/Clicker.h"
#include "shell/KeyMap.h"
#include "shell/Options.h"
#include "ui/hud/UI.h"
#include "ui/widgets/ButtonList.h"
#include "ui/widgets/ButtonText.h"
#include "ui/widgets/LineChart.h"

#include "support/SilentAudio.h"
#include "support/TempWorkDir.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// Holds just enough of the shell to build widgets without a camera. The members held by pointer
// are made in the constructor body, because the data folders must first be linked into dir.
// Members are destroyed in reverse order, so ui goes before the art manager it was given, and dir
// goes last.
struct UiWorld {
    testing_support::TempWorkDir dir;
    std::unique_ptr<sf::RenderWindow> window;
    std::unique_ptr<XMLStore> store;
    std::unique_ptr<ArtManager> art;
    std::unique_ptr<Clicker> clicker;
    UI ui;
    EnginePtrs ptrs;

    UiWorld()
    {
        for (const char* folder : {"data", "art", "fonts"})
            dir.LinkRuntime(folder);
        window = std::make_unique<sf::RenderWindow>(sf::VideoMode(64, 64), "bench");
        store = std::make_unique<XMLStore>();
        art = std::make_unique<ArtManager>();
        art->Init(store.get());
        clicker = std::make_unique<Clicker>(art.get(), nullptr, nullptr);
        ptrs.m_artManager = art.get();
        ptrs.m_ui = &ui;
        ui.InitPtrs(ptrs, nullptr, nullptr);
    }
};

UiWorld& World()
{
    // Built on the first call. The benchmarks call World() ahead of their loops, so loading data
    // and art stays out of the timing.
    static UiWorld world;
    return world;
}

// Days along x; each series its own wave of values, some shared with the others.
std::vector<sf::Vector2f> Series(int series, int points)
{
    std::vector<sf::Vector2f> values;
    // Values stay within 0 to 96. Series 0 runs 0, 7, 14 up to 91 at point 13, then wraps to 1 at
    // point 14; series 1 starts at 13. As 7 and 97 share no factor, a series repeats only after 97
    // points.
    for (int i = 0; i < points; ++i)
        values.emplace_back(static_cast<float>(i), static_cast<float>((i * 7 + series * 13) % 97));
    return values;
}

void BM_LineChartLayout(benchmark::State& state)
{
    UiWorld& world = World();
    const int seriesCount = static_cast<int>(state.range(0));
    const int points = static_cast<int>(state.range(1));
    LineChart chart;
    chart.InitPtrs(world.ptrs);
    chart.Init(640, 320, "Days", "Prosperity");
    // The points are computed before the loop, so a pass pays for the chart's work and not for
    // making the data.
    std::vector<std::vector<sf::Vector2f>> series;
    for (int s = 0; s < seriesCount; ++s)
        series.push_back(Series(s, points));
    for (auto _ : state) {
        // Emptying the chart first makes each pass hand over the full set of series again.
        chart.Clear();
        for (int s = 0; s < seriesCount; ++s)
            chart.SetSeries(series[s], s, sf::Color::White);
        chart.SetPosition(100, 100, 1.5f);
    }
    state.SetLabel("window");
}
// The first argument is the number of series, the second the points in each: 288 points in all for
// the small case, 8000 for the large one.
BENCHMARK(BM_LineChartLayout)->Args({1, 288})->Args({8, 1000})->Unit(benchmark::kMillisecond);

// A list of 1000 entries with m_rows at 8, so the entries far outnumber the rows. Each entry's
// value is its index.
struct LongList {
    ButtonList<ButtonText, int> list;

    explicit LongList(ArtManager* art)
    {
        list.m_rows = 8;
        list.m_spacingY = 40;
        list.Init(art, "Stock", true);
        for (int i = 0; i < 1000; ++i)
            list.AddItem(CreateButtonText("Entry", "Button192x36", art), i);
    }
};

void BM_ButtonListLayout(benchmark::State& state)
{
    UiWorld& world = World();
    LongList entries(world.art.get());
    for (auto _ : state)
        entries.list.SetPosition(100, 100, 1.5f);
    state.SetLabel("window");
}
BENCHMARK(BM_ButtonListLayout)->Unit(benchmark::kMicrosecond);

void BM_ButtonListClick(benchmark::State& state)
{
    UiWorld& world = World();
    LongList entries(world.art.get());
    // The list is laid out once before the loop, so only the search for the clicked entry is
    // timed.
    entries.list.SetPosition(100, 100, 1.5f);
    world.clicker->MoveTo(sf::Vector2f(2000, 2000)); // under no entry: every one is asked
    for (auto _ : state)
        benchmark::DoNotOptimize(entries.list.GetClickedItem(*world.clicker));
    state.SetLabel("window");
}
BENCHMARK(BM_ButtonListClick)->Unit(benchmark::kMicrosecond);

// A HUD in a 1280 x 720 window with 50 news lines, 20 objectives and an open weather chart.
// The shipped data, art and fonts, in place before the store and the art manager load them.
struct ShippedRuntime {
    explicit ShippedRuntime(const testing_support::TempWorkDir& dir)
    {
        // The links are made in a constructor so that they can happen between the initialisation
        // of two members of HudBench; the struct itself keeps nothing.
        for (const char* folder : {"data", "art", "fonts"})
            dir.LinkRuntime(folder);
    }
};

// The order of the members matters. They are initialised as declared, so dir exists before runtime
// links folders into it, and both precede store and art. Moving runtime below store would
// construct the store before its data is in place. Destruction runs the other way, so ui goes
// first.
struct HudBench {
    testing_support::TempWorkDir dir;
    ShippedRuntime runtime{dir};
    std::unique_ptr<sf::RenderWindow> window;
    XMLStore store;
    ArtManager art;
    // The 1280 and 720 match the window made in the constructor and the texture in BM_HudDraw.
    Options options{0, 1280, 720, 0, 0, 0.f, 1.f, false, 60, false, false, false, false, false};
    KeyMap keys;
    Counter counter;
    UIRequests requests;
    std::unique_ptr<Camera> camera;
    std::unique_ptr<Clicker> clicker;
    EnginePtrs ptrs;
    UI ui;

    HudBench()
    {
        window = std::make_unique<sf::RenderWindow>(sf::VideoMode(1280, 720), "hud");
        art.Init(&store);
        keys.Load(&store);
        camera = std::make_unique<Camera>(window.get(), nullptr);
        camera->SetOptions(&options);
        clicker = std::make_unique<Clicker>(&art, nullptr, camera.get());
        ptrs.m_artManager = &art;
        ptrs.m_xmlStore = &store;
        ptrs.m_camera = camera.get();
        ptrs.m_clicker = clicker.get();
        ptrs.m_options = &options;
        ptrs.m_keyMap = &keys;
        ptrs.m_counter = &counter;
        ptrs.m_uiRequests = &requests;
        ptrs.m_ui = &ui;
        // ptrs must be filled before this call, which hands it to the UI; the news, objectives and
        // chart are added only after Init.
        ui.InitPtrs(ptrs, camera.get(), nullptr);
        ui.Init();
        for (int i = 0; i < 50; ++i) {
            News news;
            news.m_name = "news" + std::to_string(i);
            news.m_text = "Something happened far away " + std::to_string(i);
            news.m_countdown = 1000000;
            ui.m_newsPanel.AddPopup(news);
        }
        for (int i = 0; i < 20; ++i)
            ui.m_newsPanel.AddAchievementButton(i, "Build a hut (0/1)");
        ui.OpenWeatherChart("Temperature");
        // Leaves the HUD laid out for the benchmarks that do not call Layout themselves, such as
        // BM_HudDraw.
        ui.Layout();
    }
};

HudBench& Hud()
{
    // One HUD serves all the HUD benchmarks, so what one of them changes is still there for the
    // next.
    static HudBench hud;
    return hud;
}

void BM_HudLayout(benchmark::State& state)
{
    HudBench& hud = Hud();
    for (auto _ : state)
        hud.ui.Layout();
    state.SetLabel("window");
}
BENCHMARK(BM_HudLayout)->Unit(benchmark::kMicrosecond);

// The update with 100 requests to drain, posted outside the timing.
void BM_HudUpdate(benchmark::State& state)
{
    HudBench& hud = Hud();
    for (auto _ : state) {
        state.PauseTiming();
        // The index is captured by value because the request runs later, in Update, when the loop
        // variable is gone. The weather values cycle through 0 to 8, and the last post, i = 99,
        // sets 0 again.
        for (int i = 0; i < 100; ++i)
            hud.requests.Post([i](UIRequestTarget& target) { target.SetWeather(i % 9); });
        state.ResumeTiming();
        hud.ui.Update(0.016f);
    }
    state.SetLabel("window");
}
BENCHMARK(BM_HudUpdate)->Unit(benchmark::kMicrosecond);

// One post from a second thread while the main thread drains now and then.
void BM_HudPost(benchmark::State& state)
{
    HudBench& hud = Hud();
    // Capturing by reference is sound only because the thread is joined before state and hud go
    // out of scope.
    std::thread poster([&] {
        for (auto _ : state)
            hud.requests.Post([](UIRequestTarget& target) { target.SetSeason(1); });
    });
    // This thread waits here until the timed loop has ended, so the requests of the whole run stay
    // queued until the update below, which clears them untimed for the next user of the shared
    // HUD.
    poster.join();
    hud.ui.Update(0.f);
}
BENCHMARK(BM_HudPost)->Unit(benchmark::kNanosecond);

void BM_HudDraw(benchmark::State& state)
{
    HudBench& hud = Hud();
    sf::RenderTexture target;
    target.create(1280, 720);
    for (auto _ : state) {
        target.clear();
        hud.ui.Draw(target);
        target.display();
    }
    state.SetLabel("window");
}
BENCHMARK(BM_HudDraw)->Unit(benchmark::kMillisecond);

// The notifications rebuilt after a load: 1,000 stored events, each a button with its sound
// (recorded, not played), laid out once at the end. Labelled with the machine's load.
void BM_LoadNotifications(benchmark::State& state)
{
    HudBench& hud = Hud();
    const std::unique_ptr<Audio> audio = testing_support::MakeSilentAudio();
    audio->RecordWorldCalls(true);
    EventsM events;
    // A copy, so that the local events, audio and UI set below never reach the pointers of the
    // shared HUD, which outlives them.
    EnginePtrs ptrs = hud.ptrs;
    ptrs.m_eventsM = &events;
    ptrs.m_audio = audio.get();
    for (int i = 0; i < 1000; ++i) {
        EventGeneric event;
        event.m_key = "Event" + std::to_string(i);
        // Every third event is already read: 334 of the 1000, from index 0 to 999.
        event.m_read = i % 3 == 0;
        events.AddEvent(event);
    }
    for (auto _ : state) {
        state.PauseTiming();
        // A new UI for each pass, so that buttons from the last load do not pile up. ptrs.m_ui
        // must be set again before InitPtrs, since the UI it pointed to was destroyed at the end
        // of the previous pass.
        auto ui = std::make_unique<UI>();
        ptrs.m_ui = ui.get();
        ui->InitPtrs(ptrs, hud.camera.get(), nullptr);
        // The result is dropped; the call is made to take out the sounds recorded so far, so that
        // the record does not grow from pass to pass.
        audio->TakeUISounds();
        state.ResumeTiming();
        ui->LoadNotifications();
        state.PauseTiming();
        ui.reset();
        // The timer must be running again when the loop asks for its next pass.
        state.ResumeTiming();
    }
    // Read once, after the loop. If the file cannot be opened, load stays empty and the label is
    // just the word.
    std::ifstream loadavg("/proc/loadavg");
    std::string load;
    std::getline(loadavg, load);
    state.SetLabel("load " + load);
}
BENCHMARK(BM_LoadNotifications)->Unit(benchmark::kMillisecond);

} // namespace
