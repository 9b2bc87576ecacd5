// The summary strip in the HUD's window: its texts, the blink of an empty store, where its parts
// stand, its tips and shade, and the statistics page a press opens.

#include "HudPanelKit.h"

#include "support/LogLines.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

using hud_panel_test::HudPanelKit;

namespace {

// The tint a row must report while it is in the dimmed half of its blink; in the other half it is
// plain white.
const sf::Color kDimmed(127, 127, 127, 196);

} // namespace

TEST(PanelSummary, TheValuesAreTheStoresAndTheProsperityWithTheFreeInfluence)
{
    HudPanelKit w;
    UserTribe& tribe = w.k.world.Tribe();
    PanelSummary& strip = w.Hud().m_panelSummary;
    // Both passes use the same tribe and strip, so the second checks that the texts also fall: the
    // food reads 25 at a prosperity of 250 and 0 at 0. The water stays at 7, as adding the same
    // supply cell again must not count it twice.
    for (const int prosperity : {250, 0}) {
        SCOPED_TRACE(prosperity);
        tribe.SetProsperity(prosperity);
        tribe.AddWaterSupplyCell(2, 2);
        w.SetWater(2, 2, 7);
        // The food comes counted from the logic thread's refresh.
        strip.SetFoodCount(prosperity / 10);
        strip.UpdateProsperity();
        const int free = tribe.GetAvailableInfluence();
        EXPECT_EQ(strip.GetProsperityIcon()->GetValue(),
                  std::to_string(prosperity) + " (" + std::to_string(free) + ")");
        EXPECT_EQ(strip.GetWaterRow()->GetValue(), "7");
        EXPECT_EQ(strip.GetFoodRow()->GetValue(), std::to_string(prosperity / 10));
    }
    // A negative free influence keeps its sign inside the brackets.
    tribe.SetProsperity(0);
    // The sign is looked for only when the tribe's free influence really is below zero at a
    // prosperity of 0.
    if (tribe.GetAvailableInfluence() < 0) {
        strip.UpdateProsperity();
        EXPECT_NE(strip.GetProsperityText().find("(-"), std::string::npos);
    }
}

TEST(PanelSummary, ARowAtZeroBlinksOnEachUpdateAndAFullOneStaysNormal)
{
    HudPanelKit w;
    UserTribe& tribe = w.k.world.Tribe();
    PanelSummary& strip = w.Hud().m_panelSummary;
    // Only an empty store blinks, so the water has to start at zero for the pattern below to hold.
    ASSERT_EQ(tribe.GetWaterSupplyTotal(), 0);
    std::vector<bool> dimmed;
    for (int i = 0; i < 4; ++i) {
        strip.Update();
        dimmed.push_back(strip.GetWaterRow()->IsDimmed());
        EXPECT_EQ(strip.GetWaterRow()->GetColour(), dimmed.back() ? kDimmed : sf::Color::White);
        EXPECT_EQ(strip.GetFoodRow()->IsDimmed(), dimmed.back()) << "no food counted yet";
    }
    // The first update already dims, and each later one flips the state. The food row was compared
    // with the water row at every step, so both blink together.
    EXPECT_EQ(dimmed, (std::vector<bool>{true, false, true, false}));

    // The four updates ended on the normal state, so a fifth is needed to catch the rows dimmed.
    // Filling the stores now shows that a row is brought back from the dimmed state, not merely
    // kept out of it.
    strip.Update(); // dimmed again
    tribe.AddWaterSupplyCell(3, 3);
    w.SetWater(3, 3, 4);
    strip.SetFoodCount(2);
    // More than one update is needed here, as a row that still blinked would look normal on every
    // other one.
    for (int i = 0; i < 3; ++i) {
        strip.Update();
        EXPECT_FALSE(strip.GetWaterRow()->IsDimmed());
        EXPECT_FALSE(strip.GetFoodRow()->IsDimmed());
    }
}

TEST(PanelSummary, TheStripHangsCentredBelowTheTopWithItsRowsBesideTheIcon)
{
    for (const float s : {1.f, 2.f}) {
        SCOPED_TRACE(s);
        HudPanelKit w(s);
        PanelSummary& strip = w.Hud().m_panelSummary;
        // The icon is centred by the width of its text, so the text has to be set before the
        // layout runs.
        strip.UpdateProsperity();
        w.Hud().Layout();
        const Button& back = *strip.GetBackground();
        // The strip is 640 wide before scaling and centred in the 1440 pixel window: x is 400 at
        // scale 1 and 80 at scale 2, with y at 56 and 112.
        const sf::Vector2f x0 = w.Origin() + sf::Vector2f(std::floor((1440 - 640 * s) / 2), 56 * s);
        EXPECT_EQ(back.GetPosition(), x0);
        const sf::Vector2f icon = strip.GetProsperityIcon()->GetPosition();
        // The icon group centred in the strip, 24 pixels up.
        const sf::Vector2f text = strip.GetProsperityIcon()->GetTextWidth() * s;
        EXPECT_EQ(icon.x, x0.x + std::floor((640 * s - text.x) / 2));
        // Takes back the icon's lift of 24, because the rows are measured from the line without
        // it. They stand 20 above that line, which is 4 below the icon's own top at scale 1.
        const float u = icon.y + 24 * s;
        EXPECT_EQ(strip.GetFoodRow()->GetPosition(), sf::Vector2f(icon.x - 132 * s, u - 20 * s));
        EXPECT_EQ(strip.GetWaterRow()->GetPosition(), sf::Vector2f(icon.x + 228 * s, u - 20 * s));
    }
}

TEST(PanelSummary, TipsAndTheShadeFollowTheCursor)
{
    HudPanelKit w;
    UI& ui = w.Hud();
    PanelSummary& strip = ui.m_panelSummary;
    const struct {
        const Button* widget;
        const char* tip;
    } rows[] = {
        {strip.GetWaterRow(), "Water in stockpiles"},
        {strip.GetFoodRow(), "Food in stockpiles"},
        {strip.GetProsperityIcon(), "Prosperity (Influence expansion ability in brackets)"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.tip);
        w.MoveTo(HudPanelKit::Middle(*row.widget));
        // Only the last tip is compared below, so others may stand before it in the list.
        ui.UpdateTooltips(w.clicker.get());
        ASSERT_FALSE(ui.GetTooltips().empty());
        EXPECT_EQ(ui.GetTooltips().back(), row.tip);
    }
    w.MoveTo(HudPanelKit::Middle(*strip.GetBackground()));
    strip.Hover(*w.clicker);
    EXPECT_EQ(strip.GetBackground()->GetColour(), sf::Color(220, 220, 220, 255));
    EXPECT_EQ(strip.GetWaterRow()->GetColour(), sf::Color::White);
    // This point is inside the strip's span in x, 400 to 1040, but below it. The shade is expected
    // to go with the next Hover call.
    w.MoveTo(w.Origin() + sf::Vector2f(700, 500));
    strip.Hover(*w.clicker);
    EXPECT_EQ(strip.GetBackground()->GetColour(), sf::Color::White);
}

TEST(PanelSummary, APressOpensTheStatisticsPageOnce)
{
    HudPanelKit w;
    UI& ui = w.Hud();
    const sf::Vector2f on = HudPanelKit::Middle(*ui.m_panelSummary.GetBackground());
    w.PressAt(on);
    EXPECT_TRUE(ui.m_newsPanel.IsWinPageOpen());
    // Cleared so that the count below covers the second press alone, which must report the open
    // page once and leave it open.
    w.k.world.ClearLog();
    w.PressAt(on);
    EXPECT_EQ(testing_support::CountLines(w.k.world.Log(), "ERROR: WinPage already open"), 1);
    EXPECT_TRUE(ui.m_newsPanel.IsWinPageOpen());
}
