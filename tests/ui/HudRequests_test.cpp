// What world code asks of the HUD: popups that count down, the manage bar's alert badges and
// the tooltip, each kept for a look afterwards.

#include "ui/hud/UI.h"

#include "core/XMLStore.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

News Line(const std::string& key, int countdown)
{
    News news;
    news.m_name = key;
    news.m_text = key + " text";
    news.m_countdown = countdown;
    return news;
}

std::vector<int> Countdowns(const NewsPanel& panel)
{
    std::vector<int> left;
    for (const News& news : panel.GetPopups())
        left.push_back(news.m_countdown);
    return left;
}

} // namespace

TEST(HudRequests, PopupsCountDownAndCloseAtZero)
{
    NewsPanel panel;
    panel.AddPopup(Line("a", 2));
    panel.AddPopup(Line("b", 4));
    panel.AddPopup(Line("c", 0));
    EXPECT_EQ(Countdowns(panel), std::vector<int>({2, 4, 0}));
    panel.TickNews();
    EXPECT_EQ(Countdowns(panel), std::vector<int>({1, 3}));
    panel.TickNews(); // "a" goes; "b" waits a frame
    EXPECT_EQ(Countdowns(panel), std::vector<int>({3}));
    panel.RefreshNews("b"); // soon: 150 frames
    EXPECT_EQ(Countdowns(panel), std::vector<int>({150}));
    for (int i = 0; i < 150; ++i)
        panel.TickNews();
    EXPECT_TRUE(panel.GetPopups().empty());
}

TEST(HudRequests, AlertsAndTooltipsAreKept)
{
    // Two manage buttons, loaded without art: a badge needs its button.
    XMLStore store;
    testing_support::LoadText(store.m_uiSheet, R"(<ui><manageButtons>
        <UIMTribePanel type="Manage"/><UIMDiploPanel type="Manage"/></manageButtons></ui>)");
    EnginePtrs ptrs;
    ptrs.m_xmlStore = &store;
    UI ui;
    ui.InitPtrs(ptrs, nullptr, nullptr);
    ui.m_manageBar.LoadFromXML();
    EXPECT_FALSE(ui.m_manageBar.HasManageButtonAlert("UIMDiploPanel"));
    ui.m_manageBar.SetManageButtonAlert("UIMDiploPanel", true);
    EXPECT_TRUE(ui.m_manageBar.HasManageButtonAlert("UIMDiploPanel"));
    EXPECT_FALSE(ui.m_manageBar.HasManageButtonAlert("UIMTribePanel"));
    ui.m_manageBar.SetManageButtonAlert("UIMDiploPanel", false);
    EXPECT_FALSE(ui.m_manageBar.HasManageButtonAlert("UIMDiploPanel"));

    ui.m_manageBar.SetManageButtonAlert("UIMStockPanel", true); // no such button
    EXPECT_FALSE(ui.m_manageBar.HasManageButtonAlert("UIMStockPanel"));

    UIRequests requests;
    ptrs.m_uiRequests = &requests;
    ui.InitPtrs(ptrs, nullptr, nullptr);
    requests.Post([](UIRequestTarget& hud) {
        hud.SetToolTipText("first");
        hud.SetManageButtonAlert("UIMDiploPanel", true);
        hud.SetSpeedButtonsDisabled(true);
    });
    ui.Update(0.f);
    EXPECT_EQ(ui.GetTooltips(), std::vector<std::string>({"first"}));
    EXPECT_TRUE(ui.m_manageBar.HasManageButtonAlert("UIMDiploPanel"));
    EXPECT_TRUE(ui.m_manageBar.AreSpeedButtonsDisabled());
}

// A reward's line names what it changes, its whole percent and its whole hours; relations show
// the plain amount; a kind without words shows nothing.
TEST(HudRequests, RewardLinesSayWhatTheRewardDoes)
{
    struct Case {
        RewardType::Type type;
        float amount;
        int ticks;
        std::string line;
    };
    const Case cases[] = {
        {RewardType::eHungerMod, 0.25f, 7200, "Hunger reduced 25% (24 hours)"},
        {RewardType::eHarvestMod, 0.5f, 7499, "Harvest speed increased 50% (24 hours)"},
        {RewardType::eRainMod, 0.3f, 3600, "Precipitation modified 30% (12 hours)"},
        {RewardType::eRelationsMod, 5.9f, 14400, "Relations improved by 5"},
        {RewardType::eNone, 0.2f, 7200, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatEventRewards(Reward(c.type, c.amount, c.ticks, 1), 300), c.line);
}
