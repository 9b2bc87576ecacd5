// The tutorial steps in a headless game: shown once and only in a tutorial game, coloured and
// named, the tick counter with its late steps, and what closing a step's panel starts.

#include "support/LogLines.h"
#include "support/TestWorld.h"

#include "panels/hud/EventsPanel.h"
#include "platform/SteamFake.h"

#include <gtest/gtest.h>

#include <string>

using namespace testing_support;

namespace {

// Covers the special cases: a placeholder used twice, one that has no value ([other]), and a step
// with no texts. "TutUnknown" is left out on purpose, as the tests ask for it.
const char* kUI = R"(<ui>
  <Tutorial>
    <TutA><title>A</title><mainText>Hello [tribeName], see [other] and [tribeName].</mainText></TutA>
    <TutB><title>B</title><mainText>Bee</mainText></TutB>
    <TutBare/>
    <TutTaskQuery><title>Query</title><mainText>Q</mainText></TutTaskQuery>
    <TutEnd><title>End</title><mainText>E</mainText></TutEnd>
    <TutDecay><title>Decay</title><mainText>D</mainText></TutDecay>
  </Tutorial>
  <Mission>
    <FirstToWin><title>Win</title><mainText>Reach [amount].</mainText></FirstToWin>
  </Mission>
</ui>)";

// A test world with the sheet above loaded as its UI texts. The sheet has to be in the store
// before LoadTutorial reads the steps, and the tribe is named before a step fills in [tribeName].
struct TutorialKit : TestWorld {
    explicit TutorialKit(bool tutorial = true, const char* ui = kUI)
    {
        LoadText(Store().m_uiSheet, ui);
        Gom().m_tribeData.SetName("Otters");
        Hud().LoadTutorial();
        Hud().SetTutorial(tutorial);
    }
    int Stored() const { return static_cast<int>(Events().GetEvents().size()); }
    // Closes the open panel as the input does after a finishing click.
    bool Close()
    {
        // The result is true when closing the step started something itself, as the last steps do,
        // and false when the queue may go on.
        Hud().GetEventsPanel()->Press(BasicPanel::kButton1);
        return Hud().UpdateTutorial();
    }
};

} // namespace

TEST(Tutorial, AGameWithoutTheTutorialShowsNoStep)
{
    TutorialKit kit(false);
    for (int i = 0; i < 5; ++i)
        kit.Hud().LogicTick();
    for (const char* key : {"TutA", "TutEnd", "TutUnknown"})
        EXPECT_FALSE(kit.Hud().IsTutorialStepPending(key)) << key;
    EXPECT_EQ(kit.Hud().MakeTutorialEvent("TutA").m_id, -1);
    // Notifications appear only when the requests are run, so without this call the empty list
    // below would prove nothing.
    kit.RunHudRequests();
    EXPECT_TRUE(kit.Hud().GetNotificationIDs().empty());
    EXPECT_FALSE(kit.Hud().IsEventsPanelOpen());
    EXPECT_EQ(kit.Stored(), 0);
    EXPECT_EQ(kit.Hud().GetTutorialCounter(), 5); // ticks count in every game
}

TEST(Tutorial, AStepShowsOnceColouredNamedStoredAndOpen)
{
    TutorialKit kit;
    for (int i = 0; i < 7; ++i)
        kit.Hud().LogicTick();
    EXPECT_EQ(kit.Hud().GetTutorialCounter(), 7);
    EXPECT_TRUE(kit.Hud().IsTutorialStepPending("TutA"));

    const EventGeneric shown = kit.Hud().MakeTutorialEvent("TutA");
    EXPECT_GE(shown.m_id, 1);
    EXPECT_EQ(shown.GetColour(), sf::Color(0, 204, 204, 255));
    EXPECT_EQ(shown.m_mainText, "Hello Otters, see [other] and Otters.");
    EXPECT_EQ(shown.m_category, "Tutorial");
    // Showing a step sets the counter from 7 back to 0.
    EXPECT_EQ(kit.Hud().GetTutorialCounter(), 0);
    EXPECT_FALSE(kit.Hud().IsTutorialStepPending("TutA"));
    ASSERT_TRUE(kit.Hud().IsEventsPanelOpen());
    EXPECT_EQ(kit.Hud().GetEventsPanel()->GetEvent().m_id, shown.m_id);
    // The panel was open straight away, but the notification button needs the requests to run.
    kit.RunHudRequests();
    EXPECT_EQ(kit.Hud().GetNotificationIDs(), std::vector<int>{shown.m_id});

    // Asked again: nothing. A second step pushes the first panel into the queue.
    EXPECT_EQ(kit.Hud().MakeTutorialEvent("TutA").m_id, -1);
    // The refused repeat has stored no second event.
    EXPECT_EQ(kit.Stored(), 1);
    const EventGeneric second = kit.Hud().MakeTutorialEvent("TutB");
    EXPECT_EQ(kit.Hud().GetEventsPanel()->GetEvent().m_id, second.m_id);
    EXPECT_EQ(kit.Hud().GetEventsPanelQueue(), std::list<int>{shown.m_id});

    // A step without texts shows its key; one the data lacks is never shown.
    EXPECT_EQ(kit.Hud().MakeTutorialEvent("TutBare").GetDisplayTitle(), "TutBare");
    EXPECT_FALSE(kit.Hud().IsTutorialStepPending("TutUnknown"));
    EXPECT_EQ(kit.Hud().MakeTutorialEvent("TutUnknown").m_id, -1);
    // "TutA", "TutB" and "TutBare" are stored; the unknown step adds nothing.
    EXPECT_EQ(kit.Stored(), 3);
}

TEST(Tutorial, LateStepsWaitForTheEndAndMoreThan450Ticks)
{
    TutorialKit kit;
    const auto tick = [&kit](int n) {
        for (int i = 0; i < n; ++i)
            kit.Hud().LogicTick();
    };
    // Already more than 450 ticks, so only the missing "TutEnd" can hold the late step back.
    tick(451);
    EXPECT_EQ(kit.Hud().GetLateTutorialEvent("TutDecay").m_id, -1); // before "TutEnd"
    // A refused request does not use the step up.
    EXPECT_TRUE(kit.Hud().IsTutorialStepPending("TutDecay"));

    ASSERT_GE(kit.Hud().MakeTutorialEvent("TutEnd").m_id, 1);
    // The reset discards the 451 earlier ticks, so the wait is counted from the showing of
    // "TutEnd".
    EXPECT_EQ(kit.Hud().GetTutorialCounter(), 0);
    // Exactly 450 is still too early; the single tick after it makes 451 and lets the step
    // through.
    tick(450);
    EXPECT_EQ(kit.Hud().GetLateTutorialEvent("TutDecay").m_id, -1);
    tick(1);
    EXPECT_GE(kit.Hud().GetLateTutorialEvent("TutDecay").m_id, 1);
    EXPECT_EQ(kit.Hud().GetTutorialCounter(), 0);
}

TEST(Tutorial, ClosingTheLastStepsEndsTheTutorial)
{
    // Declared before the kit so that it is destroyed after it and outlives the achievement code
    // that reports to it.
    SteamFake steam(true);
    ASSERT_TRUE(SteamAPI_Init());
    TutorialKit kit;
    kit.Achievements().SetSteamActive(true);

    kit.Hud().MakeTutorialEvent("TutB");
    EXPECT_FALSE(kit.Close()); // any other step: the queue may go on

    kit.Hud().MakeTutorialEvent("TutTaskQuery");
    // Closing "TutTaskQuery" opens "TutEnd" by itself, with no request from the test.
    EXPECT_TRUE(kit.Close());
    ASSERT_TRUE(kit.Hud().IsEventsPanelOpen());
    EXPECT_EQ(kit.Hud().GetEventsPanel()->GetEvent().m_key, "TutEnd");
    EXPECT_FALSE(kit.Hud().IsTutorialStepPending("TutEnd"));

    EXPECT_FALSE(kit.Achievements().HasFirstToWin());
    // Closing "TutEnd" does three things: it adds the first win objective, unlocks the achievement
    // and stores the stats once.
    EXPECT_TRUE(kit.Close());
    EXPECT_TRUE(kit.Achievements().HasFirstToWin());
    EXPECT_EQ(steam.Count("SetAchievement ach_finish_tutorial"), 1);
    EXPECT_EQ(steam.Count("StoreStats"), 1);
    // The first win step pops up with its objective.
    ASSERT_TRUE(kit.Hud().IsEventsPanelOpen());
    EXPECT_EQ(kit.Hud().GetEventsPanel()->GetEvent().m_key, "FirstToWin");
    // The 1000 replaces [amount] in the mission text.
    EXPECT_EQ(kit.Hud().GetEventsPanel()->GetEvent().m_mainText, "Reach 1000.");
    ASSERT_EQ(kit.Achievements().GetObjectives().size(), 1u);
    EXPECT_EQ(kit.Achievements().GetObjectives().front().m_achievement.GetName(),
              "AchieveFirstToWin");
    EXPECT_FALSE(kit.Close());

    // The end panel reopened from its notification and closed again: the objective stays one.
    int endID = -1;
    // Finds the end step by its key among the stored events; -1 would remain if it had never been
    // stored.
    for (const EventGeneric& stored : kit.Events().GetEvents())
        endID = stored.m_key == "TutEnd" ? stored.m_id : endID;
    kit.Hud().CreateEventsPanel(kit.Events().GetEvent(endID));
    ASSERT_EQ(kit.Hud().GetEventsPanel()->GetEvent().m_key, "TutEnd");
    // The close still counts as one that ends the tutorial, yet the objective list does not grow.
    EXPECT_TRUE(kit.Close());
    EXPECT_EQ(kit.Achievements().GetObjectives().size(), 1u);
}

TEST(Tutorial, WithoutSteamNothingIsUnlocked)
{
    SteamFake steam(false);
    TutorialKit kit;
    // Unlocks directly, with Steam neither initialised nor set active, and the fake must record no
    // call.
    kit.Achievements().UnlockAchievement("ach_finish_tutorial");
    EXPECT_EQ(steam.Count("SetAchievement ach_finish_tutorial"), 0);
}

TEST(Tutorial, WithoutItsSectionNoStepShows)
{
    // The tutorial is switched on here, so the steps are refused only because the sheet has no
    // section to read them from.
    TutorialKit kit(true, "<ui><Events/></ui>");
    EXPECT_GE(CountLines(kit.Log(), "ALERT: StringElemReader elem cannot be reached"), 1);
    EXPECT_FALSE(kit.Hud().IsTutorialStepPending("TutEnd"));
    EXPECT_EQ(kit.Hud().MakeTutorialEvent("TutA").m_id, -1);
}
