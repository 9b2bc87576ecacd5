// The flora of a new world and its regrowth, and the resource patches that keep themselves
// filled to their coverage.

#include "support/TestWorld.h"

#include "core/HexGeometry.h"
#include "objects/spawning/Spawner.h"

#include <gtest/gtest.h>

using testing_support::CountLines;
using testing_support::TestWorld;

namespace {

const ObjInfo kFlint("Deposit", "Flint");

struct PatchKit : TestWorld {
    PatchKit() : TestWorld(TestWorld::ObjectsStart(20, 16)) { Gom().GetSpawner().InitPtrs(Ptrs()); }
    Spawner& Spawn() { return Gom().GetSpawner(); }

    // A patch of flint on (x, y), every window open.
    ResourceData& Place(int x, int y, int radius, float coverage, float rate, float despawn = 0.f,
                        const std::vector<std::string>& restrict = {})
    {
        ResourceData kind(kFlint, 1.f, "", radius, coverage, restrict, rate);
        kind.SetDespawnChance(despawn);
        Map().PlaceResourcePatch(x, y, kind);
        return Map().GetResourcePatches().back().second;
    }
    int FlintOn(int x, int y)
    {
        return static_cast<int>(Cell(x, y).GetObjectIDsByInfo(kFlint).size());
    }
    int FlintAround(int x, int y, int radius)
    {
        int count = 0;
        for (const sf::Vector2i& cell : TilesInRange(x, y, radius, 20, 16))
            count += FlintOn(cell.x, cell.y);
        return count;
    }
};

} // namespace

TEST(FloraPatch, PatchesFillToTheirCoverage)
{
    struct Row {
        int radius;
        float coverage, rate;
        int expected; // objects after one update at the full rate
    };
    // Radius 1: 7 cells and the centre again, 8 entries; half of them is 4, one cell of which
    // may be the doubled centre.
    for (const Row& row : {Row{0, 1.f, 1.f, 1}, Row{0, 1.f, 0.f, 0}, Row{1, 0.5f, 1.f, 4}}) {
        PatchKit kit;
        kit.Place(8, 8, row.radius, row.coverage, row.rate);
        kit.Spawn().UpdateResourcePatches(1.f);
        const int made = kit.FlintAround(8, 8, std::max(row.radius, 0) + 1);
        if (row.radius == 1) {
            EXPECT_GE(made, 3);
            EXPECT_LE(made, 4);
            // Held entries count the centre twice: at most four entries are ever filled.
            const int held = made + kit.FlintOn(8, 8);
            EXPECT_LE(held, 4 + 1);
        } else {
            EXPECT_EQ(made, row.expected) << row.rate;
        }
        for (int i = 0; i < 10; ++i)
            kit.Spawn().UpdateResourcePatches(1.f);
        EXPECT_LE(kit.FlintAround(8, 8, row.radius + 1), std::max(row.expected, 0));
        EXPECT_EQ(kit.Log(), "");
    }
}

TEST(FloraPatch, HeldCellsAndWastedRounds)
{
    PatchKit kit;
    // A cell holding something else is never filled, but picking it spends the round.
    kit.Create("Wood", "Twig", 8, 8);
    kit.Place(8, 8, 0, 1.f, 1.f);
    const int mapDraws = kit.Rand().m_mapRand.GetCalls();
    kit.Spawn().UpdateResourcePatches(1.f);
    EXPECT_EQ(kit.FlintOn(8, 8), 0);
    EXPECT_EQ(kit.Rand().m_mapRand.GetCalls() - mapDraws, 1);

    // Ground the kind does not allow counts as held: nothing grows there.
    PatchKit stony;
    stony.Place(5, 5, 1, 1.f, 1.f, 0.f, {"NoSuchGround"});
    stony.Spawn().UpdateResourcePatches(1.f);
    EXPECT_EQ(stony.FlintAround(5, 5, 1), 0);

    // A patch without a kind only complains.
    PatchKit empty;
    empty.Map().PlaceResourcePatch(3, 3, ResourceData());
    empty.Spawn().UpdateResourcePatches(1.f);
    EXPECT_EQ(CountLines(empty.Log(), "ERROR: Resource patch info don't exist"), 1);
}

TEST(FloraPatch, UnsuitableGroundLetsObjectsSinkByTheDespawnChance)
{
    for (const float despawn : {0.f, 1.f}) {
        PatchKit kit;
        std::vector<boost::shared_ptr<VGO>> flint;
        for (int x = 4; x <= 6; ++x)
            flint.push_back(kit.Create("Deposit", "Flint", x, 5));
        ResourceData& kind = kit.Place(5, 5, 1, 1.f, 1.f, despawn);
        kind.m_spawnRestrict = {"NoSuchGround"};
        kit.Spawn().UpdateResourcePatches(1.f / 24.f);
        for (const auto& object : flint)
            EXPECT_EQ(object->IsDead(), despawn > 0.f) << despawn;
        // A regrowth rate of 0 leaves everything alone.
        kind.m_spawnRegenRate = 0.f;
        kind.SetDespawnChance(1.f);
        PatchKit still;
        const auto kept = still.Create("Deposit", "Flint", 5, 5);
        ResourceData& idle = still.Place(5, 5, 1, 1.f, 0.f, 1.f, {"NoSuchGround"});
        (void)idle;
        still.Spawn().UpdateResourcePatches(1.f);
        EXPECT_FALSE(kept->IsDead());
    }
}

// A tree that took its cell holds it against the bush's roll that follows, and a cell the tree
// left alone is the bush's: in a new world's flora and in regrowth.
TEST(FloraPatch, TheBushRollsOnWhatTheTreeLeft)
{
    const ObjInfo oak("Tree", "Oak"), berry("Bush", "Berry");
    struct FloraKit : TestWorld {
        FloraKit() : TestWorld(TestWorld::ShippedStart(20, 16, 4321, false))
        {
            Floor(5); // grass
            for (int x = 0; x < Width(); ++x) {
                for (int y = 0; y < Height(); ++y)
                    Map().m_groundLayer.SetFertility(x, y, 500); // both chances over 24: sure
            }
            Spawn().InitPtrs(Ptrs());
        }
        Spawner& Spawn() { return Gom().GetSpawner(); }
        int On(int x, int y, const ObjInfo& kind)
        {
            return static_cast<int>(Cell(x, y).GetObjectIDsByInfo(kind).size());
        }
    };
    const std::list<FloraSpawnData> oaks = {FloraSpawnData(oak, 1.f, 0, 500)};
    const std::list<FloraSpawnData> berries = {FloraSpawnData(berry, 1.f, 0, 500)};

    FloraKit world;
    world.Spawn().m_trees = oaks;
    world.Spawn().m_bushes = berries;
    world.Spawn().SpawnFlora();

    FloraKit regrown;
    regrown.Spawn().m_trees = oaks;
    regrown.Spawn().m_bushes = berries;
    const int half = regrown.Width() / 2;
    for (int x = 0; x < regrown.Width(); ++x) {
        if (x == half)
            regrown.Spawn().m_trees.clear(); // no tree to pick: the tree's roll grows nothing
        for (int y = 0; y < regrown.Height(); ++y)
            regrown.Spawn().SpawnPlantsOnMap(x, y);
    }

    for (int x = 0; x < regrown.Width(); ++x) {
        for (int y = 0; y < regrown.Height(); ++y) {
            const bool tree = x < half;
            EXPECT_EQ(world.On(x, y, oak), 1) << x << "," << y;
            EXPECT_EQ(world.On(x, y, berry), 0) << x << "," << y;
            EXPECT_EQ(regrown.On(x, y, oak), tree ? 1 : 0) << x << "," << y;
            EXPECT_EQ(regrown.On(x, y, berry), tree ? 0 : 1) << x << "," << y;
        }
    }
}
