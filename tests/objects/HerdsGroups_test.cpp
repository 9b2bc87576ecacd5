// Herds around a cell and the groups of foreign tribes entering the map: their sizes, cells,
// families and tribes, and the order of their draws.

#include "support/TestWorld.h"

#include "core/HexGeometry.h"
#include "creatures/FamilyUnit.h"
#include "creatures/Homo.h"
#include "creatures/Mammal.h"
#include "objects/spawning/Spawner.h"
#include "tribes/HomoTribe.h"

#include <gtest/gtest.h>

#include <set>

using namespace testing_support;

namespace {

const ObjInfo kDeer("Deer", "WhiteTailed");
const ObjInfo kNomad("Homo", "Nomad");

// A 20 by 16 world with tribes. Cells such as (8, 8) lie well inside it, while row 0 is the border
// where groups enter.
struct GroupKit : TestWorld {
    GroupKit() : TestWorld(TestWorld::TribesStart(20, 16)) {}
    Spawner& Spawn() { return Gom().GetSpawner(); }
    // Adds 5 more water than the layer's drowning threshold, so the cell counts as deadly whatever
    // that threshold is set to.
    void Flood(int x, int y)
    {
        Map().m_waterLayer.AddWater(x, y, Map().m_waterLayer.m_drownWaterThreshold + 5);
    }
};

} // namespace

TEST(HerdsGroups, HerdSizesCellsFamilyAndDraws)
{
    GroupKit kit;
    // The upper bound is exclusive once it lies above the lower one: 3..5 gives 3 or 4 animals,
    // never 5. Equal bounds give that number, and 0..0 still gives one animal.
    struct Row {
        int min, max;
        std::set<std::size_t> sizes;
    };
    for (const Row& row : {Row{3, 3, {3}}, Row{3, 5, {3, 4}}, Row{1, 1, {1}}, Row{0, 0, {1}}}) {
        for (int run = 0; run < 6; ++run) {
            // The draw count is read afresh for every run, because the same kit and its random
            // units serve all of the herds.
            const int extraBefore = kit.Rand().m_extraRand.GetCalls();
            const auto herd = kit.Spawn().SpawnHerd(kDeer, 8, 8, row.min, row.max);
            EXPECT_TRUE(row.sizes.count(herd.size())) << row.min << ".." << row.max;
            ASSERT_FALSE(herd.empty());
            // One sex draw from the extra unit per animal, nothing else from it.
            EXPECT_EQ(kit.Rand().m_extraRand.GetCalls() - extraBefore,
                      static_cast<int>(herd.size()));
            EXPECT_EQ(herd.front()->GetPos(), sf::Vector2i(8, 8));
            for (const auto& animal : herd) {
                EXPECT_EQ(animal->m_family, herd.front()->m_family);
                EXPECT_LT(animal->m_age.GetAge(), 20.f); // below the sheet's death age
                EXPECT_LE(HexDistance(animal->GetPos().x, animal->GetPos().y, 8, 8), 1);
            }
            // The family holds this herd and nobody else, although earlier runs left their animals
            // around the same cell: each herd starts a family of its own.
            EXPECT_EQ(herd.front()->m_family->m_members.size(), herd.size());
        }
    }
    // Four rows of six runs make 24 herds, with one log line for each herd and not for each
    // animal.
    EXPECT_EQ(CountLines(kit.Log(), "Creating herd: WhiteTailed Deer"), 24);
}

TEST(HerdsGroups, LakeCentreAndDrownedHerd)
{
    GroupKit kit;
    // The neighbours are kept in a list because the order matters below: the loop starts at index
    // 1, which leaves around[0] as the only dry cell.
    const std::vector<sf::Vector2i> around = kit.Map().GetNeighbourCells(8, 8);
    kit.Flood(8, 8);
    for (std::size_t i = 1; i < around.size(); ++i)
        kit.Flood(around[i].x, around[i].y);
    // The first stands in the lake; the rest all on the one dry neighbour.
    const auto herd = kit.Spawn().SpawnHerd(kDeer, 8, 8, 4, 4);
    ASSERT_EQ(herd.size(), 4u);
    EXPECT_EQ(herd.front()->GetPos(), sf::Vector2i(8, 8));
    for (auto it = std::next(herd.begin()); it != herd.end(); ++it)
        EXPECT_EQ((*it)->GetPos(), around[0]);

    // With the last dry neighbour under water as well, the centre and its whole ring are deadly.
    // The herd then comes back empty instead of standing in the lake as before.
    kit.Flood(around[0].x, around[0].y);
    // Compared after the call, this count shows that the failed herd leaves no animals registered
    // in the object manager.
    const int animals = static_cast<int>(kit.Gom().GetAnimalIDs().size());
    EXPECT_TRUE(kit.Spawn().SpawnHerd(kDeer, 8, 8, 2, 4).empty());
    EXPECT_EQ(static_cast<int>(kit.Gom().GetAnimalIDs().size()), animals);
    EXPECT_EQ(CountLines(kit.Log(), "All herd animals would have drowned, returning"), 1);
}

TEST(HerdsGroups, GroupJoinsTheFirstMembersTribe)
{
    GroupKit kit;
    // SpawnAttack writes to this struct: the tribe id goes in as 0 and comes out as the id of the
    // tribe that the group joined.
    HomoSpawn entry{0, 0};
    const auto group = kit.Spawn().SpawnAttack(kNomad, entry, 5, 0, 4, 4);
    ASSERT_EQ(group.size(), 4u);
    ASSERT_TRUE(group.front()->GetTribe());
    EXPECT_EQ(entry.m_tribeID, group.front()->GetTribe()->GetID());
    // Taken after the whole group has spawned, so every member must already be entered in the
    // tribe's own list, not merely point to the tribe.
    const std::list<int> members = group.front()->GetTribe()->GetMembers();
    EXPECT_EQ(group.front()->GetPos(), sf::Vector2i(5, 0));
    for (const auto& homo : group) {
        ASSERT_TRUE(homo->GetTribe());
        EXPECT_EQ(homo->GetTribe()->GetID(), entry.m_tribeID);
        EXPECT_NE(std::find(members.begin(), members.end(), homo->m_id), members.end());
        EXPECT_EQ(homo->m_family, group.front()->m_family);
        EXPECT_GE(homo->m_age.GetAge(), 12.f);
        EXPECT_LE(homo->m_age.GetAge(), 17.f);
        EXPECT_TRUE(homo->m_contents.empty()); // visitors come unarmed
    }
    // The others on passable cells of the top row next to the entry cell.
    for (auto it = std::next(group.begin()); it != group.end(); ++it) {
        // From (5, 0) that leaves x = 4 or x = 6, so the three followers have to share two cells.
        EXPECT_EQ((*it)->GetPos().y, 0);
        EXPECT_EQ(std::abs((*it)->GetPos().x - 5), 1);
    }
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Attack homotribe not ready yet"), 0);

    // This group reuses the tribe found above and has 1 as its second value. It comes with three
    // things carried, a weapon in hand among them, and logs the "not ready yet" alert that the
    // first group did not.
    HomoSpawn attack{entry.m_tribeID, 1};
    const auto raiders = kit.Spawn().SpawnAttack(kNomad, attack, 9, 0, 2, 2);
    ASSERT_EQ(raiders.size(), 2u);
    // Clothed and armed.
    EXPECT_EQ(raiders.back()->GetContents().size(), 3u);
    EXPECT_TRUE(raiders.back()->m_body.GetHeldOfCategory(ObjType::eWeapon));
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Attack homotribe not ready yet"), 1);
}

TEST(HerdsGroups, GroupWithoutAForeignTribe)
{
    GroupKit kit;
    // With no foreign tribes left, id 0 cannot lead to a tribe. The group must still spawn in
    // full, only without one, and the alert comes once for the group, not once for each member.
    kit.Gom().m_tribeM.m_foreignTribes.clear();
    HomoSpawn entry{0, 0};
    const auto group = kit.Spawn().SpawnAttack(kNomad, entry, 5, 0, 3, 3);
    ASSERT_EQ(group.size(), 3u);
    EXPECT_EQ(entry.m_tribeID, 0); // the caller's id stays
    for (const auto& homo : group)
        EXPECT_FALSE(homo->GetTribe());
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Tribe group without a tribe, id: 0"), 1);

    // An inner cell has no border neighbour: the others enter at (0, 0).
    HomoSpawn lost{0, 0};
    const auto inner = kit.Spawn().SpawnAttack(kNomad, lost, 8, 8, 2, 2);
    ASSERT_EQ(inner.size(), 2u);
    EXPECT_EQ(inner.back()->GetPos(), sf::Vector2i(0, 0));
}
