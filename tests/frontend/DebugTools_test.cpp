// The debug panel's click tools on a running headless game: each acts on the clicked cell at the
// next logic pass and stays armed; a later command that is no tool leaves nothing to apply; a
// cell off the map is left alone.

#include "shell/InputKit.h"

#include "core/HexGeometry.h"

#include <gtest/gtest.h>

namespace {

using input_test::InputKit;

// The water on the cell and its in-map neighbours.
int WaterAround(InputKit& k, int x, int y)
{
    const LayerWater& water = k.kit.Ptrs().m_localMap->m_waterLayer;
    int sum = water.GetWater(x, y);
    ForEachNeighbour(sf::Vector2i(x, y), 32, 16,
                     [&](sf::Vector2i cell, int) { sum += water.GetWater(cell.x, cell.y); });
    return sum;
}

void Soak(InputKit& k, int x, int y)
{
    LayerWater& water = k.kit.Ptrs().m_localMap->m_waterLayer;
    water.AddWater(x, y, 3);
    ForEachNeighbour(sf::Vector2i(x, y), 32, 16,
                     [&](sf::Vector2i cell, int) { water.AddWater(cell.x, cell.y, 3); });
}

} // namespace

TEST(DebugTools, RemoveWaterClearsAroundEveryClickedCellUntilAnotherCommand)
{
    InputKit k;
    k.kit.engine->SetUserPause(true); // no water moves between the passes
    DebugPanel& panel = k.Hud().m_debugPanel;
    for (const auto& [x, y] : {std::pair{5, 5}, {20, 8}, {10, 12}})
        Soak(k, x, y);
    panel.RunCommand("RemoveWater");
    panel.ApplyToolAtCell(5, 5);
    EXPECT_GT(WaterAround(k, 5, 5), 0) << "cleared before the logic pass";
    k.Tick();
    EXPECT_EQ(WaterAround(k, 5, 5), 0);
    EXPECT_TRUE(panel.IsToolArmed());

    panel.ApplyToolAtCell(20, 8);
    k.Tick();
    EXPECT_EQ(WaterAround(k, 20, 8), 0);

    // "StartRain" is no tool: the armed tool now names nothing.
    panel.RunCommand("StartRain");
    panel.ApplyToolAtCell(10, 12);
    k.Tick();
    EXPECT_GT(WaterAround(k, 10, 12), 0);
    EXPECT_TRUE(panel.IsToolArmed());
}

TEST(DebugTools, SoakDeleteAndLowerActOnTheCell)
{
    InputKit k;
    k.kit.engine->SetUserPause(true);
    DebugPanel& panel = k.Hud().m_debugPanel;
    LocalMap& map = *k.kit.Ptrs().m_localMap;
    GOM& gom = *k.kit.Ptrs().m_gom;

    k.kit.ClearLog();
    panel.RunCommand("SoakInWater");
    panel.ApplyToolAtCell(7, 6);
    k.Tick();
    EXPECT_EQ(engine_test::Count(k.kit.Log(), "SoakInWater: 7 6"), 1);
    ForEachNeighbour(sf::Vector2i(7, 6), 32, 16, [&](sf::Vector2i cell, int) {
        EXPECT_GE(map.m_waterLayer.GetWater(cell.x, cell.y), map.m_waterLayer.GetMaxWater());
    });

    // Objects of any kind on the cell go; their neighbours' stay.
    gom.QueueRequest([&] {
        gom.CreateObject(ObjInfo("Tree", "Oak"), 14, 3, -1);
        gom.CreateObject(ObjInfo("Tree", "Oak"), 14, 4, -1);
    });
    k.Tick();
    ASSERT_FALSE(map.m_cells[14][3].GetObjectIDs().empty());
    const std::vector<int> doomed = map.m_cells[14][3].GetObjectIDs();
    const std::vector<int> kept = map.m_cells[14][4].GetObjectIDs();
    panel.RunCommand("DeleteObjects");
    panel.ApplyToolAtCell(14, 3);
    k.Tick();
    for (int id : doomed)
        EXPECT_FALSE(gom.GetObject(id)) << id;
    EXPECT_EQ(map.m_cells[14][4].GetObjectIDs(), kept);

    LayerGround& ground = map.m_groundLayer;
    const int levels = ground.GetLevelCount(3, 9);
    ASSERT_GT(levels, 1);
    panel.RunCommand("LowerHeight");
    panel.ApplyToolAtCell(3, 9);
    k.Tick();
    EXPECT_EQ(ground.GetLevelCount(3, 9), levels - 1);
}

TEST(DebugTools, ACellOffTheMapIsLeftAlone)
{
    InputKit k;
    DebugPanel& panel = k.Hud().m_debugPanel;
    for (const char* tool : {"RemoveWater", "DeleteObjects", "SoakInWater", "LowerHeight"}) {
        SCOPED_TRACE(tool);
        panel.RunCommand(tool);
        k.kit.ClearLog();
        for (const auto& [x, y] : {std::pair{-1, 0}, {32, 3}, {4, 16}, {0, -1}})
            panel.ApplyToolAtCell(x, y);
        k.Tick();
        EXPECT_EQ(engine_test::Count(k.kit.Log(), "SoakInWater: -1 0"), 0);
        EXPECT_EQ(k.kit.Log().find("ERROR"), std::string::npos) << k.kit.Log();
    }
}

// A right press on the map clears a chosen kind and with it the tool; without a kind the armed
// tool stays.
TEST(DebugTools, ARightPressDisarmsOnlyWithAKindChosen)
{
    struct Case {
        bool chosen;
        bool armed;
        bool armedAfter;
    };
    for (const Case c : {Case{true, true, false}, Case{false, true, true}, Case{true, false, false},
                         Case{false, false, false}}) {
        SCOPED_TRACE(std::to_string(c.chosen) + std::to_string(c.armed));
        InputKit k;
        DebugPanel& panel = k.Hud().m_debugPanel;
        if (c.chosen)
            panel.ChooseObject(ObjInfo("Tree", "Oak"));
        if (c.armed)
            panel.RunCommand("RemoveWater");
        k.MoveToCell(6, 6);
        k.RightPress();
        EXPECT_FALSE(panel.HasChosenObject());
        EXPECT_EQ(panel.IsToolArmed(), c.armedAfter);
    }
}
