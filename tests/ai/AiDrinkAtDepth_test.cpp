// A thirsty member drinks at the tribe's marked water whatever its depth: from the shore when
// the marked cell is as deep as a member drowns in.

#include "AiKit.h"

#include "core/HexGeometry.h"
#include "creatures/Human.h"

#include <gtest/gtest.h>

namespace ai_test {
namespace {

const sf::Vector2i kMeeting(4, 4);
const sf::Vector2i kStart(6, 4);
constexpr int kShore = 9; // the first wet column

// Dry land to the west, a lake from the shore column eastwards: `shoreDepth` units on the
// shore column, the open water beyond at 8. The marked cells lie on the shore column.
struct LakeKit : AiKit {
    explicit LakeKit(int shoreDepth) : AiKit(16, 9)
    {
        SetUpGround(true);
        Tribe().ResizeInfluence(Width(), Height());
        Tribe().ExpandInfluence(kMeeting.x, kMeeting.y, 3, false);
        Tribe().SetMeetingPoint(kMeeting.x, kMeeting.y);
        for (int x = kShore; x < Width(); ++x) {
            for (int y = 0; y < Height(); ++y)
                Map().m_waterLayer.AddWater(x, y, x == kShore ? shoreDepth : 8);
        }
        for (int y = 3; y <= 5; ++y)
            Tribe().AddWaterSupplyCell(kShore, y);
        member = Member(kStart.x, kStart.y);
        member->m_needs.m_water = 20.f;
        ClearLog();
    }
    int MarkedWater() const
    {
        int total = 0;
        for (const sf::Vector2i& cell : Tribe().GetWaterSupplyCells())
            total += Map().m_waterLayer.GetWater(cell.x, cell.y);
        return total;
    }
    // Ticks until the member's need rises by a drink; the ticks taken, or -1.
    int TicksToDrink(int maxTicks)
    {
        for (int tick = 0; tick < maxTicks; ++tick) {
            const float before = member->m_needs.m_water;
            Tick();
            if (member->m_needs.m_water >= before + 49.f)
                return tick + 1;
        }
        return -1;
    }
    boost::shared_ptr<Human> member;
};

TEST(AiDrinkAtDepth, AThirstyMemberDrinksAtMarkedWaterOfEveryDepth)
{
    // From 6 a cell is at drowning depth; 8 is the most water a level holds.
    for (int depth : {2, 4, 5, 6, 7, 8}) {
        LakeKit kit(depth);
        ASSERT_EQ(kit.Map().m_waterLayer.IsAtDrownDepth(kShore, 4), depth >= 6) << depth;
        const int marked = kit.MarkedWater();
        const int ticks = kit.TicksToDrink(1500);
        EXPECT_GT(ticks, 0) << "depth " << depth << ": the member never drank";
        if (ticks < 0)
            continue;
        const sf::Vector2i at = kit.member->GetPos();
        // It drank standing on dry land or the shallows, next to the marked water.
        EXPECT_FALSE(kit.Map().m_waterLayer.IsAtDrownDepth(at.x, at.y)) << depth;
        EXPECT_LE(HexDistance(at.x, at.y, kShore, at.y), 1) << depth;
        EXPECT_FALSE(kit.member->IsDead()) << depth;
        EXPECT_LE(kit.MarkedWater(), marked) << depth;
    }
}

} // namespace
} // namespace ai_test
