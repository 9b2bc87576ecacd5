/*
 * Feeds series of points to a line chart and checks where its dots and joining bars land, which
 * labels it gives and what outlives a new series. Data goes in through SetSeries, and Layout must
 * follow before positions or sizes are read, as it turns values into screen places. Points are
 * kept by series number, while the segments of all series share one list that grows until Clear,
 * so several tests count segments across calls.
 */
#include "ui/widgets/LineChart.h"

#include "ui/hud/UI.h"

#include "WidgetKit.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <cmath>

using widget_test::WidgetKit;

namespace {

// A 400 x 200 plot laid out at (10, 20), scale 1.5: the plot's top-left is (106, 116).
struct ChartKit : WidgetKit {
    // Declared before the chart, so it is destroyed after it.
    UI ui;
    LineChart chart;
    // The plot starts 64 units in from the chart's corner on both axes: 10 + 64 * 1.5 = 106 and 20
    // + 64 * 1.5 = 116.
    const sf::Vector2f plot{106, 116};
    const sf::Vector2f size{600, 300}; // the plot on screen

    ChartKit()
    {
        EnginePtrs ptrs;
        ptrs.m_artManager = &art;
        ptrs.m_ui = &ui;
        ui.InitPtrs(ptrs, nullptr, nullptr);
        chart.InitPtrs(ptrs);
        chart.Init(400, 200, "Days", "Temperature");
    }
    void Layout() { chart.SetPosition(10, 20, 1.5f); }
    // The target is cleared to full transparency, so a pixel with any alpha was drawn by the
    // chart. A target that cannot be created also gives false, so a false result means little
    // unless a true one came first.
    bool DrawsAnything()
    {
        sf::RenderTexture target;
        if (!target.create(1200, 600))
            return false;
        target.clear(sf::Color::Transparent);
        chart.Draw(target);
        target.display();
        const sf::Image image = target.getTexture().copyToImage();
        // Looking at every second pixel both ways still meets any mark of 2 x 2 pixels or more.
        for (unsigned y = 0; y < 600; y += 2)
            for (unsigned x = 0; x < 1200; x += 2)
                if (image.getPixel(x, y).a != 0)
                    return true;
        return false;
    }
};

// Where a bar that hangs from its point ends after its turn.
sf::Vector2f FarEnd(const sf::RectangleShape& bar)
{
    // The bar's own transform applies its rotation, so the result compares directly with a dot's
    // position.
    return bar.getTransform().transformPoint(0, bar.getSize().y);
}

// The tolerance takes up the float rounding of the bars' rotation.
void ExpectNear(sf::Vector2f a, sf::Vector2f b)
{
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
}

} // namespace

TEST(LineChart, OnePointSitsAtTheBottomLeftAndNamesAllFourEnds)
{
    ChartKit kit;
    // A single point leaves both ranges with no width. The labels show the values cut towards
    // zero, not rounded: 3.7 gives "3" and -2.7 gives "-2".
    kit.chart.SetSeries({{3.7f, -2.7f}}, 1, sf::Color::White);
    kit.Layout();
    ExpectNear(kit.chart.GetPoints(1).at(0).dot.getPosition(), kit.plot + sf::Vector2f(0, 300));
    EXPECT_TRUE(kit.chart.GetSegments().empty());
    EXPECT_EQ(kit.chart.GetLabels(), (std::vector<std::string>{"3", "3", "-2", "-2"}));

    // With no point left there is no range to name: the sentinels are never shown.
    kit.chart.SetSeries({}, 1, sf::Color::White);
    EXPECT_EQ(kit.chart.GetLabels(), (std::vector<std::string>{"", "", "", ""}));
}

TEST(LineChart, SegmentsJoinEachPointToThePreviousOne)
{
    ChartKit kit;
    kit.chart.SetSeries({{0, 0}, {10, 5}}, 1, sf::Color::Red);
    kit.Layout();
    const std::vector<ChartPoint> points = kit.chart.GetPoints(1);
    const sf::Vector2f bottomLeft = kit.plot + sf::Vector2f(0, 300);
    const sf::Vector2f topRight = kit.plot + sf::Vector2f(600, 0);
    ExpectNear(points.at(0).dot.getPosition(), bottomLeft);
    ExpectNear(points.at(1).dot.getPosition(), topRight);
    const std::vector<ChartSegment> segments = kit.chart.GetSegments();
    ASSERT_EQ(segments.size(), 1u);
    // The length is that of the plot's diagonal on screen: the root of 400 * 400 + 200 * 200 is
    // about 447.2, times 1.5 about 670.8.
    EXPECT_NEAR(segments[0].bar.getSize().y, std::sqrt(400.0f * 400 + 200 * 200) * 1.5f, 0.01f);
    EXPECT_EQ(segments[0].bar.getFillColor(), sf::Color::Red);
    // A bar is placed at the later point and reaches back to the earlier one.
    ExpectNear(segments[0].bar.getPosition(), topRight);
    ExpectNear(FarEnd(segments[0].bar), bottomLeft);

    // Every direction: each bar reaches back to its previous point.
    kit.chart.Clear();
    // The steps go up and down to the right, straight up, straight down and straight left, so the
    // vertical and backward cases of the angle are covered too.
    const std::vector<sf::Vector2f> zigzag = {{0, 0}, {4, 5}, {8, 1}, {8, 4}, {8, 2}, {2, 2}};
    kit.chart.SetSeries(zigzag, 2, sf::Color::Blue);
    kit.Layout();
    const std::vector<ChartPoint> dots = kit.chart.GetPoints(2);
    const std::vector<ChartSegment> bars = kit.chart.GetSegments();
    ASSERT_EQ(bars.size(), zigzag.size() - 1);
    for (std::size_t k = 0; k < bars.size(); ++k) {
        SCOPED_TRACE(k);
        ExpectNear(bars[k].bar.getPosition(), dots[k + 1].dot.getPosition());
        ExpectNear(FarEnd(bars[k].bar), dots[k].dot.getPosition());
    }
}

TEST(LineChart, GapsStaleSegmentsLegendAndVisibility)
{
    ChartKit kit;
    // The pair (-9999, -9999) marks a gap. The step into it still makes a segment, which carries
    // the gap's value; the step out of it to (2, 2) makes none.
    kit.chart.SetSeries({{1, 1}, {-9999, -9999}, {2, 2}, {3, 3}}, 1, sf::Color::White);
    std::vector<ChartSegment> segments = kit.chart.GetSegments();
    ASSERT_EQ(segments.size(), 2u); // (2, 2) follows the gap
    EXPECT_EQ(segments[0].value, sf::Vector2f(-9999, -9999));
    EXPECT_EQ(segments[1].value, sf::Vector2f(3, 3));

    // The points of series 1 are replaced, but its new segment joins the two already there: 2 + 1
    // = 3.
    kit.chart.SetSeries({{1, 1}, {3, 3}}, 1, sf::Color::White);
    EXPECT_EQ(kit.chart.GetSegments().size(), 3u); // the old ones stay until Clear
    EXPECT_EQ(kit.chart.GetPoints(1).size(), 2u);

    kit.Layout();
    // Sizes are given before scaling: the margins add 96 to the plot, although the layout scale is
    // 1.5.
    EXPECT_EQ(kit.chart.GetSize().width, 400 + 96);
    kit.chart.AddLegendEntry("Devav", sf::Color::Green);
    kit.Layout();
    // A legend widens the chart by 320 and leaves its height as it was.
    EXPECT_EQ(kit.chart.GetSize().width, 400 + 96 + 320);
    EXPECT_EQ(kit.chart.GetSize().height, 200 + 96);
    EXPECT_TRUE(kit.DrawsAnything());
    kit.chart.SetVisible(false);
    EXPECT_FALSE(kit.DrawsAnything());

    // Clear drops the legend along with the points and segments, so the next layout is back to 496
    // wide.
    kit.chart.Clear();
    EXPECT_TRUE(kit.chart.GetSegments().empty());
    EXPECT_TRUE(kit.chart.GetPoints(1).empty());
    kit.Layout();
    EXPECT_EQ(kit.chart.GetSize().width, 400 + 96);
}

TEST(LineChart, TheLastVisitOfAValueDecides)
{
    ChartKit kit;
    // Both series pass through (5, 5); series 2 is walked last.
    kit.chart.SetSeries({{0, 0}, {5, 5}}, 1, sf::Color::Red);
    // A bar finds its previous point by value, not by series. The red bar ending at (5, 5) came
    // from (0, 0), but the later visit in series 2 came from (10, 10), so both bars reach back to
    // (10, 10).
    kit.chart.SetSeries({{10, 10}, {5, 5}}, 2, sf::Color::Blue);
    kit.Layout();
    const std::vector<ChartSegment> bars = kit.chart.GetSegments();
    ASSERT_EQ(bars.size(), 2u);
    const sf::Vector2f from = kit.chart.GetPoints(2).at(0).dot.getPosition();
    for (const ChartSegment& bar : bars)
        ExpectNear(FarEnd(bar.bar), from);
}
