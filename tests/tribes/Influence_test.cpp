// The influence area: costs by the rule, capacity, painting and its refusal, the shrinking
// balance, the work grid and the area queries, and cells off the map.

#include "UserTribeKit.h"

#include "core/HexGeometry.h"
#include "support/LogLines.h"

#include <algorithm>
#include <queue>

using tribe_test::UserTribeKit;

namespace {

// The painting test compares this text with the newest tooltip character for character, so a
// change in the wording shown to the player has to be made here too.
const char* const kRefusal =
    "Cannot expand, not connected to current influence or already under influence";

// The cells within the hex radius by a breadth-first walk over neighbours.
std::set<std::pair<int, int>> WithinByWalk(int width, int height, sf::Vector2i centre, int radius)
{
    // The centre goes in without a bounds check, so callers must pass one that lies on the map.
    // Radius 0 gives the centre alone; radius 2 gives 1 + 6 + 12 = 19 cells when no edge cuts the
    // range.
    std::set<std::pair<int, int>> seen{{centre.x, centre.y}};
    std::queue<std::pair<sf::Vector2i, int>> open;
    open.push({centre, 0});
    while (!open.empty()) {
        const auto [cell, steps] = open.front();
        open.pop();
        // A cell at full radius stays in the result but is not walked from. The queue is first in,
        // first out, so a cell is first reached by its shortest walk and its step count is final.
        if (steps == radius)
            continue;
        for (int d = 0; d < 6; ++d) {
            const sf::Vector2i next = Neighbour(cell, d);
            if (next.x < 0 || next.y < 0 || next.x >= width || next.y >= height)
                continue;
            // The insertion doubles as the visited test: a cell already in the set is not queued
            // again, which is what ends the walk.
            if (seen.emplace(next.x, next.y).second)
                open.push({next, steps + 1});
        }
    }
    return seen;
}

// Adds up the kit's rule cell by cell instead of asking the tribe for its total, so a comparison
// with GetUsedInfluence shows whether the tribe's figure has drifted from its cells.
int UsedByRule(const UserTribeKit& kit)
{
    int used = 0;
    for (const auto& [x, y] : kit.AreaByCells())
        used += kit.CostByRule(x, y);
    return used;
}

// Each neighbour inside the area adds one, as true counts as 1. The result is how far used
// influence is held back when the cell at x, y is removed, since each of these neighbours then
// costs one more.
int CountAreaNeighbours(const UserTribeKit& kit, int x, int y)
{
    int inside = 0;
    ForEachNeighbour(sf::Vector2i(x, y), kit.world.Width(), kit.world.Height(),
                     [&](sf::Vector2i n, int) { inside += kit.Tribe().IsInInfluence(n.x, n.y); });
    return inside;
}

} // namespace

TEST(Influence, ALoneCellCostsOnePlusItsNeighboursInTheMap)
{
    // A cell costs one plus its neighbours on the map that are outside the area. Alone, an inner
    // cell has six of them and costs 7, the corner (0, 0) has two and costs 3, and (29, 15) on the
    // right edge has four and costs 5.
    struct Case {
        sf::Vector2i cell;
        int cost;
    };
    for (const Case& c : {Case{{15, 15}, 7}, Case{{0, 0}, 3}, Case{{29, 15}, 5}}) {
        UserTribeKit kit;
        UserTribe& tribe = kit.Tribe();
        // A flower of radius 1 whose petals are cleared from the ring beyond: the centre stays.
        tribe.ExpandInfluence(c.cell.x, c.cell.y, 1, false);
        // The clearing ranges are centred two hexes out with radius 1, so together they cover the
        // petals while the centre stays just out of reach.
        for (const auto& [x, y] : WithinByWalk(30, 30, c.cell, 2))
            if (HexDistance(x, y, c.cell.x, c.cell.y) == 2)
                tribe.RemoveInfluenceRadius(x, y, 1, false);
        EXPECT_EQ(tribe.GetInfluenceCells(), std::vector<sf::Vector2i>({c.cell}));
        EXPECT_EQ(tribe.GetInfluenceCost(c.cell.x, c.cell.y), c.cost);
        EXPECT_EQ(tribe.GetUsedInfluence(), c.cost);
    }
}

TEST(Influence, CapacityIsHalfTheProsperityAndAtLeastTheBase)
{
    UserTribeKit kit;
    UserTribe& tribe = kit.Tribe();
    // Half is an integer division, and the base of 350 is the floor: 701 / 2 = 350 is no gain yet,
    // 702 / 2 = 351 is the first value above the base, and 2001 / 2 = 1000 drops the remainder.
    EXPECT_EQ(tribe.GetBaseInfluence(), 350);
    for (const auto& [prosperity, capacity] :
         {std::pair<int, int>{0, 350}, {701, 350}, {702, 351}, {2001, 1000}}) {
        tribe.SetProsperity(prosperity);
        EXPECT_EQ(tribe.GetInfluenceCapacity(), capacity) << prosperity;
    }
    // Prosperity still stands at 2001 from the last pass of the loop, hence the capacity of 1000
    // below.
    tribe.ExpandInfluence(15, 15, 2, false);
    EXPECT_EQ(tribe.GetAvailableInfluence(), 1000 - tribe.GetUsedInfluence());
}

TEST(Influence, TheMeetingPointsAreaOfRadiusEightHas217CellsCostedByTheRule)
{
    UserTribeKit kit;
    UserTribe& tribe = kit.Tribe();
    // The range spans 7 to 23 on both axes, so the map's edge cuts nothing off. Its size is 1 + 3
    // x 8 x 9 = 217.
    tribe.ExpandInfluence(15, 15, 8, false);
    EXPECT_EQ(kit.AreaByCells(), WithinByWalk(30, 30, {15, 15}, 8));
    EXPECT_EQ(tribe.GetInfluenceArea(), 217);
    kit.ExpectCostsByRule();
    EXPECT_EQ(tribe.GetUsedInfluence(), UsedByRule(kit));
    for (const auto& [x, y] : kit.AreaByCells()) {
        const int cost = tribe.GetInfluenceCost(x, y);
        // Inside the rim all six neighbours belong to the area, so only the base cost of 1
        // remains. On the rim a cell along a side has two neighbours outside and costs 3, and one
        // of the six corners has three and costs 4.
        if (HexDistance(15, 15, x, y) < 8)
            EXPECT_EQ(cost, 1) << x << " " << y;
        else
            EXPECT_TRUE(cost == 3 || cost == 4) << x << " " << y << ": " << cost;
    }
    // Border cells (cost above 1) by the grid's rows; area cells by columns.
    const std::vector<sf::Vector2i> border = tribe.GetBorderCellList();
    // The rim of a hex range of radius 8 has 6 x 8 = 48 cells.
    EXPECT_EQ(border.size(), 48u);
    EXPECT_TRUE(std::is_sorted(border.begin(), border.end(),
                               [](auto a, auto b) { return a.y != b.y ? a.y < b.y : a.x < b.x; }));
    // The order matters to callers that pick by position: the random cell test below indexes this
    // list with a draw.
    const std::vector<sf::Vector2i> cells = tribe.GetInfluenceCells();
    EXPECT_TRUE(std::is_sorted(cells.begin(), cells.end(),
                               [](auto a, auto b) { return a.x != b.x ? a.x < b.x : a.y < b.y; }));
}

TEST(Influence, PaintingNextToTheAreaAddsTheRangeAndElseIsRefused)
{
    UserTribeKit kit(30, 30, true);
    UserTribe& tribe = kit.Tribe();
    tribe.ExpandInfluence(15, 15, 8, false);
    // Reading the sounds also empties the list, so this call drops whatever the setup left and the
    // next reading holds the painting's sounds alone.
    kit.world.UISounds();
    const auto before = kit.AreaByCells();

    // Two hexes below the area's bottom cell: the range touches the area.
    tribe.ExpandInfluence(15, 25, 1, true);
    // The area ends at (15, 23) and the new range starts at (15, 24), so they touch without
    // overlapping and all seven cells are new. That makes seven sounds, one for each cell gained.
    auto expected = before;
    for (const auto& cell : WithinByWalk(30, 30, {15, 25}, 1))
        expected.insert(cell);
    EXPECT_EQ(kit.AreaByCells(), expected);
    kit.ExpectCostsByRule();
    const std::vector<std::string> sounds = kit.world.UISounds();
    EXPECT_EQ(sounds,
              std::vector<std::string>(expected.size() - before.size(), "sfxInfluenceExpand"));

    // Three hexes out, and wholly inside: refused, with the tooltip and the error sound.
    const auto grown = kit.AreaByCells();
    // From (4, 15) the range reaches to 10 hexes from the area's centre while the area ends at 8,
    // so a free ring lies between them. Around (15, 15) all seven cells are already owned. Both
    // cases must leave the area as it was.
    for (const sf::Vector2i& cell : {sf::Vector2i(4, 15), sf::Vector2i(15, 15)}) {
        SCOPED_TRACE(std::to_string(cell.x) + " " + std::to_string(cell.y));
        tribe.ExpandInfluence(cell.x, cell.y, 1, true);
        // The HUD requests have to run before the tooltips are read.
        kit.world.RunHudRequests();
        EXPECT_EQ(kit.AreaByCells(), grown);
        EXPECT_EQ(kit.world.UISounds(), std::vector<std::string>({"sfxError"}));
        ASSERT_FALSE(kit.world.Hud().GetTooltips().empty());
        EXPECT_EQ(kit.world.Hud().GetTooltips().back(), kRefusal);
    }
    // One tooltip for each refusal: the second is added although its text equals the first.
    EXPECT_EQ(kit.world.Hud().GetTooltips().size(), 2u);
}

// Removing a cell raises each area neighbour's cost by one: used influence falls by the cell's
// cost less its area neighbours.
TEST(Influence, RemovingACellChangesUsedInfluenceByItsCostLessItsNeighbours)
{
    UserTribeKit kit;
    UserTribe& tribe = kit.Tribe();
    tribe.ExpandInfluence(15, 15, 1, false); // a centre of cost 1 and six petals of cost 4
    ASSERT_TRUE(tribe.ShrinkInfluence(2));   // a petal goes: its two neighbours now cost 5
    kit.ExpectCostsByRule();
    // The petals beside the gap had three neighbours outside and now have four, so they cost 5.
    // The centre went from 1 to 2 and the other three petals stay at 4, which makes 24 in all.
    std::vector<sf::Vector2i> fives;
    for (const auto& [x, y] : kit.AreaByCells())
        if (tribe.GetInfluenceCost(x, y) >= 5)
            fives.emplace_back(x, y);
    ASSERT_EQ(fives.size(), 2u);
    for (const sf::Vector2i& five : fives) {
        EXPECT_EQ(tribe.GetInfluenceCost(five.x, five.y), 5);
        EXPECT_EQ(CountAreaNeighbours(kit, five.x, five.y), 2);
    }
    const int used = tribe.GetUsedInfluence();
    // Only the two fives meet this threshold, so the result is the same whichever is drawn. The
    // cell takes its 5 away and its two area neighbours rise by one each: 24 - 5 + 2 = 21.
    ASSERT_TRUE(tribe.ShrinkInfluence(5));
    EXPECT_EQ(tribe.GetUsedInfluence(), used - 3);
    EXPECT_EQ(tribe.GetUsedInfluence(), UsedByRule(kit));
}

TEST(Influence, RemovingARangeClearsAndSoundsEveryCellOfIt)
{
    UserTribeKit kit(30, 30, true);
    UserTribe& tribe = kit.Tribe();
    tribe.ExpandInfluence(15, 15, 4, false);
    kit.world.UISounds();
    tribe.RemoveInfluenceRadius(15, 19, 2, false); // reaches past the area's edge
    // The expected area is the difference of two independent walks, so cells of the removed range
    // that were outside the area change nothing.
    auto expected = WithinByWalk(30, 30, {15, 15}, 4);
    const auto removed = WithinByWalk(30, 30, {15, 19}, 2);
    for (const auto& cell : removed)
        expected.erase(cell);
    EXPECT_EQ(kit.AreaByCells(), expected);
    kit.ExpectCostsByRule();
    // The sounds follow the size of the range, 19 cells, and not the number of cells the area
    // lost: cells that were already outside sound as well.
    EXPECT_EQ(kit.world.UISounds(), std::vector<std::string>(removed.size(), "sfxInfluenceShrink"));
    // Radius 0 without the last flag removes nothing, not even the centre. With the flag set, as
    // in the next call, the whole area goes whatever the centre and radius are.
    tribe.RemoveInfluenceRadius(15, 15, 0, false);
    EXPECT_EQ(kit.AreaByCells(), expected);
    tribe.RemoveInfluenceRadius(3, 3, 1, true);
    EXPECT_EQ(tribe.GetInfluenceArea(), 0);
    EXPECT_EQ(tribe.GetUsedInfluence(), 0);
}

// While the area costs one more than prosperity pays, each shrink tick takes one cell of the
// highest threshold met, drawn from the map unit; other ticks do nothing.
TEST(Influence, AnOverspentAreaShrinksOnTheHourTicksOnly)
{
    UserTribeKit kit;
    UserTribe& tribe = kit.Tribe();
    testing_support::TestWorld& world = kit.world;
    tribe.ExpandInfluence(15, 15, 9, false);
    // Apart from it a flower missing its north petal: the petals beside the gap cost 5.
    tribe.ExpandInfluence(3, 27, 1, false);
    tribe.RemoveInfluenceRadius(3, 25, 1, false);
    // These two cells are what a threshold of 5 can find, because the rim of the large area costs
    // 3 or 4.
    ASSERT_EQ(tribe.GetInfluenceCost(2, 27) + tribe.GetInfluenceCost(4, 27), 10);
    const int used = tribe.GetUsedInfluence();
    // The capacity cannot fall below 350, so the area has to cost more than 351 before prosperity
    // can leave it exactly one short. Here it costs 409.
    ASSERT_GT(used - 1, 350);
    // Twice the wanted capacity, because capacity is half of prosperity: 409 used gives a
    // prosperity of 816, a capacity of 408 and a balance of -1. It has to be set again after each
    // loss, as the used influence has changed by then.
    const auto overspend = [&] { tribe.SetProsperity(2 * (tribe.GetUsedInfluence() - 1)); };
    overspend();
    ASSERT_EQ(tribe.GetAvailableInfluence(), -1);

    const auto expectShrink = [&](int tick) {
        SCOPED_TRACE(tick);
        world.Clock().Advance(tick - world.Clock().GetTick());
        overspend();
        std::vector<int> candidates; // grid index order
        // Rows outside and columns inside give ascending grid indexes. The draw picks by position,
        // so another order would predict another cell.
        for (int y = 0; y < world.Height(); ++y)
            for (int x = 0; x < world.Width(); ++x)
                if (tribe.GetInfluenceCost(x, y) >= 5)
                    candidates.push_back(x + y * world.Width());
        ASSERT_FALSE(candidates.empty());
        // A copy of the unit foretells the draw without advancing the real one. Comparing the call
        // counts afterwards proves that the shrink drew exactly once.
        RandUnit next = world.Rand().m_mapRand;
        const int chosen = candidates[std::size_t(next.Next()) % candidates.size()];
        const int area = tribe.GetInfluenceArea();
        tribe.CheckInfluence();
        EXPECT_EQ(tribe.GetInfluenceArea(), area - 1);
        EXPECT_FALSE(tribe.IsInInfluence(chosen % world.Width(), chosen / world.Width()));
        EXPECT_EQ(world.Rand().m_mapRand.GetCalls(), next.GetCalls());
        kit.ExpectCostsByRule();
    };
    expectShrink(600);
    // The event is counted after the HUD requests have run.
    world.RunHudRequests();
    EXPECT_EQ(world.Events().GetEventCount(), 1);

    // Tick 601 is just as overspent as tick 600 but not a multiple of 300, so neither the area nor
    // the draw count may move.
    world.Clock().Advance(1);
    overspend();
    const int area = tribe.GetInfluenceArea();
    const int draws = world.Rand().m_mapRand.GetCalls();
    tribe.CheckInfluence();
    EXPECT_EQ(tribe.GetInfluenceArea(), area);
    EXPECT_EQ(world.Rand().m_mapRand.GetCalls(), draws);

    // Candidates are left for a second loss: whichever petal beside the gap went first, the one on
    // the other side still costs 5.
    expectShrink(900);
    EXPECT_EQ(world.Events().GetEventCount(), 1); // a unique event, stored once

    // Paid for: nothing goes.
    world.Clock().Advance(300);
    // Tick 1200 is an hour tick, so only the balance can hold the area. It is exactly 0 here, and
    // that counts as paid. The area is one below the size noted at tick 601, which is the loss at
    // 900.
    tribe.SetProsperity(2 * tribe.GetUsedInfluence());
    tribe.CheckInfluence();
    EXPECT_EQ(tribe.GetInfluenceArea(), area - 1);
}

TEST(Influence, ShrinkingFallsToLowerThresholdsAndAnEmptyAreaDrawsNothing)
{
    UserTribeKit kit;
    UserTribe& tribe = kit.Tribe();
    // With no cell to choose from, a shrink reports false and leaves the map unit alone, so an
    // empty area does not shift later draws.
    const int draws = kit.world.Rand().m_mapRand.GetCalls();
    for (int threshold : {5, 3, 1})
        EXPECT_FALSE(tribe.ShrinkInfluence(threshold));
    EXPECT_EQ(kit.world.Rand().m_mapRand.GetCalls(), draws);

    // A flower's costs are 1 and 4: nothing at 5, a petal at 3, and the centre last at 1.
    tribe.ExpandInfluence(15, 15, 1, false);
    // No cell can cost more than 1 + 6 = 7, so a threshold of 8 finds nothing in an area of any
    // shape.
    EXPECT_FALSE(tribe.ShrinkInfluence(8));
    // The clock goes to an hour tick so that the tick is not the reason for nothing happening. The
    // cost is 1 + 6 x 4 = 25.
    kit.world.Clock().Advance(300 - kit.world.Clock().GetTick());
    tribe.SetProsperity(0);
    tribe.CheckInfluence(); // 7 cells cost 25, under the base of 350: nothing
    EXPECT_EQ(tribe.GetInfluenceArea(), 7);
}

TEST(Influence, TheWorkGridIsTheAreaAndThreeCellsBeyondItsBorder)
{
    UserTribeKit kit;
    UserTribe& tribe = kit.Tribe();
    tribe.ExpandInfluence(10, 12, 4, false);
    // The first range ends at (10, 16) and this one starts at (10, 17), so they join into a shape
    // that is not a plain hex.
    tribe.ExpandInfluence(10, 18, 1, true);
    const std::vector<sf::Vector2i> border = tribe.GetBorderCellList();
    for (int x = 0; x < 30; ++x) {
        for (int y = 0; y < 30; ++y) {
            // Both parts of the rule are needed: the centre (10, 12) is at least four hexes from
            // any border cell and is in the grid only because it belongs to the area.
            bool expected = tribe.IsInInfluence(x, y);
            for (const sf::Vector2i& b : border)
                expected = expected || HexDistance(b.x, b.y, x, y) <= 3;
            ASSERT_EQ(tribe.IsInWorkGrid(x, y), expected) << x << " " << y;
        }
    }
    // Clearing the area with the flag must clear the work grid too, or cells would stay workable
    // with no area behind them.
    tribe.RemoveInfluenceRadius(0, 0, 0, true);
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 30; ++y)
            ASSERT_FALSE(tribe.IsInWorkGrid(x, y)) << x << " " << y;
}

TEST(Influence, TheNearestAreaCellIsTheLastOfTheClosestInColumnOrder)
{
    UserTribeKit kit;
    UserTribe& tribe = kit.Tribe();
    // An empty area is answered with (-1, -1), which is no cell of the map; callers have to test
    // for it before using the result as an index.
    EXPECT_EQ(tribe.GetNearestInfluenceCell(3, 3, false, false), sf::Vector2i(-1, -1));
    tribe.ExpandInfluence(10, 10, 2, false);
    tribe.ExpandInfluence(20, 20, 1, false);
    // The log lies on the lowest cell of the first range. Seen from (10, 14) that cell is the
    // nearest at 2 hexes, and skipping occupied cells moves the answer to one 3 hexes away.
    kit.world.Create("Wood", "Log", 10, 12);
    const std::vector<sf::Vector2i> from = {{10, 10}, {0, 0}, {15, 15}, {29, 29}, {10, 14}};
    for (const sf::Vector2i& f : from) {
        for (bool skipOccupied : {false, true}) {
            int best = 10000;
            sf::Vector2i expected(-1, -1);
            for (int x = 0; x < 30; ++x) {
                for (int y = 0; y < 30; ++y) {
                    if (!tribe.IsInInfluence(x, y) ||
                        (skipOccupied && !kit.world.IdsOn(x, y).empty()))
                        continue;
                    // Less or equal lets a later cell of the same distance replace an earlier one,
                    // so ties go to the last in column order. A strict comparison would keep the
                    // first.
                    if (HexDistance(f.x, f.y, x, y) <= best) {
                        best = HexDistance(f.x, f.y, x, y);
                        expected = {x, y};
                    }
                }
            }
            EXPECT_EQ(tribe.GetNearestInfluenceCell(f.x, f.y, false, skipOccupied), expected)
                << f.x << " " << f.y << " " << skipOccupied;
        }
    }
    EXPECT_EQ(tribe.GetNearestInfluenceCell(10, 10, false, false), sf::Vector2i(10, 10));
}

TEST(Influence, ARandomAreaCellIsOneDrawOfTheObjectUnit)
{
    UserTribeKit kit;
    UserTribe& tribe = kit.Tribe();
    RandUnit& objects = kit.world.Rand().m_objRand;
    int calls = objects.GetCalls();
    // An empty area gives (0, 0), not (-1, -1) as the nearest cell query does, and still uses up
    // one draw.
    EXPECT_EQ(tribe.GetRandomInfluenceCell(), sf::Vector2i(0, 0));
    EXPECT_EQ(objects.GetCalls(), calls + 1);
    tribe.ExpandInfluence(10, 10, 2, false);
    const std::vector<sf::Vector2i> cells = tribe.GetInfluenceCells();
    for (int i = 0; i < 5; ++i) {
        // Copied anew on each pass, because the tribe's own call has moved the real unit on by one
        // draw.
        RandUnit next = objects;
        const sf::Vector2i expected = cells[std::size_t(next.Next()) % cells.size()];
        EXPECT_EQ(tribe.GetRandomInfluenceCell(), expected);
    }
}

TEST(Influence, ObjectsNearTheAreaAreThoseOnItOrWithinTheRadiusOfItsBorder)
{
    UserTribeKit kit;
    UserTribe& tribe = kit.Tribe();
    tribe.ExpandInfluence(10, 10, 2, false);
    const int on = kit.world.Create("Wood", "Log", 10, 12)->m_id;
    const int near = kit.world.Create("Wood", "Log", 10, 14)->m_id; // two beyond the edge
    const int far = kit.world.Create("Wood", "Log", 10, 16)->m_id;
    const auto ids = [&](int radius) {
        // Sorted here so that the test does not depend on the order in which the tribe finds them.
        // The expected lists rely on ids rising in order of creation.
        std::vector<int> found = tribe.GetObjectIdsNearArea(radius);
        std::sort(found.begin(), found.end());
        return found;
    };
    // The edge is at (10, 12), so the logs lie 0, 2 and 4 hexes from it. Radius 0 still includes
    // what lies on the area itself.
    EXPECT_EQ(ids(0), std::vector<int>({on}));
    EXPECT_EQ(ids(2), std::vector<int>({on, near}));
    EXPECT_EQ(ids(6), std::vector<int>({on, near, far}));
}

// Cells beyond the map's edge read as outside and are never written: the grids are indexed by
// column + row x width, where an off-map cell would alias another row's cell or run past the end.
TEST(Influence, CellsOffTheMapReadZeroAndAreNeverWritten)
{
    UserTribeKit kit(12, 10);
    UserTribe& tribe = kit.Tribe();
    tribe.ExpandInfluence(0, 0, 2, false);
    kit.ExpectCostsByRule();
    // The map is 12 wide, so (-1, 1) would give index 11, which is (11, 0), and (12, 0) would give
    // 12, which is (0, 1). (0, -1) would give -12, before the start, and (100, 100) gives 1300 in
    // a grid of 120.
    const std::vector<sf::Vector2i> outside = {{-1, 0}, {12, 0}, {0, -1},  {0, 10},
                                               {12, 9}, {-1, 1}, {11, -1}, {100, 100}};
    for (const sf::Vector2i& cell : outside) {
        SCOPED_TRACE(std::to_string(cell.x) + " " + std::to_string(cell.y));
        tribe.SetInfluence(cell.x, cell.y, 4);
        tribe.SetWorkGrid(cell.x, cell.y, 1);
        EXPECT_FALSE(tribe.IsInInfluence(cell.x, cell.y));
        EXPECT_EQ(tribe.GetInfluenceCost(cell.x, cell.y), 0);
        EXPECT_FALSE(tribe.IsInWorkGrid(cell.x, cell.y));
        // A range may be centred off the map and still reach cells on it, so these calls can
        // change the area, but only through cells that exist.
        tribe.ExpandInfluence(cell.x, cell.y, 1, false);
        tribe.RemoveInfluenceRadius(cell.x, cell.y, 1, false);
    }
    // (-1, 1) aliases (11, 0) and (12, 0) aliases (0, 1) in the flat grid: neither was touched
    // beyond what the in-map parts of the ranges did.
    for (const auto& [x, y] : kit.AreaByCells())
        EXPECT_TRUE(x >= 0 && y >= 0 && x < 12 && y < 10);
    kit.ExpectCostsByRule();
    EXPECT_EQ(tribe.GetUsedInfluence(), UsedByRule(kit));
}
