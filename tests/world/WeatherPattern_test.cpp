#include "world/weather/WeatherPattern.h"

#include "support/TempWorkDir.h"

#include <gtest/gtest.h>

TEST(WeatherPattern, StartsAtZeroAndStoresPairsInRange)
{
    testing_support::TempWorkDir dir;
    WeatherPattern pattern;
    EXPECT_EQ(pattern.m_base, 0);
    ASSERT_EQ(pattern.m_hourly.size(), 24u);
    ASSERT_EQ(pattern.m_seasonal.size(), 12u);
    for (const auto& pair : pattern.m_hourly)
        EXPECT_EQ(pair, std::make_pair(0.f, 0.f));

    pattern.SetHourly(23, 1.5f, 0.5f);
    pattern.SetSeasonal(11, -2.f, 1.f);
    EXPECT_EQ(pattern.m_hourly[23], std::make_pair(1.5f, 0.5f));
    EXPECT_EQ(pattern.m_seasonal[11], std::make_pair(-2.f, 1.f));
    EXPECT_EQ(dir.ReadFile("log.txt"), "");
}

TEST(WeatherPattern, IndicesOutsideTheTablesStoreNothing)
{
    testing_support::TempWorkDir dir;
    WeatherPattern pattern;
    pattern.SetHourly(24, 9.f, 9.f);
    pattern.SetSeasonal(12, 9.f, 9.f);
    pattern.SetHourly(-1, 9.f, 9.f);
    EXPECT_EQ(pattern.m_hourly, WeatherPattern().m_hourly);
    EXPECT_EQ(pattern.m_seasonal, WeatherPattern().m_seasonal);
    EXPECT_EQ(dir.ReadFile("log.txt"), "\nALERT: Putting hourly greater than size"
                                       "\nALERT: Putting Seasonal greater than size"
                                       "\nALERT: Putting hourly greater than size");
}
