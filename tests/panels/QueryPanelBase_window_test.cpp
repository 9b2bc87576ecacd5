// The query window's frame with widgets: where it stands, lines that keep their place, the
// filter box and the close button.

#include "QueryWindowKit.h"

#include "ui/widgets/ButtonCheckBox.h"

#include <gtest/gtest.h>

using namespace query_test;

TEST(QueryPanelBase, TheCornerStandsAtTheRightOfTheCentredReferenceArea)
{
    for (const float s : {1.f, 2.f}) {
        SCOPED_TRACE(s);
        QueryWindowKit w;
        // Set before the window opens, because the corner is read with no frame between.
        w.options.uiScale = s;
        w.k.Bar().OpenGroundQuery(&w.k.world.Cell(3, 3));
        // The 1440 x 810 area at the scale, centred in the 1440 x 810 window.
        const float left = (1440 - 1440 * s) / 2;
        const float top = (810 - 810 * s) / 2;
        // At scale 1 the area starts at (0, 0) and the corner is (1440 - 384 - 32, 14) = (1024,
        // 14). At scale 2 it starts at (-720, -405), which gives x = -720 + 2880 - 768 - 64 = 1328
        // and y = 28 - 405 = -377.
        const sf::Vector2f expected(std::trunc(left + 1440 * s - 384 * s - 32 * s),
                                    std::trunc(14 * s + top));
        EXPECT_EQ(w.k.Window()->GetCorner(), w.Origin() + expected);
    }
}

TEST(QueryPanelBase, LinesUpdateInPlaceAndTheFilterEmptiesThem)
{
    QueryWindowKit w;
    w.k.Bar().OpenGroundQuery(&w.k.world.Cell(3, 3));
    QueryPanel& window = *w.k.Window();
    w.Frame();
    ASSERT_GE(window.GetLines().Size(), 8u);
    ButtonText* height = window.GetLines().GetButton("Height");
    ASSERT_NE(height, nullptr);
    const sf::Vector2f at = height->GetPosition();
    // Height is the fifth line: four rows of 32 pixels below Location.
    EXPECT_EQ(at, window.GetLines().GetButton("Location")->GetPosition() + sf::Vector2f(0, 4 * 32));

    window.AddLine("Height", 99);
    w.Frame();
    // The same pointer means that adding a line under a known key reuses its button, so the line
    // cannot jump to the end.
    EXPECT_EQ(window.GetLines().GetButton("Height"), height);
    EXPECT_EQ(height->GetPosition(), at);

    ButtonCheckBox* filter = window.GetFilterBox();
    ASSERT_NE(filter, nullptr);
    w.ClickAt(QueryWindowKit::Middle(*filter));
    EXPECT_TRUE(w.k.Bar().GetQueryFilter());
    EXPECT_TRUE(filter->IsChecked());
    // The click empties the lines at once and the next frame fills them anew, so they return in
    // the builders' order with Location first.
    EXPECT_EQ(window.GetLines().Size(), 0u);
    w.Frame();
    EXPECT_EQ(Labels(window).front(), "Location");
}

TEST(QueryPanelBase, TheCloseButtonClosesTheWindowOnTheNextFrame)
{
    QueryWindowKit w;
    w.k.Bar().OpenGroundQuery(&w.k.world.Cell(3, 3));
    w.Frame();
    w.ClickAt(QueryWindowKit::Middle(*w.k.Window()->GetCloseButton()));
    // The click is handled inside the window itself, which is still there afterwards; only the
    // next frame takes it away.
    EXPECT_TRUE(w.k.Bar().IsQueryPanelOpen());
    w.Frame();
    EXPECT_FALSE(w.k.Bar().IsQueryPanelOpen());
}
