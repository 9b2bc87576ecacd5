// A fault that fires on every call or tick costs the log a few lines, not one per call: a world
// whose data lacks the members' death age plays a day.

#include "EngineKit.h"

#include "objects/core/VGO.h"
#include "support/LogLines.h"
#include "support/QuickStart.h"

#include <gtest/gtest.h>

#include <regex>

using namespace engine_test;
using testing_support::CountLines;

TEST(LogBounded, ALineThatFiresOnEveryCallIsWrittenAFewTimesADay)
{
    EngineKit kit([](const testing_support::TempWorkDir& dir) {
        const std::string animals = dir.ReadFile("data/animal.xml");
        dir.WriteFile("data/animal.xml",
                      std::regex_replace(animals, std::regex("<ageDeath>[^<]*</ageDeath>"),
                                         "<ageDeath>0</ageDeath>"));
    });
    MapData map = TestMap(20240611);
    map.m_size = sf::Vector2i(64, 32);
    map.m_biome = "Default";
    kit.NewGame(map, QuickStartTribe());
    kit.engine->SetUpdateFPSTarget(0);
    GOM& gom = *kit.Ptrs().m_gom;
    // A tribe without a meeting point holds the game paused.
    const sf::Vector2i point = gom.GetObject(kit.Tribe().GetMembers().front())->GetPos();
    kit.Tribe().ExpandInfluence(point.x, point.y, 8, false);
    kit.Tribe().SetMeetingPoint(point.x, point.y);
    const int day = kit.Clock().GetTicksPerDay();
    for (int tick = 0; tick < day; ++tick)
        ASSERT_TRUE(kit.Pass());

    // It fired ten times and more, and was written once, then again at its 10th (100th, ...)
    // time, each after the count: a line per call would be ten and more.
    const std::string log = kit.Log();
    const std::string line = "ERROR: Death age is <= 0";
    const int counts = CountLines(log, " times: " + line);
    EXPECT_GE(CountLines(log, "Repeated 10 times: " + line), 1) << log;
    EXPECT_EQ(Count(log, line), counts + 1);
    EXPECT_LE(counts, 3);
}
