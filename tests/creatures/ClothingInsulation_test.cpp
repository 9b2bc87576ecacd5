// The shipped clothing warms on the exposure rule's scale (a fraction: 20 > t + 20 w exposes):
// through the first winter of the temperate lowland a founder in the clothes a founder gets is
// never exposed, and one without is, all the while, and ends the colder.

#include "support/TestWorld.h"

#include "creatures/FamilyParams.h"
#include "creatures/Human.h"
#include "objects/core/ObjInitParams.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using testing_support::TestWorld;

TEST(ClothingInsulation, EveryPieceIsAFractionOfTheRulesWarmth)
{
    TestWorld world(TestWorld::ObjectsStart());
    const XMLStore& store = world.Store();
    int pieces = 0;
    for (const ObjInfo& kind : world.Gom().GetInfosOfCategory(ObjType::eClothing)) {
        SCOPED_TRACE(kind.GetDesc());
        const float w =
            ReadCCCCFloat(store.m_itemSheet, kind.m_type, kind.m_name, "stats", "insulation");
        EXPECT_GT(w, 0.f);
        EXPECT_LE(w, 1.f);
        ++pieces;
    }
    EXPECT_GT(pieces, 0);
}

TEST(ClothingInsulation, AClothedFounderStaysWarmInTheFirstWinterAndANakedOneDoesNot)
{
    TestWorld::Start start = TestWorld::TribesStart(20, 16);
    start.map.m_biome = "Default";
    TestWorld world(start);
    world.Paths().ResizeGrids();
    world.SetUpWeather();
    const auto params = [&](int x) { return ObjInitParams(x, 8, "Homo", "Human", world.Ptrs()); };
    const boost::shared_ptr<Human> clothed =
        Human::CreateFounderB(params(5), FamilyParams{nullptr, 20, true});
    const boost::shared_ptr<Human> naked =
        Human::Create(params(12), FamilyParams{nullptr, 20, true});
    ASSERT_TRUE(clothed && naked);
    EXPECT_FALSE(clothed->m_body.GetWornObjects().empty());
    EXPECT_TRUE(naked->m_body.GetWornObjects().empty());
    const float warmth = clothed->m_body.GetClothingWarmth();

    Counter& clock = world.Clock();
    Weather& weather = world.Map().m_weather;
    const int perDay = clock.GetTicksPerDay();
    int checks = 0, clothedExposed = 0, nakedExposed = 0;
    float coldest = 100.f;
    while (clock.GetDay() <= 12) {
        weather.Update();
        clock.Tick();
        // Days 10 to 12, 48 times a day, as a member's tick does it.
        const int day = clock.GetDay();
        if (day < 10 || day > 12 || clock.GetTick() % (perDay / 48) != 0)
            continue;
        ASSERT_EQ(weather.m_season, 3) << "day " << clock.GetDay();
        coldest = std::min(coldest, weather.GetTemperature(5, 8));
        EXPECT_TRUE(clothed->UpdateBodyTemperature());
        naked->UpdateBodyTemperature();
        ++checks;
        clothedExposed += clothed->HasStatus(ObjectStatus::eExposed);
        nakedExposed += naked->HasStatus(ObjectStatus::eExposed);
    }
    SCOPED_TRACE("coldest " + std::to_string(coldest) + ", warmth " + std::to_string(warmth));
    EXPECT_EQ(checks, 3 * 48);
    EXPECT_EQ(clothedExposed, 0);
    EXPECT_EQ(nakedExposed, checks);
    EXPECT_GT(clothed->m_bodyTemp, naked->m_bodyTemp);
}
