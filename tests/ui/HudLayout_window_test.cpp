// Where the HUD's texts stand, how long the timed ones show, how the combat tint fades and how a
// winter start's black texts turn white.

#include "HudKit.h"

#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using hud_test::HudKit;

namespace {

float CentreX(const sf::FloatRect& box)
{
    return box.left + box.width / 2;
}

std::vector<int> Reds(UI& ui, bool on, int frames)
{
    std::vector<int> reds{ui.GetTint().r};
    for (int i = 0; i < frames; ++i) {
        ui.SetCombatTint(on);
        reds.push_back(ui.GetTint().r);
    }
    return reds;
}

} // namespace

// A 1280 x 720 window at (100, 50): the texts are centred on x = 740 at their rows, which double
// with the scale while the centring stays.
TEST(HudLayout, TheTextsStandAtTheirRowsAtEveryScale)
{
    for (const float s : {1.f, 2.f}) {
        SCOPED_TRACE(s);
        HudKit kit(s);
        ASSERT_EQ(kit.window.getPosition(), sf::Vector2i(100, 50));
        UI& ui = kit.Hud();
        ui.SetModeText("Fire Mode", "Right-click to exit");
        ui.Layout();
        const float y0 = 50;
        // The notes panel: its right edge 16 in from the window's, 112 high at the bottom.
        const float right = 100 + 1280 - 16 * s - 1;
        EXPECT_TRUE(ui.IsMouseOverNotes(sf::Vector2f(right, y0 + 720 - 112 * s + 1)));
        EXPECT_FALSE(ui.IsMouseOverNotes(sf::Vector2f(right, y0 + 720 - 112 * s - 1)));
        EXPECT_TRUE(ui.IsMouseOverNotes(sf::Vector2f(right, y0 + 720 - 1)));
        // The rows as the draw pass shows them.
        struct Row {
            const char* what;
            sf::FloatRect box;
            float top;
        };
        const Row rows[] = {
            {"Paused", ui.GetPausedText().getGlobalBounds(), y0 + 224 * s},
            {"alert", ui.GetSaveAlert()->GetGlobalBounds(), y0 + 192 * s},
            {"title", ui.GetModeTitleLabel().getGlobalBounds(), y0 + 256 * s},
            {"hint", ui.GetModeHintLabel().getGlobalBounds(), y0 + 288 * s},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(row.what);
            EXPECT_NEAR(CentreX(row.box), 740, 1.f);
            EXPECT_GE(row.box.top, row.top); // a text's ink starts a little below its origin
            EXPECT_LT(row.box.top, row.top + 16 * s);
        }
    }
}

// The message shows 3 s and a second one restarts it; the save alert shows 2.5 s after a save and
// never after the set-up alone.
TEST(HudLayout, TimedTextsKeepTheClock)
{
    HudKit kit;
    UI& ui = kit.Hud();
    EXPECT_EQ(ui.GetSaveAlertSeconds(), 0.f);
    ui.ShowMessage("one");
    ui.Update(2.f);
    ui.ShowMessage("two");
    ui.Update(2.f);
    EXPECT_EQ(ui.GetMessage(), "two");
    ui.Update(1.01f);
    EXPECT_EQ(ui.GetMessage(), "");

    ui.ShowSaveAlert();
    ui.Update(2.4f);
    EXPECT_GT(ui.GetSaveAlertSeconds(), 0.f);
    kit.MoveTo(CentreX(ui.GetSaveAlert()->GetGlobalBounds()),
               ui.GetSaveAlert()->GetGlobalBounds().top + 4);
    ui.UpdateTooltips(&kit.clicker);
    ASSERT_FALSE(ui.GetTooltips().empty());
    EXPECT_EQ(ui.GetTooltips().back(), "Game Saved");
    ui.Update(0.2f);
    EXPECT_EQ(ui.GetSaveAlertSeconds(), 0.f);
}

// From white the tint runs down to (182, 25, 25) in 19 frames, alpha kept, on every tinted
// widget; a quick switch fades from where it stands.
TEST(HudLayout, TheCombatTintFadesStepByStep)
{
    HudKit kit;
    UI& ui = kit.Hud();
    ASSERT_EQ(ui.GetTint(), sf::Color::White);
    const std::vector<int> down = {255, 254, 253, 252, 250, 248, 245, 242,
                                   238, 233, 227, 219, 209, 197, 182};
    std::vector<int> reds = Reds(ui, true, 14);
    EXPECT_EQ(reds, down);
    for (int i = 14; i < 19; ++i)
        ui.SetCombatTint(true);
    EXPECT_EQ(ui.GetTint(), sf::Color(182, 25, 25, 255));
    ui.SetCombatTint(true);
    EXPECT_EQ(ui.GetTint(), sf::Color(182, 25, 25, 255));
    EXPECT_EQ(ui.m_miniMap.GetFrameColour(), ui.GetTint());

    ui.SetCombatTint(false);
    const int partway = ui.GetTint().g;
    EXPECT_EQ(partway, 25 + 1 + (256 - 25) / 4);
    ui.SetCombatTint(true); // back on: from where it stands, not from white
    EXPECT_EQ(ui.GetTint().g, partway - 1 - (256 - partway) / 4);
}

// A game started in winter shows its texts black, which turn white with the tint's fade back
// within 15 frames; one started in autumn shows them white at once.
TEST(HudLayout, AWinterStartShowsBlackTextsThatTurnWhite)
{
    const std::vector<int> up = {0,   65,  113, 149, 176, 197, 212, 224,
                                 233, 239, 244, 248, 251, 253, 254, 255};
    for (const int season : {3, 2}) {
        SCOPED_TRACE("season " + std::to_string(season));
        LocalMap map; // outlives the HUD that reads it
        map.m_weather.m_season = season;
        HudKit kit;
        // The HUD set up anew over the map.
        kit.ptrs.m_localMap = &map;
        kit.ui = std::make_unique<UI>();
        kit.ptrs.m_ui = kit.ui.get();
        UI& ui = kit.Hud();
        ui.InitPtrs(kit.ptrs, &kit.camera, nullptr);
        ui.Init();
        std::vector<int> reds;
        for (int frame = 0; frame <= 15; ++frame) {
            if (frame > 0)
                ui.Update(0.f);
            const sf::Color c = ui.GetPausedText().getFillColor();
            EXPECT_EQ(c, sf::Color(c.r, c.r, c.r)); // grey, opaque
            EXPECT_EQ(ui.GetModeTitleLabel().getFillColor(), c);
            reds.push_back(c.r);
        }
        EXPECT_EQ(reds, season == 3 ? up : std::vector<int>(16, 255));
    }
}

// A message naming a long save (a folder name may be 255 characters) stands inside the window
// from the next update on, every character of it shown, at every scale.
TEST(HudLayout, ALongMessageStaysInsideTheWindow)
{
    std::string words;
    for (int i = 0; words.size() < 240; ++i)
        words += "tribe" + std::to_string(i) + " ";
    for (const float s : {1.f, 2.f}) {
        for (const std::string& message :
             {"Save failed: " + std::string(255, 'x'), "Cannot load " + words}) {
            SCOPED_TRACE(std::to_string(s) + " " + message.substr(0, 20));
            HudKit kit(s);
            UI& ui = kit.Hud();
            ui.ShowMessage(message);
            ui.Update(0.f);
            const sf::FloatRect box = ui.m_messageText.getGlobalBounds();
            EXPECT_GE(box.left, 100);
            EXPECT_LE(box.left + box.width, 100 + 1280);
            EXPECT_GE(box.top, 50);
            EXPECT_LE(box.top + box.height, 50 + 720);
            std::string shown = ui.m_messageText.getString();
            std::string written = message;
            for (std::string* text : {&shown, &written})
                text->erase(std::remove_if(text->begin(), text->end(),
                                           [](char c) { return c == ' ' || c == '\n'; }),
                            text->end());
            EXPECT_EQ(shown, written);
        }
    }
}
