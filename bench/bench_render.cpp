// The renderers' work: on the logic thread object quads, bodies, tiles and a tick of the map's
// effects; on the main thread the frame's uniforms, a rebuild of the area borders and an update of
// the data overlay over the view; and the object quads refreshed while another thread draws them.
// The benchmarks labelled "window" need a display: run them under xvfb-run; without one they skip.
#include "core/HexGeometry.h"
#include "render/DataOverlay.h"
#include "render/EffectVertex.h"
#include "shell/Camera.h"
#include "support/TestWorld.h"
#include "tribes/TaskManager.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/Window/Context.hpp>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <mutex>
#include <thread>

using testing_support::TestWorld;

namespace {

const std::map<std::string, int> kNames = {{"Empty", 1}};

bool HasDisplay()
{
    return std::getenv("DISPLAY") != nullptr;
}

// 2,000 goods and plants on 160 x 80, one in ten with an attack lunge queued, in the object
// renderer's slots. Geometry only: refreshing a quad makes no graphics call.
struct QuadWorld {
    TestWorld world{TestWorld::ShippedStart(160, 80, 20240611, false)};
    std::vector<boost::shared_ptr<VGO>> objects;

    QuadWorld()
    {
        world.Gom().m_objVertex.InitGeometry({3840, 800}, kNames, 80, 80);
        const char* kinds[][2] = {
            {"Wood", "Twig"}, {"Berries", "Red"}, {"Chunk", "Stone"}, {"Trinket", "Bead"}};
        for (int i = 0; static_cast<int>(objects.size()) < 2000 && i < 4000; ++i) {
            if (auto object =
                    world.Create(kinds[i % 4][0], kinds[i % 4][1], (i * 7) % 160, (i * 13) % 80)) {
                if (objects.size() % 10 == 0) {
                    Animate lunge(sf::Vector2f(), sf::Vector2f(6.f, -2.f), 12.5f, sf::Vector2f());
                    lunge.m_countdown = 1 << 30;
                    object->PushAnimate(lunge, 0);
                }
                objects.push_back(object);
            }
        }
    }

    void RefreshAll()
    {
        for (const auto& object : objects)
            object->UpdateQuad();
    }
};

QuadWorld& Quads()
{
    static QuadWorld world;
    return world;
}

void BM_ObjectQuadRefresh(benchmark::State& state)
{
    QuadWorld& world = Quads();
    for (auto _ : state)
        world.RefreshAll();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(world.objects.size()));
}
BENCHMARK(BM_ObjectQuadRefresh)->Unit(benchmark::kMicrosecond);

void BM_BodyRebuild(benchmark::State& state)
{
    TestWorld world(TestWorld::ObjectsStart(32, 16));
    BodyVertex& bodies = world.Gom().m_bodyVertex;
    bodies.InitGeometry({3840, 800});
    std::vector<int> ids;
    for (int i = 0; i < 50; ++i) {
        auto member = world.Place(ObjType::eHuman, i % 32, i / 32);
        bodies.AddBody(member->m_id);
        for (int layer = 0; layer < 11; ++layer)
            bodies.SetBodyPartTexture(member->m_id, layer, "Empty");
        Animate turned(sf::Vector2f(), sf::Vector2f(2.f, 3.f), 33.3f, sf::Vector2f(4.f, 4.f));
        turned.m_countdown = 1 << 30;
        member->PushAnimate(turned, 0);
        ids.push_back(member->m_id);
    }
    for (auto _ : state) {
        for (int id : ids)
            bodies.RebuildBody(id);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(ids.size()));
}
BENCHMARK(BM_BodyRebuild)->Unit(benchmark::kMicrosecond);

void BM_TileWrites(benchmark::State& state)
{
    TileLayer layer;
    layer.InitGeometry({3840, 800}, 160, 80, 32, 16);
    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int row = 0; row < 80; ++row) {
            for (int column = 0; column < 160; ++column) {
                layer.SetTile(column, row, (column + row + round) % 40, 160, round % 4);
                layer.SetTileShade(column, row, 150 + (row + round) % 100, 160);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 160 * 80);
}
BENCHMARK(BM_TileWrites)->Unit(benchmark::kMillisecond);

void BM_SetUniforms(benchmark::State& state)
{
    if (!HasDisplay()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    sf::Context context;
    TestWorld world(TestWorld::MapStart(160, 80));
    world.dir.LinkRuntime("shaders");
    world.Shaders().Load(true);
    if (world.Shaders().GetLightShader() == nullptr) {
        state.SkipWithError("the shaders did not load");
        return;
    }
    for (int i = 0; i < 8; ++i)
        world.Map().AddLight(2 + 3 * i, 3 + i);
    sf::RenderTexture target;
    target.create(1280, 720);
    float fraction = 0.7f;
    for (auto _ : state) {
        world.Shaders().SetUniforms(target, fraction);
        fraction = fraction < 0.8f ? fraction + 0.0001f : 0.7f;
    }
    state.SetLabel("window");
}
BENCHMARK(BM_SetUniforms)->Unit(benchmark::kMicrosecond);

// The calling thread's own CPU time, in seconds.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A thread that runs one pass at a time when asked, living as long as the benchmark, as the
// game's logic thread lives all game: a thread started per pass lands on another core each time,
// its caches cold, whenever the drawing thread keeps its own core busy.
class PassThread {
public:
    explicit PassThread(std::function<void()> pass)
        : m_pass(std::move(pass)), m_thread([this] { Run(); })
    {
    }
    ~PassThread()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_quit = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    void Start()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            ++m_started;
        }
        m_wake.notify_all();
    }
    bool Done() const { return m_finished.load() == m_started; }
    void Wait()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_wake.wait(lock, [this] { return Done(); });
    }
    double Seconds() const { return m_seconds; }       // of the last pass
    double CpuSeconds() const { return m_cpuSeconds; } // of every pass

private:
    void Run()
    {
        for (int passes = 0;; ++passes) {
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_wake.wait(lock, [&] { return m_quit || m_started > passes; });
                if (m_quit)
                    return;
            }
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ThreadSeconds();
            m_pass();
            m_cpuSeconds += ThreadSeconds() - cpuStart;
            m_seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_finished = passes + 1;
            }
            m_wake.notify_all();
        }
    }

    std::function<void()> m_pass;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    int m_started = 0;
    std::atomic<int> m_finished{0};
    bool m_quit = false;
    double m_seconds = 0.0;
    double m_cpuSeconds = 0.0;
    std::thread m_thread; // last: it starts once the rest is set
};

// BM_ObjectQuadRefresh on a second thread, timed there, while this thread draws the renderer
// (arg 1) or waits (arg 0). The draw snapshot holds the lock only while it copies. The
// refreshing thread's own CPU time per pass is a counter: on a loaded machine the wall time
// also counts the turns it waits for a core, which the drawing driver's threads take too.
void BM_QuadsWhileDrawing(benchmark::State& state)
{
    if (!HasDisplay()) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    const bool drawing = state.range(0) != 0;
    sf::Context context;
    QuadWorld& world = Quads();
    ObjVertex& quads = world.world.Gom().m_objVertex;
    sf::Image sheet;
    sheet.create(3840, 800, sf::Color(200, 180, 120));
    static const std::map<std::string, int> names = kNames;
    quads.Init(sheet, names, 80, 80);
    sf::RenderTexture target;
    target.create(1280, 720);
    // The whole map in view: every quad is copied and drawn.
    target.setView(sf::View(sf::FloatRect(0.f, 0.f, 48.f * 160 + 80, 64.f * 80 + 112)));
    PassThread logic([&] { world.RefreshAll(); });
    for (auto _ : state) {
        logic.Start();
        while (drawing && !logic.Done()) {
            target.clear();
            target.draw(quads);
            target.display();
        }
        logic.Wait();
        state.SetIterationTime(logic.Seconds());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(world.objects.size()));
    state.counters["refresh_cpu_us"] =
        benchmark::Counter(logic.CpuSeconds() * 1e6 / static_cast<double>(state.iterations()));
    state.SetLabel("window");
}
BENCHMARK(BM_QuadsWhileDrawing)
    ->ArgName("drawing")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

const int kWidth = 160;
const int kHeight = 80;

// A snow cover on every cell that stands, and short effects of ten ticks, 100 starting and 100
// ending each tick.
void BM_EffectsUpdate(benchmark::State& state)
{
    TestWorld world(TestWorld::MapStart(kWidth, kHeight));
    LocalMap& map = world.Map();
    for (int x = 0; x < kWidth; ++x) {
        for (int y = 0; y < kHeight; ++y)
            map.m_groundEffects.AddSnowIn(TileToPixel(x, y));
    }
    Animate frame(sf::Vector2f(), sf::Vector2f(), 0.f, sf::Vector2f(20.f, 20.f));
    frame.m_setImage = true;
    frame.m_image = "RainDrop4";
    const std::list<Animate> shortLived(9, frame); // gone at its tenth tick
    int started = 0;
    const auto tick = [&] {
        for (int i = 0; i < 100; ++i, ++started) {
            std::list<Animate> frames = shortLived;
            frames.front().m_pixelPos = TileToPixel(started % kWidth, (started / kWidth) % kHeight);
            map.m_objectEffects.AddEffect(frames);
        }
        map.UpdateEffects();
    };
    for (int i = 0; i < 100; ++i)
        tick();
    const std::size_t settled =
        map.m_objectEffects.GetVertexCount() + map.m_groundEffects.GetVertexCount();
    for (auto _ : state)
        tick();
    state.counters["effects"] =
        map.m_objectEffects.GetEffectCount() + map.m_groundEffects.GetEffectCount();
    state.counters["grown"] = static_cast<double>(map.m_objectEffects.GetVertexCount() +
                                                  map.m_groundEffects.GetVertexCount()) -
                              static_cast<double>(settled);
}
BENCHMARK(BM_EffectsUpdate)->Unit(benchmark::kMicrosecond);

// An influence area of about 1,000 border cells.
void BM_BorderRebuildInfluence(benchmark::State& state)
{
    TestWorld world(TestWorld::TribesStart(kWidth, kHeight));
    UserTribe& tribe = world.Tribe();
    tribe.RemoveInfluenceRadius(0, 0, 0, true);
    for (int x = 60; x < 100; ++x) {
        for (int y = 28; y < 53; ++y)
            tribe.SetInfluence(x, y, 2);
    }
    for (auto _ : state)
        world.Map().m_borders.RebuildInfluence();
    state.counters["strips"] = static_cast<double>(
        world.Map().m_borders.GetVertices(BorderVertex::eInfluence).getVertexCount() / 4);
}
BENCHMARK(BM_BorderRebuildInfluence)->Unit(benchmark::kMicrosecond);

// Ten stockpiles of 50 cells.
void BM_BorderRebuildStockpiles(benchmark::State& state)
{
    TestWorld world(TestWorld::TribesStart(kWidth, kHeight));
    UserTribe& tribe = world.Tribe();
    for (int pile = 0; pile < 10; ++pile) {
        const int id = tribe.CreateStockpile();
        for (int cell = 0; cell < 50; ++cell)
            tribe.AddStockpileCell(10 + pile * 12 + cell % 10, 20 + cell / 10, id);
    }
    for (auto _ : state)
        world.Map().m_borders.RebuildStockpiles();
    state.counters["strips"] = static_cast<double>(
        world.Map().m_borders.GetVertices(BorderVertex::eStockpiles).getVertexCount() / 4);
}
BENCHMARK(BM_BorderRebuildStockpiles)->Unit(benchmark::kMicrosecond);

// "Stockable" and "Extractable" over a 1280 x 720 view at the zoom, with 300 tasks filed.
void BM_OverlayUpdate(benchmark::State& state)
{
    static TestWorld world(TestWorld::ShippedStart(kWidth, kHeight, 20240, true));
    static DataOverlay overlay;
    static const bool ready = [] {
        for (int i = 0; i < 300; ++i)
            world.FileTask(TaskState::eExtract, 40 + i % 80, 20 + (i / 80) * 9);
        overlay.InitPtrs(world.Ptrs());
        overlay.Init(kWidth, kHeight);
        return true;
    }();
    (void)ready;
    const float zoom = static_cast<float>(state.range(0)) / 100.f;
    sf::View view(TileToPixel(80, 40), sf::Vector2f(1280.f, 720.f) * zoom);
    const char* const modes[] = {"Stockable", "Extractable"};
    int pass = 0;
    for (auto _ : state) {
        overlay.SetMode(modes[pass++ % 2], false);
        overlay.Update(view);
    }
    const CellSpan span = VisibleCells(view.getCenter(), view.getSize());
    state.counters["cells"] = static_cast<double>((span.lastColumn - span.firstColumn + 2) *
                                                  (span.lastRow - span.firstRow + 2));
}
BENCHMARK(BM_OverlayUpdate)->ArgName("zoom%")->Arg(100)->Arg(425)->Unit(benchmark::kMillisecond);

} // namespace
