#include "EngineKit.h"

#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace engine_test;

// Wild fires in a new world under weather held still: lit on three trees, they stay small and
// go out within the day in cool, humid air, and run through the wood in hot, dry air.
namespace {

struct Burnt {
    int mostBurning = 0; // fires alive at once
    int trees = 0;       // trees burnt
    int ticks = 0;       // until the last fire went out (or three days)
};

int CountAlive(GOM& gom, const std::string& group)
{
    int n = 0;
    for (int id = 1; id <= GOM::GetLastObjectID(); ++id) {
        const boost::shared_ptr<VGO> object = gom.GetObject(id);
        if (object && object->m_group == group && !object->HasStatus(ObjectStatus::eDead))
            ++n;
    }
    return n;
}

// The first tree found in widening squares around the cell.
sf::Vector2i TreeNear(const LocalMap& map, GOM& gom, sf::Vector2i around)
{
    for (int r = 0; r < 30; ++r) {
        for (int x = around.x - r; x <= around.x + r; ++x) {
            for (int y = around.y - r; y <= around.y + r; ++y) {
                if (!map.IsInMap(x, y))
                    continue;
                for (int id : map.m_cells[x][y].GetObjectIDs()) {
                    const boost::shared_ptr<VGO> object = gom.GetObject(id);
                    if (object && object->m_group == "Tree")
                        return {x, y};
                }
            }
        }
    }
    return around;
}

Burnt Burn(float temperature, float humidity, int seed)
{
    EngineKit kit;
    GOM::SetLastObjectID(0);
    MapData world = TestMap(seed);
    world.m_size = sf::Vector2i(128, 64);
    world.m_biome = "Default";
    world.m_isRiver = true;
    world.m_isCoast = true;
    world.m_isLightning = false;
    kit.NewGame(world);
    GOM& gom = *kit.Ptrs().m_gom;
    LocalMap& map = *kit.Ptrs().m_localMap;
    // The creatures go first: their draws of the object unit would shift the fires' own.
    for (int id : gom.GetAnimalIDs())
        gom.RemoveObject(id);
    gom.ProcessRemovals();
    const int trees = CountAlive(gom, "Tree");
    for (const sf::Vector2i spot : {sf::Vector2i(40, 20), {64, 40}, {90, 30}}) {
        const sf::Vector2i cell = TreeNear(map, gom, spot);
        gom.CreateObject(ObjInfo("Fire", "Wild"), cell.x, cell.y, -1);
    }
    Burnt burnt;
    for (; burnt.ticks < 3 * 7200; ++burnt.ticks) {
        map.m_weather.m_airTemperature = temperature;
        map.m_weather.m_humidity = humidity;
        map.m_weather.m_kind = 0; // sunshine: no rain puts a fire out
        gom.UpdateObjects();
        kit.Clock().Tick();
        gom.ProcessRemovals();
        if (burnt.ticks % 30 == 0) {
            const int burning = CountAlive(gom, "Fire");
            burnt.mostBurning = std::max(burnt.mostBurning, burning);
            if (burning == 0)
                break;
        }
    }
    burnt.trees = trees - CountAlive(gom, "Tree");
    return burnt;
}

} // namespace

TEST(WildFire, StaysSmallInCoolHumidAirAndRunsInHotDryAir)
{
    // Fire spreads by chance, and a hot fire may still die young on one map: every cool fire
    // stays small and goes out within two days (how long one smoulders on depends on the draws),
    // while hot fires, taken over several maps, burn far more.
    Burnt cool;
    Burnt hot;
    for (int seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Burnt c = Burn(10.f, 60.f, seed);
        const Burnt h = Burn(35.f, 20.f, seed);
        EXPECT_LE(c.mostBurning, 20);
        EXPECT_LT(c.ticks, 2 * 7200);
        cool.mostBurning += c.mostBurning;
        cool.trees += c.trees;
        hot.mostBurning += h.mostBurning;
        hot.trees += h.trees;
    }
    EXPECT_GE(hot.mostBurning, 3 * cool.mostBurning);
    EXPECT_GE(hot.trees, 3 * cool.trees);
}
