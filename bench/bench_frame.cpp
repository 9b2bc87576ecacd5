// One frame of the map view of a mid-game 160 x 80 world at 1280 x 720, drawn with the game's
// art and shaders into an off-screen target and finished on the GPU: lit (a night with four
// camp fires in view) and unlit (full daylight). It needs a display: run it under xvfb-run, as
// the window tests are.
#include "support/TestWorld.h"

#include "objects/spawning/Spawner.h"
#include "shell/ArtManager.h"
#include "shell/Camera.h"
#include "tribes/TribeData.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using testing_support::TestWorld;

const sf::Vector2u kFrameSize(1280, 720);

// The mid-game world (the new game's flora and families topped up with goods to 10,000 objects,
// their pop-in played out) with the generated art and the shaders loaded.
class FrameWorld {
public:
    FrameWorld()
    {
        TestWorld::Start start;
        start.gameData = true;
        m_world = std::make_unique<TestWorld>(start);
        m_world->dir.LinkRuntime("art");
        m_world->dir.LinkRuntime("fonts");
        m_world->dir.LinkRuntime("shaders");
        m_art = std::make_unique<ArtManager>();
        m_art->Init(&m_world->Store());
        m_world->SetArt(m_art.get());
        m_world->Shaders().Load(true);
        m_world->Generate(testing_support::Settings(160, 80, "Default", 20240, true, true));
        m_world->SetUpWeather();
        GOM& gom = m_world->Gom();
        gom.BuildCatalogue();
        gom.InitTribes(TribeData());
        gom.InitGraphics();
        gom.GetSpawner().SpawnFlora();
        gom.GetSpawner().SpawnStartTribe();
        for (int i = 0; gom.GetObjectCount() < 10000; ++i)
            gom.CreateObject(ObjInfo("Wood", "Twig"), i % 160, (i / 160) % 80, -1);
        for (int tick = 0; tick < 60; ++tick) {
            gom.AnimateSprites();
            gom.UpdateObjects();
            gom.ProcessRemovals();
            m_world->Clock().Tick();
        }
        m_target.create(kFrameSize.x, kFrameSize.y);
        // A view of the middle of the map, where the fires burn.
        const sf::Vector2i middle(80, 40);
        m_view.setSize(sf::Vector2f(kFrameSize));
        m_view.setCenter(TileToPixel(middle.x, middle.y) + sf::Vector2f(40.f, 40.f));
        const CellSpan span = VisibleCells(m_view.getCenter(), m_view.getSize());
        m_columns = WidenedRange(span.firstColumn, span.lastColumn, 160);
        m_rows = WidenedRange(span.firstRow, span.lastRow, 80);
        const sf::Vector2f topLeft = m_view.getCenter() - m_view.getSize() / 2.f;
        m_viewRect = sf::IntRect(sf::Vector2i(topLeft), sf::Vector2i(kFrameSize));
        for (const sf::Vector2i offset :
             {sf::Vector2i(-4, -2), sf::Vector2i(5, -3), sf::Vector2i(-6, 3), sf::Vector2i(3, 4)})
            gom.CreateObject(ObjInfo("Fire", "Camp"), middle.x + offset.x, middle.y + offset.y, -1);
        gom.ProcessRemovals();
        gom.UpdateRegion(m_columns.first, m_columns.second, m_rows.first, m_rows.second);
    }

    // Moves the clock on to that fraction of the day.
    void SetDayFraction(float fraction)
    {
        Counter& clock = m_world->Clock();
        const int ticksPerDay = clock.GetTicksPerDay();
        const int wanted = static_cast<int>(fraction * static_cast<float>(ticksPerDay));
        clock.Advance((wanted - clock.GetTick() % ticksPerDay + ticksPerDay) % ticksPerDay);
    }

    void Frame()
    {
        m_target.setView(m_view);
        m_target.clear(sf::Color::Black);
        m_world->Map().DrawView(m_target, m_viewRect, m_columns, m_rows, nullptr);
        m_target.display();
        glFinish();
    }

private:
    // The game draws with its window's context active; this one stands in for it and outlives
    // the target.
    sf::Context m_context;
    std::unique_ptr<ArtManager> m_art; // outlives the world that draws with it
    std::unique_ptr<TestWorld> m_world;
    sf::RenderTexture m_target;
    sf::View m_view;
    sf::IntRect m_viewRect;
    std::pair<int, int> m_columns;
    std::pair<int, int> m_rows;
};

FrameWorld& World()
{
    static FrameWorld world;
    return world;
}

void BM_MidGameFrame(benchmark::State& state)
{
    const bool lit = state.range(0) != 0;
    FrameWorld& world = World();
    world.SetDayFraction(lit ? 0.75f : 0.25f);
    world.Frame(); // textures and caches settle outside the timing
    for (auto _ : state)
        world.Frame();
    state.SetLabel("window"); // needs a display, as the window tests do
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MidGameFrame)
    ->ArgName("lit")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
