// The missions: a scout's trip to the edge, off the map and home, what its outcomes report, and
// a trader's trip off its cell and back.

#include "AiKit.h"
#include "support/ArchiveText.h"

#include "ai/goals/GoalScoutMission.h"
#include "ai/goals/GoalScoutOffMap.h"
#include "ai/goals/GoalTradeMission.h"
#include "core/DebugSwitches.h"
#include "core/HexGeometry.h"
#include "core/RandGen.h"
#include "tribes/Task.h"
#include "tribes/TribeM.h"

#include <gtest/gtest.h>

namespace ai_test {
namespace {

// Puts one member at (2,7) on a 30 by 14 map, outside the tribe's influence, which covers the
// cells within 3 steps of (15,7), and assigns it a task. The base and the fields below are built
// before the constructor body runs, so the body can use member and task. The tests step a goal by
// calling Process themselves, then read the cell lists, popups, log and task to see where the
// member is and what was reported.
struct MissionKit : AiKit {
    MissionKit() : AiKit(30, 14)
    {
        Tribe().ResizeInfluence(Width(), Height());
        for (int x = 0; x < Width(); ++x)
            for (int y = 0; y < Height(); ++y)
                Tribe().SetInfluence(x, y, HexDistance(x, y, 15, 7) <= 3 ? 1 : 0);
        PursueNothing(*member);
        task->m_id = 41;
        Tasks().AddTask(task, false);
        Tasks().AssignTask(*member, task);
    }
    // Breaks the link from the member's side; the task object stays, so a test can still read it
    // through the kit.
    void WithoutTask() { member->SetTaskID(-1); }
    // The cells whose lists hold the member.
    int CellsListing(int id) const
    {
        int count = 0;
        for (int x = 0; x < Width(); ++x)
            for (int y = 0; y < Height(); ++y)
                for (int on : IdsOn(x, y))
                    count += on == id;
        return count;
    }
    // Exactly one: 0 means the member is off the map, and 2 or more would mean it was also left
    // behind in another cell.
    bool Listed() const { return CellsListing(member->m_id) == 1; }
    // Both strings must match in full, so a popup with the right name but other hours does not
    // count.
    bool HasPopup(const std::string& name, const std::string& text) const
    {
        for (const News& news : Popups())
            if (news.GetName() == name && news.GetText() == text)
                return true;
        return false;
    }

    boost::shared_ptr<Human> member = Member(2, 7);
    boost::shared_ptr<Task> task = MakeTask(TaskState::eStartFire);
};

TEST(AiMissions, AScoutLeavesByTheNearestEdgeStaysAwayAndWalksHome)
{
    struct Case {
        bool debugPanel;
        int offMapTicks;
    };
    // With the debug panel shown the stay shrinks from 3600 ticks to 90, and the popup's hours
    // with it: 3600 ticks read as 12.0 hours, so 300 make one hour and 90 give 0.3. The expected
    // counts are one higher because they include the tick that brings the scout back.
    for (const Case& c : {Case{false, 3601}, Case{true, 91}}) {
        MissionKit kit;
        kit.Ptrs().m_debugSwitches->m_panelShown = c.debugPanel;
        GoalScoutMission scout(kit.member);
        const std::string walking = std::to_string(kit.member->m_id) + "ScoutMission";
        // IsInBuilding turns true once the scout is off the map. The limit of 500 calls keeps a
        // scout that does not leave from hanging the test.
        for (int calls = 0; !kit.member->IsInBuilding() && calls < 500; ++calls) {
            ASSERT_EQ(scout.Process(), eActive);
            // The call that takes the scout off the map is left out; that tick has its own popup,
            // checked below.
            if (!kit.member->IsInBuilding()) {
                EXPECT_TRUE(kit.HasPopup(walking, kit.member->GetName() + " scouting"));
            }
        }
        // The first tick off the map.
        const sf::Vector2i edge = kit.member->GetPos();
        EXPECT_TRUE(kit.Map().IsEdgeCell(edge.x, edge.y));
        EXPECT_EQ(kit.StepsBetween({2, 7}, edge), 2);
        EXPECT_EQ(kit.task->GetCell(), edge);
        // GetPos still gives the edge cell while no cell lists the member, so the position alone
        // does not tell whether it is on the map.
        EXPECT_EQ(kit.CellsListing(kit.member->m_id), 0);
        EXPECT_TRUE(
            kit.HasPopup(kit.member->GetPosText() + "ScoutNews",
                         kit.member->GetName() + (c.debugPanel ? " is off map (0.3 hours)"
                                                               : " is off map (12.0 hours)")));
        // Starts at 1 because the loop above has already run the first tick away.
        int away = 1;
        while (kit.member->IsInBuilding() && away < 5000) {
            ASSERT_EQ(scout.Process(), eActive);
            ++away;
            // Sampled halfway: 3601 / 2 is 1800 and 1800 * 100 / 3600 is 50; the short stay gives
            // 45 * 100 / 90, also 50.
            if (away == c.offMapTicks / 2) {
                EXPECT_EQ(kit.task->m_taskProgress, away * 100 / (c.offMapTicks - 1));
            }
        }
        EXPECT_EQ(away, c.offMapTicks);
        EXPECT_TRUE(kit.Listed());
        EXPECT_EQ(kit.member->GetPos(), edge);
        EXPECT_EQ(kit.task->m_taskProgress, 0);
        // The same goal object carries on with the walk home. It ends on the influence cell
        // nearest to (0,7), not on the start cell (2,7), which lies outside the influence.
        EXPECT_EQ(AiKit::Drive(scout, 20000), eCompleted);
        EXPECT_EQ(kit.member->GetPos(), kit.Tribe().GetNearestInfluenceCell(0, 7, true, false));
    }
}

TEST(AiMissions, AScoutTakesTheTasksGoodsAlongBeforeLeaving)
{
    MissionKit kit;
    std::vector<int> goods;
    for (const sf::Vector2i cell : {sf::Vector2i(6, 4), sf::Vector2i(5, 10), sf::Vector2i(8, 7)}) {
        // The ids are kept in the order of reservation, which the pickup check below compares
        // against.
        goods.push_back(kit.Create("Trinket", "Bead", cell.x, cell.y)->m_id);
        kit.task->AddMaterial(goods.back(), kit.Gom());
    }
    GoalScoutMission scout(kit.member);
    const std::string walking = std::to_string(kit.member->m_id) + "ScoutMission";
    std::vector<int> pickedUp; // in the order they came into the scout's storage
    for (int calls = 0; !kit.member->IsInBuilding() && calls < 2000; ++calls) {
        ASSERT_EQ(scout.Process(), eActive);
        EXPECT_TRUE(kit.HasPopup(walking, kit.member->GetName() + " scouting"));
        // The storage still holds the earlier goods on later calls, so an id is added on its first
        // sighting and pickedUp ends up in order of arrival.
        for (int id : kit.member->GetContents())
            if (std::find(pickedUp.begin(), pickedUp.end(), id) == pickedUp.end())
                pickedUp.push_back(id);
    }
    // Without this stop, a loop that ran out of calls would go on to compare a half-finished trip.
    ASSERT_TRUE(kit.member->IsInBuilding());
    // The last reserved first; all carried off the map.
    EXPECT_EQ(pickedUp, (std::vector<int>{goods[2], goods[1], goods[0]}));
    EXPECT_EQ(kit.member->GetContents().size(), 3u);
    const sf::Vector2i edge = kit.member->GetPos();
    EXPECT_TRUE(kit.Map().IsEdgeCell(edge.x, edge.y));
    EXPECT_EQ(kit.task->GetCell(), edge);
}

TEST(AiMissions, AScoutWithoutATaskOrAWayOutStaysHome)
{
    MissionKit kit;
    kit.WithoutTask();
    GoalScoutMission scout(kit.member);
    // With no task the goal finishes on its first call and plans nothing, so the scout does not
    // set off.
    EXPECT_EQ(scout.Process(), eCompleted);
    EXPECT_FALSE(scout.HasSubgoals());

    // The task lost while away: the scout comes back, with the warning.
    MissionKit away;
    GoalScoutOffMap offMap(away.member);
    // The first Process takes the member out of the cell lists; the second, after the task is
    // gone, puts it back and ends the goal instead of waiting out the stay.
    offMap.Process();
    EXPECT_FALSE(away.Listed());
    away.WithoutTask();
    EXPECT_EQ(offMap.Process(), eCompleted);
    EXPECT_TRUE(away.Listed());
    EXPECT_FALSE(away.member->IsInBuilding());
    EXPECT_EQ(
        CountLines(away.Log(), "WARNING: GoalScoutOffMap cancelled - Radiru permanently off map"),
        1);
}

TEST(AiMissions, AnOffMapTimeOfZeroOrLessEndsAtOnce)
{
    for (int duration : {0, -5}) {
        MissionKit kit;
        GoalScoutOffMap offMap(kit.member);
        // Set before the first Process, which then has no time to spend: the goal ends in that
        // call with the member in its cell and the task's progress at 0.
        offMap.SetDuration(duration);
        EXPECT_EQ(offMap.Process(), eCompleted) << duration;
        EXPECT_TRUE(kit.Listed());
        EXPECT_EQ(kit.task->m_taskProgress, 0);
    }
}

// A scout off the map, a foreign tribe known at 0.25 and the task aimed at it.
// Each outcome's event text shows its three tags.
const char* const kOutcomeTexts = R"(<root><Events>
  <ScoutMissionAttack><title>A</title><mainText>[scoutName]|[foreignTribe]|[description]</mainText></ScoutMissionAttack>
  <ScoutMissionFailed><title>F</title><mainText>[scoutName]|[foreignTribe]|[description]</mainText></ScoutMissionFailed>
  <ScoutMissionTrade><title>T</title><mainText>[scoutName]|[foreignTribe]|[description]</mainText></ScoutMissionTrade>
  <ScoutMissionExplore><title>E</title><mainText>[scoutName]|[foreignTribe]|[description]</mainText></ScoutMissionExplore>
  <ScoutMissionLearn><title>L</title><mainText>[scoutName]|[foreignTribe]|[description]</mainText></ScoutMissionLearn>
</Events></root>)";

// Adds one foreign tribe and the event texts, so that a test can call an outcome method directly
// on offMap, without Process or a trip. The base is built first, so offMap can take member in its
// initializer; tribe stays null until the constructor body fills it.
struct OutcomeKit : MissionKit {
    OutcomeKit()
    {
        testing_support::LoadText(Store().m_uiSheet, kOutcomeTexts);
        Gom().m_tribeM.m_foreignTribes.clear(); // the one tribe any draw picks
        Gom().m_tribeM.CreateForeignTribe("Hill");
        tribe = Gom().m_tribeM.GetForeignTribes().front();
        // Adds the difference, so the result is 0.25 whatever knowledge a new tribe starts with:
        // from 0.1 it would add 0.15.
        tribe->AddKnowledge(0.25f - tribe->GetKnowledge());
        task->m_missionTarget = tribe->GetID();
    }
    // Seeds the object unit so that its second draw mod 10 is `second`.
    void SecondDrawIs(int second)
    {
        // Tries seeds on a throwaway generator until one fits, then gives that seed to the kit's
        // generator, whose two draws are then still to come.
        for (int seed = 1; seed < 10000; ++seed) {
            RandUnit probe;
            probe.Seed(seed);
            // Takes the place of the draw that picks the tribe; its value does not matter with one
            // tribe in the list.
            probe.Next();
            if (probe.Next() % 10 == second) {
                Rand().m_objRand.Seed(seed);
                return;
            }
        }
        // Marks the test as failed but does not stop it, so the caller carries on with the
        // generator as it was.
        ADD_FAILURE() << "no seed";
    }
    boost::shared_ptr<HomoTribe> tribe;
    GoalScoutOffMap offMap{member};
};

TEST(AiMissions, ExploringAndLearningGainKnowledgeOnAHighEnoughDraw)
{
    struct Case {
        const char* what;
        void (GoalScoutOffMap::*outcome)();
        int second; // the second draw mod 10; Learn's first
        float knowledge;
        const char* description;
    };
    // A draw of 7 adds 1 to the knowledge, from 0.25 to 1.25, and a draw of 0 adds nothing; either
    // way one event is posted.
    const Case cases[] = {
        {"explore, 7", &GoalScoutOffMap::OutcomeExplore, 7, 1.25f, "more about Hill"},
        {"explore, 0", &GoalScoutOffMap::OutcomeExplore, 0, 0.25f, "nothing"},
        {"learn, 7", &GoalScoutOffMap::OutcomeLearn, 7, 1.25f, "learned more about Hill"},
        {"learn, 0", &GoalScoutOffMap::OutcomeLearn, 0, 0.25f, "learned nothing"},
    };
    for (const Case& c : cases) {
        OutcomeKit kit;
        kit.SecondDrawIs(c.second);
        // Using up the first draw by hand makes Learn's own first draw the one that SecondDrawIs
        // chose.
        if (c.outcome == &GoalScoutOffMap::OutcomeLearn)
            kit.Rand().m_objRand.Next(); // Learn takes no tribe draw
        (kit.offMap.*c.outcome)();
        EXPECT_FLOAT_EQ(kit.tribe->GetKnowledge(), c.knowledge) << c.what;
        // Stops here if there is no event, since front() on an empty list is undefined.
        ASSERT_EQ(kit.EventTexts().size(), 1u) << c.what;
        EXPECT_EQ(kit.EventTexts().front(), kit.member->GetName() + "|Hill|" + c.description)
            << c.what;
    }
}

TEST(AiMissions, OutcomesWithoutTheirTribeOrValuePostNothing)
{
    struct Case {
        const char* what;
        std::function<void(OutcomeKit&)> set;
        void (GoalScoutOffMap::*outcome)();
        const char* line;
    };
    // Returns a setter that holds its id by value, so it stays valid after this call. As targets,
    // 0 and -1 count as unset, and 999 as a tribe that does not exist.
    const auto target = [](int id) {
        return [id](OutcomeKit& kit) { kit.task->m_missionTarget = id; };
    };
    const Case cases[] = {
        {"attack, unset", target(0), &GoalScoutOffMap::OutcomeAttack,
         "ERROR: Devav ID not set in Task"},
        {"attack, unknown", target(999), &GoalScoutOffMap::OutcomeAttack, ""},
        {"learn, unknown", target(999), &GoalScoutOffMap::OutcomeLearn, ""},
        {"trade, unknown", target(999), &GoalScoutOffMap::OutcomeTrade, ""},
        {"gift, unknown", target(999), &GoalScoutOffMap::OutcomeGift, ""},
        {"learn, unset", target(-1), &GoalScoutOffMap::OutcomeLearn,
         "ERROR: Devav ID not set in Task"},
        {"trade, no task", [](OutcomeKit& kit) { kit.WithoutTask(); },
         &GoalScoutOffMap::OutcomeTrade, "WARNING: Scout mission trade no task"},
        {"gift, nothing given", [](OutcomeKit&) {}, &GoalScoutOffMap::OutcomeGift,
         "Something went wrong on gift mission"},
        {"gift, no task", [](OutcomeKit& kit) { kit.WithoutTask(); }, &GoalScoutOffMap::OutcomeGift,
         "WARNING: Scout mission gift no task"},
        {"explore, no tribe", [](OutcomeKit& kit) { kit.Gom().m_tribeM.m_foreignTribes.clear(); },
         &GoalScoutOffMap::OutcomeExplore, "ERROR: No foreign tribes"},
    };
    for (const Case& c : cases) {
        OutcomeKit kit;
        // Read before the setter runs. The kit's own pointer keeps the tribe alive even when the
        // setter empties the tribe list, so the value can still be compared afterwards.
        const int prosperity = kit.tribe->GetProsperity();
        c.set(kit);
        (kit.offMap.*c.outcome)();
        EXPECT_TRUE(kit.EventTexts().empty()) << c.what;
        EXPECT_EQ(kit.tribe->GetProsperity(), prosperity) << c.what;
        // A row without a log line makes no claim about the log.
        if (*c.line != '\0') {
            EXPECT_EQ(CountLines(kit.Log(), c.line), 1) << c.what << "\n" << kit.Log();
        }
    }
    OutcomeKit gift;
    gift.offMap.OutcomeGift();
    EXPECT_EQ(CountLines(gift.Log(), "SendValue: 0"), 1);
}

TEST(AiMissions, AttackTradeAndFailureReportTheirEvents)
{
    // One kit takes three outcomes in a row, so log and events add up and the last check also
    // fixes the order of the events.
    OutcomeKit kit;
    const int prosperity = kit.tribe->GetProsperity();
    kit.offMap.OutcomeAttack();
    // Compared before the trade and the failure run, so the loss of 100 belongs to the attack.
    EXPECT_EQ(kit.tribe->GetProsperity(), prosperity - 100);
    kit.offMap.OutcomeTrade();
    kit.offMap.OutcomeFailed();
    EXPECT_EQ(CountLines(kit.Log(), "Foreign tribe attacked, reducing stuff"), 1);
    // Spelled with a small v here, unlike the gift's SendValue; the text has to match the log.
    EXPECT_EQ(CountLines(kit.Log(), "Sendvalue: 0"), 1);
    EXPECT_EQ(CountLines(kit.Log(), "Scout failed"), 1);
    const std::string name = kit.member->GetName();
    // A failure names only the scout.
    EXPECT_EQ(kit.EventTexts(), (std::vector<std::string>{name + "|Hill|", name + "|Hill|",
                                                          name + "|[foreignTribe]|[description]"}));
}

TEST(AiMissions, ATraderIsAwayThirtyTicksAndComesBackEvenWhenCutShort)
{
    MissionKit kit;
    const sf::Vector2i cell = kit.member->GetPos();
    GoalTradeMission trade(kit.member, 5);
    std::string counted;
    // Calls 1 to 30 leave the trader away while the logged travel time runs from 29 down to 0;
    // call 31 logs -1 and brings the trader back.
    for (int tick = 1; tick <= 30; ++tick) {
        ASSERT_EQ(trade.Process(), eActive) << tick;
        EXPECT_FALSE(kit.Listed()) << tick;
        counted += "\nTradeMission travelTime: " + std::to_string(30 - tick);
    }
    EXPECT_EQ(trade.Process(), eCompleted);
    counted += "\nTradeMission travelTime: -1\nTrade mission Returning";
    // Searched as one block, so the countdown must stand in the log in order with no other line in
    // between.
    EXPECT_NE(kit.Log().find(counted), std::string::npos) << kit.Log();
    EXPECT_TRUE(kit.Listed());
    EXPECT_EQ(kit.member->GetPos(), cell);
    EXPECT_FALSE(kit.member->IsInBuilding());

    // Removed early, the trader still comes back.
    MissionKit cut;
    GoalTradeMission early(cut.member, 5);
    for (int tick = 0; tick < 10; ++tick)
        early.Process();
    // Ending the goal after 10 of the 30 ticks has to undo the absence, or the trader would stay
    // in no cell's list.
    early.Terminate();
    EXPECT_TRUE(cut.Listed());
    EXPECT_FALSE(cut.member->IsInBuilding());

    // Without a task nobody leaves.
    MissionKit idle;
    idle.WithoutTask();
    GoalTradeMission none(idle.member, 5);
    EXPECT_EQ(none.Process(), eCompleted);
    EXPECT_TRUE(idle.Listed());
    EXPECT_EQ(CountLines(idle.Log(), "GoalTradeMission no task to activate, returning"), 1);
}

TEST(AiMissions, ATraderLoadedWithNoTravelTimeLeftComesBackOnItsFirstTick)
{
    for (const char* left : {"0", "-7"}) {
        MissionKit kit;
        const int id = kit.member->m_id;
        const sf::Vector2i cell = kit.member->GetPos();
        GoalThink& brain = *kit.member->GetBrain();
        // Leaves the trade goal as the brain's one subgoal, so front() finds it, and it is saved
        // as part of the member.
        brain.RemoveAllSubgoals();
        brain.AddSubgoal(new GoalTradeMission(kit.member, 5));
        // One tick: the trader leaves and the count stands at 29, the figure looked for in the
        // saved text.
        brain.GetSubgoals().front()->Process();
        ASSERT_FALSE(kit.Listed());
        // The record ends with the ticks left and the value.
        std::string saved = testing_support::SaveToText(&kit.Gom());
        // The search starts at the goal's name, so an equal pair of numbers earlier in the text is
        // not taken. If the name is missing, the start is npos and this search fails too, which
        // the next check catches.
        const std::size_t at = saved.find(" 29 5 ", saved.find(" GoalTradeMission "));
        ASSERT_NE(at, std::string::npos);
        saved.replace(at, 6, std::string(" ") + left + " 5 ");
        // Drops the kit's reference to the old member before the objects are loaded again. The
        // brain reference points into that member and is not used from here on.
        kit.member.reset();
        ASSERT_TRUE(kit.ReloadObjects(saved)) << left;
        const auto trader = boost::dynamic_pointer_cast<Human>(kit.Gom().GetObject(id));
        ASSERT_TRUE(trader) << left;
        // Listed reads the id through kit.member, which is null until this line.
        kit.member = trader;
        Goal& loaded = *trader->GetBrain()->GetSubgoals().front();
        // From 0 this is the same tick that ends a full trip; -7 shows that the return does not
        // depend on hitting one exact number.
        EXPECT_EQ(loaded.Process(), eCompleted) << left;
        EXPECT_FALSE(trader->IsInBuilding()) << left;
        EXPECT_TRUE(kit.Listed()) << left;
        EXPECT_EQ(trader->GetPos(), cell) << left;
    }
}

} // namespace
} // namespace ai_test
