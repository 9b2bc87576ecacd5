/*
 * Checks the camera's arithmetic as free functions, without a window: zoom steps and approach, the
 * glide after a scroll, edge scrolling and its limits, the visible cells and the mouse's world
 * position. The stepping functions change their argument in place and return whether they moved
 * it, so a caller can repeat them until they return false. Expected values are mostly written as
 * the sums that lead to them.
 */
#include "shell/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(Camera, ZoomTargetStepsStopAtTheirLimits)
{
    float target = 1.0f;
    EXPECT_TRUE(StepZoomIn(target));
    EXPECT_TRUE(StepZoomIn(target));
    EXPECT_FALSE(StepZoomIn(target)); // no OnZoomChanged for this one
    EXPECT_EQ(target, 0.5f);

    target = 1.0f;
    // Steps are 0.25 wide: 1.0 + 13 x 0.25 = 4.25. Quarters are exact in a float, so plain
    // equality holds.
    for (int i = 0; i < 13; ++i) {
        EXPECT_TRUE(StepZoomOut(target)) << "step " << i;
    }
    EXPECT_EQ(target, 4.25f);
    EXPECT_FALSE(StepZoomOut(target));
    EXPECT_EQ(target, 4.25f);
}

TEST(Camera, ZoomApproachClosesAQuarterOfTheGap)
{
    float zoom = 1.0f;
    ASSERT_TRUE(ApproachZoom(zoom, 0.75f));
    // The gap is 0.25 and a quarter of it 1/16, giving 15/16; the next gap of 3/16 gives 15/16 -
    // 3/64 = 57/64.
    EXPECT_EQ(zoom, 15.0f / 16);
    ASSERT_TRUE(ApproachZoom(zoom, 0.75f));
    EXPECT_EQ(zoom, 57.0f / 64);

    int frames = 2;
    while (ApproachZoom(zoom, 0.75f)) {
        ASSERT_LT(++frames, 100);
    }
    // The approach ends within 0.01 of the target and does not snap onto it, so a settled zoom
    // need not equal its target.
    EXPECT_LE(std::fabs(zoom - 0.75f), 0.01f);
    const float settled = zoom;
    EXPECT_FALSE(ApproachZoom(zoom, 0.75f));
    EXPECT_EQ(zoom, settled);

    zoom = 0.5f; // and upwards
    ASSERT_TRUE(ApproachZoom(zoom, 1.5f));
    EXPECT_EQ(zoom, 0.75f);
}

TEST(Camera, GlideSeriesAfterAKeyScroll)
{
    const float k = 16.0f;
    // A held key: the key's move k, then the glide of the same frame, 0.75 k.
    sf::Vector2f momentum(k, 0);
    // GlideStep scales the momentum by 0.75 and leaves the result in it as this frame's move: 16
    // becomes 12, then 9, then 6.75.
    ASSERT_TRUE(GlideStep(momentum));
    EXPECT_EQ(k + momentum.x, 1.75f * k);

    // Released: 9/16 k, then 27/64 k, and so on until both components are within 0.01.
    ASSERT_TRUE(GlideStep(momentum));
    EXPECT_EQ(momentum.x, 9.0f / 16 * k);
    ASSERT_TRUE(GlideStep(momentum));
    EXPECT_EQ(momentum.x, 27.0f / 64 * k);
    int frames = 0;
    while (GlideStep(momentum)) {
        ASSERT_LT(++frames, 100);
    }
    EXPECT_LE(std::fabs(momentum.x), 0.01f);

    sf::Vector2f diagonal(0.005f, -0.02f); // one component still moving glides both
    ASSERT_TRUE(GlideStep(diagonal));
    EXPECT_FLOAT_EQ(diagonal.x, 0.00375f);
    EXPECT_FLOAT_EQ(diagonal.y, -0.015f);
    // Exactly 0.01 already counts as at rest, and the remainder is left as it is, not zeroed.
    sf::Vector2f still(0.01f, -0.01f);
    EXPECT_FALSE(GlideStep(still));
    EXPECT_EQ(still, sf::Vector2f(0.01f, -0.01f));
}

TEST(Camera, EdgeScrollMoves)
{
    const sf::Vector2i pos(100, 50);
    const sf::Vector2f size(800, 600);
    struct Case {
        const char* where;
        sf::Vector2f mouse;
        float zoom;
        sf::Vector2f expected;
    };
    // With m the mouse's offset in the window, each axis moves by 10 x zoom x (2(m -
    // size/2)/size)^3. The cube keeps the sign, and at the left edge m = 0 gives -1, so -10. An
    // axis outside its margin stays at 0: at zoom 1 an offset of 3.5 scrolls and 4 does not, while
    // at zoom 2 an offset of 7 still does.
    const Case cases[] = {
        {"left edge, half height", {100, 350}, 1.0f, {-10, 0}},
        {"top-left corner, clamped", {100, 50}, 1.0f, {-10, -10}},
        {"centre", {500, 350}, 1.0f, {0, 0}},
        {"inside the margin", {104, 350}, 1.0f, {0, 0}},
        {"just inside the left margin", {103.5f, 350}, 1.0f, {10 * std::pow(-0.99125f, 3.0f), 0}},
        {"right edge", {899, 350}, 1.0f, {10 * std::pow(2 * (799 - 400) / 800.0f, 3.0f), 0}},
        {"bottom edge, zoomed out",
         {500, 649},
         2.0f,
         {0, 20 * std::pow(2 * (599 - 300) / 600.0f, 3.0f)}},
        {"zoomed margin is wider",
         {107, 350},
         2.0f,
         {20 * std::pow(2 * (7 - 400) / 800.0f, 3.0f), 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const sf::Vector2f move = EdgeScrollDelta(c.mouse, pos, size, c.zoom, 10);
        EXPECT_NEAR(move.x, c.expected.x, 1e-4);
        EXPECT_NEAR(move.y, c.expected.y, 1e-4);
    }
}

TEST(Camera, EdgeScrollLimits)
{
    const float zoom = 1.5f;
    const sf::Vector2f size(1200, 900);
    const int mapW = 64, mapH = 32;
    // The view's left edge at -1024 x zoom: no move left, not even along y; right is free.
    const sf::Vector2f atLeft(size.x / 2 - 1024 * zoom, 1000);
    EXPECT_TRUE(EdgeScrollBlocked({-5, 0}, atLeft, size, zoom, mapW, mapH));
    EXPECT_TRUE(EdgeScrollBlocked({-5, 5}, atLeft, size, zoom, mapW, mapH));
    EXPECT_FALSE(EdgeScrollBlocked({5, 0}, atLeft, size, zoom, mapW, mapH));
    EXPECT_FALSE(EdgeScrollBlocked({0, 5}, atLeft, size, zoom, mapW, mapH));
    EXPECT_FALSE(EdgeScrollBlocked({-5, 0}, atLeft + sf::Vector2f(1, 0), size, zoom, mapW, mapH));

    const sf::Vector2f atTop(1000, size.y / 2 - 1024 * zoom);
    EXPECT_TRUE(EdgeScrollBlocked({0, -5}, atTop, size, zoom, mapW, mapH));
    // The far limits lie 1024 x zoom beyond the map, counting 48 units a column and 64 a row: the
    // right edge stands at 3072 + 1536 = 4608.
    const sf::Vector2f atRight(48 * mapW - size.x / 2 + 1024 * zoom, 1000);
    EXPECT_TRUE(EdgeScrollBlocked({5, 0}, atRight, size, zoom, mapW, mapH));
    EXPECT_FALSE(EdgeScrollBlocked({-5, 0}, atRight, size, zoom, mapW, mapH));
    const sf::Vector2f atBottom(1000, 64 * mapH - size.y / 2 + 1024 * zoom);
    EXPECT_TRUE(EdgeScrollBlocked({0, 5}, atBottom, size, zoom, mapW, mapH));
}

TEST(Camera, VisibleRangeAndItsWideningAtTheMapEdges)
{
    // The edges are centre ± half the size: x from 100 to 900 gives columns 2 to 18, y from 100 to
    // 700 gives rows 1 to 10.
    const CellSpan span = VisibleCells({500, 400}, {800, 600});
    EXPECT_EQ(span.firstColumn, 100 / 48);
    EXPECT_EQ(span.lastColumn, 900 / 48);
    EXPECT_EQ(span.firstRow, 100 / 64);
    EXPECT_EQ(span.lastRow, 700 / 64);
    // Left of the map truncates towards zero.
    const CellSpan left = VisibleCells({-100, 0}, {400, 400});
    // -300 / 48 is -6 here, where rounding down would give -7.
    EXPECT_EQ(left.firstColumn, -300 / 48);
    EXPECT_EQ(left.firstRow, -200 / 64);

    const int width = 128;
    // Both ends move out by two, then the first is held at 0 or above and the last at width or
    // below.
    EXPECT_EQ(WidenedRange(1, 10, width), std::make_pair(0, 12));
    EXPECT_EQ(WidenedRange(5, 10, width), std::make_pair(3, 12));
    EXPECT_EQ(WidenedRange(5, width - 3, width), std::make_pair(3, width - 1));
    // The cap is width itself, not width - 1: 126 + 2 = 128 stays.
    EXPECT_EQ(WidenedRange(5, width - 2, width), std::make_pair(3, width));
    EXPECT_EQ(WidenedRange(5, width + 40, width), std::make_pair(3, width));
    // The last value is not raised to 0, so a view wholly left of the map gives an empty range,
    // its end before its start.
    EXPECT_EQ(WidenedRange(-7, -3, width), std::make_pair(0, -1));
}

TEST(Camera, MouseWorldPosition)
{
    // view left + zoom x (mouse - window position)
    EXPECT_EQ(MouseWorldPos({-200, 40}, 2.0f, {110, 70}, {100, 50}), sf::Vector2f(-180, 80));
    EXPECT_EQ(MouseWorldPos({0, 0}, 1.0f, {100, 50}, {100, 50}), sf::Vector2f(0, 0));
}
