/*
 * Exercises a dialog panel with a title, a wrapped message and up to two buttons, checking both
 * its numbers and the pixels it leaves. A panel needs an art manager, then Init, then two
 * SetPosition calls before it is drawn, so most tests lay it out twice. Clicks go through a cursor
 * and clicker shared by the kit: the test moves the cursor, passes the clicker to ProcessClick and
 * reads the result, which stays until another button is hit or Init clears it.
 */
#include "ui/widgets/BasicPanel.h"
#include "ui/widgets/ButtonText.h"

#include "core/TextFormat.h"

#include "WidgetKit.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

using widget_test::WidgetKit;

namespace {

// Whether drawing the panel leaves a pixel at the point.
bool DrawsAt(BasicPanel& panel, sf::Vector2u point)
{
    // The target holds a panel of 640 x 384 placed at (10, 10). Points asked for must lie within
    // 700 x 450, as getPixel does not check its range.
    sf::RenderTexture target;
    if (!target.create(700, 450))
        return false;
    // Starting fully transparent makes alpha the test: any value other than 0 at the point was put
    // there by the panel.
    target.clear(sf::Color::Transparent);
    panel.Draw(target);
    // SFML needs display() before the texture is read; without it the copy may not show what was
    // just drawn.
    target.display();
    return target.getTexture().copyToImage().getPixel(point.x, point.y).a != 0;
}

// A panel ready for layout. The art manager has to be set before Init, which logs an error without
// one. The panel keeps a pointer into the kit, so the kit must be declared first and outlive it.
struct Panel : BasicPanel {
    explicit Panel(WidgetKit& kit)
    {
        SetArtManager(&kit.art);
        Init();
    }
};

} // namespace

TEST(BasicPanel, ShowsFromTheSecondLayoutAfterInit)
{
    WidgetKit kit;
    BasicPanel unready;
    unready.SetArtManager(&kit.art);
    // Layouts alone do not make a panel visible: three of them, more than a ready panel needs,
    // still draw nothing without Init.
    for (int i = 0; i < 3; ++i)
        unready.SetPosition(10, 10, 1);
    EXPECT_FALSE(DrawsAt(unready, {300, 200}));

    Panel panel(kit);
    // SetPosition returns how many layouts there have been. The panel stays hidden after the first
    // and is drawn from the second on.
    EXPECT_EQ(panel.SetPosition(10, 10, 1), 1);
    EXPECT_FALSE(DrawsAt(panel, {300, 200}));
    EXPECT_EQ(panel.SetPosition(10, 10, 1), 2);
    EXPECT_TRUE(DrawsAt(panel, {300, 200}));
    // The count goes up by one each time and stops at 30, so a panel laid out on every frame never
    // overflows it.
    for (int expected = 3; expected <= 30; ++expected)
        EXPECT_EQ(panel.SetPosition(10, 10, 1), expected);
    EXPECT_EQ(panel.SetPosition(10, 10, 1), 30);
    EXPECT_EQ(panel.GetSize(), sf::Vector2f(640, 384));
}

TEST(BasicPanel, ButtonsSitInTheBottomCornersAndLeaveResults)
{
    WidgetKit kit;
    Panel panel(kit);
    panel.CreateButton1("Yes", "Agree");
    panel.CreateButton1("Yes", "Agree"); // replaces the first
    panel.CreateButton2("No", "Refuse");
    EXPECT_EQ(panel.GetButton1()->GetTip(), "Agree");
    // At scale 1.5 the 640 x 384 panel becomes 960 x 576. Button 1 lands at x = 20 + 960 - (128 +
    // 8) x 1.5 = 776 and y = 30 + 576 - (32 + 8) x 1.5 = 546; button 2 is on the same line at x =
    // 20 + 8 x 1.5 = 32.
    for (int i = 0; i < 2; ++i)
        panel.SetPosition(20, 30, 1.5f);
    // 8 x scale in from the corners of a 960 x 576 panel; buttons 128 x 32.
    EXPECT_EQ(panel.GetButton1()->GetPosition(),
              sf::Vector2f(20 + 960 - 136 * 1.5f, 30 + 576 - 60));
    EXPECT_EQ(panel.GetButton2()->GetPosition(), sf::Vector2f(20 + 12, 30 + 576 - 60));

    // This point is on the panel but on neither button, so a click here is within the panel and
    // yet leaves no result.
    kit.MoveTo(20 + 300, 30 + 100);
    EXPECT_TRUE(panel.IsMouseOver(kit.clicker));
    panel.ProcessClick(kit.clicker);
    EXPECT_EQ(panel.GetResult(), BasicPanel::kNone);
    const sf::Vector2f yes = panel.GetButton1()->GetPosition() + sf::Vector2f(5, 5);
    kit.MoveTo(yes.x, yes.y);
    panel.ProcessClick(kit.clicker);
    EXPECT_EQ(panel.GetResult(), BasicPanel::kButton1);
    const sf::Vector2f no = panel.GetButton2()->GetPosition() + sf::Vector2f(5, 5);
    kit.MoveTo(no.x, no.y);
    panel.ProcessClick(kit.clicker);
    EXPECT_EQ(panel.GetResult(), BasicPanel::kButton2);
    kit.MoveTo(20 + 300, 30 + 100);
    panel.ProcessClick(kit.clicker); // a miss keeps the result
    EXPECT_EQ(panel.GetResult(), BasicPanel::kButton2);

    panel.SetState(true);
    // Init makes a panel ready for its next use: result and state are cleared, while the buttons
    // and the layout count are kept. Two layouts came before, so the next one returns 3 and the
    // panel need not hide again.
    panel.Init();
    EXPECT_EQ(panel.GetResult(), BasicPanel::kNone);
    EXPECT_FALSE(panel.GetState());
    EXPECT_EQ(panel.SetPosition(20, 30, 1.5f), 3); // the count stays

    panel.SetButton1Disabled(true);
    kit.MoveTo(yes.x, yes.y);
    panel.ProcessClick(kit.clicker);
    EXPECT_EQ(panel.GetResult(), BasicPanel::kNone);

    // Both buttons under the cursor: button 2 decides.
    panel.SetButton1Disabled(false);
    // The cursor is 5 pixels inside button 1, so subtracting 5 puts button 2 exactly on top of it.
    panel.GetButton2()->SetPosition(yes.x - 5, yes.y - 5, 1.5f);
    panel.ProcessClick(kit.clicker);
    EXPECT_EQ(panel.GetResult(), BasicPanel::kButton2);
}

TEST(BasicPanel, TitleAndMessage)
{
    WidgetKit kit;
    Panel panel(kit);
    const std::string message =
        "The hunters came back at dusk with nothing but stories of a great herd in the east.";
    panel.SetMessage(message);
    EXPECT_EQ(std::string(panel.GetMessage().getString()), WrapText(52, message));
    // Makes sure the message is long enough to be broken; otherwise the comparison above would
    // hold without any wrapping.
    EXPECT_NE(WrapText(52, message), message);
    panel.SetMessage("Short enough for one line");
    EXPECT_EQ(std::string(panel.GetMessage().getString()), "Short enough for one line");

    panel.SetTitle("Winter");
    for (int i = 0; i < 2; ++i)
        panel.SetPosition(100, 50, 1);
    // The width depends on the font, so it is measured. The offset is cut to a whole pixel: a
    // title 101 wide gives (640 - 101) / 2 = 269.5, hence 269, and x = 369.
    const float w = panel.GetTitle().getGlobalBounds().width;
    EXPECT_EQ(panel.GetTitle().getPosition().x, 100 + static_cast<int>((640 - w) / 2));
    EXPECT_EQ(panel.GetMessage().getPosition(), sf::Vector2f(108, 98));

    panel.SetTitle(std::string(80, 'W'));
    for (int i = 0; i < 2; ++i)
        panel.SetPosition(100, 50, 1);
    // The case needs a title wider than the panel. Centring it would give a negative offset and
    // start it left of the panel, so it is held at the panel's left edge instead.
    ASSERT_GT(panel.GetTitle().getGlobalBounds().width, 640);
    EXPECT_EQ(panel.GetTitle().getPosition(), sf::Vector2f(100, 54));
}

TEST(BasicPanel, WithoutArtNothingIsMade)
{
    WidgetKit kit;
    BasicPanel panel;
    panel.Init();
    EXPECT_EQ(panel.CreateButton1("Yes", ""), nullptr);
    EXPECT_EQ(panel.CreateButton2("No", ""), nullptr);
    // Init and both button calls each log the error once, which makes three; no call goes on to
    // use the missing art manager.
    EXPECT_EQ(kit.LogCount("ERROR: BasicPanel without art manager"), 3);
    // Two layouts would show a ready panel, so the empty drawing below is due to the missing art
    // and not to the layout count.
    panel.SetPosition(0, 0, 1);
    panel.SetPosition(0, 0, 1);
    EXPECT_FALSE(DrawsAt(panel, {5, 5}));
    panel.ProcessClick(kit.clicker);
    EXPECT_EQ(panel.GetResult(), BasicPanel::kNone);
}
