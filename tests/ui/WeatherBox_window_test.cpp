// The weather row: time of day, the temperature in either unit, the humidity, the icons and
// where the items stand.

#include "HudKit.h"

#include "ui/widgets/ButtonText.h"

#include <gtest/gtest.h>

using hud_test::HudKit;

// The day's quarters at their edges, and the date line with the day number.
TEST(WeatherBox, TheTimeOfDayAtItsEdges)
{
    struct Case {
        int tick;
        const char* text;
    };
    HudKit kit;
    WeatherBox& box = kit.Hud().m_weatherBox;
    int at = 0;
    for (const Case& c : {Case{0, "Daytime"}, Case{3600, "Daytime"}, Case{3601, "Nightfall"},
                          Case{4500, "Nightfall"}, Case{4501, "Darkness"}, Case{6300, "Darkness"},
                          Case{6301, "First light"}, Case{7199, "First light"}}) {
        kit.counter.Advance(c.tick - at);
        at = c.tick;
        EXPECT_EQ(box.GetTimeOfDayText(), c.text) << c.tick;
    }
    kit.counter.Advance(7200 * 11 + 1 - at); // day 12, early
    box.Update();
    EXPECT_EQ(box.GetDateText(), "Daytime, Day 12");
}

// 20 degrees read "20.0" and C, or "68.0" and F; the degree sign is the byte 0xB0; humidity is
// truncated.
TEST(WeatherBox, TemperatureAndHumidityTexts)
{
    for (const bool fahrenheit : {false, true}) {
        HudKit kit;
        kit.options.fahrenheit = fahrenheit;
        WeatherBox& box = kit.Hud().m_weatherBox;
        box.SetClimate(20.f, 99.9f);
        box.Update();
        EXPECT_EQ(box.GetTemperatureText(),
                  std::string(fahrenheit ? "68.0" : "20.0") + '\xB0' + (fahrenheit ? "F" : "C"));
        EXPECT_EQ(box.GetHumidityText(), "99%");
    }
}

// The two rains share a picture; each kind and season names itself in the tip; an unknown kind
// keeps the picture with an empty tip.
TEST(WeatherBox, IconsAndTips)
{
    HudKit kit;
    WeatherBox& box = kit.Hud().m_weatherBox;
    box.SetWeather(3);
    const std::string rain = box.m_weatherIcon;
    EXPECT_EQ(box.m_weatherTip, "Raining");
    box.SetWeather(4);
    EXPECT_EQ(box.m_weatherIcon, rain);
    EXPECT_EQ(box.m_weatherTip, "Torrential Rain");
    box.SetWeather(42);
    EXPECT_EQ(box.m_weatherIcon, rain);
    EXPECT_EQ(box.m_weatherTip, "");
    box.SetSeason(3);
    EXPECT_EQ(box.m_seasonIcon, "SeasonWinter");
    EXPECT_EQ(box.m_seasonTip, "Winter");
}

// From the right edge of the bar's column: the season, the weather, the humidity, the
// temperature and the date, 56, 112, 168, 248 and 448 x s to the left; the texts open charts.
TEST(WeatherBox, ItemsStandFromTheRightAndTheTextsOpenCharts)
{
    for (const float s : {1.f, 0.5f}) {
        SCOPED_TRACE(s);
        HudKit kit(s, {1920, 1080});
        WeatherBox& box = kit.Hud().m_weatherBox;
        kit.Hud().Layout(); // the bar's bounds of the last layout place the box
        const sf::FloatRect bar = kit.Hud().m_manageBar.GetBounds();
        const float right = bar.left + bar.width;
        const std::vector<float> lefts = box.GetItemLefts();
        ASSERT_EQ(lefts.size(), 5u);
        const float steps[] = {56, 112, 168, 248, 448};
        for (int k = 0; k < 5; ++k)
            EXPECT_FLOAT_EQ(lefts[k], right - steps[k] * s) << k;
        kit.ClickAt(sf::Vector2f(lefts[4] + 8 * s, bar.top + 12 * s)); // the date: nothing
        EXPECT_EQ(kit.Hud().GetManagePanel(), nullptr);
        kit.ClickAt(sf::Vector2f(lefts[2] + 8 * s, bar.top + 12 * s)); // the humidity
        EXPECT_NE(kit.Hud().GetManagePanel(), nullptr);
    }
}
