// Designations that need no task: the painted areas, the click modes and the meeting point.

#include "InputKit.h"

#include "objects/core/VGO.h"
#include "world/map/LocalMap.h"
#include "world/paths/PathM.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>

using input_test::InputKit;

namespace {

using CellTest = std::function<bool(const LocalMap&, int, int)>;

// The first cell, scanning from the map's middle outwards, that passes the test.
sf::Vector2i FindCell(InputKit& k, const CellTest& test, sf::Vector2i avoid = {-1, -1})
{
    // Rings are tried by rising distance from the middle, so the nearest match wins; within a ring
    // it is the lowest column, then the lowest row. The same map and test give the same cell each
    // time, and a cell that has since been filled is passed over for the next one.
    const LocalMap& map = *k.kit.Ptrs().m_localMap;
    const sf::Vector2i size = map.m_mapData.m_size;
    const sf::Vector2i middle(size.x / 2, size.y / 2);
    for (int radius = 0; radius < size.x; ++radius) {
        for (int c = 0; c < size.x; ++c) {
            for (int r = 0; r < size.y; ++r) {
                if (HexDistance(c, r, middle.x, middle.y) == radius &&
                    sf::Vector2i(c, r) != avoid && test(map, c, r))
                    return sf::Vector2i(c, r);
            }
        }
    }
    // The marker for no match. Callers index the map with the result unchecked, so a new test must
    // be one that the test map can satisfy.
    return sf::Vector2i(-1, -1);
}

bool FreeCell(const LocalMap& map, int c, int r)
{
    return map.IsPassable(c, r) && !map.IsCellReserved(c, r);
}

// A passable cell with a plant or a resource on it.
bool GrowthCell(const LocalMap& map, int c, int r)
{
    // The building test keeps this from returning the meeting point's cell, which a plain test for
    // reserved cells could not rule out.
    return map.IsPassable(c, r) && map.IsCellReserved(c, r) && !map.m_cells[c][r].HasBuilding();
}

std::set<std::pair<int, int>> AsSet(const std::vector<sf::Vector2i>& cells)
{
    // Order and repeats are lost, so a comparison through this shows which cells are held but not
    // whether one is listed twice.
    std::set<std::pair<int, int>> set;
    for (const sf::Vector2i& c : cells)
        set.emplace(c.x, c.y);
    return set;
}

// Every map cell within 8 steps of the point, by the distance alone.
std::set<std::pair<int, int>> WithinEight(const sf::Vector2i& size, sf::Vector2i point)
{
    std::set<std::pair<int, int>> set;
    for (int c = 0; c < size.x; ++c) {
        for (int r = 0; r < size.y; ++r) {
            // Inclusive: a cell 8 steps away belongs, one 9 steps away does not. The loops visit
            // map cells alone, so a point near an edge gets a smaller set.
            if (HexDistance(c, r, point.x, point.y) <= 8)
                set.emplace(c, r);
        }
    }
    return set;
}

boost::shared_ptr<VGO> BuildingAt(InputKit& k, sf::Vector2i cell)
{
    return k.kit.Ptrs().m_localMap->m_cells[cell.x][cell.y].GetBuilding();
}

void PlaceMeetingPoint(InputKit& k, sf::Vector2i cell)
{
    // Mode 9 stays on after the click, so a test that goes on to another designation has to set
    // its own mode. The tick comes last because callers look at the building and the influence
    // straight after this returns.
    k.SetMode(9);
    k.Click(cell.x, cell.y);
    k.Tick();
}

} // namespace

TEST(Designation, AFirstMeetingPointBringsItsBuildingInfluenceAndPointInOrder)
{
    InputKit k;
    const sf::Vector2i cell = FindCell(k, FreeCell);
    // Log lines from setting up the game are dropped, so the order checked below is that of this
    // placement.
    k.kit.ClearLog();
    PlaceMeetingPoint(k, cell);
    EXPECT_EQ(k.kit.Tribe().GetMeetingPoint(), cell);
    const auto building = BuildingAt(k, cell);
    ASSERT_TRUE(building);
    EXPECT_EQ(building->GetObjInfo(), ObjInfo("Meeting", "Main"));
    EXPECT_EQ(AsSet(k.kit.Tribe().GetInfluenceCells()),
              WithinEight(k.kit.Ptrs().m_localMap->m_mapData.m_size, cell));
    EXPECT_TRUE(engine_test::InOrder(
        engine_test::Lines(k.kit.Log()),
        {"BUGTRACKER: New meeting pt: " + std::to_string(cell.x) + " " + std::to_string(cell.y),
         "BUGTRACKER: New meeting about to add influence",
         "BUGTRACKER: New meeting about to set point"}));
    EXPECT_TRUE(k.Tooltips().empty());
}

TEST(Designation, MovingTheMeetingPointLeavesExactlyTheNewRadius)
{
    // The old building is either moved, keeping its id, or already gone, in which case a new one
    // has to be made. Both ways must end with the same influence.
    for (bool buildingGone : {false, true}) {
        SCOPED_TRACE(buildingGone ? "old building taken down first" : "old building moved");
        InputKit k;
        const sf::Vector2i size = k.kit.Ptrs().m_localMap->m_mapData.m_size;
        const sf::Vector2i from = FindCell(k, FreeCell);
        PlaceMeetingPoint(k, from);
        const int oldId = BuildingAt(k, from)->m_id;
        if (buildingGone) {
            k.kit.Ptrs().m_gom->RemoveObject(oldId);
            k.Tick();
            ASSERT_FALSE(BuildingAt(k, from));
        }
        // Five steps is close enough for the two areas to overlap and far enough to tell them
        // apart: a cell 8 steps behind the old point can be 13 from the new one, so it must drop
        // out while shared cells stay.
        const sf::Vector2i to = FindCell(k, [&](const LocalMap& map, int c, int r) {
            return FreeCell(map, c, r) && HexDistance(c, r, from.x, from.y) >= 5;
        });
        PlaceMeetingPoint(k, to);
        EXPECT_EQ(k.kit.Tribe().GetMeetingPoint(), to);
        EXPECT_FALSE(BuildingAt(k, from));
        const auto building = BuildingAt(k, to);
        ASSERT_TRUE(building);
        EXPECT_EQ(building->m_category, ObjType::eMeeting);
        EXPECT_EQ(building->GetPos(), to);
        // Both sides are booleans: the id must match when the building was moved and must differ
        // when it had been removed.
        EXPECT_EQ(building->m_id == oldId, !buildingGone);
        EXPECT_EQ(AsSet(k.kit.Tribe().GetInfluenceCells()), WithinEight(size, to));
    }
}

TEST(Designation, AMeetingPointIsRefusedOnABlockedCellAndWaitsForNoUnpause)
{
    struct Case {
        const char* name;
        ObjInfo blocker;
        const char* text;
    };
    const Case cases[] = {
        {"impassable", ObjInfo("Wall", "Palisade"), "Hex not passable, can't place Meeting Point"},
        {"reserved", ObjInfo("Tree", "Oak"), "Hex blocked by object, can't place Meeting Point"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputKit k;
        const sf::Vector2i cell = FindCell(k, FreeCell);
        k.kit.Ptrs().m_gom->CreateObject(c.blocker, cell.x, cell.y, -1);
        // Empties the sound list of anything the set-up played, so that the exact comparison below
        // sees the click's sound alone.
        k.TakeSounds();
        PlaceMeetingPoint(k, cell);
        EXPECT_EQ(k.Tooltips(), std::vector<std::string>{c.text});
        EXPECT_EQ(k.TakeSounds(), std::vector<std::string>{"sfxError"});
        EXPECT_FALSE(k.kit.Tribe().HasMeetingPoint());
    }
    InputKit k; // a new game is paused until the point stands
    // PlaceMeetingPoint ticks a game that is still paused, so the placement has to take effect in
    // spite of the pause.
    ASSERT_TRUE(k.kit.engine->IsPaused());
    PlaceMeetingPoint(k, FindCell(k, FreeCell));
    EXPECT_TRUE(k.kit.Tribe().HasMeetingPoint());
}

TEST(Designation, PaintedAreasFollowTheAnchorCellsPolarity)
{
    struct Case {
        const char* name;
        int mode;
        std::function<bool(InputKit&, sf::Vector2i)> isSet;
    };
    const Case cases[] = {
        {"water supply", 15,
         [](InputKit& k, sf::Vector2i c) { return k.kit.Tribe().IsWaterSupplyCell(c.x, c.y); }},
        {"movement", 16,
         [](InputKit& k, sf::Vector2i c) {
             return k.kit.Ptrs().m_pathM->IsMovementForbidden(c.x, c.y);
         }},
        {"stockpile", 19,
         [](InputKit& k, sf::Vector2i c) { return k.kit.Tribe().IsStockpileCell(c.x, c.y); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputKit k;
        PlaceMeetingPoint(k, FindCell(k, FreeCell));
        // The stockpile mode needs a pile to paint into, so one is made and selected before the
        // drag; the other modes run with it too.
        k.kit.Tribe().SetSelectedStockpile(k.kit.Tribe().CreateStockpile());
        const sf::Vector2i a = FindCell(k, FreeCell, k.kit.Tribe().GetMeetingPoint());
        const sf::Vector2i b(a.x, a.y + 1);
        k.SetMode(c.mode);
        // The first cell of a drag decides for the whole drag: a is unset here, so both cells
        // become set. The checks follow with no tick between, as these areas change at once.
        k.Drag({a, b});
        EXPECT_TRUE(c.isSet(k, a));
        EXPECT_TRUE(c.isSet(k, b));
        // Now b is set, so starting on it clears; a is not in this drag and keeps its state.
        k.Drag({b});
        EXPECT_FALSE(c.isSet(k, b));
        EXPECT_TRUE(c.isSet(k, a));
        // A drag that starts on an unset cell leaves a set one set.
        k.Drag({b, a});
        EXPECT_TRUE(c.isSet(k, a));
        EXPECT_TRUE(c.isSet(k, b));
    }
}

TEST(Designation, InfluencePaintingNeedsProsperity)
{
    InputKit k;
    PlaceMeetingPoint(k, FindCell(k, FreeCell));
    UserTribe& tribe = k.kit.Tribe();
    const std::vector<sf::Vector2i> border = tribe.GetBorderCellList();
    ASSERT_FALSE(border.empty());
    // A cell just outside the area, next to a border cell.
    sf::Vector2i outside(-1, -1);
    for (const sf::Vector2i& cell : border) {
        for (const sf::Vector2i& n : k.kit.Ptrs().m_localMap->GetNeighbourCells(cell.x, cell.y)) {
            if (!tribe.IsInInfluence(n.x, n.y))
                outside = n;
        }
    }
    ASSERT_NE(outside.x, -1);
    k.SetMode(22);
    k.TakeSounds();
    // Read before the drag, since an expansion may change the figure that decides which outcome to
    // expect.
    const int available = tribe.GetAvailableInfluence();
    k.Drag({outside});
    if (available < 1) {
        EXPECT_EQ(k.Tooltips(),
                  std::vector<std::string>{"Prosperity too low, cannot expand influence"});
        EXPECT_EQ(k.TakeSounds(), std::vector<std::string>{"sfxError"});
        EXPECT_FALSE(tribe.IsInInfluence(outside.x, outside.y));
    } else {
        EXPECT_TRUE(tribe.IsInInfluence(outside.x, outside.y));
        // The strip shows the expansion at once, without waiting for its refresh.
        EXPECT_EQ(k.Hud().m_panelSummary.GetProsperityText(),
                  std::to_string(tribe.GetProsperity()) + " (" +
                      std::to_string(tribe.GetAvailableInfluence()) + ")");
    }
}

TEST(Designation, ClickModesLogForbidAndToggleWorkAreas)
{
    InputKit k;
    PlaceMeetingPoint(k, FindCell(k, FreeCell));
    // Forbidding needs an object to act on, so a cell with growth is used rather than a free one.
    const sf::Vector2i cell = FindCell(k, GrowthCell);
    k.kit.ClearLog();
    k.SetMode(5);
    k.Click(cell.x, cell.y);
    k.SetMode(14);
    k.Click(cell.x, cell.y);
    EXPECT_TRUE(engine_test::InOrder(
        engine_test::Lines(k.kit.Log()),
        {"ALERT: Haven't chosen a data yet", "ALERT: Haven't chosen a designation yet"}));

    LocalMap& map = *k.kit.Ptrs().m_localMap;
    // A forbidden object is recognised by IsDead here. Ids that no longer lead to an object are
    // skipped, and the cell is read anew on each call.
    const auto forbidden = [&] {
        int n = 0;
        for (int id : map.m_cells[cell.x][cell.y].GetObjectIDs()) {
            if (const auto object = k.kit.Ptrs().m_gom->GetObject(id))
                n += object->IsDead() ? 1 : 0;
        }
        return n;
    };
    k.SetMode(12);
    k.Click(cell.x, cell.y);
    EXPECT_EQ(forbidden(), 0); // at the next tick
    k.Tick();
    EXPECT_GT(forbidden(), 0);
    k.SetMode(13);
    k.Click(cell.x, cell.y);
    k.Tick();
    EXPECT_EQ(forbidden(), 0);

    const sf::Vector2i area = FindCell(k, FreeCell, k.kit.Tribe().GetMeetingPoint());
    k.SetMode(18);
    k.Click(area.x, area.y);
    k.Tick();
    EXPECT_TRUE(k.kit.Tribe().IsWorkArea(area.x, area.y));
    // Mode 18 is still active, so the same click on the same cell now clears the area.
    k.Click(area.x, area.y);
    k.Tick();
    EXPECT_FALSE(k.kit.Tribe().IsWorkArea(area.x, area.y));
}
