#include "objects/core/AltarSearch.h"
#include "world/WorldKit.h"

#include <gtest/gtest.h>

TEST(ObjectMessages, SacrificeGoesToTheLastAltarFoundAroundTheCell)
{
    world_test::WorldKit world(8, 8);
    EXPECT_FALSE(FindSacrificeAltar(*world.map, {3, 3}));

    auto own = world.AddBuilding(3, 3, ObjType::eStructure);
    own->m_group = "Altar";
    EXPECT_EQ(FindSacrificeAltar(*world.map, {3, 3}), own);

    // Neighbours come after the cell itself, so a neighbour's altar wins.
    const std::vector<sf::Vector2i> neighbours = world.map->GetNeighbourCells(3, 3);
    auto first = world.AddBuilding(neighbours[0].x, neighbours[0].y, ObjType::eStructure);
    first->m_group = "Altar";
    auto last = world.AddBuilding(neighbours[4].x, neighbours[4].y, ObjType::eStructure);
    last->m_group = "Altar";
    auto hut = world.AddBuilding(neighbours[5].x, neighbours[5].y, ObjType::eHome);
    hut->m_group = "Hut";
    EXPECT_EQ(FindSacrificeAltar(*world.map, {3, 3}), last);

    // Two cells away is too far; off the map there is nothing to find.
    EXPECT_FALSE(FindSacrificeAltar(*world.map, {7, 7}));
    EXPECT_FALSE(FindSacrificeAltar(*world.map, {-1, 3}));
}

TEST(ObjectMessages, ReservingTwiceIsLoggedAndTheLastTaskWins)
{
    testing_support::TempWorkDir dir;
    VGO object;
    object.m_id = 31;
    EXPECT_TRUE(object.IsFree());
    object.SetReservedForTaskID(7);
    EXPECT_EQ(dir.ReadFile("log.txt"), "");
    object.SetReservedForTaskID(9);
    const std::string log = dir.ReadFile("log.txt");
    EXPECT_NE(log.find("ALERT: SetReservedForTaskID called twice in a row: 9"), std::string::npos);
    EXPECT_NE(log.find("Object reserving: 31"), std::string::npos);
    EXPECT_EQ(object.GetReservedTaskID(), 9);
    EXPECT_FALSE(object.IsFree());

    dir.WriteFile("log.txt", "");
    object.SetReservedForTaskID(-1);
    EXPECT_EQ(dir.ReadFile("log.txt"), "");
    EXPECT_TRUE(object.IsFree());
    object.SetLocked(true);
    EXPECT_FALSE(object.IsFree());
    object.SetLocked(false);
    object.SetDead(true);
    EXPECT_FALSE(object.IsFree()); // dead and free of tasks and locks, still not free
}
