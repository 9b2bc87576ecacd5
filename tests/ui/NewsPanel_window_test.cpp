// The news column: lines that count down and go one a frame, refreshed lines, the collapsing
// lists, the lines shown, the marker and the end page.

#include "HudKit.h"

#include "objects/manager/GOM.h"

#include <gtest/gtest.h>

using hud_test::HudKit;

namespace {

News Line(const std::string& name, int countdown, sf::Vector2i cell = {-1, -1})
{
    News news;
    news.m_name = name;
    news.m_text = name + " happened";
    news.m_pos = cell;
    news.m_countdown = countdown;
    return news;
}

std::vector<std::string> Names(const NewsPanel& panel)
{
    std::vector<std::string> names;
    for (const News& news : panel.GetPopups())
        names.push_back(news.m_name);
    return names;
}

} // namespace

// Lines that reach 0 in the same frame go in two frames, the earlier first; the later one is
// not ticked in the frame the earlier goes.
TEST(NewsPanel, OneLineGoesAFrame)
{
    HudKit kit;
    NewsPanel& panel = kit.Hud().m_newsPanel;
    panel.AddPopup(Line("a", 2));
    panel.AddPopup(Line("b", 2));
    panel.AddPopup(Line("c", 5));
    EXPECT_EQ(kit.Sounds(), std::vector<std::string>(3, "sfxNotification2"));
    panel.TickNews(); // 1, 1, 4
    panel.TickNews(); // a goes; b and c wait
    EXPECT_EQ(Names(panel), std::vector<std::string>({"b", "c"}));
    EXPECT_EQ(panel.GetPopups().back().m_countdown, 4);
    panel.TickNews(); // b goes; c waits again
    EXPECT_EQ(Names(panel), std::vector<std::string>({"c"}));
    EXPECT_EQ(panel.GetPopups().back().m_countdown, 4);
}

// A line posted again takes the new text in place, quietly; a refreshed line gets 150 and blinks
// at the next 300 ms run.
TEST(NewsPanel, PostedAgainAndRefreshed)
{
    HudKit kit;
    UI& ui = kit.Hud();
    NewsPanel& panel = ui.m_newsPanel;
    panel.AddPopup(Line("a", 900));
    panel.AddPopup(Line("b", 900));
    kit.Sounds();
    News again = Line("a", 700);
    again.m_text = "a again";
    panel.AddPopup(again);
    EXPECT_TRUE(kit.Sounds().empty());
    EXPECT_EQ(Names(panel), std::vector<std::string>({"a", "b"}));
    EXPECT_EQ(panel.GetPopups().front().m_text, "a again");

    panel.RefreshNews("b");
    panel.TickNews();
    EXPECT_EQ(panel.GetPopups().back().m_countdown, 149);
    const ButtonText* b = panel.GetNewsList().GetItems().back().button;
    ui.Update(0.31f);
    EXPECT_EQ(b->GetTextColour(), sf::Color::Red);
    ui.Update(0.31f);
    EXPECT_EQ(b->GetTextColour(), sf::Color::White);
    EXPECT_NE(panel.GetNewsList().GetItems().front().button->GetTextColour(), sf::Color::Red);
}

// A line off the map shows no arrow; a second end page is refused; a close request waits for
// the next 300 ms run; a followed object that is gone hides the marker with a log line.
TEST(NewsPanel, ArrowsPageAndMarker)
{
    HudKit kit;
    UI& ui = kit.Hud();
    NewsPanel& panel = ui.m_newsPanel;
    panel.AddPopup(Line("off", 900, {-1, -1}));
    EXPECT_EQ(panel.GetNewsList().GetItems().front().button->GetColour().a, 0);

    panel.OpenWinPage(false);
    panel.OpenWinPage(true);
    EXPECT_EQ(kit.LogCount("ERROR: WinPage already open"), 1);
    panel.RequestCloseWinPage(1);
    EXPECT_TRUE(panel.IsWinPageOpen());
    ui.Update(0.31f);
    EXPECT_FALSE(panel.IsWinPageOpen());

    GOM gom;
    kit.ptrs.m_gom = &gom;
    ui.m_newsPanel.InitPtrs(kit.ptrs);
    panel.UpdateSelectionMarker(77);
    EXPECT_EQ(panel.GetSelectedID(), -1);
    EXPECT_EQ(kit.LogCount("Selected Obj died, hiding obj selection: 77"), 1);
}
