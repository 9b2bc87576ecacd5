// The events-panel slot and its queue in a headless game (the slot holds the event by id without
// widgets): popups push the open panel aside, finishing one brings the oldest queued one back,
// an id is queued once and leaves the queue when its panel opens, a reward choice comes back with
// the same options, and queued ids that cannot come back (a tutorial step already done among
// them) give way to the next.

#include "support/LogLines.h"
#include "support/TestWorld.h"

#include "panels/hud/EventsPanel.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

const char* kUI = R"(<ui>
  <Events>
    <E1><title>One</title><mainText>First</mainText></E1>
    <E2><title>Two</title><mainText>Second</mainText></E2>
    <E3><title>Three</title><mainText>Third</mainText></E3>
  </Events>
  <Tutorial>
    <T1><title>Step</title><mainText>Do it</mainText></T1>
  </Tutorial>
  <Rewards><Good>
    <WellFed><type>HungerMod</type><tier>1</tier><amount>0.2</amount><duration>24</duration></WellFed>
    <Rested><type>SleepMod</type><tier>1</tier><amount>0.2</amount><duration>24</duration></Rested>
    <Swift><type>MoveMod</type><tier>1</tier><amount>0.1</amount><duration>24</duration></Swift>
    <Mighty><type>StrengthMod</type><tier>1</tier><amount>0.1</amount><duration>24</duration></Mighty>
    <Diggers><type>ExtractMod</type><tier>1</tier><amount>0.1</amount><duration>24</duration></Diggers>
  </Good></Rewards>
</ui>)";

struct QueueKit : TestWorld {
    QueueKit()
    {
        LoadText(Store().m_uiSheet, kUI);
        Achievements().LoadRewards();
    }

    // "R" is a reward choice, "K1" a tribe request and "K3" a discovered relation; the others
    // plain events. Each pops up as its poster opens it.
    void Pop(const std::string& key)
    {
        EventGeneric event = Events().MakeEvent(key);
        event.m_key = key;
        if (key == "R") {
            event.SetKind(2);
            event.SetRewardTier(1);
            event.SetRanSeed(4242);
            Events().AddEvent(event);
            Hud().CreateRewardEventsPanel(event);
        } else {
            event.SetKind(key == "K1" ? 1 : key == "K3" ? 3 : 0);
            Events().AddEventPopup(event, true);
        }
        keys[event.m_id] = key;
        ids[key] = event.m_id;
    }
    // A tutorial step's panel pops up with its objective, named after it, as the tutorial opens
    // its steps; `Done` completes the objective.
    void PopStep(const std::string& key)
    {
        EventGeneric event = Events().MakeTutorialEvent(key);
        Events().AddEvent(event);
        Achievement objective = Achievement::MakeCombatAction(key);
        objective.SetName(key);
        Achievements().AddObjective(objective, event);
        objectives[key] = objective.GetID();
        Hud().CreateEventsPanel(event);
        keys[event.m_id] = key;
        ids[key] = event.m_id;
    }
    void Done(const std::string& key) { Achievements().CompleteObjective(objectives[key]); }
    // The player reopens the event from its notification.
    void Reopen(const std::string& key) { Hud().CreateEventsPanel(Events().GetEvent(ids[key])); }
    // "Close" on the open panel, then what the input does after a finished panel.
    void Finish()
    {
        Hud().GetEventsPanel()->Press(BasicPanel::kButton1);
        if (!Hud().UpdateTutorial())
            Hud().CreateNextEventsPanel();
    }
    // "open|queued,queued": the open panel's key and the queue's, oldest first.
    std::string State()
    {
        std::string text =
            Hud().GetEventsPanel() ? keys[Hud().GetEventsPanel()->GetEvent().m_id] : "";
        text += "|";
        for (int id : Hud().GetEventsPanelQueue())
            text += (text.back() == '|' ? "" : ",") + keys[id];
        return text;
    }

    std::map<int, std::string> keys;
    std::map<std::string, int> ids;
    std::map<std::string, int> objectives;
};

} // namespace

TEST(EventsPanelQueue, PanelsComeBackFirstInFirstOut)
{
    struct Step {
        std::string action; // "pop K", "step K", "done K", "reopen K", "delete K", "finish"
        std::string state;  // after it
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> logged; // lines the whole case writes, each at least once
    };
    const std::vector<Case> cases = {
        {"one pushed aside",
         {{"pop E1", "E1|"}, {"pop E2", "E2|E1"}, {"finish", "E1|"}, {"finish", "|"}},
         {"Putting current eventspanel into queue: E1", "Finished putting into queue",
          "Creating eventsPanel: E2"}},
        {"two pushed aside",
         {{"pop E1", "E1|"},
          {"pop E2", "E2|E1"},
          {"pop E3", "E3|E1,E2"},
          {"finish", "E1|E2"},
          {"finish", "E2|"},
          {"finish", "|"}},
         {}},
        {"a queued id reopened leaves the queue: closed, it does not come back",
         {{"pop E1", "E1|"},
          {"pop E2", "E2|E1"},
          {"reopen E1", "E1|E2"},
          {"finish", "E2|"},
          {"finish", "|"}},
         {}},
        {"the open panel reopened from its notification comes once",
         {{"pop E1", "E1|"}, {"reopen E1", "E1|"}, {"finish", "|"}},
         {}},
        {"a reopened panel pushed aside by a popup waits once",
         {{"pop E1", "E1|"},
          {"pop E2", "E2|E1"},
          {"reopen E1", "E1|E2"},
          {"pop E3", "E3|E2,E1"},
          {"finish", "E2|E1"}},
         {}},
        {"a deleted queued event is skipped",
         {{"pop E1", "E1|"},
          {"pop E2", "E2|E1"},
          {"pop E3", "E3|E1,E2"},
          {"delete E1", "E3|E1,E2"},
          {"finish", "E2|"}},
         {"ALERT: event does not exist anymore"}},
        {"requests and relations give way to the next",
         {{"pop K1", "K1|"},
          {"pop K3", "K3|K1"},
          {"pop E1", "E1|K1,K3"},
          {"pop E2", "E2|K1,K3,E1"},
          {"finish", "E1|"}},
         {"ALERT: CreateNextEventsPanel click state not set yet"}},
        {"a tutorial step pushed aside comes back until it is done",
         {{"step T1", "T1|"},
          {"pop E1", "E1|T1"},
          {"finish", "T1|"},
          {"pop E2", "E2|T1"},
          {"done T1", "E2|T1"},
          {"finish", "|"}},
         {}},
        {"an empty queue leaves the slot empty", {{"pop E1", "E1|"}, {"finish", "|"}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QueueKit kit;
        for (const Step& step : c.steps) {
            const std::string verb = step.action.substr(0, step.action.find(' '));
            const std::string key = step.action.substr(step.action.find(' ') + 1);
            if (verb == "pop")
                kit.Pop(key);
            else if (verb == "reopen")
                kit.Reopen(key);
            else if (verb == "step")
                kit.PopStep(key);
            else if (verb == "done")
                kit.Done(key);
            else if (verb == "delete")
                kit.Events().DeleteEvent(kit.ids[key]);
            else
                kit.Finish();
            EXPECT_EQ(kit.State(), step.state) << step.action;
            EXPECT_EQ(kit.Hud().IsModalOpen(), kit.Hud().IsEventsPanelOpen()) << step.action;
        }
        for (const std::string& line : c.logged)
            EXPECT_GE(CountLines(kit.Log(), line), 1) << line;
        EXPECT_EQ(CountLines(kit.Log(), "WARNING: Creating EventsPanel with eventID unassigned"),
                  0);
    }
}

TEST(EventsPanelQueue, AQueuedRewardChoiceComesBackWithItsOptions)
{
    QueueKit kit;
    kit.Pop("R");
    ASSERT_NE(kit.Hud().GetEventsPanel(), nullptr);
    const std::vector<std::string> offered = kit.Hud().GetEventsPanel()->GetOptionValues();
    EXPECT_EQ(offered.size(), 3u);
    EXPECT_GE(CountLines(kit.Log(), "BUGTRACKER: Getting EventInfo RanSeed: 4242"), 1);
    EXPECT_TRUE(kit.Hud().GetEventsPanel()->IsConfirmDisabled());

    kit.Pop("E1");
    EXPECT_EQ(kit.State(), "E1|R");
    kit.Finish();
    ASSERT_EQ(kit.State(), "R|");
    EventsPanel& back = *kit.Hud().GetEventsPanel();
    EXPECT_EQ(back.GetKind(), EventsPanel::kRewardChoice);
    EXPECT_EQ(back.GetOptionValues(), offered);

    // "OK" waits for a choice, then grants the one chosen last and takes the event away.
    back.Press(BasicPanel::kButton1);
    EXPECT_FALSE(back.GetState());
    back.Choose(offered[0]);
    back.Choose(offered[2]);
    back.Press(BasicPanel::kButton1);
    EXPECT_TRUE(back.GetState());
    ASSERT_EQ(kit.Achievements().GetRewards().size(), 1u);
    EXPECT_EQ(kit.Achievements().GetRewards().front().GetName(), offered[2]);
    EXPECT_EQ(kit.Events().GetEvent(kit.ids["R"]).m_id, -1);
}

TEST(EventsPanelQueue, ARewardChoiceWithoutRewardsStillOpens)
{
    QueueKit kit;
    EventGeneric event;
    event.SetKind(2);
    event.SetRewardTier(9); // no reward has it
    kit.Events().AddEvent(event);
    kit.Hud().CreateRewardEventsPanel(event);
    ASSERT_NE(kit.Hud().GetEventsPanel(), nullptr);
    EXPECT_TRUE(kit.Hud().GetEventsPanel()->GetOptionValues().empty());
    EXPECT_TRUE(kit.Hud().IsModalOpen());
}

TEST(EventsPanelQueue, CloseKeepsTheEventAndDeleteRemovesItWithItsNotification)
{
    for (const bool deleting : {false, true}) {
        SCOPED_TRACE(deleting ? "Delete" : "Close");
        QueueKit kit;
        kit.Pop("E1");
        kit.RunHudRequests(); // the notification
        const int id = kit.ids["E1"];
        ASSERT_EQ(kit.Hud().GetNotificationIDs(), std::vector<int>{id});
        kit.Hud().GetEventsPanel()->Press(deleting ? BasicPanel::kButton2 : BasicPanel::kButton1);
        EXPECT_TRUE(kit.Hud().GetEventsPanel()->GetState());
        EXPECT_EQ(kit.Events().GetEvent(id).m_id, deleting ? -1 : id);
        EXPECT_EQ(kit.Hud().GetNotificationIDs().empty(), deleting);
    }
}

TEST(EventsPanelQueue, AnEventWithoutAnIdStillOpensAndIsLogged)
{
    QueueKit kit;
    kit.Hud().CreateEventsPanel(EventGeneric());
    EXPECT_TRUE(kit.Hud().IsEventsPanelOpen());
    EXPECT_EQ(CountLines(kit.Log(), "WARNING: Creating EventsPanel with eventID unassigned"), 1);
}
