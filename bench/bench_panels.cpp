// The panels' work that runs per frame or per build: the minimap's full rebuild of its image,
// the task panel's count check, the crafting tab's build and the item detail text. The world is
// the shipped one, without widgets or art (a headless HUD), so the figures are the panels' own
// reading of the world and it runs without a display too.

#include "core/ObjType.h"
#include "core/XMLStore.h"
#include "creatures/FamilyParams.h"
#include "creatures/Human.h"
#include "objects/core/ObjInitParams.h"
#include "objects/manager/GOM.h"
#include "panels/hud/MiniMap.h"
#include "panels/manage/TaskPanel.h"
#include "tribes/TaskManager.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UI.h"

#include "support/TestWorld.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using testing_support::TestWorld;

// The shipped data on a 160 x 80 map with 500 marked creatures, and the HUD's 384 x 192 image.
void BM_MiniMapRefresh(benchmark::State& state)
{
    TestWorld world(TestWorld::ShippedStart(160, 80, 7, false));
    const MapData settings = world.Map().m_mapData;
    world.Generate(settings);
    MiniMap map;
    map.InitPtrs(world.Ptrs());
    map.Init(160, 80, 384, 192);
    for (int k = 0; k < 500; ++k) {
        const auto object = world.Place(k % 3 == 0 ? ObjType::eHuman : ObjType::eMammal,
                                        (k * 37) % 160, (k * 11) % 80);
        map.AddMarker(object->m_id);
    }
    for (auto _ : state) {
        map.Refresh(); // rebuilds: the ten skipped calls after it cost nothing
        for (int skip = 0; skip < 10; ++skip)
            map.Refresh();
        benchmark::DoNotOptimize(map.GetImage().getPixelsPtr());
    }
}
BENCHMARK(BM_MiniMapRefresh)->Unit(benchmark::kMicrosecond);

std::unique_ptr<TestWorld> MakeWorld()
{
    return std::make_unique<TestWorld>(TestWorld::ShippedStart(64, 64, 7, true));
}

void BM_TaskPanelRefresh(benchmark::State& state)
{
    auto world = MakeWorld();
    for (int k = 0; k < 1000; ++k)
        world->FileTask(TaskState::eGather, k % 64, k / 64);
    world->Hud().OpenTaskPanel(TaskPanel::eAllTasks);
    ManagePanel* panel = world->Hud().GetManagePanel();
    for (auto _ : state)
        panel->Refresh();
    world->Hud().CloseManagePanel();
}
BENCHMARK(BM_TaskPanelRefresh)->Unit(benchmark::kMicrosecond);

// 2,000 owned materials and 10 members wanting tools.
void BM_BuildCraftingTab(benchmark::State& state)
{
    auto world = MakeWorld();
    UserTribe& tribe = world->Tribe();
    tribe.SetMeetingPoint(32, 32);
    tribe.ExpandInfluence(32, 32, 10, false);
    const ObjInfo kinds[] = {ObjInfo("Wood", "Log"), ObjInfo("Wood", "Twig"),
                             ObjInfo("Chunk", "Flint"), ObjInfo("Hide", "Leather")};
    for (int k = 0; k < 2000; ++k)
        world->Gom().CreateObject(kinds[k % 4], 26 + k % 12, 26 + (k / 12) % 12, -1);
    for (int k = 0; k < 10; ++k) {
        auto member = Human::Create(ObjInitParams(30 + k, 30, "Homo", "Human", world->Ptrs()),
                                    FamilyParams{nullptr, 20, true});
        member->m_career.AddTool(ObjInfo("Knife", "Stone"));
    }
    for (auto _ : state) {
        world->Hud().OpenTaskPanel(TaskPanel::eCrafting);
        world->Hud().CloseManagePanel();
    }
}
BENCHMARK(BM_BuildCraftingTab)->Unit(benchmark::kMillisecond);

void BM_ItemDetails(benchmark::State& state)
{
    auto world = MakeWorld();
    const ObjTypeTable& types = world->Gom().GetCatalogue().GetTypeTable();
    const ObjInfo spear("Weapon", "Spear");
    for (auto _ : state)
        benchmark::DoNotOptimize(ManagePanel::ItemDetailsText(world->Store(), types, spear));
}
BENCHMARK(BM_ItemDetails)->Unit(benchmark::kMicrosecond);

} // namespace
