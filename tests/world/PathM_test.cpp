#include "PathKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

using namespace path_test;

namespace {

// The 12 x 8 fixture: turf everywhere; a cliff wall down column 5 with a gap in rows 6 and 7;
// shallow water at (8, 1), deep water at (8, 2) and (8, 3); edible loam at (11, 7); a dear path
// cost at (2, 2) and a dear move cost at (3, 6); a home at (10, 5) that stores food.
struct Fixture : PathKit {
    boost::shared_ptr<Building> home;
    boost::shared_ptr<Consumable> stored;

    Fixture()
    {
        Flat(12, 8, kTurf, 1);
        for (int y = 0; y <= 5; ++y)
            Raise(5, y, kCliff, 1);
        SetWater(8, 1, 2);
        SetWater(8, 2, 4);
        SetWater(8, 3, 4);
        Raise(11, 7, kLoam, 1);
        Map().m_cells[2][2].SetPathCost(6.f);
        Map().m_cells[3][6].AddMoveCostSpeed(3.f, 0.f);
        home = Store(10, 5, ObjType::eHome);
        stored = Register<Consumable>(10, 5, ObjType::eEdible);
        stored->m_hungerRev = 10;
        StoreIn(home, stored);
        ClearLog();
    }
};

bool Adjacent(sf::Vector2i a, sf::Vector2i b)
{
    return HexDistance(a.x, a.y, b.x, b.y) == 1;
}

} // namespace

TEST(PathM, CalculatePathWalksRoundTheWallAndKeepsOutOfDeepWater)
{
    Fixture kit;
    auto deer = kit.Creature(1, 1);
    auto member = kit.Member(1, 1);
    struct Case {
        boost::shared_ptr<Animal> mover;
        sf::Vector2i from, to;
        int drop;
        std::string cost;
        bool found;
        std::size_t steps;
    };
    const Case cases[] = {
        {deer, {1, 1}, {9, 1}, 0, "", true, 14},        // round the wall's foot
        {member, {1, 1}, {9, 1}, 0, "", true, 14},      // the same by "Radiru"
        {deer, {1, 1}, {9, 1}, 2, "", true, 12},        // ends two cells short
        {deer, {1, 1}, {8, 2}, 0, "", false, 0},        // deep water: never entered
        {deer, {1, 1}, {5, 3}, 0, "", false, 0},        // the cliff
        {deer, {4, 4}, {4, 4}, 0, "", true, 0},         // already there
        {deer, {1, 1}, {9, 1}, 0, "Neutral", true, 14}, // 5 x move cost alone
        {deer, {1, 1}, {9, 1}, 0, "", false, 0},        // limit below the route (next case)
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const int limit = i + 1 == std::size(cases) ? 40 : 2000;
        const int draws = kit.ObjectDraws();
        const bool found = kit.Paths().CalculatePath(c.mover, c.from.x, c.from.y, c.to.x, c.to.y,
                                                     c.drop, limit, c.cost);
        EXPECT_EQ(found, c.found) << i;
        EXPECT_EQ(kit.ObjectDraws(), draws + 1) << i;
        if (!c.found)
            continue;
        const std::vector<sf::Vector2i> walk = PathKit::Walk(*c.mover, c.from);
        EXPECT_EQ(walk.size(), c.steps) << i;
        sf::Vector2i at = c.from;
        for (const sf::Vector2i& cell : walk) {
            EXPECT_TRUE(Adjacent(at, cell)) << i;
            EXPECT_TRUE(c.mover->CanMoveTo(at.x, at.y, cell.x, cell.y)) << i;
            at = cell;
        }
        if (c.drop == 0) {
            EXPECT_EQ(at, c.to) << i;
        }
    }
    EXPECT_EQ(kit.Log(), "");
}

TEST(PathM, CostTypesChooseTheirRoutes)
{
    // A wall along row 2 between (0, 2) and (8, 2): a search goes round it by the north (rows 0
    // and 1) or by the south (rows 3 and 4), each side crossing column 4 once.
    PathKit kit;
    kit.Flat(9, 5, kTurf, 1);
    for (int x = 1; x <= 7; ++x)
        kit.Raise(x, 2, kCliff, 1);
    auto deer = kit.Creature(0, 2);
    auto north = [&](const std::string& cost) {
        EXPECT_TRUE(kit.Paths().CalculatePath(deer, 0, 2, 8, 2, 0, 2000, cost)) << cost;
        const std::vector<sf::Vector2i> walk = PathKit::Walk(*deer, {0, 2});
        return std::any_of(walk.begin(), walk.end(), [](sf::Vector2i c) { return c.y < 2; });
    };
    auto pathCost = [&](int side, float cost) {
        kit.Map().m_cells[4][side].SetPathCost(cost);
        kit.Map().m_cells[4][side + 1].SetPathCost(cost);
    };
    const int kNorth = 0;
    const int kSouth = 3;

    // "Radiru" pays the cells' path costs.
    pathCost(kNorth, 40.f);
    EXPECT_FALSE(north("Radiru"));
    pathCost(kNorth, 0.f);
    pathCost(kSouth, 40.f);
    EXPECT_TRUE(north("Radiru"));

    // "Wild" ignores them and keeps 20 away from the tribe's work grounds.
    UserTribe& tribe = *kit.Gom().m_tribeM.m_userTribe;
    tribe.ResizeInfluence(9, 5);
    pathCost(kSouth, 0.f);
    pathCost(kNorth, 40.f);
    tribe.SetWorkGrid(4, 3, 1);
    tribe.SetWorkGrid(4, 4, 1);
    EXPECT_TRUE(north("Wild"));
    EXPECT_FALSE(north("Radiru"));
    pathCost(kNorth, 0.f);
    tribe.SetWorkGrid(4, 3, 0);
    tribe.SetWorkGrid(4, 4, 0);

    // "Radiru" pays 10 for shallow water. The south is two steps (10) longer.
    pathCost(kNorth, 5.f);
    EXPECT_TRUE(north("Radiru"));
    kit.SetWater(4, 0, 1);
    kit.SetWater(4, 1, 1);
    EXPECT_FALSE(north("Radiru"));

    // Another text costs nothing, with a warning for every neighbour weighed.
    kit.ClearLog();
    north("Swamp");
    EXPECT_GT(CountLines(kit.Log(), "WARNING: costype not covered: Swamp"), 8);
}

TEST(PathM, NearestCellSearches)
{
    Fixture kit;
    auto deer = kit.Creature(1, 1);
    auto member = kit.Member(1, 1);
    const std::list<sf::Vector2i> supply = {{8, 3}};

    // Water: any cell with enough for a creature; only the supply cells for a tribe member.
    EXPECT_EQ(kit.Paths().FindNearestDrinkingWater(deer, 6, 2, 300, 1, "Wild", {}),
              sf::Vector2i(8, 1));
    EXPECT_EQ(kit.Paths().FindNearestDrinkingWater(deer, 6, 2, 300, 3, "Wild", {}),
              sf::Vector2i(-1, -1)); // the deep cells cannot be entered
    EXPECT_EQ(kit.Paths().FindNearestDrinkingWater(member, 6, 2, 300, 1, "Radiru", supply),
              sf::Vector2i(-1, -1));
    deer->m_motor.m_waterSpeed = 1.f; // a swimmer
    EXPECT_EQ(kit.Paths().FindNearestDrinkingWater(deer, 6, 2, 300, 1, "Radiru", supply),
              sf::Vector2i(8, 3));

    EXPECT_EQ(kit.Paths().FindNearestGroundType(deer, 9, 6, 300), sf::Vector2i(11, 7));
    EXPECT_EQ(kit.Paths().FindNearestEdge(3, 3, 300).x, 0);

    // Temperatures: the map unit draws the start direction.
    Weather& weather = kit.Map().m_weather;
    for (int x = 0; x < 12; ++x) {
        for (int y = 0; y < 8; ++y)
            weather.SetTemperature(x, y, 15.f);
    }
    weather.SetTemperature(10, 2, 24.9f);
    const int objectDraws = kit.ObjectDraws();
    const int mapDraws = kit.MapDraws();
    EXPECT_EQ(kit.Paths().FindTemperatureRange(7, 2, 300, 20, 24), sf::Vector2i(10, 2));
    EXPECT_EQ(kit.Paths().FindTemperatureRange(7, 2, 300, 25, 30), sf::Vector2i(-1, -1));
    EXPECT_EQ(kit.ObjectDraws(), objectDraws);
    EXPECT_EQ(kit.MapDraws(), mapDraws + 2);
}

TEST(PathM, FoodAndObjectSearches)
{
    Fixture kit;
    auto deer = kit.Creature(8, 6);
    // Stored food counts only with the flag; a free item on the ground always.
    EXPECT_EQ(kit.Paths().FindNearestFood(deer, 8, 6, 300, false), -1);
    EXPECT_EQ(kit.Paths().FindNearestFood(deer, 8, 6, 300, true), kit.stored->m_id);
    auto apple = kit.Food(3, 7, 5);
    EXPECT_EQ(kit.Paths().FindNearestFood(deer, 8, 6, 300, false), apple->m_id);
    apple->m_reservedTaskID = 4;   // not free
    auto husk = kit.Food(7, 7, 0); // no food value
    EXPECT_EQ(kit.Paths().FindNearestFood(deer, 8, 6, 300, false), -1);

    // Objects: stored ones always count.
    EXPECT_EQ(kit.Paths().FindNearestObject(deer, 8, 6, ObjInfo("Group", "Thing"), 300),
              husk->m_id);
    husk->m_isDead = true;
    EXPECT_EQ(kit.Paths().FindNearestObject(deer, 8, 6, ObjInfo("Group", "Thing"), 300),
              kit.stored->m_id);
    EXPECT_EQ(kit.Paths().FindNearestObject(deer, 8, 6, ObjInfo("Group", "Other"), 300), -1);
}

TEST(PathM, FurthestPositionNeedsRoomForAHundredExpansions)
{
    PathKit kit;
    kit.Flat(20, 12, kTurf, 1);
    auto deer = kit.Creature(10, 6);
    const sf::Vector2i far = kit.Paths().FindFurthestPos(deer, 10, 6, 0, 0, 500);
    EXPECT_NE(far, sf::Vector2i(-1, -1));
    EXPECT_GT(std::abs(far.x - 10) + std::abs(far.y - 6), 1);

    // A pocket of 20 cells.
    for (int x = 0; x < 20; ++x) {
        for (int y = 0; y < 12; ++y) {
            if (x > 3 || y > 4)
                kit.Raise(x, y, kCliff, 1);
        }
    }
    EXPECT_EQ(kit.Paths().FindFurthestPos(deer, 2, 2, 0, 0, 500), sf::Vector2i(-1, -1));
}

TEST(PathM, LimitsAndGridsOfTheLastSearch)
{
    Fixture kit;
    auto deer = kit.Creature(1, 1);
    // Limit 0: every neighbour is over it and never pushed; the start alone is taken.
    EXPECT_FALSE(kit.Paths().CalculatePath(deer, 1, 1, 3, 1, 0, 0, ""));
    for (const sf::Vector2i& cell : kit.Map().GetNeighbourCells(1, 1))
        EXPECT_EQ(kit.Paths().GetClosedNode(cell.x, cell.y), 0) << cell.x << " " << cell.y;
    EXPECT_EQ(kit.Paths().GetClosedNode(1, 1), 1);
    EXPECT_EQ(kit.Paths().GetLastPops(), 1);

    // The next search leaves the grids as a zero-fill would.
    EXPECT_TRUE(kit.Paths().CalculatePath(deer, 9, 6, 10, 6, 0, 2000, ""));
    EXPECT_EQ(kit.Paths().GetClosedNode(1, 0), 0);
    EXPECT_EQ(kit.Paths().GetClosedNode(9, 6), 1);
    EXPECT_EQ(kit.Paths().GetPathMap(10, 6), 2); // north-east from an odd column
    EXPECT_EQ(kit.Paths().GetClosedNode(-1, 0), 0);

    // A start off the grid is refused before any draw.
    const int draws = kit.ObjectDraws();
    EXPECT_EQ(kit.Paths().FindNearestEdge(40, 1, 300), sf::Vector2i(-1, -1));
    EXPECT_EQ(kit.ObjectDraws(), draws);
}

TEST(PathM, MovementBitsKeepMembersOutAndRoundTrip)
{
    Fixture kit;
    auto member = kit.Member(0, 7);
    auto deer = kit.Creature(0, 7);
    kit.Paths().SetMovementForbidden(6, 6, true);
    kit.Paths().SetMovementForbidden(6, 7, true);
    kit.Paths().SetMovementForbidden(-1, 7, true); // off the grid: nothing
    EXPECT_TRUE(kit.Paths().IsMovementForbidden(6, 6));
    EXPECT_FALSE(kit.Paths().IsMovementForbidden(-1, 7));
    EXPECT_FALSE(kit.Paths().CalculatePath(member, 0, 7, 9, 7, 0, 2000, ""));
    EXPECT_TRUE(kit.Paths().CalculatePath(deer, 0, 7, 9, 7, 0, 2000, ""));

    PathM loaded;
    water_test::SaveAndLoad(kit.Paths(), loaded);
    loaded.InitPtrs(kit.Ptrs());
    loaded.ResizeGrids();
    for (int x = 0; x < 12; ++x) {
        for (int y = 0; y < 8; ++y)
            EXPECT_EQ(loaded.IsMovementForbidden(x, y), kit.Paths().IsMovementForbidden(x, y));
    }

    // A save of another size keeps the bits that fit, in cell order.
    PathM small;
    PathKit other;
    other.Flat(4, 2, kTurf, 1);
    small.InitPtrs(other.Ptrs());
    small.ResizeGrids();
    small.SetMovementForbidden(1, 1, true);
    PathM grown;
    water_test::SaveAndLoad(small, grown);
    grown.InitPtrs(kit.Ptrs());
    grown.ResizeGrids();
    EXPECT_TRUE(grown.IsMovementForbidden(5, 0)); // index 5
    EXPECT_FALSE(grown.IsMovementForbidden(1, 1));
}

TEST(PathM, RiverCourseRunsBackFromItsEnd)
{
    PathKit kit;
    kit.Flat(10, 4, kTurf, 1);
    for (int x = 0; x < 10; ++x)
        kit.Raise(x, 0, kTurf, 9 - x); // falling to the east
    const std::vector<sf::Vector2i> course = kit.Paths().GetWanderingRiver(0, 0, 9, 0, 20000);
    ASSERT_FALSE(course.empty());
    EXPECT_EQ(course.front(), sf::Vector2i(9, 0));
    EXPECT_TRUE(Adjacent(course.back(), {0, 0}));
    for (std::size_t i = 1; i < course.size(); ++i)
        EXPECT_TRUE(Adjacent(course[i - 1], course[i]));

    // Walled in: the start is the last cell taken, the course is empty.
    kit.Raise(1, 0, kCliff, 1);
    kit.Raise(1, 1, kCliff, 1);
    kit.Raise(0, 1, kCliff, 1);
    EXPECT_TRUE(kit.Paths().GetWanderingRiver(0, 0, 9, 0, 10000).empty());
}

// Searches for what no cell of the map holds fail as a search of the whole reachable map would:
// nothing found, the start direction drawn all the same. Once one cell qualifies they find it.
TEST(PathM, ASearchForWhatNoCellHoldsFailsAsAFullSearchWould)
{
    PathKit kit;
    kit.Flat(12, 8, kTurf, 1);
    auto deer = kit.Creature(1, 1);
    auto member = kit.Member(1, 1);
    const std::list<sf::Vector2i> supply = {{4, 4}};
    const std::function<sf::Vector2i()> graze = [&] {
        return kit.Paths().FindNearestGroundType(deer, 3, 3, 300);
    };
    const std::function<sf::Vector2i()> drink = [&] {
        return kit.Paths().FindNearestDrinkingWater(deer, 3, 3, 300, 1, "Wild", {});
    };
    const std::function<sf::Vector2i()> fetch = [&] {
        return kit.Paths().FindNearestDrinkingWater(member, 3, 3, 300, 1, "Radiru", supply);
    };
    kit.SetWater(9, 6, 2); // water, but at no supply cell
    for (const auto& search : {graze, fetch}) {
        const int draws = kit.ObjectDraws();
        EXPECT_EQ(search(), sf::Vector2i(-1, -1));
        EXPECT_EQ(kit.ObjectDraws(), draws + 1);
    }
    EXPECT_EQ(drink(), sf::Vector2i(9, 6));
    kit.SetWater(9, 6, 0);
    const int draws = kit.ObjectDraws();
    EXPECT_EQ(drink(), sf::Vector2i(-1, -1));
    EXPECT_EQ(kit.ObjectDraws(), draws + 1);

    kit.Raise(10, 6, kLoam, 1);
    kit.SetWater(4, 4, 2);
    EXPECT_EQ(graze(), sf::Vector2i(10, 6));
    EXPECT_EQ(fetch(), sf::Vector2i(4, 4));
}

// The same for food and loose objects, which come and go on the cells: each search sees the
// cells as they stand now, and food walled off from the mover is still not found.
TEST(PathM, FoodAndObjectSearchesFollowTheCellsAsTheyChange)
{
    PathKit kit;
    kit.Flat(12, 8, kTurf, 1);
    for (const sf::Vector2i wall : {sf::Vector2i(10, 0), {10, 1}, {11, 1}})
        kit.Raise(wall.x, wall.y, kCliff, 1);
    auto deer = kit.Creature(1, 1);
    const ObjInfo thing("Group", "Thing");
    const auto food = [&](bool stored) {
        return kit.Paths().FindNearestFood(deer, 1, 1, 300, stored);
    };
    const auto object = [&] { return kit.Paths().FindNearestObject(deer, 1, 1, thing, 300); };
    const auto expectFails = [&](const char* why) {
        SCOPED_TRACE(why);
        const int draws = kit.ObjectDraws();
        EXPECT_EQ(food(true), -1);
        EXPECT_EQ(object(), -1);
        EXPECT_EQ(kit.ObjectDraws(), draws + 2);
    };
    expectFails("nothing anywhere");

    auto apple = kit.Food(11, 0, 5); // in the walled-off corner
    expectFails("out of reach");

    MapCell& corner = kit.Map().m_cells[11][0];
    MapCell& field = kit.Map().m_cells[6][5];
    corner.UnaddObject(apple->m_id);
    apple->SetObjPos(6, 5);
    field.AddObject(apple->m_id);
    EXPECT_EQ(food(false), apple->m_id);
    EXPECT_EQ(object(), apple->m_id);
    apple->SetLocked(true); // a meal someone else has chosen
    expectFails("locked");
    apple->SetLocked(false);

    field.UnaddObject(apple->m_id);
    expectFails("picked up");

    // What the cells list is what they offer, even where the object's own record names
    // another cell.
    apple->SetObjPos(11, 0);
    field.AddObject(apple->m_id);
    EXPECT_EQ(food(false), apple->m_id);
    EXPECT_EQ(object(), apple->m_id);
    field.UnaddObject(apple->m_id);
    apple->SetObjPos(6, 5);

    auto home = kit.Store(4, 6, ObjType::eHome);
    kit.StoreIn(home, apple);
    EXPECT_EQ(food(false), -1);
    EXPECT_EQ(food(true), apple->m_id);
    EXPECT_EQ(object(), apple->m_id);
}

// A search whose limit holds no cell that offers what it seeks finds nothing, however far off
// the first object of the list lies: the one within the limit is still found, the cells listing
// it count wherever its record says it is, and a wider limit reaches the far one.
TEST(PathM, AnObjectSearchFindsWhatLiesWithinItsLimitWhereverTheOthersLie)
{
    PathKit kit;
    kit.Flat(40, 8, kTurf, 1);
    auto deer = kit.Creature(1, 4);
    const ObjInfo thing("Group", "Thing");
    const auto object = [&](int limit) {
        return kit.Paths().FindNearestObject(deer, 1, 4, thing, limit);
    };
    auto far = kit.Food(36, 4, 5); // the first of the list, far beyond a limit of 60
    auto near = kit.Food(6, 3, 5);
    EXPECT_EQ(object(60), near->m_id);
    EXPECT_EQ(object(1000), near->m_id);

    MapCell& nearCell = kit.Map().m_cells[6][3];
    nearCell.UnaddObject(near->m_id);
    const int draws = kit.ObjectDraws();
    EXPECT_EQ(object(60), -1);
    EXPECT_EQ(kit.ObjectDraws(), draws + 1); // the start direction drawn as by a full search
    EXPECT_EQ(object(1000), far->m_id);

    near->SetObjPos(30, 1); // its record far off, the near cell still listing it
    nearCell.AddObject(near->m_id);
    EXPECT_EQ(object(60), near->m_id);
}
