// The first-time prompt on its own: its texts, its answers and when it shows.
#include "frontend/IntroPanel.h"
#include "ui/widgets/ButtonText.h"

#include "ui/WidgetKit.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <memory>

using widget_test::WidgetKit;

namespace {

// Judges by one pixel, (300, 200), on a transparent target: any alpha there means the panel was
// drawn. The panel has to be placed so that it covers that point.
bool DrawsAnything(IntroPanel& panel)
{
    sf::RenderTexture target;
    if (!target.create(700, 450)) {
        return false;
    }
    target.clear(sf::Color::Transparent);
    panel.Draw(target);
    // The texture holds the finished drawing only after display().
    target.display();
    return target.getTexture().copyToImage().getPixel(300, 200).a != 0;
}

// Moves the cursor first, since ProcessClick gets the clicker and not a point. The offset puts the
// click just inside the button's corner.
void ClickOn(WidgetKit& kit, IntroPanel& panel, const Button* button)
{
    const sf::Vector2f at = button->GetPosition() + sf::Vector2f(5, 5);
    kit.MoveTo(at.x, at.y);
    panel.ProcessClick(kit.clicker);
}

} // namespace

TEST(IntroPanel, AsksAndReportsTheAnswer)
{
    WidgetKit kit;
    struct Row {
        const char* what;
        bool yes;
        int result;
    };
    // Each answer gets a panel of its own, because the result and the state stay set once a button
    // is hit.
    for (const Row& row : {Row{"yes", true, 2}, Row{"no", false, 1}}) {
        SCOPED_TRACE(row.what);
        std::unique_ptr<IntroPanel> panel(IntroPanel::Create(&kit.art, 1));
        EXPECT_EQ(panel->GetTitle().getString(), "First time playing?");
        EXPECT_EQ(panel->GetButton1()->GetLabel(), "Yes");
        EXPECT_EQ(panel->GetButton2()->GetLabel(), "No");
        // Shown from its second layout on.
        panel->SetPosition(10, 10, 1);
        EXPECT_FALSE(DrawsAnything(*panel));
        panel->SetPosition(10, 10, 1);
        EXPECT_TRUE(DrawsAnything(*panel));

        // A click beside both buttons must leave the prompt unanswered: result 0 and state false.
        // "No" then gives 1 and "Yes" gives 2.
        kit.MoveTo(300, 150);
        panel->ProcessClick(kit.clicker);
        EXPECT_EQ(panel->GetResult(), 0);
        EXPECT_FALSE(panel->GetState());
        ClickOn(kit, *panel, row.yes ? panel->GetButton1() : panel->GetButton2());
        EXPECT_EQ(panel->GetResult(), row.result);
        EXPECT_TRUE(panel->GetState());
    }
}
