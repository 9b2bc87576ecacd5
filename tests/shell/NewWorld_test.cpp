#include "EngineKit.h"

#include "creatures/Human.h"
#include "objects/flora/Plant.h"
#include "objects/manager/GOM.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

#include <set>

using namespace engine_test;

// A new game of every biome and size comes with its flora, its resource patches and the
// families in a row at the top edge; one seed always gives the same world.
namespace {

struct WorldCensus {
    int plants = 0;
    std::set<std::string> resourceKinds;
    std::vector<sf::Vector2i> humans;
    std::vector<std::string> objects; // "x y kind" of each, in id order
};

WorldCensus Count(EngineKit& kit)
{
    WorldCensus census;
    GOM& gom = *kit.Ptrs().m_gom;
    for (int id = 1; id <= GOM::GetLastObjectID(); ++id) {
        const boost::shared_ptr<VGO> object = gom.GetObject(id);
        if (!object)
            continue;
        const sf::Vector2i cell = object->GetPos();
        census.objects.push_back(std::to_string(cell.x) + " " + std::to_string(cell.y) + " " +
                                 object->GetObjInfo().GetDesc());
        if (boost::dynamic_pointer_cast<Plant>(object))
            ++census.plants;
        // Patch kinds: flint and granite are resources, reeds a plant kind, marsh a structure.
        static const std::set<std::string> patchKinds = {"Deposit", "Reeds", "Marsh"};
        if (patchKinds.count(object->m_group))
            census.resourceKinds.insert(object->m_group);
        if (boost::dynamic_pointer_cast<Human>(object))
            census.humans.push_back(cell);
    }
    return census;
}

MapData NewMap(const std::string& biome, int width, int height)
{
    MapData map = TestMap(777);
    map.m_size = sf::Vector2i(width, height);
    map.m_biome = biome;
    map.m_isRiver = true;
    map.m_isCoast = true;
    return map;
}

} // namespace

TEST(NewWorld, EveryBiomeAndSizeHasFloraPatchesAndFamilies)
{
    const std::vector<sf::Vector2i> sizes = {{64, 32}, {96, 48}, {128, 64}, {160, 80}};
    for (const char* biome : {"Default", "Highlands", "Wetland"}) {
        for (const sf::Vector2i& size : sizes) {
            const std::string where = std::string(biome) + " " + std::to_string(size.x);
            EngineKit kit;
            GOM::SetLastObjectID(0);
            kit.NewGame(NewMap(biome, size.x, size.y));
            const WorldCensus census = Count(kit);
            EXPECT_GT(census.plants, size.x * size.y / 50) << where;
            EXPECT_FALSE(kit.Ptrs().m_localMap->GetResourcePatches().empty()) << where;

            ASSERT_EQ(census.humans.size(), 6u) << where; // three couples
            for (const sf::Vector2i& cell : census.humans)
                EXPECT_TRUE(cell.y == 0 || cell == sf::Vector2i(0, 2)) << where;
            EXPECT_EQ(kit.Log().find("No tree matching"), std::string::npos) << where;
            EXPECT_EQ(kit.Log().find("No bush matching"), std::string::npos) << where;
            if (size.x >= 128) {
                EXPECT_TRUE(census.resourceKinds.count("Deposit")) << where;
            }
            if (size.x >= 128 && std::string(biome) == "Default") {
                EXPECT_TRUE(census.resourceKinds.count("Reeds")) << where;
                EXPECT_TRUE(census.resourceKinds.count("Marsh")) << where;
            }
        }
    }
}

TEST(NewWorld, OneSeedGivesOneWorld)
{
    auto world = [] {
        EngineKit kit;
        GOM::SetLastObjectID(0);
        kit.NewGame(NewMap("Default", 64, 32));
        return Count(kit).objects;
    };
    const std::vector<std::string> first = world();
    EXPECT_EQ(first, world());
}

// Quitting ends the world without working through the cells of a map that goes with it: no cell
// sum is driven below zero on the way, for any kind of world.
TEST(NewWorld, QuittingLeavesNoFalseAlarmInTheLog)
{
    for (const char* biome : {"Default", "Highlands", "Wetland"}) {
        EngineKit kit;
        MapData map = TestMap(77);
        map.m_size = sf::Vector2i(64, 32);
        map.m_biome = biome;
        kit.NewGame(map);
        kit.Tribe().SetMeetingPoint(7, 9);
        kit.engine->SetUpdateFPSTarget(0);
        for (int i = 0; i < 300; ++i)
            ASSERT_TRUE(kit.Pass());
        kit.ClearLog();
        kit.engine->DeleteAll();
        kit.engine.reset();
        const std::string log = kit.Log();
        EXPECT_EQ(log.find("ALERT: Volume used about to go negative"), std::string::npos)
            << biome << log.substr(0, 2000);
        EXPECT_EQ(log.find("ALERT: Unadd"), std::string::npos) << biome;
    }
}
