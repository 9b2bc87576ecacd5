// When the last member of the player's tribe dies the world stops: the game is paused for good,
// the death's panel is the last thing the player reads, and closing it leads to the end page and
// from there (or with Escape) back to the menu. A game saved so and loaded starts the same way.

#include "EngineKit.h"

#include "creatures/Human.h"
#include "objects/buildings/Building.h"
#include "objects/core/ObjInitParams.h"
#include "panels/hud/EventsPanel.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine_test;

namespace {

struct ExtinctKit : EngineKit {
    ExtinctKit()
    {
        NewGame(testing_support::Settings(32, 16, "Default", 1234, false));
        engine->SetUpdateFPSTarget(0);
        const sf::Vector2i meeting(16, 8);
        Building::Create(ObjInitParams(meeting.x, meeting.y, "Meeting", "Main", Ptrs()));
        Tribe().SetMeetingPoint(meeting.x, meeting.y);
    }

    // One logic pass and the main thread's HUD update, the panels left open.
    void Frame()
    {
        engine->LogicPass();
        Hud().Update(0.f);
    }

    // The open panel closed with its button, as the input closes it.
    void CloseOpenPanel()
    {
        ASSERT_NE(Hud().GetEventsPanel(), nullptr);
        Hud().GetEventsPanel()->Press(BasicPanel::kButton1);
        if (!Hud().UpdateTutorial())
            Hud().CreateNextEventsPanel();
    }

    std::string OpenKey() const
    {
        return Hud().GetEventsPanel() != nullptr ? Hud().GetEventsPanel()->GetEvent().m_key : "";
    }

    // A death as the needs bring it: the cause, and the removal at the next tick.
    void Kill(const boost::shared_ptr<VGO>& member)
    {
        boost::dynamic_pointer_cast<Human>(member)->SetCauseOfDeath("Thirst");
        Ptrs().m_gom->RemoveObject(member->m_id);
    }

    // After the death's panel: the end page with its exit, and nothing waiting behind it;
    // Escape leaves the game for the menu.
    void ExpectTheEnd()
    {
        EXPECT_EQ(OpenKey(), "RadiruDeath");
        const int tick = Clock().GetTick();
        for (int i = 0; i < 30; ++i)
            Frame();
        EXPECT_TRUE(engine->IsForcedPause());
        EXPECT_EQ(Clock().GetTick(), tick);
        EXPECT_EQ(OpenKey(), "RadiruDeath");
        EXPECT_FALSE(Hud().m_newsPanel.IsWinPageOpen());

        CloseOpenPanel();
        Frame();
        EXPECT_EQ(Hud().GetEventsPanel(), nullptr);
        EXPECT_TRUE(Hud().GetEventsPanelQueue().empty());
        ASSERT_TRUE(Hud().m_newsPanel.IsWinPageOpen());
        EXPECT_EQ(Clock().GetTick(), tick);

        engine->SetRunning(true);
        engine->InjectEvent(KeyRelease(sf::Keyboard::Escape));
        engine->ProcessEvents();
        EXPECT_FALSE(engine->IsRunning());
    }
};

} // namespace

TEST(TribeExtinct, TheLastDeathStopsTheWorldAndLeadsThroughItsPanelToTheEndAndTheMenu)
{
    ExtinctKit k;
    std::vector<boost::shared_ptr<VGO>> members = k.Tribe().GetMemberObjects();
    ASSERT_GE(members.size(), 2u);

    // One death of several: the world goes on, with its notification and no panel.
    k.Kill(members.front());
    k.Frame();
    const int tick = k.Clock().GetTick();
    k.Frame();
    EXPECT_EQ(k.Clock().GetTick(), tick + 1);
    EXPECT_EQ(k.OpenKey(), "");

    // A panel left waiting gives way to the last death, which is read last.
    EventGeneric waiting = k.Ptrs().m_eventsM->MakeEvent("TaskFail");
    k.Ptrs().m_eventsM->AddEvent(waiting);
    k.Hud().CreateEventsPanel(waiting);
    EventGeneric onTop = k.Ptrs().m_eventsM->MakeEvent("TaskFail");
    k.Ptrs().m_eventsM->AddEvent(onTop);
    k.Hud().CreateEventsPanel(onTop);
    ASSERT_EQ(k.Hud().GetEventsPanelQueue().size(), 1u);
    for (std::size_t i = 1; i < members.size(); ++i)
        k.Kill(members[i]);
    k.Frame(); // the removals: the tribe is gone
    k.Frame(); // the defeat is seen, and the HUD told
    EXPECT_TRUE(k.Tribe().GetMembers().empty());
    k.ExpectTheEnd();
    k.Hud().m_newsPanel.CloseWinPage();
    k.engine->SaveGame("Gone");

    // Loaded, the game starts paused at the same death and the same way out.
    k.LoadGame("Gone");
    k.Frame();
    k.ExpectTheEnd();
}
