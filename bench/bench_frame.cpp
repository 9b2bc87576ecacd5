// One frame of the map view of the mid-game world at 1280 x 720, drawn with the game's art and
// shaders into an off-screen target and finished on the GPU: lit (a night with camp fires in
// view) and unlit (full daylight). It needs a display: run it under xvfb-run, as the window
// tests are.
#include "MidGameWorld.h"

#include "objects/fire/Fire.h"
#include "render/ShaderM.h"
#include "shell/ArtManager.h"
#include "shell/Camera.h"
#include "world/map/LocalMap.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

const sf::Vector2u kFrameSize(1280, 720);

// The shared mid-game world, given the generated art, with the shaders loaded, four camp fires
// round the meeting point in the middle of the view.
class FrameWorld {
public:
    FrameWorld()
    {
        m_game = std::make_unique<midgame::MidGameWorld>();
        for (const char* folder : {"art", "fonts", "shaders"})
            m_game->dir.LinkRuntime(folder);
        m_store = std::make_unique<XMLStore>();
        m_art = std::make_unique<ArtManager>();
        m_art->Init(m_store.get());
        midgame::Services services;
        services.art = m_art.get();
        m_game->NewGame(services);
        m_game->PlayToMidGame();
        const EnginePtrs& ptrs = m_game->Ptrs();
        // A headless game loads no shaders, and loading them frees the light slots: the fires
        // already burning take theirs again.
        ptrs.m_shaderM->Load(true);
        LocalMap& map = *ptrs.m_localMap;
        for (int x = 0; x < map.m_mapData.m_size.x; ++x) {
            for (int y = 0; y < map.m_mapData.m_size.y; ++y) {
                for (const boost::shared_ptr<VGO>& object :
                     ptrs.m_gom->GetObjects(map.m_cells[x][y].GetObjectIDs())) {
                    if (dynamic_cast<const Fire*>(object.get()) != nullptr)
                        map.AddLight(x, y);
                }
            }
        }
        const sf::Vector2i middle(80, 40);
        for (const sf::Vector2i offset :
             {sf::Vector2i(-4, -2), sf::Vector2i(5, -3), sf::Vector2i(-6, 3), sf::Vector2i(3, 4)})
            ptrs.m_gom->CreateObject(ObjInfo("Fire", "Camp"), middle.x + offset.x,
                                     middle.y + offset.y, -1);
        ptrs.m_gom->ProcessRemovals();

        m_target.create(kFrameSize.x, kFrameSize.y);
        m_view.setSize(sf::Vector2f(kFrameSize));
        m_view.setCenter(TileToPixel(middle.x, middle.y) + sf::Vector2f(40.f, 40.f));
        const CellSpan span = VisibleCells(m_view.getCenter(), m_view.getSize());
        const sf::Vector2i size = map.m_mapData.m_size;
        m_columns = WidenedRange(span.firstColumn, span.lastColumn, size.x);
        m_rows = WidenedRange(span.firstRow, span.lastRow, size.y);
        const sf::Vector2f topLeft = m_view.getCenter() - m_view.getSize() / 2.f;
        m_viewRect = sf::IntRect(sf::Vector2i(topLeft), sf::Vector2i(kFrameSize));
        // The logic thread keeps the quads of the objects in view in place.
        ptrs.m_gom->UpdateRegion(m_columns.first, m_columns.second, m_rows.first, m_rows.second);
    }

    // Moves the clock on to that fraction of the day.
    void SetDayFraction(float fraction)
    {
        Counter& clock = *m_game->Ptrs().m_counter;
        const int ticksPerDay = clock.GetTicksPerDay();
        const int wanted = static_cast<int>(fraction * static_cast<float>(ticksPerDay));
        clock.Advance((wanted - clock.GetTick() % ticksPerDay + ticksPerDay) % ticksPerDay);
    }

    void Frame()
    {
        m_target.setView(m_view);
        m_target.clear(sf::Color::Black);
        m_game->Ptrs().m_localMap->DrawView(m_target, m_viewRect, m_columns, m_rows, nullptr);
        m_target.display();
        glFinish();
    }

private:
    // The game draws with its window's context active; this one stands in for it and outlives
    // the target.
    sf::Context m_context;
    std::unique_ptr<XMLStore> m_store;
    std::unique_ptr<ArtManager> m_art;             // outlives the game that draws with it
    std::unique_ptr<midgame::MidGameWorld> m_game; // made first: the art is read in its folder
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
