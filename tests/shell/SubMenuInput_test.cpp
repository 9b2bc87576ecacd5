// What the side sub-menu sets, carried out by a map click of the input: the object designations
// and the building chosen from the build list.

#include "InputKit.h"

#include "objects/core/VGO.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

using input_test::InputKit;

namespace {

// A passable cell with nothing on it, away from the edge.
sf::Vector2i FreeCell(InputKit& k)
{
    const LocalMap& map = *k.kit.Ptrs().m_localMap;
    for (int c = 2; c < map.m_mapData.m_size.x - 2; ++c) {
        for (int r = 2; r < map.m_mapData.m_size.y - 2; ++r) {
            if (map.IsPassable(c, r) && !map.IsCellReserved(c, r) &&
                map.m_cells[c][r].GetObjectIDs().empty())
                return sf::Vector2i(c, r);
        }
    }
    return sf::Vector2i(-1, -1);
}

} // namespace

TEST(SideSubMenu, ForbidThenAllowObjectsByMapClicks)
{
    InputKit k;
    const sf::Vector2i cell = FreeCell(k);
    const auto twig = k.kit.Ptrs().m_gom->CreateObject(ObjInfo("Wood", "Twig"), cell.x, cell.y, -1);
    ASSERT_TRUE(twig);
    k.SetMode(14);
    SideSubMenu& menu = k.Hud().m_uiState.OpenSubMenu(14);
    for (const bool forbid : {true, false}) {
        menu.SetState(forbid ? 12 : 13);
        EXPECT_EQ(menu.GetForbidObjects(), forbid);
        k.Click(cell.x, cell.y);
        k.Tick();
        EXPECT_EQ(twig->IsDead(), forbid);
    }
}

TEST(BuildList, ACellPaintedInBuildModeGetsTheChosenBuilding)
{
    InputKit k;
    const sf::Vector2i cell = FreeCell(k);
    k.SetMode(9);
    k.Click(cell.x + 4, cell.y);
    k.Tick();
    k.SetMode(6);
    SideSubMenu& menu = k.Hud().m_uiState.OpenSubMenu(6);
    menu.ChooseBuilding(ObjInfo("Hut", "Grass"));
    EXPECT_TRUE(k.Hud().m_manageBar.IsPickerOpen());
    k.Drag({cell}); // a building is placed as the held button paints
    const auto tasks = k.kit.Ptrs().m_taskManager->GetTasksAt(cell.x, cell.y);
    ASSERT_EQ(tasks.size(), 1u);
    EXPECT_EQ(tasks.front()->m_taskType, 9);
    EXPECT_EQ(tasks.front()->m_makeList, std::vector<ObjInfo>{ObjInfo("Hut", "Grass")});
}
