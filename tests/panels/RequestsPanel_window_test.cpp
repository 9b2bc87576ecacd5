/*
 * Drives the requests tab of the task panel through clicks and reads back what it shows. Offers
 * and objectives are filed with the achievement manager first, then the panel is opened and its
 * two lists are compared by label. After each click the test reads the lists or the six detail
 * slots. Rows and buttons are looked up again for every click, because an answer rebuilds the
 * lists and clears the details, while the tab itself stays the same object throughout.
 */
#include "ManageKit.h"

#include "events/AchieveMg.h"
#include "events/EventsM.h"
#include "panels/manage/TaskPanel.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

using manage_test::ManageKit;

namespace {

// Every text is built from the title, so a detail that belongs to another row shows up in the
// comparison: "Water" gives "Water main", "Water one" and "Water two".
EventGeneric Event(const std::string& title)
{
    EventGeneric event;
    event.m_title = title;
    event.m_mainText = title + " main";
    event.SetSubText(1, title + " one");
    event.SetSubText(2, title + " two");
    return event;
}

// Flattens the details to six entries, the three texts followed by Accept, Decline and Delete,
// with "-" for each one that is not there.
std::vector<std::string> Shown(const RequestsPanel& tab)
{
    std::vector<std::string> texts;
    for (const ButtonText* text : tab.GetDetailTexts())
        texts.push_back(text != nullptr ? text->GetLabel() : "-");
    for (const ButtonText* button :
         {tab.GetAcceptButton(), tab.GetDeclineButton(), tab.GetDeleteButton()})
        texts.push_back(button != nullptr ? button->GetLabel() : "-");
    return texts;
}

} // namespace

// Two offers and two objectives, one of them without an event. Each answer rebuilds both lists
// with nothing shown; accepting moves the offer to "Current".
TEST(RequestsPanel, AnswersRebuildBothLists)
{
    ManageKit kit;
    AchieveMg& achieve = kit.world.Achievements();
    Achievement help = Achievement::MakeProsperity(10);
    achieve.AddTribeRequest(help, Event("Help us"), 0);
    Achievement gift = Achievement::MakeProsperity(20);
    achieve.AddTribeRequest(gift, Event("Send gifts"), 0);
    Achievement kept = Achievement::MakeWaterSupply(5);
    kept.SetFlag(false); // may not be dropped
    EventGeneric water = Event("Water");
    // Added to the events before the objective takes it. The bare objective below gets an event
    // that was never added, which costs it its row and logs the warning about ID -1 once.
    kit.world.Events().AddEvent(water);
    achieve.AddObjective(kept, water);
    Achievement bare = Achievement::MakeWaterSupply(6);
    achieve.AddObjective(bare, EventGeneric()); // no event: no row

    kit.Hud().OpenTaskPanel(TaskPanel::eRequests);
    const RequestsPanel& tab = kit.PanelAs<TaskPanel>().GetRequests();
    EXPECT_EQ(ManageKit::Labels(tab.GetRequestList()),
              (std::vector<std::string>{"Help us", "Send gifts"}));
    EXPECT_EQ(tab.GetRequestList().GetItems().front().button->GetValue(), "3.0 days to accept");
    EXPECT_EQ(ManageKit::Labels(tab.GetCurrentList()), (std::vector<std::string>{"Water"}));
    EXPECT_EQ(
        testing_support::CountLines(kit.world.Log(), "WARNING: There is an event with no ID: -1"),
        1);

    kit.ClickOn(*ManageKit::RowLabelled(tab.GetRequestList(), "Help us"));
    EXPECT_EQ(Shown(tab), (std::vector<std::string>{"Help us main", "Help us one", "Help us two",
                                                    "Accept", "Decline", "-"}));
    kit.ClickOn(*ManageKit::RowLabelled(tab.GetCurrentList(), "Water"));
    // An objective has nothing to accept or decline, and Delete is absent too because of the flag
    // cleared above.
    EXPECT_EQ(Shown(tab),
              (std::vector<std::string>{"Water main", "Water one", "Water two", "-", "-", "-"}));

    // Selected again because showing Water took the Accept button away.
    kit.ClickOn(*ManageKit::RowLabelled(tab.GetRequestList(), "Help us"));
    kit.ClickOn(*tab.GetAcceptButton());
    EXPECT_EQ(ManageKit::Labels(tab.GetRequestList()), (std::vector<std::string>{"Send gifts"}));
    EXPECT_EQ(ManageKit::Labels(tab.GetCurrentList()),
              (std::vector<std::string>{"Water", "Help us"}));
    // Six dashes: after an answer neither the three texts nor the three buttons remain.
    EXPECT_EQ(Shown(tab), (std::vector<std::string>(6, "-")));

    kit.ClickOn(*ManageKit::RowLabelled(tab.GetRequestList(), "Send gifts"));
    kit.ClickOn(*tab.GetDeclineButton());
    EXPECT_TRUE(tab.GetRequestList().GetItems().empty());
    // A declined offer leaves the manager as well as the list.
    EXPECT_TRUE(achieve.GetOffers().empty());

    kit.ClickOn(*ManageKit::RowLabelled(tab.GetCurrentList(), "Help us"));
    // The accepted request kept its flag, so unlike Water it can be dropped.
    ASSERT_NE(tab.GetDeleteButton(), nullptr);
    kit.ClickOn(*tab.GetDeleteButton());
    EXPECT_EQ(ManageKit::Labels(tab.GetCurrentList()), (std::vector<std::string>{"Water"}));
}
