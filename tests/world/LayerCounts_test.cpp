#include "WaterKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>

using namespace water_test;

namespace {

// The least step of a cell as the searches add it: the whole part of 5 x its move cost, less
// any negative path cost, held within 0..StepCounts::kTop.
int LeastStep(const LocalMap& map, int x, int y)
{
    const double least = std::floor(double(5.f * map.GetMoveCost(x, y))) +
                         std::min(0.0, std::trunc(double(map.GetPathCost(x, y))));
    return static_cast<int>(std::clamp(least, 0.0, double(StepCounts::kTop)));
}

// Each count the map and its layers keep, against a walk over every cell.
void ExpectCountsMatchTheCells(const LocalMap& map)
{
    int edible = 0;
    int mostWater = 0;
    std::array<int, StepCounts::kTop + 1> steps{};
    for (int x = 0; x < map.m_mapData.m_size.x; ++x) {
        for (int y = 0; y < map.m_mapData.m_size.y; ++y) {
            edible += map.m_groundLayer.IsEdibleAt(x, y) ? 1 : 0;
            mostWater = std::max(mostWater, map.m_waterLayer.GetWater(x, y));
            ++steps[LeastStep(map, x, y)];
        }
    }
    EXPECT_EQ(map.m_groundLayer.GetEdibleCellCount(), edible);
    for (int least = 0; least <= LayerWater::kWaterCounted; ++least)
        EXPECT_EQ(map.m_waterLayer.MayHoldWater(least), mostWater >= least) << least;
    for (int step = 0; step <= StepCounts::kTop; ++step)
        EXPECT_EQ(map.GetStepCounts().CountOf(step), steps[step]) << step;
}

} // namespace

// The edible cells, the cells by their water and the cells by their least step, which the path
// searches ask instead of walking the map, stay what a walk over the cells finds through every
// kind of change a cell goes through, and a loaded map counts its cells afresh.
TEST(LayerCounts, TheCountsFollowEveryKindOfCellChange)
{
    WaterKit kit(GameDataDir());
    LocalMap& map = kit.Map();
    LayerGround& ground = kit.Ground();
    LayerWater& water = kit.Water();
    const int width = 64;
    const int height = 32;
    // Edible and inedible tops of the shipped ground, from the generated map.
    const auto findTop = [&](bool edible) {
        for (int x = 0; x < width; ++x)
            for (int y = 0; y < height; ++y)
                if (ground.IsEdibleAt(x, y) == edible)
                    return ground.GetGroundID(x, y);
        return 0;
    };
    const auto everyFifth = [&](const std::function<void(int, int)>& change) {
        for (int x = 0; x < width; x += 5)
            for (int y = x % 3; y < height; y += 5)
                change(x, y);
    };

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a generated map, settled for a day",
         [&] { kit.Generate(Settings(width, height, "Default", 8675, true, true)); }},
        {"rain and the layers' ticks",
         [&] {
             map.m_weather.SetRaining(true);
             for (int tick = 0; tick < 200; ++tick)
                 map.UpdateLayers();
         }},
        {"water poured, taken and taken from dry cells",
         [&] {
             everyFifth([&](int x, int y) { water.AddWater(x, y, 3 + x % 7); });
             everyFifth([&](int x, int y) { water.AddWater(x, y, -2); });
             everyFifth([&](int x, int y) { water.AddWater(x, y + 1, -100); });
             water.AddWater(7, 7, 70); // past the counted amounts
         }},
        {"frost and thaw",
         [&] {
             everyFifth([&](int x, int y) { water.Freeze(x, y); });
             everyFifth([&](int x, int y) {
                 if (x % 2 == 0)
                     water.Thaw(x, y);
             });
         }},
        {"ground laid, dug and used up",
         [&] {
             const int edible = findTop(true);
             const int inedible = findTop(false);
             ASSERT_GT(edible, 0);
             ASSERT_GT(inedible, 0);
             everyFifth([&](int x, int y) {
                 ground.AddHeightLevel(x, y, (x + y) % 2 == 0 ? edible : inedible);
             });
             everyFifth([&](int x, int y) {
                 if (x % 3 == 0)
                     ground.RemoveHeightLevel(x, y);
             });
             everyFifth([&](int x, int y) {
                 for (int i = 0; i < 12; ++i)
                     ground.ExtractGround(x + 1, y, -1);
             });
             everyFifth([&](int x, int y) { ground.ChangeHeight(x, y + 2, -1); });
         }},
        {"objects, buildings and fires adding to the move cost, and path costs",
         [&] {
             everyFifth([&](int x, int y) { map.m_cells[x][y].AddMoveCostSpeed(2.5f, 0.f); });
             everyFifth([&](int x, int y) {
                 if (y % 2 == 0)
                     map.m_cells[x][y].AddMoveCostSpeed(-2.5f, 0.f);
             });
             map.m_cells[3][3].AddMoveCostSpeed(-1.25f, 0.f); // a step that adds nothing
             map.m_cells[9][4].AddMoveCostSpeed(20.f, 0.f);   // past the counted steps
             map.m_cells[5][8].SetPathCost(-3.5f);
             map.m_cells[6][8].SetPathCost(9.f);
         }},
        {"the ground's move modifiers refreshed", [&] { ground.RefreshCells(); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        change();
        ExpectCountsMatchTheCells(map);
    }
    EXPECT_LT(map.GetStepCounts().Least(), 5);

    SCOPED_TRACE("saved and loaded");
    const LocalMap* saved = &map;
    LocalMap* read = nullptr;
    testing_support::LoadFromText(testing_support::SaveToText(saved), read);
    const std::unique_ptr<LocalMap> loaded(read);
    EnginePtrs ptrs = kit.Ptrs();
    ptrs.m_localMap = loaded.get();
    loaded->InitPtrs(ptrs);
    loaded->Init();
    loaded->m_groundLayer.RefreshCells();
    ExpectCountsMatchTheCells(*loaded);
    EXPECT_EQ(loaded->m_groundLayer.GetEdibleCellCount(), ground.GetEdibleCellCount());
}
