// The input's work per event and per frame on the largest map with 300 tasks designated.

#include "../tests/shell/InputKit.h"

#include "objects/core/VGO.h"
#include "tribes/TaskManager.h"
#include "world/map/LocalMap.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kTasks = 300;

// A 160 x 80 game with its meeting point and trees on its free cells; the first 300 trees are
// designated for extraction, the others wait.
struct InputBenchWorld {
    std::unique_ptr<input_test::InputKit> kit;
    std::vector<sf::Vector2i> freeTrees;

    InputBenchWorld()
    {
        kit = std::make_unique<input_test::InputKit>(
            testing_support::Settings(160, 80, "Default", 20240));
        input_test::InputKit& k = *kit;
        const EnginePtrs& ptrs = k.kit.Ptrs();
        const LocalMap& map = *ptrs.m_localMap;
        k.kit.Tribe().SetMeetingPoint(80, 40);
        int designated = 0;
        for (int c = 2; c < 158; c += 2) {
            for (int r = 2; r < 78; r += 2) {
                if (!map.IsPassable(c, r) || map.IsCellReserved(c, r))
                    continue;
                const auto tree = ptrs.m_gom->CreateObject(ObjInfo("Tree", "Oak"), c, r, -1);
                if (!tree)
                    continue;
                if (designated < kTasks) {
                    ptrs.m_taskManager->CreateExtractTask(tree, c, r);
                    ++designated;
                } else {
                    freeTrees.emplace_back(c, r);
                }
            }
        }
        k.audio.RecordWorldCalls(false);
    }
};

} // namespace

// One event with the left button held in extract mode, over a tree: the query and the creator
// (or, once every tree has its task, the refusal).
static void BM_PaintExtract(benchmark::State& state)
{
    InputBenchWorld world;
    input_test::InputKit& k = *world.kit;
    k.SetMode(3);
    k.MoveToCell(world.freeTrees.front().x, world.freeTrees.front().y);
    k.LeftPress();
    const sf::Event moved = input_test::MovedEvent();
    std::size_t next = 0;
    for (auto _ : state) {
        const sf::Vector2i cell = world.freeTrees[next++ % world.freeTrees.size()];
        k.MoveToCell(cell.x, cell.y);
        k.input.HandleMouse(moved);
    }
    k.LeftRelease();
}
BENCHMARK(BM_PaintExtract)->Unit(benchmark::kMicrosecond);

// One frame's gather hover text over a berry bush: its recipe and its attempt lines.
static void BM_HoverGather(benchmark::State& state)
{
    InputBenchWorld world;
    input_test::InputKit& k = *world.kit;
    k.SetMode(8);
    const sf::Vector2i cell = world.freeTrees.front();
    const auto bush =
        k.kit.Ptrs().m_gom->CreateObject(ObjInfo("Bush", "Berry"), cell.x, cell.y, -1);
    bush->AddGatherBase(80.5f - bush->GetGatherBase());
    k.kit.Tribe().m_tracker.SetGatherAmount(3);
    k.MoveToCell(cell.x, cell.y);
    for (auto _ : state)
        k.input.UpdateHover();
    benchmark::DoNotOptimize(k.Hud().GetTooltips().size());
}
BENCHMARK(BM_HoverGather)->Unit(benchmark::kMicrosecond);
