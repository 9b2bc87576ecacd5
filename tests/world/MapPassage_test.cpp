#include "support/TestWorld.h"

#include "objects/buildings/Building.h"

#include <gtest/gtest.h>

#include <functional>

using namespace testing_support;

namespace {

const int kLoam = 2;  // move cost modifier 0.5
const int kTurf = 3;  // no modifier
const int kCliff = 4; // impassable

} // namespace

// The map answers passability and move cost from its passage array, which the ground, the
// buildings and the cells keep current: after every kind of change, one after another on the
// same cell, the map answers what the cell's ground, building, objects and own flag say.
TEST(MapPassage, EveryChangeOfACellReachesTheMapsAnswers)
{
    TestWorld kit(TestWorld::MapStart(32, 16));
    LocalMap& map = kit.Map();
    LayerGround& ground = map.m_groundLayer;
    kit.Floor(kTurf);
    const int x = 5;
    const int y = 5;
    ASSERT_TRUE(map.IsPassable(x, y));
    ASSERT_FLOAT_EQ(map.GetMoveCost(x, y), 1.f);

    auto stone = boost::make_shared<VGO>();
    kit.Register(stone, ObjType::eWood, 0.f);
    stone->m_moveCost = 0.75f;
    stone->SetObjPos(x, y);
    boost::shared_ptr<Building> wall;

    struct Step {
        const char* what;
        std::function<void()> change;
        bool passable;
        float moveCost;
    };
    const Step steps[] = {
        {"a loam level laid", [&] { ground.AddHeightLevel(x, y, kLoam); }, true, 1.5f},
        {"a cliff level laid over it", [&] { ground.AddHeightLevel(x, y, kCliff); }, false, 1.f},
        {"the cliff level taken off", [&] { ground.RemoveHeightLevel(x, y); }, true, 1.5f},
        {"the ground types read again", [&] { ground.LoadXML(kit.Ptrs()); }, true, 1.5f},
        {"the move modifiers refreshed", [&] { ground.RefreshCells(); }, true, 1.5f},
        {"an object with a move cost put down", [&] { kit.Cell(x, y).AddObject(stone->m_id); },
         true, 2.25f},
        {"the object taken away", [&] { kit.Cell(x, y).UnaddObject(stone->m_id); }, true, 1.5f},
        {"an impassable building put up",
         [&] {
             wall = kit.AddBuilding(x, y, ObjType::eStructure);
             wall->SetImpassable(true);
         },
         false, 1.5f},
        {"the building opened", [&] { wall->SetImpassable(false); }, true, 1.5f},
        {"the building closed", [&] { wall->SetImpassable(true); }, false, 1.5f},
        {"the map set up again", [&] { map.Init(); }, false, 1.5f},
        {"the building taken down", [&] { kit.Cell(x, y).RemoveBuilding(); }, true, 1.5f},
        {"the cell closed by its own flag", [&] { kit.Cell(x, y).SetPassable(false); }, false,
         1.5f},
        {"the cell opened again", [&] { kit.Cell(x, y).SetPassable(true); }, true, 1.5f},
        {"the loam level taken off", [&] { ground.RemoveHeightLevel(x, y); }, true, 1.f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        EXPECT_EQ(map.IsPassable(x, y), step.passable);
        EXPECT_FLOAT_EQ(map.GetMoveCost(x, y), step.moveCost);
        EXPECT_FLOAT_EQ(kit.Cell(x, y).GetMoveCost(), step.moveCost);
        // The neighbours are not touched.
        EXPECT_TRUE(map.IsPassable(x + 1, y));
        EXPECT_FLOAT_EQ(map.GetMoveCost(x + 1, y), 1.f);
    }
}

// A building under a cell only bars the way while it is one of the building class and
// impassable; a building whose slot went to another keeps the other's answer.
TEST(MapPassage, OnlyTheCellsOwnImpassableBuildingBarsTheWay)
{
    TestWorld kit(TestWorld::MapStart(32, 16));
    LocalMap& map = kit.Map();
    kit.Floor(kTurf);

    auto hut = kit.AddBuilding(4, 4, ObjType::eHome);
    auto other = kit.AddBuilding(6, 6, ObjType::eHome);
    // The second building's slot on (4, 4) is refused: the hut keeps the cell.
    kit.Cell(4, 4).SetBuilding(other->m_id);
    other->SetImpassable(true);
    EXPECT_TRUE(map.IsPassable(4, 4));
    EXPECT_FALSE(map.IsPassable(6, 6));

    // A structure that is not of the building class never bars the way.
    auto post = kit.AddObject(8, 8, ObjType::eStructure);
    kit.Cell(9, 9).SetBuilding(post->m_id);
    EXPECT_TRUE(map.IsPassable(9, 9));

    hut->SetImpassable(true);
    EXPECT_FALSE(map.IsPassable(4, 4));
}
