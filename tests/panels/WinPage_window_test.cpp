// The end-of-game page opened as the summary strip and the final win open it: its buttons, the
// statistics, the graphs with the foreign tribes the player fully knows, the timeline newest
// first, and "Continue" closing it at the next refresh.

#include "PanelWindowKit.h"

#include "events/EventsM.h"
#include "support/LogLines.h"
#include "tribes/HomoTribe.h"
#include "tribes/TribeM.h"

#include <gtest/gtest.h>

#include <vector>

using panel_test::PanelWindowKit;

namespace {

// The returned reference is good only while the page is open. The pointer is not checked, so an
// open that was refused with no page present would crash here.
WinPage& Open(PanelWindowKit& k, bool withExit)
{
    k.Hud().m_newsPanel.OpenWinPage(withExit);
    return *k.Hud().m_newsPanel.GetWinPage();
}

// Tabs are found by page number; the tests below use 1 for the graphs and 2 for the timeline.
const ButtonText* Tab(const WinPage& page, int tab)
{
    return page.GetTabs().FindItem(tab).button;
}

std::string ValueOf(const WinPage& page, const std::string& label)
{
    const ButtonText* row = page.GetContent().FindItem(label).button;
    return row != nullptr ? row->GetValue() : "<none>";
}

} // namespace

TEST(WinPage, ExitOnlyWithTheExitOptionAndOnlyItsLabelResizes)
{
    PanelWindowKit k;
    WinPage& strip = Open(k, false);
    EXPECT_EQ(strip.GetExitButton(), nullptr);
    ASSERT_NE(strip.GetContinueButton(), nullptr);
    // Kept for both halves of the test: the button must hold this size on the strip and also on
    // the second page, after its resizes.
    const unsigned continueSize = strip.GetContinueButton()->GetCharacterSize();
    strip.ChangeTextSize(1);
    EXPECT_EQ(strip.GetContinueButton()->GetCharacterSize(), continueSize);
    // Opening is refused while a page is up, so the strip has to be closed before the page with
    // "Exit" can be opened.
    k.Hud().m_newsPanel.CloseWinPage();

    WinPage& won = Open(k, true);
    ASSERT_NE(won.GetExitButton(), nullptr);
    EXPECT_EQ(won.GetExitButton()->GetLabel(), "Exit");
    // The steps add up from this size: -1 gives size - 1, then two steps of +1 end at size + 1.
    const unsigned size = won.GetExitButton()->GetCharacterSize();
    won.ChangeTextSize(-1);
    EXPECT_EQ(won.GetExitButton()->GetCharacterSize(), size - 1);
    won.ChangeTextSize(1);
    won.ChangeTextSize(1);
    EXPECT_EQ(won.GetExitButton()->GetCharacterSize(), size + 1);
    EXPECT_EQ(won.GetContinueButton()->GetCharacterSize(), continueSize);
    // "Exit" at the bottom left, "Continue" at the bottom right, 64 px in.
    EXPECT_FLOAT_EQ(won.GetExitButton()->GetPosition().x, k.Origin().x + 64);
    // Positions are top left corners, so the button's own size comes off along with the margin:
    // 1440 - 200 - 64 = 1176 across and 810 - 64 - 64 = 682 down.
    EXPECT_FLOAT_EQ(won.GetContinueButton()->GetPosition().x, k.Origin().x + 1440 - 200 - 64);
    EXPECT_FLOAT_EQ(won.GetContinueButton()->GetPosition().y, k.Origin().y + 810 - 64 - 64);
    k.Shoot("win_statistics");
}

TEST(WinPage, TheStatisticsReadTheTribe)
{
    PanelWindowKit k;
    UserTribe& tribe = k.Tribe();
    // The amounts set here all differ, so a row that reads the wrong counter shows up as a wrong
    // number.
    tribe.SetProsperity(640);
    tribe.m_tracker.AddCount(ObjType::eWeapon, 3);
    tribe.m_tracker.AddCount(ObjType::eEdible, 40);
    // Food has two separate counters: the first feeds "Food Obtained", this second one "Food
    // Eaten".
    tribe.m_tracker.AddCount2(ObjType::eEdible, 25);
    tribe.m_tracker.AddCount(ObjType::eWood, 17);
    tribe.m_tracker.AddCount(ObjType::eClothing, 2);
    tribe.m_tracker.AddCount(ObjType::eTrinket, 1);
    for (int kill = 0; kill < 4; ++kill)
        tribe.m_tracker.AddKill();
    WinPage& page = Open(k, false);
    EXPECT_EQ(page.GetContent().GetValues(),
              (std::vector<std::string>{"Prosperity", "Vudazed", "Animals Killed",
                                        "Weapons Created", "Food Obtained", "Food Eaten",
                                        "Wood Extracted", "Clothing Created", "Trinkets Created"}));
    EXPECT_EQ(ValueOf(page, "Prosperity"), "640");
    // The population is not set by the test, so the expected text is taken from the tribe itself.
    EXPECT_EQ(ValueOf(page, "Vudazed"), std::to_string(tribe.GetPopulation()));
    EXPECT_EQ(ValueOf(page, "Animals Killed"), "4");
    EXPECT_EQ(ValueOf(page, "Weapons Created"), "3");
    EXPECT_EQ(ValueOf(page, "Food Obtained"), "40");
    EXPECT_EQ(ValueOf(page, "Food Eaten"), "25");
    EXPECT_EQ(ValueOf(page, "Wood Extracted"), "17");
    EXPECT_EQ(ValueOf(page, "Clothing Created"), "2");
    EXPECT_EQ(ValueOf(page, "Trinkets Created"), "1");
    // A row click changes nothing but the layout.
    k.clicker.MoveTo(PanelWindowKit::Middle(*page.GetContent().FindItem("Food Eaten").button));
    page.HandleClick(&k.clicker);
    EXPECT_EQ(page.GetPage(), 0);
    EXPECT_EQ(page.GetContent().GetItems().size(), 9u);
}

// The prosperity graph: the player's tribe as series 1, each foreign tribe holding its number
// (2, 3, ...) whether or not it is fully known; only the known ones are drawn.
TEST(WinPage, GraphsDrawOnlyFullyKnownTribesUnderTheirOwnNumbers)
{
    PanelWindowKit k;
    TribeM& tribes = k.world.Gom().m_tribeM;
    // The world may start with fewer than three foreign tribes; only the shortfall is created.
    if (tribes.GetForeignTribes().size() < 3)
        tribes.CreateForeignTribes(3 - static_cast<int>(tribes.GetForeignTribes().size()));
    const auto foreign = tribes.GetForeignTribes();
    ASSERT_GE(foreign.size(), 3u);
    // One tribe just below full knowledge, one exactly at it and one beyond. The limit is 1.0 and
    // includes 1.0 itself.
    std::vector<float> knowledge = {0.9f, 1.0f, 2.0f};
    auto it = foreign.begin();
    // Knowledge can only be added to here, so the difference from the present value is added to
    // land on the wanted one. Each tribe also gets two prosperity samples, which is why a drawn
    // foreign series has two points.
    for (float k0 : knowledge) {
        (*it)->AddKnowledge(k0 - (*it)->GetKnowledge());
        (*it)->GetProsperityHistory()->Add(300, 1.f);
        (*it)->GetProsperityHistory()->Add(320, 2.f);
        ++it;
    }
    // One prosperity sample against two population samples: the size of series 1 then tells which
    // of the two graphs is on show.
    k.Tribe().GetProsperityHistory()->Add(100, 1.f);
    k.Tribe().GetPopulationHistory()->Add(5, 1.f);
    k.Tribe().GetPopulationHistory()->Add(6, 2.f);
    WinPage& page = Open(k, false);
    // The input hands the page its presses; here they go to it straight.
    k.clicker.MoveTo(PanelWindowKit::Middle(*Tab(page, 1)));
    page.HandleClick(&k.clicker);
    EXPECT_EQ(page.GetPage(), 1);
    EXPECT_TRUE(page.IsChartShown());
    EXPECT_EQ(
        page.GetContent().GetValues(),
        (std::vector<std::string>{"CProsperity", "CTribeSize", "CFoodStored", "CFoodDurability"}));
    // The button of the graph on show is dimmed; choosing another graph below has to undim it.
    EXPECT_TRUE(page.GetContent().FindItem("CProsperity").button->IsDimmed());
    EXPECT_EQ(page.GetChart().GetPoints(1).size(), 1u);
    // The tribe at 0.9 keeps number 2 with no points, so the two known tribes stay at 3 and 4
    // instead of moving up.
    EXPECT_TRUE(page.GetChart().GetPoints(2).empty());
    EXPECT_EQ(page.GetChart().GetPoints(3).size(), 2u);
    EXPECT_EQ(page.GetChart().GetPoints(4).size(), 2u);
    k.Shoot("win_graphs");

    k.clicker.MoveTo(PanelWindowKit::Middle(*page.GetContent().FindItem("CTribeSize").button));
    page.HandleClick(&k.clicker);

    // The population graph has the player's two samples, and the foreign series of the prosperity
    // graph must be gone from it.
    EXPECT_EQ(page.GetChart().GetPoints(1).size(), 2u);
    EXPECT_TRUE(page.GetChart().GetPoints(3).empty());
    EXPECT_FALSE(page.GetContent().FindItem("CProsperity").button->IsDimmed());
    // The chart stays centred in the window, now without the legend's width.
    const sf::FloatRect chart = page.GetChart().GetSize();
    EXPECT_FLOAT_EQ(chart.width, 960 + 96);
}

TEST(WinPage, TheTimelineRunsNewestFirstUnderItsDays)
{
    PanelWindowKit k;
    Timeline& timeline = k.world.Events().m_timeline;
    // Events are appended oldest first. Two share day 1, so the order within a day is checked as
    // well as the order of the days.
    timeline.Append(TimelineEvent(1, "The tribe settled"));
    timeline.Append(TimelineEvent(1, "A hut was built"));
    timeline.Append(TimelineEvent(3, "A boar was killed"));
    WinPage& page = Open(k, false);
    k.clicker.MoveTo(PanelWindowKit::Middle(*Tab(page, 2)));
    page.HandleClick(&k.clicker);
    EXPECT_EQ(page.GetPage(), 2);
    std::vector<std::string> labels;
    std::vector<bool> green;
    for (const auto& row : page.GetTimeline().GetItems()) {
        labels.push_back(row.button->GetLabel());
        // Green marks the day headings; event rows have another colour.
        green.push_back(row.button->GetTextColour() == sf::Color(0, 255, 0));
    }
    // The world's own first line (day 0 or 1) comes after these.
    ASSERT_GE(labels.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(labels.begin(), labels.begin() + 5),
              (std::vector<std::string>{"Day 3", "A boar was killed", "Day 1", "A hut was built",
                                        "The tribe settled"}));
    EXPECT_EQ(std::vector<bool>(green.begin(), green.begin() + 5),
              (std::vector<bool>{true, false, true, false, false}));
    // A heading carries the same day value as the events under it, hence 3 twice and 1 three
    // times.
    const std::vector<int> days = page.GetTimeline().GetValues();
    EXPECT_EQ(std::vector<int>(days.begin(), days.begin() + 5), (std::vector<int>{3, 3, 1, 1, 1}));
    // The HUD is not updated between opening the page and this line, so both texts are made from
    // the same playing time.
    EXPECT_EQ(page.GetTimePlayed()->GetValue(), FormatPlaytime(k.Hud()));
    k.Shoot("win_timeline");
}

// "Continue" only asks: the page takes clicks until the next 300 ms refresh closes it.
TEST(WinPage, ContinueClosesAtTheNextRefreshAndASecondPageIsRefused)
{
    PanelWindowKit k;
    WinPage& page = Open(k, false);
    // Cleared so that the count below covers only the second opening.
    k.world.ClearLog();
    k.Hud().m_newsPanel.OpenWinPage(true);
    EXPECT_EQ(testing_support::CountLines(k.world.Log(), "ERROR: WinPage already open"), 1);
    // The refused opening must leave the first page in place, not replace it with one that has
    // "Exit".
    EXPECT_EQ(k.Hud().m_newsPanel.GetWinPage(), &page);

    k.clicker.MoveTo(PanelWindowKit::Middle(*page.GetContinueButton()));
    page.HandleClick(&k.clicker);
    // A second press while the close is pending must do no harm.
    page.HandleClick(&k.clicker);
    EXPECT_TRUE(k.Hud().m_newsPanel.IsWinPageOpen());
    // 0.2 s is short of the 0.3 s refresh, so the page stays; the next 0.2 s makes 0.4 s and
    // closes it. The reference to the page is not to be used after that.
    k.Hud().Update(0.2f);
    EXPECT_TRUE(k.Hud().m_newsPanel.IsWinPageOpen());
    k.Hud().Update(0.2f);
    EXPECT_FALSE(k.Hud().m_newsPanel.IsWinPageOpen());
    EXPECT_EQ(k.Hud().m_newsPanel.GetWinPage(), nullptr);
}
