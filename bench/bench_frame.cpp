// One frame of the map view of the mid-game world at 1280 x 720, drawn with the game's art and
// shaders into an off-screen target and finished on the GPU. BM_MidGameFrame draws it lit (a
// night with camp fires in view) and unlit (full daylight); the scenes draw a summer noon, a
// snowy winter night in the rain with eight fires, the map zoomed out and the "Height" overlay,
// each also with the shader files missing, beside the floor of a blank frame. BM_CrowdedFrame draws
// the crowded world lit at night. It needs a display:
// run it under xvfb-run, as the window tests are.
#include "ColonyWatch.h"

#include "support/FrameWorld.h"

#include "core/HexGeometry.h"
#include "creatures/Mammal.h"
#include "objects/manager/GOM.h"
#include "shell/Camera.h"
#include "ui/hud/UI.h"
#include "world/map/LocalMap.h"

#include <SFML/OpenGL.hpp>
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

namespace {

midgame::FrameWorld& World()
{
    static midgame::FrameWorld world;
    return world;
}

void Frame(midgame::FrameWorld& world)
{
    world.Frame();
    glFinish();
}

// Frames of the world as it stands, with frames per second as a counter, watching its colony.
void TimeFrames(benchmark::State& state, midgame::FrameWorld& world)
{
    const midgame::Census start = world.Game().Count();
    if (!bench::CountAtStart(state, start))
        return;
    Frame(world); // textures and caches settle outside the timing
    for (auto _ : state)
        Frame(world);
    state.SetLabel("window"); // needs a display, as the window tests do
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    bench::CountAtEnd(state, start, world.Game().Count());
}

void BM_MidGameFrame(benchmark::State& state)
{
    const bool lit = state.range(0) != 0;
    midgame::FrameWorld& world = World();
    world.SetDayFraction(lit ? 0.75f : 0.25f);
    TimeFrames(state, world);
}
BENCHMARK(BM_MidGameFrame)
    ->ArgName("lit")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The living tribe members and wild animals whose cells the view shows.
midgame::Census InView(midgame::FrameWorld& world)
{
    const CellSpan span = VisibleCells(world.View().getCenter(), world.View().getSize());
    const auto shown = [&](const VGO& creature) {
        const sf::Vector2i at = creature.GetPos();
        return !creature.IsDead() && at.x >= span.firstColumn && at.x <= span.lastColumn &&
               at.y >= span.firstRow && at.y <= span.lastRow;
    };
    midgame::Census census;
    GOM& gom = *world.Ptrs().m_gom;
    for (const auto& member : gom.m_tribeM.m_userTribe->GetMemberObjects())
        census.members += shown(*member);
    for (int id : gom.GetAnimalIDs()) {
        const auto animal = boost::dynamic_pointer_cast<Mammal>(gom.GetObject(id));
        census.animals += animal && shown(*animal);
    }
    return census;
}

// The crowded world lit at night, the view on the meeting point wide enough to show its
// members and the herds nearest them.
void BM_CrowdedFrame(benchmark::State& state)
{
    static midgame::FrameWorld world(-1, midgame::kGoods, true);
    world.SetDayFraction(0.75f);
    world.SetView(world.MeetingPoint(), 2.f);
    const midgame::Census shown = InView(world);
    state.counters["members_in_view"] = shown.members;
    state.counters["animals_in_view"] = shown.animals;
    TimeFrames(state, world);
}
BENCHMARK(BM_CrowdedFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

enum class Scene { eNoonSummer, eNightWinter, eZoomedOut, eOverlayHeight };

// What the winter night adds to the world, taken away again for the other scenes: four more
// camp fires (eight in view), a snow cover on every dry cell and rain on one cell in three.
class Winter {
public:
    void Set(midgame::FrameWorld& world, bool on)
    {
        if (on == m_on)
            return;
        m_on = on;
        if (on)
            Add(world);
        else
            Remove(world);
    }

private:
    void Add(midgame::FrameWorld& world)
    {
        const EnginePtrs& ptrs = world.Ptrs();
        LocalMap& map = *ptrs.m_localMap;
        const sf::Vector2i meeting = world.MeetingPoint();
        for (const sf::Vector2i offset :
             {sf::Vector2i(-1, -4), sf::Vector2i(8, 1), sf::Vector2i(-9, 0), sf::Vector2i(0, 5)}) {
            if (auto fire = ptrs.m_gom->CreateObject(ObjInfo("Fire", "Camp"), meeting.x + offset.x,
                                                     meeting.y + offset.y, -1))
                m_fires.push_back(fire->m_id);
        }
        ptrs.m_gom->ProcessRemovals();
        const sf::Vector2i size = map.m_mapData.m_size;
        for (int x = 0; x < size.x; ++x) {
            for (int y = 0; y < size.y; ++y) {
                if (map.m_waterLayer.GetWater(x, y) == 0)
                    m_snow.push_back(map.m_groundEffects.AddSnowIn(TileToPixel(x, y)));
            }
        }
        for (int tick = 0; tick < 20; ++tick) // the cover at its full depth
            map.UpdateEffects();
        // Drops do not return their ids: they take the counter's next ones.
        m_firstDrop = map.m_objectEffects.GetEffectCounter() + 1;
        for (int cell = 0; cell < size.x * size.y; cell += 3)
            map.m_objectEffects.AddRainDrop(TileToPixel(cell % size.x, cell / size.x));
        m_lastDrop = map.m_objectEffects.GetEffectCounter();
    }

    void Remove(midgame::FrameWorld& world)
    {
        const EnginePtrs& ptrs = world.Ptrs();
        LocalMap& map = *ptrs.m_localMap;
        for (int id : m_fires)
            ptrs.m_gom->RemoveObject(id);
        ptrs.m_gom->ProcessRemovals();
        m_fires.clear();
        for (int id : m_snow)
            map.m_groundEffects.RemoveEffect(id);
        m_snow.clear();
        for (int id = m_firstDrop; id <= m_lastDrop; ++id)
            map.m_objectEffects.RemoveEffect(id);
    }

    bool m_on = false;
    std::vector<int> m_fires;
    std::vector<int> m_snow;
    int m_firstDrop = 0;
    int m_lastDrop = -1;
};

// Puts the world into the scene, and the shader set loaded from its files or (unlit) without
// them. Every scene but the summer noon is drawn at night.
void SetScene(Scene scene, bool lit)
{
    static Winter winter;
    static bool shaded = true;
    midgame::FrameWorld& world = World();
    if (lit != shaded) {
        world.LoadShaders(lit);
        shaded = lit;
    }
    winter.Set(world, scene == Scene::eNightWinter);
    world.SetDayFraction(scene == Scene::eNoonSummer ? 0.25f : 0.75f);
    world.SetView(world.MeetingPoint(), scene == Scene::eZoomedOut ? 4.25f : 1.f);
    DataOverlay& overlay = world.Ptrs().m_ui->m_dataOverlay;
    if (scene == Scene::eOverlayHeight) {
        overlay.SetMode("Height", false);
        overlay.Update(world.View());
    } else {
        overlay.Clear();
    }
}

void BM_Frame(benchmark::State& state, Scene scene, bool lit)
{
    SetScene(scene, lit);
    TimeFrames(state, World());
}

// Each scene lit, then each unlit, in the same run.
const bool kScenesRegistered = [] {
    const std::pair<const char*, Scene> scenes[] = {{"NoonSummer", Scene::eNoonSummer},
                                                    {"NightWinter", Scene::eNightWinter},
                                                    {"ZoomedOut", Scene::eZoomedOut},
                                                    {"OverlayHeight", Scene::eOverlayHeight}};
    for (const bool lit : {true, false}) {
        for (const auto& [name, scene] : scenes) {
            const std::string title = std::string(lit ? "BM_Frame/" : "BM_FrameUnlit/") + name;
            // The CPU column is the whole process's, the renderer's threads with it: on a
            // shared machine it tells more than the frames per second.
            benchmark::RegisterBenchmark(title.c_str(), BM_Frame, scene, lit)
                ->Unit(benchmark::kMillisecond)
                ->MeasureProcessCPUTime()
                ->UseRealTime();
        }
    }
    return true;
}();

// The floor: a clear and display of an empty target of the frame's size.
void BM_FrameBlank(benchmark::State& state)
{
    midgame::FrameWorld& world = World();
    sf::RenderTexture& target = world.Target();
    for (auto _ : state) {
        target.clear(sf::Color::Black);
        target.display();
        glFinish();
    }
    state.SetLabel("window");
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FrameBlank)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
