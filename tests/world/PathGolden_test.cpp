/*
 * Runs a fixed series of path searches over one generated world and folds their outcomes into a
 * single 64-bit number, compared at the end with a recorded one. Each search's result, pop count
 * and grids enter the hash in turn. Because the hash depends on order, adding, dropping or
 * reordering a search, an endpoint draw or a Mix call changes the number even when the path engine
 * behaves the same.
 */
#include "PathKit.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace path_test;

namespace {

struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    // Takes the value as eight bytes, low byte first, and the product wraps modulo 2^64; -1 goes
    // in as eight 0xFF bytes.
    void Mix(long long value)
    {
        for (int i = 0; i < 8; ++i) {
            h ^= static_cast<std::uint64_t>(value >> (8 * i)) & 0xFF;
            h *= 1099511628211ull;
        }
    }
    void Mix(sf::Vector2i cell)
    {
        Mix(cell.x);
        Mix(cell.y);
    }
};

} // namespace

// About fifty seeded searches of every kind on a generated 160 x 80 map with river and coast:
// their results, paths and the grids they leave behind are pinned, so that a faster engine must
// pop the same cells in the same order.
TEST(PathMGolden, SeededSearchesOnAGeneratedMap)
{
    PathKit kit(water_test::GameDataDir());
    kit.Generate(water_test::Settings(160, 80, "Default", 777, true, true));
    kit.SetUpWeather();
    LocalMap& map = kit.Map();
    for (int x = 0; x < 160; ++x)
        map.m_weather.SetTemperature(x, 20, 30.f);
    auto member = kit.Member(0, 0);
    auto deer = kit.Creature(0, 0);
    UserTribe& tribe = *kit.Gom().m_tribeM.m_userTribe;
    tribe.ResizeInfluence(160, 80);
    for (int x = 60; x < 80; ++x)
        for (int y = 30; y < 50; ++y)
            tribe.SetWorkGrid(x, y, 1);
    // Bars members but not the deer from column 90, leaving rows 0 to 9 and 70 to 79 as the ways
    // round.
    for (int y = 10; y < 70; ++y)
        kit.Paths().SetMovementForbidden(90, y, true);
    std::list<sf::Vector2i> supply;
    for (int x = 0; x < 160; ++x)
        for (int y = 0; y < 80; ++y)
            if (map.m_waterLayer.GetWater(x, y) > 2 && (x + y) % 5 == 0)
                supply.push_back({x, y});

    RandUnit pick;
    pick.Seed(4242);
    // Draws until a cell fits, so it would never return on a map without one. Its own unit keeps
    // these draws out of the kit's counts.
    auto passable = [&]() {
        for (;;) {
            const sf::Vector2i cell(pick.Next() % 160, pick.Next() % 80);
            if (map.IsPassable(cell.x, cell.y) && !map.m_waterLayer.IsDeepWater(cell.x, cell.y))
                return cell;
        }
    };

    Hasher hash;
    int found = 0;
    const int drawsBefore = kit.ObjectDraws();
    for (int i = 0; i < 50; ++i) {
        const sf::Vector2i from = passable();
        const sf::Vector2i to = passable();
        Animal& mover = i % 2 == 0 ? static_cast<Animal&>(*member) : *deer;
        const boost::shared_ptr<Animal> moverPtr =
            i % 2 == 0 ? boost::shared_ptr<Animal>(member) : boost::shared_ptr<Animal>(deer);
        // The kind follows i % 7 and the mover i % 2: i = 8 is a path search by the member with a
        // drop of 8 % 3 = 2.
        switch (i % 7) {
        case 0:
        case 1:
        case 2: {
            const bool ok = kit.Paths().CalculatePath(moverPtr, from.x, from.y, to.x, to.y, i % 3,
                                                      2000, i == 4 ? "Neutral" : "");
            found += ok ? 1 : 0;
            hash.Mix(ok);
            // Mixed after a failed search too, so what a failure leaves in the mover's path is
            // pinned as well.
            for (int d : mover.m_pathfinder.GetPath())
                hash.Mix(d);
            break;
        }
        case 3:
            hash.Mix(kit.Paths().FindNearestDrinkingWater(moverPtr, from.x, from.y, 300, 1,
                                                          i % 2 == 0 ? "Radiru" : "Wild", supply));
            break;
        case 4:
            hash.Mix(kit.Paths().FindFurthestPos(moverPtr, from.x, from.y, to.x, to.y, 500));
            break;
        case 5:
            hash.Mix(i % 2 == 0 ? kit.Paths().FindNearestEdge(from.x, from.y, 2000)
                                : kit.Paths().FindNearestGroundType(moverPtr, from.x, from.y, 300));
            break;
        case 6:
            hash.Mix(kit.Paths().FindTemperatureRange(from.x, from.y, 300, 29, 31));
            break;
        }
        hash.Mix(kit.Paths().GetLastPops());
        // Reading the whole grids, not just the cells near the route, lets values left over from
        // an earlier search show up.
        for (int x = 0; x < 160; ++x) {
            for (int y = 0; y < 80; ++y) {
                hash.Mix(kit.Paths().GetClosedNode(x, y));
                hash.Mix(kit.Paths().GetPathMap(x, y));
            }
        }
    }
    const std::vector<sf::Vector2i> river = kit.Paths().GetWanderingRiver(5, 5, 150, 70, 10000);
    hash.Mix(static_cast<long long>(river.size()));
    for (const sf::Vector2i& cell : river)
        hash.Mix(cell);

    EXPECT_GT(found, 10);
    // Seven of the 50 searches are for temperature, leaving 43; the river course also runs before
    // this count is read.
    EXPECT_EQ(kit.ObjectDraws() - drawsBefore, 44); // the temperature searches draw the map unit
    // Recorded with every grid zero-filled for each search, once the paths headed for their
    // targets and every search but the river's kept one heap.
    EXPECT_EQ(hash.h, 1169230174144335052ull);
}
