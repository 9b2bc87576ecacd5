// The main menu page: its buttons, version line and credits, and the animated background.
#include "FrontEndKit.h"

#include <gtest/gtest.h>

#include <cmath>

using frontend_test::FrontEnd;

// Runs the two shapes of the menu in one go: as the front end first opens it, then rebuilt over a
// running game with Setup(true). The values are compared in list order, so moving a button fails
// the test as surely as losing one.
TEST(MenuPage, ButtonsWithoutAndOverAGame)
{
    FrontEnd front;
    front.Pass();
    // Reads the list anew at each call, so the same lambda serves before and after the rebuild.
    const auto values = [&front] {
        std::vector<int> states;
        for (const auto& entry : front.Intro().GetMenuList().GetItems()) {
            states.push_back(entry.value);
        }
        return states;
    };
    EXPECT_EQ(values(), (std::vector<int>{0, 2, 4, 5}));
    for (const auto& entry : front.Intro().GetMenuList().GetItems()) {
        EXPECT_FLOAT_EQ(entry.button->GetScale(), 1.0f);
    }
    EXPECT_EQ(front.Intro().GetVersionText().getString(), "Release 1.04");

    // With the menu already open this call empties the list, and the Setup below fills it again.
    front.Intro().ShowMainMenu();
    EXPECT_TRUE(front.Intro().GetMenuList().GetItems().empty());
    front.Intro().Setup(true);
    front.Pass();
    EXPECT_EQ(values(), (std::vector<int>{1, 0, 3, 2, 4, 5}));
    for (const auto& entry : front.Intro().GetMenuList().GetItems()) {
        EXPECT_FLOAT_EQ(entry.button->GetScale(), 0.75f);
        // GetSize does not include the scale, so it is multiplied in here: a button 400 wide at
        // 0.75 covers 300.
        EXPECT_FLOAT_EQ(entry.button->GetSize().x * 0.75f, 300);
    }
}

TEST(MenuPage, TheCreditsToggleAndSurviveAGame)
{
    FrontEnd front;
    front.Pass();
    EXPECT_TRUE(front.Intro().GetCreditsText().getString().isEmpty());
    front.Click(front.Intro().GetCreditsButton());
    const std::string credits = front.Intro().GetCreditsText().getString();
    EXPECT_EQ(std::count(credits.begin(), credits.end(), '\n'), 6);
    // The page is taken down and rebuilt while the credits are open. They must come back with the
    // same text and still count as open, since the next click has to close them.
    front.Intro().ShowMainMenu();
    front.Intro().Setup(true);
    front.Pass();
    EXPECT_EQ(front.Intro().GetCreditsText().getString(), credits);
    front.Click(front.Intro().GetCreditsButton());
    EXPECT_TRUE(front.Intro().GetCreditsText().getString().isEmpty());
}

TEST(MenuPage, TheBirdsCrossFadeWithPauses)
{
    FrontEnd front;
    struct Row {
        int pass;
        int first; // alpha of each bird's first picture; the second shows 255 minus it
    };
    // One turning step, 120 passes at rest, 254 steps: a half cycle of 375 passes.
    const std::vector<Row> rows = {{1, 254}, {2, 254}, {121, 254}, {122, 253}, {200, 175}, {375, 0},
                                   {376, 1}, {496, 1}, {497, 2},   {750, 255}, {751, 254}};
    int done = 0;
    for (const Row& row : rows) {
        // Passes add up across the rows, so the rows must stay in ascending order of pass.
        while (done < row.pass) {
            front.Pass();
            ++done;
        }
        SCOPED_TRACE(row.pass);
        for (int bird : {0, 1}) {
            EXPECT_EQ(front.Intro().GetBird(bird, 0).getColor().a, row.first);
            // Up to pass 375 the second picture is expected at 255 whatever the first shows. From
            // 376 on the two add up to 255: at pass 497 they are 2 and 253.
            const int second = row.pass < 376 ? 255 : 255 - row.first;
            EXPECT_EQ(front.Intro().GetBird(bird, 1).getColor().a, second);
        }
    }
}

TEST(MenuPage, TheLightRunsAlongTheUpperHalfCircle)
{
    FrontEnd front;
    int done = 0;
    // Pass 0 checks the light before any pass has run. At 0.005 a pass, 314 passes bring it to the
    // top at (0, -1), 628 to the left end at (-1, 0), and 1257 back to (1, 0) along the same arc,
    // because the sine's sign is dropped.
    for (int pass : {0, 100, 314, 628, 900, 1257}) {
        while (done < pass) {
            front.Pass();
            ++done;
        }
        const double t = 0.005 * pass;
        const sf::Vector2f light = front.Intro().GetLightPosition();
        EXPECT_NEAR(light.x, std::cos(t), 1e-3) << pass;
        EXPECT_NEAR(light.y, -std::fabs(std::sin(t)), 1e-3) << pass;
        EXPECT_LE(light.y, 0);
    }
}

TEST(MenuPage, TheBackgroundFollowsTheWindow)
{
    FrontEnd front;
    for (sf::Vector2u size : {sf::Vector2u(960, 540), sf::Vector2u(1920, 1080)}) {
        front.gm.CreateWindow(static_cast<int>(size.x), static_cast<int>(size.y), 60, false);
        front.Pass();
        // Sizes are compared after the pass, and a size the display did not grant is skipped,
        // since the positions below are worked out from the requested one.
        if (front.gm.GetWindow()->getSize() != size) {
            continue; // a display smaller than the window
        }
        SCOPED_TRACE(size.x);
        // The interface's coordinates are the desktop's: the window's corner is its position.
        const sf::Vector2f corner(front.gm.GetWindow()->getPosition());
        // Positions are given for a window 1920 wide. At 960 the factor is 0.5, so the first bird
        // stands at (884, 240) from the corner and the second is 48 wide.
        const float k = size.x / 1920.0f;
        const sf::Vector2f first = corner + sf::Vector2f(1768 * k, 480 * k);
        EXPECT_EQ(front.Intro().GetBird(0, 0).getPosition(), first);
        EXPECT_EQ(front.Intro().GetBird(0, 1).getPosition(), first);
        EXPECT_EQ(front.Intro().GetBird(1, 0).getPosition(),
                  corner + sf::Vector2f(80 * k, 260 * k));
        EXPECT_FLOAT_EQ(front.Intro().GetBird(1, 1).getGlobalBounds().width, 96 * k);
    }
}

TEST(MenuPage, AMissingShaderIsReportedAndTheMenuStillDraws)
{
    FrontEnd front({}, false);
    front.Pass();
    EXPECT_EQ(front.LogCount("WARNING: Shader intropage not loaded"), 1);
    front.Intro().Draw(*front.gm.GetWindow());
    front.Choose(IntroMenuState::eNewGame);
    // Drawn a second time because the state has changed: both the main menu and the new-game
    // screen have to do without the shader.
    front.Intro().Draw(*front.gm.GetWindow());
    EXPECT_EQ(front.Intro().GetState(), IntroMenuState::eNewGame);
}
