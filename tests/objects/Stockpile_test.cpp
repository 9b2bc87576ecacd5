/*
 * Exercises an open stockpile, from its kind filter and cell list up to the search for a storage
 * building. The filter is filled from a catalogue and then switched kind by kind; the cells say
 * where stock is counted and where a building must stand to be found. The storage search runs once
 * on its own, with a lookup function supplied by the test, and once through the object manager,
 * which takes the stockpiles from the player's tribe. A save and load in between shows that name,
 * cells and filter survive.
 */
#include "CatalogueKit.h"
#include "core/Archive.h"
#include "objects/manager/ObjectCatalogue.h"
#include "objects/stockpiles/OpenStockpile.h"
#include "objects/stockpiles/StorageSearch.h"
#include "support/ArchiveText.h"
#include "support/TestWorld.h"
#include "tribes/UserTribe.h"

#include <gtest/gtest.h>

#include <sstream>

using objects_test::CatalogueKit;
using testing_support::TestWorld;

TEST(Stockpile, FilterHoldsCarriableKindsAndIsNotClearedByInit)
{
    CatalogueKit kit;
    ObjectCatalogue catalogue;
    catalogue.Build(*kit.store);
    OpenStockpile pile;
    pile.InitFilter(catalogue);
    // Weapon, three clothes, two woods and the bones: no resource, animal, building or plant.
    ASSERT_EQ(pile.m_filter.size(), 7u);
    EXPECT_EQ(pile.CountAllowed(), 0);
    EXPECT_FALSE(pile.IsAllowed(ObjInfo("Wood", "Twig")));

    pile.SetAllowed(ObjInfo("Wood", "Twig"), true);
    EXPECT_TRUE(pile.IsAllowed(ObjInfo("Wood", "Twig")));
    EXPECT_FALSE(pile.IsAllowed(ObjInfo("Wood", "Log")));
    // The filter matches exactly: the group alone is no kind of the catalogue.
    EXPECT_FALSE(pile.IsAllowed(ObjInfo("Wood", "")));
    // SetAllowed switches entries that exist and adds none, so a kind the filter lacks stays
    // refused and the count stays at 1.
    pile.SetAllowed(ObjInfo("Hut", "Small"), true);
    EXPECT_FALSE(pile.IsAllowed(ObjInfo("Hut", "Small")));
    EXPECT_EQ(pile.CountAllowed(), 1);

    pile.InitFilter(catalogue);
    EXPECT_EQ(pile.m_filter.size(), 14u);
    // The second InitFilter appended another seven entries and kept the allowed Twig. The spear is
    // now listed twice and SetAllowed switches both entries, so the count is 1 + 2 = 3.
    pile.SetAllowed(ObjInfo("Spear", "Wooden"), true);
    EXPECT_EQ(pile.CountAllowed(), 3);
}

TEST(Stockpile, CellsStayUniqueAndInOrder)
{
    OpenStockpile pile;
    pile.AddCell({1, 1});
    pile.AddCell({2, 1});
    // A repeated cell is dropped, and the first one keeps its place in the order.
    pile.AddCell({1, 1});
    pile.AddCell({3, 1});
    EXPECT_EQ(pile.m_cells, (std::vector<sf::Vector2i>{{1, 1}, {2, 1}, {3, 1}}));
    // Removing a cell that is not held changes nothing.
    pile.RemoveCell(9, 9);
    pile.RemoveCell(2, 1);
    EXPECT_EQ(pile.m_cells, (std::vector<sf::Vector2i>{{1, 1}, {3, 1}}));
    EXPECT_TRUE(pile.HasCell(3, 1));
    EXPECT_FALSE(pile.HasCell(2, 1));
}

TEST(Stockpile, CountStockMatchesLooselyAndSkipsCellsOffTheMap)
{
    TestWorld world(TestWorld::MapStart(8, 8));
    // Each object gets the wood category, even the flint, so the counts below come out right only
    // if group and name decide the match.
    auto place = [&](int x, int y, const std::string& group, const std::string& name) {
        auto object = world.AddObject(x, y, ObjType::eWood);
        object->m_group = group;
        object->m_name = name;
    };
    place(1, 1, "Wood", "Twig");
    place(1, 1, "Wood", "Log");
    place(2, 1, "Wood", "Twig");
    place(4, 4, "Wood", "Twig"); // not on the stockpile
    place(2, 1, "Chunk", "Flint");

    OpenStockpile pile;
    pile.m_name = "Stockpile 1";
    pile.AddCell({1, 1});
    pile.AddCell({2, 1});
    pile.AddCell({40, 1}); // a damaged save's cell
    EXPECT_EQ(pile.CountStock(world.Map(), ObjInfo("Wood", "Twig")), 2);
    // An empty name takes in the whole group: two twigs and one log on the cells. The flint stays
    // out although its category is wood.
    EXPECT_EQ(pile.CountStock(world.Map(), ObjInfo("Wood", "")), 3);
    EXPECT_EQ(pile.CountStock(world.Map(), ObjInfo("Chunk", "Stone")), 0);
    EXPECT_NE(world.Log().find("Stockpile cell outside the map"), std::string::npos);
}

TEST(Stockpile, RecordRoundTrips)
{
    OpenStockpile pile;
    pile.m_name = "Food Pile";
    pile.AddCell({3, 4});
    pile.AddCell({5, 6});
    pile.m_filter = {{ObjInfo("Wood", "Twig"), true}, {ObjInfo("Food", "Berries"), false}};

    OpenStockpile loaded;
    testing_support::SaveAndLoad(pile, loaded);
    EXPECT_EQ(loaded.m_name, "Food Pile");
    EXPECT_EQ(loaded.m_cells, pile.m_cells);
    // IsAllowed is false for a missing kind as well as for a refused one, so the size is what
    // proves that the Berries entry was saved.
    ASSERT_EQ(loaded.m_filter.size(), 2u);
    EXPECT_TRUE(loaded.IsAllowed(ObjInfo("Wood", "Twig")));
    EXPECT_FALSE(loaded.IsAllowed(ObjInfo("Food", "Berries")));
}

TEST(Stockpile, StorageBuildingIsTheNearestHomeOrPitWithRoomOnAnAllowingStockpile)
{
    TestWorld world(TestWorld::MapStart(12, 8));
    const ObjInfo twig("Wood", "Twig");
    OpenStockpile allowing;
    allowing.m_filter = {{twig, true}};
    OpenStockpile refusing;
    refusing.m_filter = {{twig, false}};
    // Row 1 is split: x 0 to 8 allows twigs, x 9 to 11 refuses them.
    for (int x = 0; x < 12; ++x) {
        (x < 9 ? allowing : refusing).AddCell({x, 1});
    }
    // The shared copies are made once the cells and filters are complete; later changes to the
    // originals would not reach them.
    const auto allowingPile = boost::make_shared<OpenStockpile>(allowing);
    const auto refusingPile = boost::make_shared<OpenStockpile>(refusing);
    const StockpileAt stockpileAt = [&](int x, int y) -> boost::shared_ptr<const OpenStockpile> {
        if (allowing.HasCell(x, y))
            return allowingPile;
        if (refusing.HasCell(x, y))
            return refusingPile;
        return {};
    };
    auto far = world.AddBuilding(8, 1, ObjType::eHome);
    far->m_maxVolume = 10.f;
    auto full = world.AddBuilding(2, 1, ObjType::eHome); // free volume exactly 0.0
    auto near = world.AddBuilding(4, 1, ObjType::ePit);
    near->m_maxVolume = 10.f;
    auto wrongKind = world.AddBuilding(1, 1, ObjType::eMeeting);
    wrongKind->m_maxVolume = 10.f;
    auto refused = world.AddBuilding(9, 1, ObjType::eHome);
    refused->m_maxVolume = 10.f;
    auto offPile = world.AddBuilding(0, 5, ObjType::eHome);
    offPile->m_maxVolume = 10.f;
    // A home category on a class that is no building is skipped, not cast.
    auto plain = world.AddObject(0, 1, ObjType::eHome);
    world.Gom().AddBuilding(plain);

    // From x 0 the pit at 4 beats the home at 8. The nearer ones at 0, 1 and 2 drop out for their
    // class, their category and their lack of room.
    EXPECT_EQ(FindStorageAmong(world.Gom().GetBuildings(), stockpileAt, 0, 1, twig), near);
    // From x 9 the home at 8 is one cell away and the pit five. The home on x 9 itself stands on
    // the refusing stockpile.
    EXPECT_EQ(FindStorageAmong(world.Gom().GetBuildings(), stockpileAt, 9, 1, twig), far);
    // A kind that the filter does not list counts as refused.
    EXPECT_FALSE(
        FindStorageAmong(world.Gom().GetBuildings(), stockpileAt, 0, 1, ObjInfo("Wood", "Log")));

    near->m_maxVolume = 0.f;
    far->m_maxVolume = 0.f;
    EXPECT_FALSE(FindStorageAmong(world.Gom().GetBuildings(), stockpileAt, 0, 1, twig));
}

TEST(Stockpile, ManagerFindsStorageOnThePlayersStockpiles)
{
    TestWorld world(TestWorld::MapStart(8, 8));
    const ObjInfo twig("Wood", "Twig");
    auto home = world.AddBuilding(5, 2, ObjType::eHome);
    home->m_maxVolume = 4.f;
    // The home has room, but no stockpile that allows twigs covers its cell yet.
    EXPECT_FALSE(world.Gom().FindStorageBuilding(0, 0, twig));

    UserTribe& tribe = *world.Gom().m_tribeM.m_userTribe;
    const boost::shared_ptr<OpenStockpile> pile = tribe.GetStockpile(tribe.CreateStockpile());
    // The pointer leads to the tribe's own stockpile, so these edits are what the manager's search
    // sees.
    pile->AddCell({5, 2});
    pile->m_filter = {{twig, true}};
    EXPECT_EQ(world.Gom().FindStorageBuilding(0, 0, twig), home);
}
