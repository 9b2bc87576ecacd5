/*
 * Checks a panel's two hit tests against its background rectangle, with SetPosition() called
 * before either is asked. Contains() takes a point and counts the right and bottom edges as
 * outside. ContainsRect() takes a rectangle and accepts one that ends exactly on those edges.
 */
#include "support/TestPanel.h"

#include <gtest/gtest.h>

using testing_support::TestPanel;

TEST(ManagePanelBase, ContainsLeavesOutTheFarEdgesAndContainsRectKeepsThem)
{
    struct Case {
        const char* name;
        sf::FloatRect background;
        sf::Vector2i point;
        bool inside;
    };
    const sf::FloatRect box(10, 20, 100, 50); // right edge 110, bottom edge 70
    // The negative sizes describe the same box from its opposite corner: 110 - 100 = 10 and 70 -
    // 50 = 20, so the same points must be inside.
    for (const Case& c :
         {Case{"top-left corner", box, {10, 20}, true}, Case{"last pixel", box, {109, 69}, true},
          Case{"right edge", box, {110, 40}, false}, Case{"bottom edge", box, {50, 70}, false},
          Case{"left of it", box, {9, 40}, false}, Case{"above it", box, {50, 19}, false},
          Case{"negative size, inside", {110, 70, -100, -50}, {10, 20}, true},
          Case{"negative size, far edge", {110, 70, -100, -50}, {110, 40}, false}}) {
        SCOPED_TRACE(c.name);
        TestPanel panel(c.background);
        panel.SetPosition();
        EXPECT_EQ(panel.Contains(c.point.x, c.point.y), c.inside);
    }
    TestPanel panel(box);
    panel.SetPosition();
    EXPECT_TRUE(panel.ContainsRect(10, 20, 100, 50));   // touching every edge from inside
    EXPECT_TRUE(panel.ContainsRect(60, 40, 50, 30));    // right and bottom edges
    EXPECT_FALSE(panel.ContainsRect(60, 40, 51, 30));   // one past the right edge
    EXPECT_FALSE(panel.ContainsRect(60, 40, 50, 31));   // one past the bottom edge
    EXPECT_FALSE(panel.ContainsRect(9.5f, 20, 10, 10)); // left of it
}
