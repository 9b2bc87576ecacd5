/*
 * Checks what the weather chart shows for a given recorded history. Each case fills the weather's
 * histories, opens the chart through the HUD and reads back its titles and the points of series 1.
 * The histories are filled before the chart is opened. A last case opens it with nothing recorded.
 */
#include "ManageKit.h"

#include "panels/manage/UIChart.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

using manage_test::ManageKit;

namespace {

// (day, value) samples 0, 1, 2, ... with the value of each its index times the step.
Weather::History Samples(int n, float step)
{
    // Day and value share the index, so a point's x tells which sample it came from.
    Weather::History history;
    for (int k = 0; k < n; ++k)
        history.emplace_back(static_cast<float>(k), k * step);
    return history;
}

} // namespace

TEST(WeatherChart, TheNewest288SamplesOfTheKind)
{
    struct Case {
        const char* kind;
        bool fahrenheit;
        int recorded;
        float firstValue; // of the first point shown
        const char* yTitle;
    };
    // With 300 samples the oldest 300 - 288 = 12 are dropped, so the first point is sample 12. In
    // Fahrenheit the first sample, 0 degrees Celsius, must read 32.
    for (const Case& c :
         {Case{"Humidity", false, 300, 12.f, "Percent"}, Case{"Humidity", false, 5, 0.f, "Percent"},
          Case{"Temperature", false, 300, 12.f, "Celcius"},
          Case{"Temperature", true, 5, 32.f, "Fahrenheit"}}) {
        SCOPED_TRACE(std::string(c.kind) + (c.fahrenheit ? " F " : " C ") +
                     std::to_string(c.recorded));
        ManageKit kit;
        kit.options.fahrenheit = c.fahrenheit;
        Weather& weather = kit.world.Map().m_weather;
        weather.m_humidityHistory = Samples(c.recorded, 1.f);
        weather.m_temperatureHistory = Samples(c.recorded, 1.f);
        kit.Hud().OpenWeatherChart(c.kind);
        const LineChart& chart = kit.PanelAs<UIChart>().GetChart();
        EXPECT_EQ(chart.GetTitles(), (std::vector<std::string>{c.kind, "Days", c.yTitle}));
        const std::vector<ChartPoint> points = chart.GetPoints(1);
        // This stops the test before front() is called on an empty list.
        ASSERT_EQ(static_cast<int>(points.size()), std::min(c.recorded, 288));
        EXPECT_FLOAT_EQ(points.front().value.x, c.recorded > 288 ? 12.f : 0.f);
        EXPECT_FLOAT_EQ(points.front().value.y, c.firstValue);
        EXPECT_EQ(points.front().dot.getFillColor(), sf::Color::White);
    }
    // A game just begun has no sample: no line and no range texts.
    ManageKit kit;
    kit.Hud().OpenWeatherChart("Temperature");
    const LineChart& chart = kit.PanelAs<UIChart>().GetChart();
    EXPECT_TRUE(chart.GetPoints(1).empty());
    // The four labels still exist, but each is blank.
    EXPECT_EQ(chart.GetLabels(), std::vector<std::string>(4, ""));
}
