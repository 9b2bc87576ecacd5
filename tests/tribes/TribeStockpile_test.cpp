// The player's stockpiles: ids, the default pile, lookups, the store-cell search and a
// stockpile that outlives its deletion while another thread holds it.

#include "UserTribeKit.h"

#include "support/LogLines.h"

#include <cmath>

using testing_support::CountLines;
using tribe_test::UserTribeKit;

namespace {

// Paints, fills and deletes stockpiles of the player's tribe and checks which pile or cell each
// lookup answers with. A kit starts with the default pile, id 1, which takes cooked meat but no
// logs, so tests about logs add a pile of their own, from id 2 on. Piles are searched in the order
// they were made and cells in the order they were added, and several results rest on that order.
const ObjInfo kLog("Wood", "Log");

// A stockpile accepting logs on the cells, in that order.
int LogPile(UserTribe& tribe, const std::vector<sf::Vector2i>& cells)
{
    const int id = tribe.CreateStockpile();
    tribe.GetStockpile(id)->SetAllowed(kLog, true);
    for (const sf::Vector2i& cell : cells)
        tribe.AddStockpileCell(cell.x, cell.y, id);
    return id;
}

} // namespace

TEST(TribeStockpile, IdsCountOnAndAreNeverReused)
{
    UserTribeKit kit;
    UserTribe& tribe = kit.Tribe();
    EXPECT_EQ(tribe.CreateStockpile(), 2);
    EXPECT_EQ(tribe.GetStockpile(2)->m_name, "Stockpile 2");
    tribe.SetSelectedStockpile(2);
    tribe.DeleteStockpile(2);
    // Deleting clears the selection to 0, which no pile here has as its id, so the selection
    // cannot point at a pile that is gone.
    EXPECT_EQ(tribe.GetSelectedStockpile(), 0);
    // The next id is 3 although 2 is free again; an old id still kept somewhere can thus not come
    // to mean a new pile.
    EXPECT_EQ(tribe.CreateStockpile(), 3);
    EXPECT_EQ(tribe.GetStockpileIds(), std::list<int>({1, 3}));
    tribe.RenameStockpile(3, "Logs");
    EXPECT_EQ(tribe.GetStockpile(3)->m_name, "Logs");
}

TEST(TribeStockpile, TheDefaultPileIsRefusedAndUnknownIdsAreLogged)
{
    UserTribeKit kit;
    UserTribe& tribe = kit.Tribe();
    tribe.DeleteStockpile(1);
    // The refusal is told through a request to the HUD, so the requests must run before the
    // tooltip can be read. It is a message to the player, and the log stays empty.
    kit.world.RunHudRequests();
    EXPECT_EQ(tribe.GetStockpileIds(), std::list<int>({1}));
    EXPECT_EQ(kit.world.Hud().GetTooltips(),
              std::vector<std::string>({"Cannot delete default stockpile"}));
    EXPECT_EQ(kit.world.Log(), "");

    EXPECT_FALSE(tribe.GetStockpile(9));
    tribe.RenameStockpile(9, "None");
    tribe.AllowStockType(9, ObjType::eWood, true);
    tribe.AddStockpileCell(3, 3, 9);
    // Four calls look up id 9 and each logs one alert: the direct lookup, the renaming, the
    // allowing and the adding of a cell. Allowing a type adds a warning of its own.
    EXPECT_EQ(CountLines(kit.world.Log(), "ALERT: Openstockpile not found: 9"), 4)
        << kit.world.Log();
    EXPECT_EQ(CountLines(kit.world.Log(), "WARNING: Pile could not be found for allowstocktype"),
              1);
    EXPECT_FALSE(tribe.IsStockpileCell(3, 3));
    tribe.DeleteStockpile(9); // nothing to remove; the selection still clears
    EXPECT_EQ(tribe.GetStockpileIds(), std::list<int>({1}));
}

// A stockpile deleted on the main thread stays whole for a holder on the logic thread.
TEST(TribeStockpile, ADeletedPileLivesOnWhileHeld)
{
    UserTribeKit kit;
    UserTribe& tribe = kit.Tribe();
    const int id = LogPile(tribe, {{4, 4}});
    // The copied shared pointer makes the test an owner of the pile. Deleting removes the tribe's
    // share, so the pile lives until this holder lets go.
    const boost::shared_ptr<OpenStockpile> held = tribe.GetStockpileAt(4, 4);
    ASSERT_TRUE(held);
    tribe.DeleteStockpile(id);
    EXPECT_FALSE(tribe.GetStockpileAt(4, 4));
    EXPECT_FALSE(tribe.IsStockpileCell(4, 4));
    EXPECT_EQ(held->m_name, "Stockpile 2");
    EXPECT_TRUE(held->HasCell(4, 4));
    EXPECT_TRUE(held->IsAllowed(kLog));
    // A count of 1 shows that the tribe kept no other reference behind, and the pile will be freed
    // with this one.
    EXPECT_EQ(held.use_count(), 1);
}

TEST(TribeStockpile, ACellOfTwoPilesBelongsToTheFirstAndIsAcceptedByEither)
{
    UserTribeKit kit;
    UserTribe& tribe = kit.Tribe();
    const int food = tribe.GetDefaultStockpile();
    tribe.AddStockpileCell(2, 2, food);
    const int logs = LogPile(tribe, {{2, 2}, {3, 2}});
    // Both piles hold (2, 2), and the food pile was made first, so it answers for the cell.
    EXPECT_EQ(tribe.GetStockpileIdAt(2, 2), food);
    EXPECT_EQ(tribe.GetStockpileAt(2, 2), tribe.GetStockpile(food));
    EXPECT_EQ(tribe.GetStockpileIdAt(3, 2), logs);
    // The search by kind does not stop at the first pile on the cell: the food pile refuses logs,
    // and the log pile behind it accepts them.
    EXPECT_TRUE(tribe.GetStockpileAcceptingAt(2, 2, kLog));
    EXPECT_FALSE(tribe.GetStockpileAcceptingAt(4, 2, kLog));
    // The shared cell is listed once for each pile that holds it, so the list can be longer than
    // the number of different cells.
    EXPECT_EQ(tribe.GetStockpileCells(), std::vector<sf::Vector2i>({{2, 2}, {2, 2}, {3, 2}}));
    // Only the log pile's two cells count, (2, 2) and (3, 2); the food pile's share of (2, 2) adds
    // nothing for logs.
    EXPECT_EQ(tribe.CountStockpileCellsFor(kLog), 2);
    EXPECT_EQ(tribe.CountStockpileCellsFor(ObjInfo("Weapon", "Spear")), 0);
    tribe.RemoveStockpileCell(3, 2, logs);
    EXPECT_FALSE(tribe.IsStockpileCell(3, 2));
}

// The nearest cell by truncated straight-line distance, the later one on a tie, never a full
// cell, none when no pile takes the kind. The oracle walks the piles' cells itself.
TEST(TribeStockpile, TheStoreCellIsTheNearestByTruncatedDistanceLaterOnATie)
{
    struct Case {
        const char* name;
        std::vector<std::vector<sf::Vector2i>> piles;
        std::vector<sf::Vector2i> full;
        sf::Vector2i expected;
    };
    // From (0, 0): (2, 1) lies at 2.24 and (2, 2) at 2.83; both count as 2.
    const Case cases[] = {
        {"later cell of a tie", {{{2, 1}, {2, 2}}}, {}, {2, 2}},
        {"the other order", {{{2, 2}, {2, 1}}}, {}, {2, 1}},
        {"later pile of a tie", {{{2, 1}}, {{2, 2}}}, {}, {2, 2}},
        {"nearer beats later", {{{1, 1}}, {{5, 5}}}, {}, {1, 1}},
        {"a full cell is passed over", {{{2, 1}, {2, 2}}}, {{2, 2}}, {2, 1}},
        {"every cell full", {{{2, 1}}}, {{2, 1}}, {-1, -1}},
        {"no pile", {}, {}, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new kit for each case keeps the piles and filled cells of one case out of the next.
        UserTribeKit kit;
        UserTribe& tribe = kit.Tribe();
        for (const auto& pile : c.piles)
            LogPile(tribe, pile);
        for (const sf::Vector2i& cell : c.full)
            kit.world.Cell(cell.x, cell.y).AddVolume(kit.world.Map().m_cellCapacity);
        // The whole-number distance decides first: (1, 1) at 1.41 counts as 1 and beats (5, 5) at
        // 7.07, though that pile comes later. A result of (-1, -1) means no cell.
        EXPECT_EQ(tribe.GetStoreCell(0, 0, kLog), c.expected);
    }
    // The food pile takes no logs.
    UserTribeKit kit;
    kit.Tribe().AddStockpileCell(1, 1, 1);
    EXPECT_EQ(kit.Tribe().GetStoreCell(0, 0, kLog), sf::Vector2i(-1, -1));
    // The same cell is found for cooked meat, so the refusal above was due to the kind and not to
    // the cell.
    EXPECT_EQ(kit.Tribe().GetStoreCell(0, 0, ObjInfo("Meat", "Cooked")), sf::Vector2i(1, 1));
}

TEST(TribeStockpile, ContainersCountTheirGoodsAndThePilesTheirCells)
{
    UserTribeKit kit;
    UserTribe& tribe = kit.Tribe();
    GOM& gom = kit.world.Gom();
    const auto pit = gom.CreateObject(ObjInfo("Pit", "Storage"), 6, 6, -1);
    ASSERT_TRUE(pit);
    // The last argument is the id of the holding object, so this log lies in the pit; -1 puts an
    // object on the map itself.
    const auto inPit = gom.CreateObject(kLog, 6, 6, pit->m_id);
    ASSERT_TRUE(inPit);
    LogPile(tribe, {{3, 3}});
    ASSERT_TRUE(gom.CreateObject(kLog, 3, 3, -1));
    ASSERT_TRUE(gom.CreateObject(kLog, 4, 4, -1)); // on no pile
    EXPECT_EQ(tribe.GetContainerItems(), pit->GetContents());
    // The log in the pit and the one on the pile's cell make 2. The log at (4, 4) lies on open
    // ground and is left out.
    EXPECT_EQ(tribe.CountInContainers(kLog), 2);
}
