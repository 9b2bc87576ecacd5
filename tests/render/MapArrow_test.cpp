// The bar from an origin point towards a target point: its length, turn and place, its width,
// and its record.

#include "render/MapArrow.h"

#include "support/ArchiveText.h"
#include "support/LogLines.h"
#include "support/TempWorkDir.h"

#include <SFML/Graphics/Transform.hpp>
#include <boost/archive/archive_exception.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using testing_support::LoadFromText;
using testing_support::SaveToText;

namespace {

// Degrees folded into [0, 360), as the shape keeps them.
float Folded(float degrees)
{
    // Adding a full turn first keeps fmod's result from going negative for inputs down to -360:
    // -90 becomes 270. Folding an already folded angle changes nothing, so the table may hold
    // either form.
    return std::fmod(degrees + 360.f, 360.f);
}

} // namespace

TEST(MapArrow, TheBarRunsFromTheOriginsMiddleTowardsTheTarget)
{
    struct Case {
        sf::Vector2f origin, target;
        float length;
        float rotation;
    };
    // An unturned bar points down the y axis, so a target straight below gives 0 and one to the
    // right gives -90. Lengths are whole numbers: (48,32) to (144,96) spans 96 by 64, about
    // 115.38, and 115 is expected.
    const Case cases[] = {
        {{0, 0}, {0, 100}, 100, 0},        {{0, 0}, {0, -100}, 100, 180},
        {{0, 0}, {100, 0}, 100, -90},      {{100, 0}, {0, 0}, 100, 90},
        {{0, 0}, {30, 40}, 50, -36.8699f}, {{48, 32}, {144, 96}, 115, Folded(-56.3099f)},
        {{10, 10}, {10, 10}, 0, 0}, // coincident points: an invisible bar
    };
    for (const Case& c : cases) {
        MapArrow arrow;
        // The target's coordinates come before the origin's, the reverse of the table's order.
        arrow.SetEnds(c.target.x, c.target.y, c.origin.x, c.origin.y);
        const sf::RectangleShape& bar = arrow.GetShape();
        EXPECT_EQ(bar.getSize(), sf::Vector2f(8.f, c.length)) << c.target.x << "," << c.target.y;
        EXPECT_NEAR(bar.getRotation(), Folded(c.rotation), 1e-3f) << c.target.x;
        EXPECT_EQ(bar.getPosition(), c.origin + sf::Vector2f(40.f, 40.f));
        // The bar's far corner lies towards the target's quad middle: the shape's downward length
        // turned onto the line between the points.
        if (c.length > 0.f) {
            // The tolerance of one pixel below leaves room for the fraction dropped from the
            // length, 0.38 in the 115 case.
            const sf::Vector2f end = bar.getTransform().transformPoint(0.f, c.length);
            const sf::Vector2f want = c.target + sf::Vector2f(40.f, 40.f);
            EXPECT_NEAR(end.x, want.x, 1.f) << c.target.x << "," << c.target.y;
            EXPECT_NEAR(end.y, want.y, 1.f) << c.target.x << "," << c.target.y;
        }
    }
}

TEST(MapArrow, ThicknessLastsUntilTheNextPlacing)
{
    MapArrow arrow;
    EXPECT_EQ(arrow.GetShape().getSize(), sf::Vector2f(0.f, 0.f));
    // SetPoints stores the points but leaves the shape empty; Reset then builds the bar from them.
    arrow.SetPoints(0, 100, 0, 0);
    EXPECT_EQ(arrow.GetShape().getSize(), sf::Vector2f(0.f, 0.f)); // not placed yet
    arrow.Reset();
    EXPECT_EQ(arrow.GetFillColor(), sf::Color(0, 255, 33, 63));
    EXPECT_EQ(arrow.GetShape().getSize(), sf::Vector2f(8.f, 100.f));
    // This brings the length to 50, so that each placing below repeats the same ends and can
    // change only the width.
    arrow.SetTarget(0, 50);
    const std::function<void()> placings[] = {[&] { arrow.SetTarget(0, 50); },
                                              [&] { arrow.SetEnds(0, 50, 0, 0); },
                                              [&] { arrow.Reset(); }};
    for (const auto& place : placings) {
        arrow.SetThickness(4);
        EXPECT_EQ(arrow.GetShape().getSize(), sf::Vector2f(4.f, 50.f));
        place();
        EXPECT_EQ(arrow.GetShape().getSize(), sf::Vector2f(8.f, 50.f));
    }
}

TEST(MapArrow, ARecordKeepsThePointsAndTheFlag)
{
    testing_support::TempWorkDir dir;
    MapArrow arrow;
    // The index and the red fill differ from what the loaded arrow must show, so a value carried
    // over by the record would be noticed.
    arrow.SetColourIndex(3);
    arrow.SetEnds(144, 96, 48, 32);
    arrow.SetFillColor(sf::Color::Red);
    const std::string text = SaveToText(arrow);

    MapArrow loaded;
    LoadFromText(text, loaded);
    EXPECT_EQ(loaded.GetTarget(), sf::Vector2f(144, 96));
    EXPECT_EQ(loaded.GetOrigin(), sf::Vector2f(48, 32));
    EXPECT_FALSE(loaded.GetFlag());
    EXPECT_EQ(loaded.GetColourIndex(), 0); // not saved
    // Reset rebuilds the bar from the loaded points, so a matching rotation shows that they
    // suffice to restore it.
    loaded.Reset();
    EXPECT_EQ(loaded.GetShape().getRotation(), arrow.GetShape().getRotation());
    EXPECT_EQ(loaded.GetFillColor(), MapArrow::kMoveColour);

    // Format, flag, target, origin; a newer format is refused.
    const std::size_t record =
        text.rfind("0 0 1.440000000e+02 9.600000000e+01 4.800000000e+01 3.200000000e+01");
    // Stops the test here, since npos would index outside the string below.
    ASSERT_NE(record, std::string::npos) << text;
    std::string newer = text;
    // The match starts at the format digit, so only the format changes and the rest of the record
    // stays valid.
    newer[record] = '1';
    MapArrow refused;
    EXPECT_THROW(LoadFromText(newer, refused), boost::archive::archive_exception);
    // The count covers the whole log, so the earlier good load must not have written this error
    // either.
    EXPECT_EQ(testing_support::CountLines(dir.ReadFile("log.txt"), "ERROR: Save format"), 1);
}
