// The events manager: building events from the data, posting with ids and notifications, the
// unique events, the pop-up, questions by id, and "eventfile.txt".

#include "support/ArchiveText.h"
#include "support/LogLines.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testing_support;

namespace {

const char* kUI = R"(<ui>
  <Events>
    <Once><title>Once</title><mainText>Only one</mainText><unique>1</unique></Once>
    <Plain><title>Plain</title><mainText>Text</mainText><subText1>Sub</subText1></Plain>
    <Twin><title>Plain</title><mainText>Text</mainText><subText1>Sub</subText1></Twin>
  </Events>
  <Mission>
    <Quest><mainText>Go</mainText><objectiveDesc>Do it</objectiveDesc></Quest>
  </Mission>
</ui>)";

// A world reading the fixture texts, with its HUD.
struct EventsKit : TestWorld {
    EventsKit() { LoadText(Store().m_uiSheet, kUI); }
    EventGeneric Post(const std::string& key)
    {
        EventGeneric event = Events().MakeEvent(key);
        Events().AddEvent(event);
        return event;
    }
    std::vector<int> Notifications()
    {
        RunHudRequests();
        return Hud().GetNotificationIDs();
    }
};

} // namespace

TEST(EventsManager, EventsAreBuiltFromTheirCategory)
{
    EventsKit kit;
    const EventGeneric plain = kit.Events().MakeEvent("Plain");
    EXPECT_EQ(plain.m_category, "Events");
    EXPECT_EQ(plain.m_title, "Plain");
    EXPECT_EQ(plain.GetSubText(1), "Sub");
    EXPECT_FALSE(plain.m_unique);
    EXPECT_TRUE(kit.Events().MakeEvent("Once").m_unique);

    const EventGeneric quest = kit.Events().MakeMissionEvent("Quest");
    EXPECT_EQ(quest.m_category, "Mission");
    EXPECT_EQ(quest.GetObjectiveDesc(), "Do it");
    EXPECT_EQ(quest.GetColour(), sf::Color(204, 0, 0));
    // A missing entry: empty texts, not unique, the key as title; a mission stays red.
    const EventGeneric missing = kit.Events().MakeMissionEvent("Nowhere");
    EXPECT_EQ(missing.m_mainText, "");
    EXPECT_FALSE(missing.m_unique);
    EXPECT_EQ(missing.GetDisplayTitle(), "Nowhere");
    EXPECT_EQ(missing.GetColour(), sf::Color(204, 0, 0));
    EXPECT_EQ(kit.Events().MakeTutorialEvent("Plain").m_category, "Tutorial");
}

TEST(EventsManager, IdsNotificationsAndTheUniqueTwin)
{
    EventsKit kit;
    EXPECT_EQ(kit.Post("Once").m_id, 1);
    EXPECT_EQ(kit.Post("Plain").m_id, 2);
    EXPECT_EQ(kit.Post("Twin").m_id, 3); // same texts, another key
    EXPECT_EQ(kit.Notifications(), (std::vector<int>{3, 2, 1}));

    // The unique one again: nothing stored, no id, its twin's notification to the front.
    EventGeneric again = kit.Events().MakeEvent("Once");
    kit.Events().AddEvent(again);
    EXPECT_EQ(again.m_id, -1);
    EXPECT_EQ(kit.Events().GetEvents().size(), 3u);
    EXPECT_EQ(kit.Events().GetEventCount(), 3);
    EXPECT_EQ(kit.Notifications(), (std::vector<int>{1, 3, 2}));

    // Refused, it still pops up, with id -1.
    kit.ClearLog();
    EventGeneric popped = kit.Events().MakeEvent("Once");
    kit.Events().AddEventPopup(popped, true);
    kit.RunHudRequests();
    ASSERT_TRUE(kit.Hud().IsEventsPanelOpen());
    EXPECT_EQ(kit.Hud().GetEventsPanel()->GetEvent().m_id, -1);
    EXPECT_EQ(kit.Hud().GetEventsPanel()->GetEvent().m_key, "Once");
    EXPECT_EQ(CountLines(kit.Log(), "POpup eventspanel"), 1);

    // Deleted, the unique key is stored again under a new id; deleted ids never return.
    kit.Events().DeleteEvent(1);
    EXPECT_EQ(kit.Post("Once").m_id, 4);
    EXPECT_EQ(kit.Post("Plain").m_id, 5);
}

TEST(EventsManager, QuestionsByIdAndAnIdThatIsGone)
{
    EventsKit kit;
    kit.Post("Plain");
    kit.Post("Twin");
    kit.Events().MarkEventRead(2, true);
    kit.Events().MarkEventRead(9, true);
    kit.Events().DeleteEvent(9);
    EXPECT_TRUE(kit.Events().GetEvent(2).IsRead());
    EXPECT_FALSE(kit.Events().GetEvent(1).IsRead());
    EXPECT_EQ(kit.Events().GetEvents().size(), 2u);

    kit.Events().DeleteEvent(1);
    kit.ClearLog();
    const EventGeneric gone = kit.Events().GetEvent(1);
    EXPECT_EQ(gone.m_id, -1);
    EXPECT_EQ(gone.m_mainText, "");
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: event does not exist anymore"), 1);
}

// After a load the ids go on after the saved counter and every unique flag is read again.
TEST(EventsManager, TheSaveKeepsTheCounterAndUniqueFlagsComeBack)
{
    EventsKit kit;
    kit.Post("Once");
    kit.Post("Plain");
    kit.Post("Twin");
    kit.Events().DeleteEvent(3);
    kit.Events().ResetEventTimer();
    const std::string saved = SaveToText(kit.Events());

    EventsKit other;
    LoadFromText(saved, other.Events());
    EXPECT_EQ(other.Events().GetEvents().size(), 2u);
    EXPECT_FALSE(other.Events().GetEvents().front().m_unique);
    EXPECT_EQ(other.Events().GetMigrationState(), 2);
    EXPECT_TRUE(other.Events().IsMigrationDone());
    EXPECT_EQ(other.Events().GetEntrySide(), 0);
    EXPECT_EQ(other.Events().GetRandomEventCountdown(), kit.Events().GetRandomEventCountdown());
    other.Events().RefreshUnique();
    EXPECT_TRUE(other.Events().GetEvents().front().m_unique);
    EventGeneric again = other.Events().MakeEvent("Once");
    other.Events().AddEvent(again);
    EXPECT_EQ(again.m_id, -1);
    EXPECT_EQ(other.Post("Plain").m_id, 4);
}

// A save of format 2 (before the migration state) loads with no migration running.
TEST(EventsManager, AnEventFileOfFormat2Loads)
{
    EventsKit kit;
    kit.Post("Plain");
    kit.Events().ResetEventTimer();
    std::string saved = SaveToText(kit.Events());
    // The root's format number opens the second line, after its class number; the state and
    // the done flag are the last two numbers.
    const std::size_t root = saved.find("\n0 3 ");
    ASSERT_NE(root, std::string::npos) << saved.substr(0, 120);
    saved.replace(root, 5, "\n0 2 ");
    std::string trimmed = saved.substr(0, saved.find_last_not_of(" \n") + 1);
    for (int drop = 0; drop < 2; ++drop)
        trimmed = trimmed.substr(0, trimmed.find_last_of(' '));
    EventsKit other;
    LoadFromText(trimmed + "\n", other.Events());
    EXPECT_EQ(other.Events().GetMigrationState(), 0);
    EXPECT_FALSE(other.Events().IsMigrationDone());
    EXPECT_EQ(other.Events().GetEvents().size(), 1u);
    EXPECT_EQ(other.Events().GetEntrySide(), 0);
}
