/*
 * Checks a slider and a group of arrow buttons by moving a simulated mouse over them and comparing
 * values, texts and positions with worked-out numbers. Sliders are placed first, then dragged
 * through UpdateDrag, which takes the value from the mouse position over the bar. Arrows are
 * clicked through the Clicks helper, which records the offset after each ProcessClick. The tests
 * with many cases run from tables, with new widgets for each row, so no offset or value carries
 * over.
 */
#include "ui/widgets/ArrowButtons.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/ButtonSlider.h"

#include "WidgetKit.h"

#include <gtest/gtest.h>

#include <memory>

using widget_test::WidgetKit;

TEST(SliderArrows, ValuesSnapAtTheEndsAndRoundDown)
{
    WidgetKit kit;
    struct Row {
        float min, max;
        bool round;
        float fraction;
        float value;
    };
    // At 0.96 of 0 to 10 the raw value is 9.6, which rounding down would make 9; the expected 10
    // shows that the end snap wins. At 0.94 it is 9.4 and gives 9. In the unrounded range 0.4
    // gives 0.5 + 0.4 * 1.5 = 1.1, while 0.02 gives 0.53 and snaps to 0.5.
    const std::vector<Row> rows = {
        {0, 10, true, 0.04f, 0},       {0, 10, true, 0.06f, 0},    {0, 10, true, 0.5f, 5},
        {0, 10, true, 0.94f, 9},       {0, 10, true, 0.96f, 10},   {0.5f, 2, false, 0.4f, 1.1f},
        {0.5f, 2, false, 0.02f, 0.5f}, {0.5f, 2, false, 0.97f, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.min << "-" << row.max << " at " << row.fraction);
        // Made with the value at the fraction, then dragged to the fraction's pixel.
        std::unique_ptr<ButtonSlider> slider(CreateSlider(
            &kit.art, "Speed", row.min + row.fraction * (row.max - row.min), row.min, row.max));
        slider->SetRoundToInt(row.round);
        // The fraction is the raw one: at 0.04 it stays 0.04 although the value has snapped to 0.
        EXPECT_NEAR(slider->GetFraction(), row.fraction, 1e-5);
        EXPECT_NEAR(slider->GetValue(), row.value, 1e-4);
        slider->SetPosition(100, 50, 1);
        // The bar is 152 wide at scale 1. The extra 0.01 keeps the middle row from landing a hair
        // under 5, which would round down to 4; it shifts the value by less than the 1e-3 allowed
        // below.
        kit.MoveTo(100 + 152 * row.fraction + 0.01f, 60);
        slider->UpdateDrag(kit.clicker);
        EXPECT_NEAR(slider->GetValue(), row.value, 1e-3);
    }
    std::unique_ptr<ButtonSlider> slider(CreateSlider(&kit.art, "Speed", 1.1f, 0.5f, 2));
    EXPECT_EQ(std::string(slider->GetValueText().getString()), "1.1");
}

TEST(SliderArrows, DragsOnlyOverTheBarAndPlacesItsTexts)
{
    WidgetKit kit;
    std::unique_ptr<ButtonSlider> slider(CreateSlider(&kit.art, "Herds", 0, 0, 10));
    slider->SetPosition(100, 50, 1.5f);
    // The knob's centre over the bar's left end; the value right of the bar.
    EXPECT_EQ(slider->GetKnob().getPosition(), sf::Vector2f(100 - 12, 50));
    EXPECT_EQ(slider->GetValueText().getPosition(), sf::Vector2f(100 + 228 + 6, 50));
    EXPECT_EQ(std::string(slider->GetValueText().getString()), "0.0");
    const sf::Text& label = slider->GetLabelText();
    // The label ends at 88, where the knob's left edge stands when the value is at the minimum.
    EXPECT_FLOAT_EQ(label.getPosition().x + label.getGlobalBounds().width, 100 - 12);

    kit.MoveTo(100 + 114, 60); // the middle
    slider->UpdateDrag(kit.clicker);
    EXPECT_FLOAT_EQ(slider->GetValue(), 5);
    EXPECT_EQ(std::string(slider->GetValueText().getString()), "5.0");
    EXPECT_EQ(slider->GetKnob().getPosition(), sf::Vector2f(100 - 12 + 114, 50));
    // At scale 1.5 the bar covers 100 up to but not including 328. One pixel before it, its right
    // edge and a point far off must leave the 5 alone, not pull it to an end.
    for (float x : {99.0f, 100 + 228.0f, 400.0f}) {
        kit.MoveTo(x, 60);
        slider->UpdateDrag(kit.clicker);
        EXPECT_FLOAT_EQ(slider->GetValue(), 5) << x;
    }

    slider->SetLabelAbove(true);
    // The label's new place is read only after the slider has been positioned again.
    slider->SetPosition(100, 50, 1.5f);
    EXPECT_EQ(slider->GetLabelText().getPosition(), sf::Vector2f(100, 50 - 48 - 6));

    // An empty range shows its minimum.
    std::unique_ptr<ButtonSlider> empty(CreateSlider(&kit.art, "Fixed", 3, 3, 3));
    // With minimum and maximum equal, value minus minimum over the range would be 0 / 0, so the
    // fraction has to be given as 0.
    EXPECT_EQ(empty->GetFraction(), 0);
    EXPECT_EQ(empty->GetValue(), 3);
    EXPECT_EQ(std::string(empty->GetValueText().getString()), "3.0");
    EXPECT_EQ(CreateSlider(nullptr, "Fixed", 3, 3, 3), nullptr);
}

namespace {

// Clicks the arrow `times` times and gives the offsets seen after each click.
std::vector<int> Clicks(WidgetKit& kit, ArrowButtons& arrows, Button* arrow, int times,
                        int downCount, int rightLimit, bool vertical)
{
    std::vector<int> seen;
    // A point just inside the arrow's corner; it is worked out once, as the arrow stays put while
    // the offsets change.
    const sf::Vector2f at = arrow->GetPosition() + sf::Vector2f(4, 4);
    kit.MoveTo(at.x, at.y);
    for (int i = 0; i < times; ++i) {
        arrows.ProcessClick(kit.clicker, 0, downCount, 0, rightLimit);
        seen.push_back(vertical ? arrows.GetVerticalOffset() : arrows.GetHorizontalOffset());
    }
    return seen;
}

} // namespace

TEST(SliderArrows, ArrowsStepWithinTheirLimits)
{
    WidgetKit kit;
    struct Row {
        const char* name;
        int horizontalStep, verticalStep;
        bool wrap;
        int downCount, rightLimit;
        const char* arrow;
        int start;
        std::vector<int> seen;
    };
    // Vertical offsets run downwards from 0 into the negative, horizontal ones upwards. With 3
    // entries the last offset is -2, and wrapping joins it to 0. By 4 in 10 entries, -8 is the
    // last stop because -12 would pass the end. By 6 with a limit of 12 the offset stays at 6, as
    // the limit itself is not reached.
    const std::vector<Row> rows = {
        {"down with wrap", 0, 1, true, 3, 0, "down", 0, {-1, -2, 0}},
        {"up with wrap", 0, 1, true, 3, 0, "up", 0, {-2, -1, 0}},
        {"down stops", 0, 1, false, 3, 0, "down", 0, {-1, -2, -2}},
        {"up stops", 0, 1, false, 3, 0, "up", -2, {-1, 0, 0}},
        {"down by 4", 0, 4, false, 10, 0, "down", 0, {-4, -8, -8}},
        {"up by 4", 0, 4, false, 10, 0, "up", -8, {-4, 0, 0}},
        {"right by 6", 6, 0, false, 0, 12, "right", 0, {6, 6}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<ArrowButtons> arrows(ArrowButtons::Create(&kit.art));
        arrows->CreateLeftRight(&kit.art);
        arrows->SetSteps(row.horizontalStep, row.verticalStep);
        arrows->SetWrap(row.wrap);
        arrows->SetVerticalOffset(row.start);
        arrows->SetPosition(100, 100, 1);
        const std::string a = row.arrow;
        Button* arrow = a == "down" ? arrows->GetDown()
                        : a == "up" ? arrows->GetUp()
                                    : arrows->GetRight();
        EXPECT_EQ(Clicks(kit, *arrows, arrow, static_cast<int>(row.seen.size()), row.downCount,
                         row.rightLimit, a != "right"),
                  row.seen);
        // Carries on from the 6 that the right clicks left: one click left gives 0, the second
        // stays there.
        if (a == "right") {
            EXPECT_EQ(Clicks(kit, *arrows, arrows->GetLeft(), 2, 0, 12, false),
                      (std::vector<int>{0, 0}));
        }
        // Every click sounds, also at a limit.
        EXPECT_EQ(kit.Sounds().size(), row.seen.size() + (a == "right" ? 2 : 0));
        arrows->DeleteButtons();
    }
}

// The group's position is that of the up arrow. At scale 1.5 the down arrow sits 48 below it, and
// the side arrows 48 to either side and 24 down, halfway between the two. A group without buttons
// still answers with scale 1 and position 0, 0.
TEST(SliderArrows, ArrowsSitAroundTheUpArrow)
{
    WidgetKit kit;
    ArrowButtons none;
    EXPECT_EQ(none.GetScale(), 1);
    EXPECT_EQ(none.GetPosition(), sf::Vector2f(0, 0));
    std::unique_ptr<ArrowButtons> arrows(ArrowButtons::Create(&kit.art));
    arrows->CreateLeftRight(&kit.art);
    arrows->SetPosition(100, 100, 1.5f);
    EXPECT_EQ(arrows->GetDown()->GetPosition(), sf::Vector2f(100, 148));
    EXPECT_EQ(arrows->GetLeft()->GetPosition(), sf::Vector2f(52, 124));
    EXPECT_EQ(arrows->GetRight()->GetPosition(), sf::Vector2f(148, 124));
    EXPECT_EQ(arrows->GetScale(), 1.5f);
    arrows->DeleteButtons();
    EXPECT_EQ(arrows->GetUp(), nullptr);
}
