#include "objects/core/Condition.h"

#include <gtest/gtest.h>

TEST(ObjectLife, DecayTableForBacteriaOneWaterTwo)
{
    struct Case {
        DecayConditions conditions;
        float step;
    };
    DecayConditions wetSheltered;
    wetSheltered.wet = wetSheltered.sheltered = true;
    DecayConditions warmHumid;
    warmHumid.warm = warmHumid.humid = true;
    DecayConditions frozen;
    frozen.frozen = true;
    DecayConditions wet;
    wet.wet = true;
    DecayConditions frozenWet;
    frozenWet.frozen = frozenWet.wet = true;
    const Case cases[] = {
        {DecayConditions{}, -0.25f}, {wet, -1.25f},     {wetSheltered, -1.15f}, {frozen, 0.f},
        {warmHumid, -0.75f},         {frozenWet, -1.f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(DecayStep(c.conditions, 1.f, 2.f), c.step);
    // Frost never mends: the step stays at 0 even when shelter leaves a positive sum.
    DecayConditions frozenSheltered;
    frozenSheltered.frozen = frozenSheltered.sheltered = true;
    EXPECT_FLOAT_EQ(DecayStep(frozenSheltered, 1.f, 2.f), 0.f);
}

TEST(ObjectLife, WarmthFrostAndDrying)
{
    EXPECT_EQ(ThermalAt(25.f), Thermal::eWarm);
    EXPECT_EQ(ThermalAt(20.9f), Thermal::eNeither); // truncated to 20
    EXPECT_EQ(ThermalAt(3.f), Thermal::eNeither);
    EXPECT_EQ(ThermalAt(2.9f), Thermal::eFrozen);
    EXPECT_EQ(ThermalAt(-10.f), Thermal::eFrozen);

    // Certain from 20 degrees whatever the draw; 1 in 5 at 15.
    EXPECT_TRUE(DriesOut(20.f, 7));
    EXPECT_TRUE(DriesOut(35.f, 1));
    EXPECT_TRUE(DriesOut(15.f, 10));
    EXPECT_FALSE(DriesOut(15.f, 11));
    int dried = 0;
    for (int draw = 1; draw <= 1000; ++draw)
        dried += DriesOut(15.f, draw) ? 1 : 0;
    EXPECT_EQ(dried, 200);
}

TEST(ObjectLife, GatherSequenceCountsAndClamps)
{
    float base = 40.f;
    base = ClampGatherBase(base + GatherStep(base));
    EXPECT_FLOAT_EQ(base, 25.f);
    for (int i = 0; i < 3; ++i)
        base = ClampGatherBase(base + GatherStep(base));
    EXPECT_FLOAT_EQ(base, 0.f);

    const std::pair<float, int> attempts[] = {{40.f, 4}, {10.f, 2}, {5.f, 0}, {0.f, 0}};
    for (const auto& [start, count] : attempts)
        EXPECT_EQ(CountGatherAttempts(start), count) << start;

    EXPECT_FLOAT_EQ(ClampGatherBase(20.f + 500.f), 100.f);
    EXPECT_FLOAT_EQ(ClampGatherBase(20.f - 30.f), 0.f);

    EXPECT_FALSE(GatherSucceeds(0.f, 100));  // r % 100 = 0: 0 never succeeds
    EXPECT_TRUE(GatherSucceeds(100.f, 99));  // 100 always does
    EXPECT_TRUE(GatherSucceeds(40.f, 139));  // 39
    EXPECT_FALSE(GatherSucceeds(40.f, 140)); // 40
}
