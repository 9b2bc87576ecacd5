/*
 * Checks how a map cell keeps its volume, move cost, object ids, building and overlays, and how an
 * overfull cell pushes objects out to its neighbours. The spill tests fill cells against the map's
 * capacity of 5, let the cell draw neighbours from the base random unit, and compare both the
 * final places and the number of draws. The bookkeeping tests feed cells wrong ids and amounts and
 * read the log, which they clear first so that only the step under test is counted. The last test
 * checks that the map's own answers follow its cells.
 */
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

using namespace testing_support;

namespace {

// An inner cell of this map has six neighbours, which the draw counts in the spill tests depend
// on.
const int W = 32;
const int H = 16;

// Fills a cell to the volume without spilling, as if it had been loaded that way.
void Preload(TestWorld& kit, int x, int y, float volume)
{
    // The amount is added to what the cell already holds, and no object id goes with it, so a
    // spill has nothing to move for this part of the volume.
    kit.Cell(x, y).AddVolume(volume);
}

} // namespace

TEST(MapCellSpill, OverflowMovesTheLastObjectToANeighbour)
{
    TestWorld kit(TestWorld::MapStart(W, H));
    auto big = kit.AddObject(10, 8, ObjType::eWood, 4.5f);
    // Taken after the first object is in place, so the difference below belongs to the second one
    // alone. 4.5 + 1.0 = 5.5 is over 5, and one draw is enough because every neighbour is empty.
    const int draws = kit.Rand().m_baseRand.GetCalls();
    auto small = kit.AddObject(10, 8, ObjType::eWood, 1.f);
    EXPECT_EQ(kit.Rand().m_baseRand.GetCalls(), draws + 1);
    EXPECT_FLOAT_EQ(kit.Cell(10, 8).GetVolumeUsed(), 4.5f);
    EXPECT_EQ(kit.Cell(10, 8).GetObjectIDs(), std::vector<int>{big->m_id});
    const sf::Vector2i moved = small->GetPos();
    const auto neighbours = kit.Map().GetNeighbourCells(10, 8);
    EXPECT_NE(std::find(neighbours.begin(), neighbours.end(), moved), neighbours.end());
    EXPECT_EQ(kit.Cell(moved.x, moved.y).GetObjectIDs(), std::vector<int>{small->m_id});
    EXPECT_FLOAT_EQ(kit.Cell(moved.x, moved.y).GetVolumeUsed(), 1.f);
}

TEST(MapCellSpill, AFullNeighbourIsNotTriedAgainInTheSameSpill)
{
    TestWorld kit(TestWorld::MapStart(W, H));
    const auto neighbours = kit.Map().GetNeighbourCells(10, 8);
    // The other neighbours hold 4.5, so an object of 1.0 would bring them to 5.5 and is turned
    // away.
    const sf::Vector2i open = neighbours[4];
    for (const sf::Vector2i& cell : neighbours) {
        if (cell != open)
            Preload(kit, cell.x, cell.y, 4.5f);
    }
    // Four objects over a base of 3.0: 7.0, so the last two must go, and only `open` has room.
    kit.Map().m_cellCapacity = 100.f;
    // The capacity has to be raised before the cell is filled, or adding the objects would already
    // spill them and use up draws.
    Preload(kit, 10, 8, 3.f);
    std::vector<boost::shared_ptr<VGO>> objects;
    for (int i = 0; i < 4; ++i)
        objects.push_back(kit.AddObject(10, 8, ObjType::eWood, 1.f));
    // Back to 5 for the spill itself: 7.0 drops to 6.0 and then to 5.0, where it stops, since a
    // cell filled exactly to its capacity is not over it.
    kit.Map().m_cellCapacity = 5.f;

    // The draws the rule allows: for each of the two objects, draws until `open` comes up; a
    // full neighbour, once drawn, is dropped for the rest of the spill.
    RandUnit mirror;
    // The mirror starts from the world's seed and skips as many numbers as the base unit has
    // already handed out, so its next number is the one the spill will draw first.
    mirror.Seed(1234);
    for (int i = 0; i < kit.Rand().m_baseRand.GetCalls(); ++i)
        mirror.Next();
    // The list is shared by both objects on purpose: a neighbour struck off for the first is not
    // offered to the second. Rebuilding it for each object would predict too many draws.
    std::vector<sf::Vector2i> candidates = neighbours;
    int expected = 0;
    for (int object = 0; object < 2; ++object) {
        for (;;) {
            ++expected;
            // The remainder is taken by the current list size, so each removal changes which cell
            // a later number picks. The list must therefore keep its order when a cell is erased.
            const sf::Vector2i cell = candidates[mirror.Next() % int(candidates.size())];
            if (cell == open)
                break;
            candidates.erase(std::find(candidates.begin(), candidates.end(), cell));
        }
    }

    const int before = kit.Rand().m_baseRand.GetCalls();
    kit.Cell(10, 8).SpillOverflow();
    EXPECT_EQ(kit.Rand().m_baseRand.GetCalls() - before, expected);
    // Objects leave from the end of the cell's list, so the last one added goes first and the two
    // oldest stay.
    EXPECT_EQ(objects[3]->GetPos(), open);
    EXPECT_EQ(objects[2]->GetPos(), open); // several objects may go to one neighbour
    EXPECT_EQ(objects[1]->GetPos(), sf::Vector2i(10, 8));
    EXPECT_FLOAT_EQ(kit.Cell(10, 8).GetVolumeUsed(), 5.f);
}

TEST(MapCellSpill, WithEveryNeighbourFullTheObjectsStay)
{
    TestWorld kit(TestWorld::MapStart(W, H));
    for (const sf::Vector2i& cell : kit.Map().GetNeighbourCells(10, 8)) {
        Preload(kit, cell.x, cell.y, 4.5f);
    }
    // The first object fits with 3.0. The second makes 6.0, and no neighbour at 4.5 can take
    // another 3.0.
    auto a = kit.AddObject(10, 8, ObjType::eWood, 3.f);
    const int before = kit.Rand().m_baseRand.GetCalls();
    auto b = kit.AddObject(10, 8, ObjType::eWood, 3.f);
    // Six draws rather than twelve: once the second object has used up all the neighbours, none is
    // left to try for the first. The cell is then allowed to stay above its capacity.
    EXPECT_EQ(kit.Rand().m_baseRand.GetCalls() - before, 6); // each neighbour drawn once
    EXPECT_EQ(kit.Cell(10, 8).GetObjectIDs(), (std::vector<int>{a->m_id, b->m_id}));
    EXPECT_FLOAT_EQ(kit.Cell(10, 8).GetVolumeUsed(), 6.f);
}

TEST(MapCellSpill, ASecondAddOfTheSameIdIsRefused)
{
    TestWorld kit(TestWorld::MapStart(W, H));
    auto stone = boost::make_shared<VGO>();
    // Registered and placed by hand, so that the test itself makes both AddObject calls.
    kit.Register(stone, ObjType::eWood, 1.5f);
    stone->m_moveCost = 0.5f;
    stone->SetObjPos(4, 4);
    kit.Cell(4, 4).AddObject(stone->m_id);
    kit.ClearLog();
    kit.Cell(4, 4).AddObject(stone->m_id);
    const std::string log = kit.Log();
    EXPECT_EQ(CountLines(log, "ALERT: Adding an object twice: " + std::to_string(stone->m_id)), 1);
    EXPECT_EQ(CountLines(log, "ALERT: For item: Thing Group"), 1);
    EXPECT_EQ(kit.Cell(4, 4).GetObjectIDs().size(), 1u);
    EXPECT_FLOAT_EQ(kit.Cell(4, 4).GetVolumeUsed(), 1.5f);
    // The plain cost of 1.0 plus the object's 0.5, counted once. A second count would give 2.0
    // here, and would leave 0.5 too much after the single removal below.
    EXPECT_FLOAT_EQ(kit.Cell(4, 4).GetMoveCost(), 1.5f);

    kit.Cell(4, 4).UnaddObject(stone->m_id);
    EXPECT_FLOAT_EQ(kit.Cell(4, 4).GetVolumeUsed(), 0.f);
    EXPECT_FLOAT_EQ(kit.Cell(4, 4).GetMoveCost(), 1.f);
}

namespace {

// A 3 x 3 block crowded with objects of mixed sizes, walled in by full cells, then spilled cell
// by cell. Returns where each object ended and how many base draws it took.
std::pair<std::vector<sf::Vector2i>, int> CrowdedCluster()
{
    TestWorld kit(TestWorld::MapStart(W, H));
    for (int x = 8; x <= 14; ++x) {
        for (int y = 4; y <= 10; ++y) {
            // Cells around the 3 x 3 block are filled to exactly 5, so they accept nothing and the
            // objects can only move within the block.
            if (x < 10 || x > 12 || y < 6 || y > 8)
                Preload(kit, x, y, 5.f);
        }
    }
    // High enough that no cell spills while the block is being filled.
    kit.Map().m_cellCapacity = 1000.f;
    std::vector<boost::shared_ptr<VGO>> objects;
    const float sizes[] = {0.5f, 1.f, 1.5f, 2.f};
    int n = 0;
    for (int x = 10; x <= 12; ++x) {
        for (int y = 6; y <= 8; ++y) {
            // The middle cell gets 9 objects and the others 3 to 5. For example, (10, 6) gets 3 +
            // 16 % 3 = 4.
            const int count = (x == 11 && y == 7) ? 9 : 3 + (x + y) % 3;
            for (int i = 0; i < count; ++i, ++n) {
                // The sizes cycle through a counter that runs on across cells, so neighbouring
                // cells start with different sizes. The 42 objects add up to 51.5, more than the 9
                // x 5 = 45 the block can hold, so some cells must end overfull.
                objects.push_back(kit.AddObject(x, y, ObjType::eWood, sizes[n % 4]));
            }
        }
    }
    kit.Map().m_cellCapacity = 5.f;
    float total = 0.f;
    for (int x = 10; x <= 12; ++x) {
        for (int y = 6; y <= 8; ++y)
            total += kit.Cell(x, y).GetVolumeUsed();
    }
    const int before = kit.Rand().m_baseRand.GetCalls();
    for (int x = 10; x <= 12; ++x) {
        // The visiting order is fixed, because each spill changes the room and the draws left for
        // the next cell.
        for (int y = 6; y <= 8; ++y)
            kit.Cell(x, y).SpillOverflow();
    }
    float after = 0.f;
    for (int x = 10; x <= 12; ++x) {
        for (int y = 6; y <= 8; ++y)
            after += kit.Cell(x, y).GetVolumeUsed();
    }
    EXPECT_FLOAT_EQ(after, total); // nothing left the walled block
    std::vector<sf::Vector2i> places;
    for (const auto& object : objects) {
        places.push_back(object->GetPos());
        // An object's own position and the cell's list must agree: the cell it names holds its id
        // exactly once.
        const auto ids = kit.Cell(object->GetPos().x, object->GetPos().y).GetObjectIDs();
        EXPECT_EQ(std::count(ids.begin(), ids.end(), object->m_id), 1);
    }
    return {places, kit.Rand().m_baseRand.GetCalls() - before};
}

} // namespace

TEST(MapCellSpill, ACrowdedClusterEndsTheSameWayEveryRun)
{
    const auto first = CrowdedCluster();
    const auto second = CrowdedCluster();
    // Without this check, two runs that never spilled would also compare equal.
    EXPECT_GT(first.second, 0);
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
}

TEST(MapCell, BookkeepingLogsInconsistencies)
{
    TestWorld kit(TestWorld::MapStart(W, H));
    auto stray = kit.AddObject(3, 3, ObjType::eWood, 1.f);
    kit.ClearLog();
    // The object stands at (3, 3), so cell (5, 5) does not hold it. The cell reports the mismatch
    // and its volume stays at 0.
    kit.Cell(5, 5).UnaddObject(stray->m_id);
    const std::string log = kit.Log();
    EXPECT_EQ(CountLines(log, "ALERT: Unadding object: Thing Group " + std::to_string(stray->m_id) +
                                  " (3, 3)"),
              1);
    EXPECT_EQ(CountLines(log, "Currently at: 3 3"), 1);
    EXPECT_EQ(CountLines(log, "But not in cell: 5 5"), 1);
    EXPECT_EQ(CountLines(log, "Volume used: 0.00000000"), 1);
    EXPECT_EQ(CountLines(log, "Actual location: 3 3"), 1);
    // The report spans several log lines, and their order is part of what is checked.
    EXPECT_LT(log.find("ALERT: Unadding"), log.find("Currently at"));
    EXPECT_LT(log.find("But not in cell"), log.find("Actual location"));

    kit.ClearLog();
    kit.Cell(5, 5).AddObject(987654);
    kit.Cell(5, 5).UnaddObject(987654);
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Add to mapcell object doesn't exist: 987654"), 1);
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Unadd to mapcell object doesn't exist: 987654"), 1);

    kit.ClearLog();
    MapCell& cell = kit.Cell(6, 6);
    cell.AddVolume(1.5f);
    // The alert shows the volume before the change, 1.5, but the change is still applied: 1.5 -
    // 2.0 = -0.5, with no clamp at zero.
    cell.AddVolume(-2.f);
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Volume used about to go negative: 1.50000000"), 1);
    EXPECT_EQ(CountLines(kit.Log(), "Amt: -2.00000000"), 1);
    EXPECT_EQ(CountLines(kit.Log(), "Pos: 6 6"), 1);
    EXPECT_FLOAT_EQ(cell.GetVolumeUsed(), -0.5f);

    // The same rule holds for the move cost: it is reported, yet 1.0 - 3.0 = -2.0 is kept.
    cell.AddMoveCostSpeed(-3.f, 0.f);
    EXPECT_EQ(CountLines(kit.Log(), "MoveCostSpeed negative!: 6 6"), 1);
    EXPECT_FLOAT_EQ(cell.GetMoveCost(), -2.f);
}

// Objects of small volumes put down and taken up in another order leave the cell as empty as it
// was: its sum is 0 again, not a rounding error below it.
TEST(MapCell, AnEmptiedCellHoldsNoVolume)
{
    TestWorld kit(TestWorld::MapStart(W, H));
    const float down[] = {0.1f, 0.3f, 0.7f, 0.05f, 0.2f};
    const float up[] = {0.3f, 0.05f, 0.7f, 0.2f, 0.1f};
    std::vector<boost::shared_ptr<VGO>> objects;
    for (float volume : down)
        objects.push_back(kit.AddObject(7, 7, ObjType::eWood, volume));
    // A tolerance is fine while the cell is filled, since float sums of these volumes round. The
    // emptied cell below is compared exactly.
    EXPECT_NEAR(kit.Cell(7, 7).GetVolumeUsed(), 1.35f, 1e-6f);
    kit.ClearLog();
    for (float volume : up) {
        // Exact float comparison works because both arrays hold the same literals, and each volume
        // occurs once, so every pass finds a different object.
        const auto it = std::find_if(objects.begin(), objects.end(),
                                     [volume](const auto& o) { return o->m_volume == volume; });
        kit.Cell(7, 7).UnaddObject((*it)->m_id);
    }
    EXPECT_EQ(kit.Cell(7, 7).GetVolumeUsed(), 0.f);
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Volume used about to go negative"), 0) << kit.Log();
}

TEST(MapCell, BuildingsCoverCellsOnce)
{
    TestWorld kit(TestWorld::MapStart(W, H));
    auto hut = kit.AddBuilding(4, 4, ObjType::eHome, 2.f);
    EXPECT_FLOAT_EQ(kit.Cell(4, 4).GetVolumeUsed(), 2.f);
    kit.Cell(4, 4).RemoveBuilding();
    EXPECT_FALSE(kit.Cell(4, 4).HasBuilding());
    EXPECT_FLOAT_EQ(kit.Cell(4, 4).GetVolumeUsed(), 0.f);
    // Changed while the hut is off the cell, so that SetBuilding is what brings the cost in: 1.0 +
    // 1.0 = 2.0.
    hut->m_moveCost = 1.f;
    kit.Cell(4, 4).SetBuilding(hut->m_id);
    EXPECT_FLOAT_EQ(kit.Cell(4, 4).GetVolumeUsed(), 2.f);
    EXPECT_FLOAT_EQ(kit.Cell(4, 4).GetMoveCost(), 2.f);
    EXPECT_TRUE(kit.Cell(4, 4).HasBuildingOfType(ObjType::eHome));

    kit.ClearLog();
    auto other = kit.AddBuilding(5, 5, ObjType::eBed);
    // A cell covered by one building keeps it. The second is reported and not stored.
    kit.Cell(4, 4).SetBuilding(other->m_id);
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Already building in cell: 4 4"), 1);
    EXPECT_EQ(kit.Cell(4, 4).GetBuildingID(), hut->m_id);

    kit.ClearLog();
    // Removing from a cell with no building is a normal case and logs nothing.
    kit.Cell(9, 9).RemoveBuilding();
    EXPECT_EQ(kit.Log(), "");

    auto stick = kit.AddObject(2, 2, ObjType::eWood);
    kit.Cell(10, 10).SetBuilding(stick->m_id); // stores the id, adds nothing (one report)
    EXPECT_EQ(kit.Cell(10, 10).GetBuilding(), nullptr);
    // One report comes from SetBuilding and the other from the GetBuilding call just above, so the
    // count depends on both having run.
    EXPECT_EQ(CountLines(kit.Log(), "ERROR: Notbuilding in building cell!: Thing Group"), 2);
    EXPECT_FLOAT_EQ(kit.Cell(10, 10).GetVolumeUsed(), 0.f);
    kit.Cell(11, 11).SetBuilding(555555);
    // The id belongs to no known object, so there is no building to take off. The cell logs that
    // and keeps the id it was given.
    kit.Cell(11, 11).RemoveBuilding();
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: No building to remove but trying to do it: 11 11"), 1);
    EXPECT_EQ(kit.Cell(11, 11).GetBuildingID(), 555555);
}

TEST(MapCell, OverlaysAndDesignation)
{
    TestWorld kit(TestWorld::MapStart(W, H));
    MapCell& cell = kit.Cell(7, 3);
    cell.AddOverlay("TaskExtract", false, 0);
    cell.AddOverlay("TaskBuild", true, 2);
    // A name that is already present adds no second entry, so three calls leave two overlays and
    // two sprites, with TaskExtract still ahead of TaskBuild.
    cell.AddOverlay("TaskExtract", true, 1);
    ASSERT_EQ(cell.GetOverlays().size(), 2u);
    EXPECT_EQ(cell.GetOverlays().back(), CellOverlay("TaskBuild", BuildAssignData(true, 2)));
    EXPECT_EQ(cell.GetOverlaySpriteCount(), 2);
    cell.RemoveOverlay("TaskExtract");
    EXPECT_EQ(cell.GetOverlays().size(), 1u);
    EXPECT_EQ(cell.GetOverlaySpriteCount(), 1);
    // Refreshing rebuilds the sprites from the overlays and must not append to the old ones.
    cell.RefreshSprites();
    EXPECT_EQ(cell.GetOverlaySpriteCount(), 1);

    kit.ClearLog();
    cell.SetBuildDesignation("Hut", true, 3);
    // A cell holds one designation at a time. The second is logged and dropped, and is accepted
    // only after the first has been cleared.
    cell.SetBuildDesignation("Bed", false, 0);
    EXPECT_EQ(CountLines(kit.Log(), "ERROR: Build designation already set"), 1);
    EXPECT_EQ(cell.GetDesignation(), CellOverlay("Hut", BuildAssignData(true, 3)));
    EXPECT_EQ(cell.GetDesignationColour(), sf::Color(255, 255, 255, 63));
    cell.ClearBuildDesignation();
    EXPECT_TRUE(cell.GetDesignation().first.empty());
    cell.SetBuildDesignation("Bed", false, 0);
    EXPECT_EQ(cell.GetDesignation().first, "Bed");
}

TEST(MapCell, ObjectsByKindAndPlace)
{
    TestWorld kit(TestWorld::MapStart(W, H));
    auto twig = kit.AddObject(2, 2, ObjType::eWood, 0.5f);
    twig->m_group = "Wood";
    twig->m_name = "Twig";
    auto log = kit.AddObject(2, 2, ObjType::eWood, 0.5f);
    log->m_group = "Wood";
    log->m_name = "Log";
    auto berry = kit.AddObject(2, 2, ObjType::eEdible, 0.5f);
    berry->m_group = "Food";
    berry->m_name = "Twig";
    using Ids = std::vector<int>;
    MapCell& cell = kit.Cell(2, 2);
    // An empty name: any entry of the group; an empty type: that entry in any group.
    EXPECT_EQ(cell.GetObjectIDsByInfo(ObjInfo("Wood", "")), (Ids{twig->m_id, log->m_id}));
    EXPECT_EQ(cell.GetObjectIDsByInfo(ObjInfo("Wood", "Log")), (Ids{log->m_id}));
    EXPECT_EQ(cell.GetObjectIDsByInfo(ObjInfo("", "Twig")), (Ids{twig->m_id, berry->m_id}));
    // With both parts empty nothing matches, although each part alone works as a wildcard.
    EXPECT_TRUE(cell.GetObjectIDsByInfo(ObjInfo("", "")).empty());
    // Both parts must fit the same object: the cell has a Food object and a Log, but no Food
    // called Log.
    EXPECT_TRUE(cell.GetObjectIDsByInfo(ObjInfo("Food", "Log")).empty());
    EXPECT_EQ(cell.GetObjectOfType(ObjType::eEdible), berry);
    EXPECT_FALSE(cell.HasFire());
    EXPECT_EQ(cell.GetVGOOnCell().size(), 3u);

    // A contained object stands where its container stands.
    auto bag = kit.AddObject(9, 4, ObjType::eBag, 0.5f);
    // The object leaves the cell before it gets a container, since from then on its position is
    // the bag's.
    kit.Cell(2, 2).UnaddObject(log->m_id);
    log->m_containerID = bag->m_id;
    EXPECT_EQ(log->GetPos(), sf::Vector2i(9, 4));
    EXPECT_EQ(log->GetPosText(), "Log Wood " + std::to_string(log->m_id) + " (9, 4)");

    kit.ClearLog();
    // Column 40 lies beyond the 32 columns, so the twig leaves (2, 2) without entering another
    // cell, and a search for it returns (-1, -1).
    twig->PlaceOnCell(2, 2, 40, 1);
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: m_pos is not on map in setobjpos: Twig Wood"), 1);
    EXPECT_EQ(kit.Cell(2, 2).GetObjectIDs(), Ids{berry->m_id});
    EXPECT_EQ(kit.Map().FindObjectCell(twig->m_id), sf::Vector2i(-1, -1));
}

// Path searches read the map's passage array rather than the cells: what a cell is told must be
// what the map answers, also after the map is set up again as a load does, and a copy of a cell
// must keep its changes to itself.
TEST(MapCell, TheMapAnswersWithWhatItsCellsHold)
{
    TestWorld kit(TestWorld::MapStart(W, H));
    LocalMap& map = kit.Map();
    // Read before anything changes, so the later checks test the added cost and not a fixed base
    // value.
    const float plain = map.GetMoveCost(6, 6);
    auto stone = boost::make_shared<VGO>();
    kit.Register(stone, ObjType::eWood, 0.f);
    stone->m_moveCost = 0.5f;
    stone->SetObjPos(6, 6);
    kit.Cell(6, 6).AddObject(stone->m_id);
    auto wall = kit.AddBuilding(8, 8, ObjType::eHome);
    wall->SetImpassable(true);
    kit.Cell(2, 2).SetPassable(false);
    kit.Cell(2, 3).SetPathCost(3.5f);

    auto expectTold = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_FLOAT_EQ(map.GetMoveCost(6, 6), plain + 0.5f);
        EXPECT_FLOAT_EQ(kit.Cell(6, 6).GetMoveCost(), plain + 0.5f);
        EXPECT_FALSE(map.IsPassable(8, 8));
        EXPECT_EQ(kit.Cell(8, 8).GetBuildingID(), wall->m_id);
        EXPECT_FALSE(map.IsPassable(2, 2));
        EXPECT_FLOAT_EQ(map.GetPathCost(2, 3), 3.5f);
        // An untouched cell must stay passable, which rules out a map that answers false
        // everywhere.
        EXPECT_TRUE(map.IsPassable(4, 4));
    };
    expectTold("told");
    // Setting up again must neither wipe what the cells were told nor add it twice: the cost stays
    // at plain + 0.5.
    map.Init();
    expectTold("set up again");

    MapCell copy = kit.Cell(4, 4);
    copy.SetPassable(false);
    copy.AddMoveCostSpeed(2.f, 0.f);
    EXPECT_FALSE(copy.IsPassable());
    EXPECT_TRUE(map.IsPassable(4, 4));
    EXPECT_FLOAT_EQ(map.GetMoveCost(4, 4), plain);
    // Assigning back into the map's own cell does reach the map, unlike the changes made to the
    // separate copy.
    kit.Cell(4, 4) = copy;
    EXPECT_FALSE(map.IsPassable(4, 4));
    EXPECT_FLOAT_EQ(map.GetMoveCost(4, 4), plain + 2.f);
}
