// The map keeps its cells and ground stacks in a save as blocks, one per field of the whole grid.
// A loaded map holds every cell as it was saved, a load saved again writes the same bytes, and a
// save from before the blocks, which kept a record per cell, still loads.

#include "EngineKit.h"

#include "shell/SaveGame.h"
#include "support/FileText.h"
#include "support/TestWorld.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using namespace engine_test;

namespace {

using testing_support::ReadAll;

// What a save keeps of each cell and its ground, as text, column by column.
std::vector<std::string> CellStates(const LocalMap& map)
{
    std::vector<std::string> states;
    for (int x = 0; x < map.m_mapData.m_size.x; ++x) {
        for (int y = 0; y < map.m_mapData.m_size.y; ++y) {
            const MapCell& cell = map.m_cells[x][y];
            std::ostringstream state;
            state << x << "," << y << " passable " << cell.IsPassable() << " cost "
                  << cell.GetPathCost() << " objects";
            for (int id : cell.GetObjectIDs())
                state << " " << id;
            state << " overlays";
            for (const CellOverlay& overlay : cell.GetOverlays())
                state << " " << overlay.first << "/" << overlay.second.m_overSize << "/"
                      << overlay.second.m_rotation;
            const CellOverlay designation = cell.GetDesignation();
            state << " designation " << designation.first << "/" << designation.second.m_overSize
                  << "/" << designation.second.m_rotation << " ground";
            for (int id : map.m_groundLayer.GetStack(x, y))
                state << " " << id;
            states.push_back(state.str());
        }
    }
    return states;
}

void ExpectCells(const LocalMap& map, const std::vector<std::string>& expected)
{
    const std::vector<std::string> states = CellStates(map);
    ASSERT_EQ(states.size(), expected.size());
    for (std::size_t i = 0; i < states.size(); ++i)
        EXPECT_EQ(states[i], expected[i]);
}

// Cells of every kind a save keeps: path costs, a blocked cell, overlays in order, build
// designations, goods stacked in one cell in the order they came, ground dug and piled.
void MarkCells(EngineKit& kit)
{
    LocalMap& map = *kit.Ptrs().m_localMap;
    map.m_cells[3][4].SetPathCost(2.5f);
    map.m_cells[31][15].SetPathCost(-0.125f);
    map.m_cells[5][5].SetPassable(false);
    map.m_cells[7][7].AddOverlay("Dig", false, 1);
    map.m_cells[7][7].AddOverlay("Chop", true, 3);
    map.m_cells[0][15].AddOverlay("Dig", false, 0);
    map.m_cells[6][6].SetBuildDesignation("Hut", false, 2);
    map.m_cells[31][0].SetBuildDesignation("Longhouse", true, 5);
    GOM& gom = *kit.Ptrs().m_gom;
    for (const char* name : {"Twig", "Log", "Twig"})
        gom.CreateObject(ObjInfo("Wood", name), 2, 12, -1);
    LayerGround& ground = map.m_groundLayer;
    for (int id : {2, 1, 2})
        ground.AddHeightLevel(10, 3, id);
    ground.RemoveHeightLevel(10, 3);
    ground.AddHeightLevel(11, 3, 1);
}

} // namespace

TEST(SavedCells, ALoadedMapHoldsEveryCellAsSavedAndSavesTheSameBytes)
{
    EngineKit kit;
    MapData map = TestMap(97531);
    map.m_biome = "Default";
    kit.NewGame(map);
    MarkCells(kit);
    const std::vector<std::string> saved = CellStates(*kit.Ptrs().m_localMap);
    kit.engine->SaveGame("First");
    kit.LoadGame("First");
    ExpectCells(*kit.Ptrs().m_localMap, saved);
    kit.engine->SaveGame("Again");
    const std::string file = kSaveFiles[std::size_t(SaveFile::eMap)];
    EXPECT_TRUE(ReadAll(kit.dir.Path() + "/saves/First/" + file) ==
                ReadAll(kit.dir.Path() + "/saves/Again/" + file));
}

// A save from before the blocks, which kept a record per cell and per ground stack, loads with
// every cell as that game held it when it saved, and saved again as blocks loads the same.
TEST(SavedCells, ASaveThatKeptARecordPerCellStillLoads)
{
    EngineKit kit;
    const std::string fixture = testing_support::FixtureDir() + "/saves/RecordPerCell";
    fs::create_directories(kit.dir.Path() + "/saves");
    fs::copy(fixture, kit.dir.Path() + "/saves/RecordPerCell");
    std::vector<std::string> held;
    std::istringstream lines(ReadAll(fixture + ".cells.txt"));
    for (std::string line; std::getline(lines, line);)
        held.push_back(line);
    kit.LoadGame("RecordPerCell");
    ExpectCells(*kit.Ptrs().m_localMap, held);
    kit.engine->SaveGame("Blocks");
    kit.LoadGame("Blocks");
    ExpectCells(*kit.Ptrs().m_localMap, held);
}
