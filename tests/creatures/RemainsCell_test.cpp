// A creature that dies on a full cell leaves its remains on a neighbour: the cells list them where
// they lie, and nowhere once they have rotted away.

#include "CreatureKit.h"

#include "objects/remains/Remains.h"
#include "support/Containment.h"

#include <gtest/gtest.h>

using namespace creatures_test;

namespace {

// The cells that list the id.
std::vector<sf::Vector2i> CellsListing(const CreatureKit& kit, int id)
{
    std::vector<sf::Vector2i> cells;
    for (int x = 0; x < kit.Width(); ++x) {
        for (int y = 0; y < kit.Height(); ++y) {
            const std::vector<int> ids = kit.IdsOn(x, y);
            if (std::find(ids.begin(), ids.end(), id) != ids.end())
                cells.emplace_back(x, y);
        }
    }
    return cells;
}

} // namespace

TEST(RemainsCell, RemainsSpilledFromAFullCellAreListedWhereTheyLieAndGoWhenTheyRot)
{
    CreatureKit kit;
    const sf::Vector2i death(5, 4);
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", death.x, death.y);
    // Logs of volume 1 fill the cell to its capacity: anything more spills.
    while (kit.Cell(death.x, death.y).GetVolumeUsed() + 1.f <= kit.Map().m_cellCapacity)
        ASSERT_TRUE(kit.Create("Wood", "Log", death.x, death.y));
    const int bearId = bear->m_id;
    bear.reset();
    kit.Gom().RemoveObject(bearId);
    kit.Gom().ProcessRemovals();

    boost::shared_ptr<Remains> remains;
    for (int id = bearId + 1; id <= GOM::GetLastObjectID() && !remains; ++id)
        remains = boost::dynamic_pointer_cast<Remains>(kit.Gom().GetObject(id));
    ASSERT_TRUE(remains);
    ASSERT_NE(remains->GetPos(), death) << "the fixture's cell was not full";
    EXPECT_EQ(CellsListing(kit, remains->m_id), std::vector<sf::Vector2i>{remains->GetPos()});
    EXPECT_EQ(testing_support::ContainmentFaults(kit.Ptrs()), std::vector<std::string>());

    const int remainsId = remains->m_id;
    remains->m_durability = 0.f;
    remains->Decay();
    remains.reset();
    for (int tick = 0; tick < 2000 && kit.Gom().GetObject(remainsId); ++tick) {
        kit.Gom().AnimateSprites(); // a body goes when its sinking has run
        kit.Tick();
    }
    ASSERT_FALSE(kit.Gom().GetObject(remainsId)) << "the remains never rotted away";
    EXPECT_TRUE(CellsListing(kit, remainsId).empty());
    EXPECT_EQ(testing_support::ContainmentFaults(kit.Ptrs()), std::vector<std::string>());
}
