// What a headless game leaves in the object renderer over a played day: work starts and ends all
// day long (sleep, meals, chats, fights), and each piece of work shows a progress bar.

#include "EngineKit.h"

#include "objects/core/VGO.h"
#include "render/ObjVertex.h"
#include "support/LogLines.h"
#include "support/QuickStart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace engine_test;

namespace {

MapData DayWorld()
{
    MapData map = TestMap(20240611);
    map.m_size = sf::Vector2i(64, 32);
    map.m_biome = "Default";
    return map;
}

} // namespace

TEST(ProgressBarVertices, BarSlotsAreReusedAllDay)
{
    EngineKit kit;
    kit.NewGame(DayWorld(), QuickStartTribe());
    kit.engine->SetUpdateFPSTarget(0);
    GOM& gom = *kit.Ptrs().m_gom;
    // A tribe without a meeting point holds the game paused.
    const sf::Vector2i point = gom.GetObject(kit.Tribe().GetMembers().front())->GetPos();
    kit.Tribe().ExpandInfluence(point.x, point.y, 8, false);
    kit.Tribe().SetMeetingPoint(point.x, point.y);
    const ObjVertex& quads = gom.m_objVertex;
    const int day = kit.Clock().GetTicksPerDay();
    std::set<int> shown;     // the ids with a bar after the last tick
    std::size_t started = 0; // bars that appeared from one tick to the next
    std::size_t most = 0;    // bars seen at once
    std::size_t afterFirstHour = 0;
    for (int tick = 0; tick < day; ++tick) {
        ASSERT_TRUE(kit.Pass());
        std::set<int> now;
        gom.AnyObject([&](const VGO& object) {
            if (quads.HasProgressBar(object.m_id))
                now.insert(object.m_id);
            return false;
        });
        for (int id : now)
            started += shown.count(id) == 0 ? 1 : 0;
        most = std::max(most, now.size());
        shown = std::move(now);
        if (tick + 1 == day / 24)
            afterFirstHour = quads.GetBarFrontVertexCount();
    }
    // Far more pieces of work than bars at one time: the slots were used again and again.
    EXPECT_GT(started, 3 * most);
    EXPECT_GT(afterFirstHour, 0u);
    // The fronts hold the most bars shown at one time (some may start and end within one tick,
    // unseen here); the backs keep the fronts' size, however much work came and went.
    EXPECT_GE(quads.GetBarFrontVertexCount(), 4 * most);
    EXPECT_LT(quads.GetBarFrontVertexCount(), 4 * started);
    EXPECT_EQ(quads.GetBarBackVertexCount(), quads.GetBarFrontVertexCount());
}

TEST(ProgressBarVertices, AHeadlessMapStartLoadsNoTileset)
{
    EngineKit kit;
    kit.NewGame(DayWorld());
    // A game without art hands its renderers empty sheets: not a failure.
    EXPECT_EQ(testing_support::CountLines(kit.Log(), "Could not load tileset"), 0);
}
