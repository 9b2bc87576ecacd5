/*
 * Checks the hourly and seasonal tables of a weather pattern, first through the setters and then
 * through the reader that fills them from XML. Pairs hold a mean and a deviation, and rejected
 * indices show up only as alerts in log.txt, so the tests compare the log text exactly as well as
 * the tables.
 */
#include "world/weather/WeatherPattern.h"

#include "support/TempWorkDir.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <string>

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
    // Indices 23 and 11 are the last valid ones, so storing there must raise no alert.
    EXPECT_EQ(dir.ReadFile("log.txt"), "");
}

TEST(WeatherPattern, IndicesOutsideTheTablesStoreNothing)
{
    testing_support::TempWorkDir dir;
    WeatherPattern pattern;
    pattern.SetHourly(24, 9.f, 9.f);
    pattern.SetSeasonal(12, 9.f, 9.f);
    // A negative index shares the alert text of one that is too large, hence the repeated hourly
    // line below.
    pattern.SetHourly(-1, 9.f, 9.f);
    EXPECT_EQ(pattern.m_hourly, WeatherPattern().m_hourly);
    EXPECT_EQ(pattern.m_seasonal, WeatherPattern().m_seasonal);
    EXPECT_EQ(dir.ReadFile("log.txt"), "\nALERT: Putting hourly greater than size"
                                       "\nALERT: Putting Seasonal greater than size"
                                       "\nALERT: Putting hourly greater than size");
}

TEST(WeatherPattern, ReadSinglesFallBackSeriesDoNot)
{
    testing_support::TempWorkDir dir;
    std::string hours25;
    // One value more than the table holds: the 25th lands on index 24 and causes the single alert
    // expected below.
    for (int i = 1; i <= 25; ++i)
        hours25 += std::to_string(i) + (i < 25 ? "/" : "");
    // Forest lacks a base and an hourlySD, so 10 and 1.5 come from "gen", while its own daySD of 3
    // wins over 2. The nines must never appear.
    const std::string xml = R"(<localmap><gen>
        <temperature><base>10</base><hourlySD>1.5</hourlySD><daySD>2</daySD>
          <hourlyMN>9/9</hourlyMN><dayMN>9</dayMN></temperature>
        <Forest group="biome"><temperature>
          <hourlyMN>)" + hours25 +
                            R"(</hourlyMN>
          <dayMN>-1/-2</dayMN><daySD>3</daySD>
        </temperature></Forest>
        <Desert group="biome"/>
      </gen></localmap>)";
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    ASSERT_EQ(doc.Parse(xml.c_str()), tinyxml2::XML_SUCCESS);
    PrimeForSharedReads(&doc);

    WeatherPattern forest;
    ReadWeatherPattern(forest, &doc, "Forest", "temperature");
    EXPECT_FLOAT_EQ(forest.m_base, 10);
    for (int h = 0; h < 24; ++h)
        EXPECT_EQ(forest.m_hourly[h], std::make_pair(float(h + 1), 1.5f)) << h;
    EXPECT_EQ(forest.m_seasonal[0], std::make_pair(-1.f, 3.f));
    EXPECT_EQ(forest.m_seasonal[1], std::make_pair(-2.f, 3.f));
    // With two day means given, later slots stay untouched, deviation included.
    EXPECT_EQ(forest.m_seasonal[2], std::make_pair(0.f, 0.f));
    EXPECT_EQ(dir.ReadFile("log.txt"),
              "\nMaptype: Forest\nALERT: Putting hourly greater than size");

    // The default pattern below "gen" gives no series to a map type without its own.
    WeatherPattern desert;
    ReadWeatherPattern(desert, &doc, "Desert", "temperature");
    EXPECT_FLOAT_EQ(desert.m_base, 10);
    EXPECT_EQ(desert.m_hourly, WeatherPattern().m_hourly);
    EXPECT_EQ(desert.m_seasonal, WeatherPattern().m_seasonal);
}
