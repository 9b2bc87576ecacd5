// The widget kit: laying out charts and long lists, and finding the clicked entry of a list.
// Needs a display (xvfb-run -a), as the window tests do.

#include "core/XMLStore.h"
#include "shell/ArtManager.h"
#include "shell/Clicker.h"
#include "ui/UI.h"
#include "ui/widgets/ButtonList.h"
#include "ui/widgets/ButtonText.h"
#include "ui/widgets/LineChart.h"

#include "support/TempWorkDir.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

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
    static UiWorld world;
    return world;
}

// Days along x; each series its own wave of values, some shared with the others.
std::vector<sf::Vector2f> Series(int series, int points)
{
    std::vector<sf::Vector2f> values;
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
    std::vector<std::vector<sf::Vector2f>> series;
    for (int s = 0; s < seriesCount; ++s)
        series.push_back(Series(s, points));
    for (auto _ : state) {
        chart.Clear();
        for (int s = 0; s < seriesCount; ++s)
            chart.SetSeries(series[s], s, sf::Color::White);
        chart.SetPosition(100, 100, 1.5f);
    }
    state.SetLabel("window");
}
BENCHMARK(BM_LineChartLayout)->Args({1, 288})->Args({8, 1000})->Unit(benchmark::kMillisecond);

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
    entries.list.SetPosition(100, 100, 1.5f);
    world.clicker->MoveTo(sf::Vector2f(2000, 2000)); // under no entry: every one is asked
    for (auto _ : state)
        benchmark::DoNotOptimize(entries.list.GetClickedItem(*world.clicker));
    state.SetLabel("window");
}
BENCHMARK(BM_ButtonListClick)->Unit(benchmark::kMicrosecond);

} // namespace
