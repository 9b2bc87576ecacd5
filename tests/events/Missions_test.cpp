// Missions and tribe requests: when they are offered, their targets, the offers' lives, accept
// and decline, ids that are gone, and gift requests completed by the scouts' count.

#include "support/LogLines.h"
#include "support/TestWorld.h"
#include "tribes/HomoTribe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// The order matters: the expected list below draws once per mission in this order, and the offers
// are compared in order too. Moving an entry gives its draw to another mission.
const std::vector<std::string> kMissions = {
    "MissionFoodSecurity", "MissionBurnCarcass", "MissionAntiNature",     "MissionExpandInfluence",
    "MissionBuildHut",     "MissionGreatHunt",   "MissionCollectTrinkets"};

// The manage bar is loaded here because the tests ask it for the alert on its task button.
struct MissionKit : TestWorld {
    MissionKit() : TestWorld(TribesStart(24, 16)) { Hud().m_manageBar.LoadFromXML(); }
    std::vector<std::string> OfferedKeys() const
    {
        std::vector<std::string> keys;
        for (const Objective& offer : Achievements().GetOffers())
            keys.push_back(offer.m_achievement.GetName());
        return keys;
    }
    // Emptying the list between calls matters because a mission that is still on offer is not
    // drawn for again.
    void ClearOffers()
    {
        for (const Objective& offer : Achievements().GetOffers())
            Achievements().RemoveOffer(offer.m_achievement.GetID());
    }
    // n active objectives that are no mission.
    void AddObjectives(int n)
    {
        // The names differ from every mission key, so these objectives raise the open count
        // without making a mission look pending.
        for (int i = 0; i < n; ++i) {
            Achievement other;
            other.SetName("Other" + std::to_string(i));
            Achievements().AddObjective(other, EventGeneric());
        }
    }
};

} // namespace

// Which missions a call offers, against a literal version of the rule run on a copy of the
// random unit: p = 0.25 ^ max(n, 1) for n below 5, the missions in order, the food one only
// with fewer than 5 food items.
TEST(Missions, TheChanceFallsWithTheOpenObjectives)
{
    // The range crosses the limit of five. n = 0 and n = 1 both give a chance of 0.25, n = 2 gives
    // 0.0625 and n = 4 about 0.004; 5 and 6 offer nothing.
    for (int n = 0; n <= 6; ++n) {
        SCOPED_TRACE("n = " + std::to_string(n));
        MissionKit kit;
        kit.AddObjectives(n);
        for (int call = 0; call < 12; ++call) {
            // Copied before the call, so both sides start from the same state, and drawing from
            // the copy leaves the world's own unit alone. A new copy per call keeps draws made in
            // between from mattering.
            RandUnit oracle = kit.Rand().m_extraRand;
            std::vector<std::string> expected;
            if (n < 5) {
                const float p = std::pow(0.25f, static_cast<float>(std::max(n, 1)));
                const bool fewFood = kit.Tribe().CountFoodItems() < 5;
                for (const std::string& key : kMissions) {
                    // The food mission is skipped before its draw, not after. With enough food it
                    // uses up no random number, and the next mission gets the first one.
                    if (key == "MissionFoodSecurity" && !fewFood)
                        continue;
                    if (oracle.Chance(p))
                        expected.push_back(key);
                }
            }
            const int draws = kit.Draws().extra;
            kit.Achievements().UpdateMissions(); // tick 0: a due tick
            EXPECT_EQ(kit.OfferedKeys(), expected) << "call " << call;
            if (n >= 5) {
                // At five or more open objectives the unit is not touched at all, which is
                // stricter than offering nothing.
                EXPECT_EQ(kit.Draws().extra, draws);
            }
            kit.ClearOffers();
        }
    }
}

// In the tick and tutorial cases the draw counter is compared as well, because an empty list of
// offers could also come from unlucky draws.
TEST(Missions, NotOnOtherTicksNorWhilePendingNorInTheTutorial)
{
    MissionKit kit;
    for (int i = 0; i < 3599; ++i)
        kit.Clock().Tick();
    const int draws = kit.Draws().extra;
    kit.Achievements().UpdateMissions();
    EXPECT_EQ(kit.Draws().extra, draws);

    // A pending mission is not drawn for again.
    MissionKit pending;
    for (const std::string& key : kMissions) {
        if (key != "MissionBuildHut")
            pending.Achievements().OfferBuildHutMission(key, 1); // filed under each key
    }
    pending.ClearOffers();
    pending.Achievements().OfferBurnMission("MissionBurnCarcass", ObjType::eCarcass, 1);
    // Offers are not cleared between these calls, so a second draw for the pending burn mission
    // would have forty chances to show up as a second offer.
    for (int call = 0; call < 40; ++call)
        pending.Achievements().UpdateMissions();
    int burns = 0;
    for (const std::string& key : pending.OfferedKeys())
        burns += key == "MissionBurnCarcass";
    EXPECT_EQ(burns, 1);

    // While the tutorial has not reached its end nothing is offered.
    MissionKit tutorial;
    // The sheet is replaced before the HUD loads its tutorial from it, and only then is the
    // tutorial switched on.
    LoadText(tutorial.Store().m_uiSheet, "<ui><Tutorial><TutEnd/></Tutorial></ui>");
    tutorial.Hud().LoadTutorial();
    tutorial.Hud().SetTutorial(true);
    const int before = tutorial.Draws().extra;
    for (int call = 0; call < 20; ++call)
        tutorial.Achievements().UpdateMissions();
    EXPECT_TRUE(tutorial.OfferedKeys().empty());
    EXPECT_EQ(tutorial.Draws().extra, before);
}

// Offers come by chance, so the test keeps calling and clearing until each mission has been seen,
// then compares the targets noted on the way.
TEST(Missions, TargetsFollowTheTribe)
{
    struct Row {
        int prosperity, influence, huts;
        std::map<std::string, int> targets;
    };
    // The targets agree with prosperity divided by 100 for trinkets and by 30 for the anti-nature
    // mission, cut down: 2500 gives 25 and 83, while 29 gives 0 for both. The hut target is one
    // more than the huts counted, 3 to 4 and 0 to 1.
    const std::vector<Row> rows = {
        {2500,
         10,
         3,
         {{"MissionGreatHunt", 3},
          {"MissionCollectTrinkets", 25},
          {"MissionAntiNature", 83},
          {"MissionExpandInfluence", 12},
          {"MissionBuildHut", 4},
          {"MissionBurnCarcass", 1}}},
        {29,
         9,
         0,
         {{"MissionGreatHunt", 1},
          {"MissionCollectTrinkets", 0},
          {"MissionAntiNature", 0},
          {"MissionExpandInfluence", 11},
          {"MissionBuildHut", 1}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.prosperity);
        MissionKit kit;
        kit.Tribe().SetProsperity(row.prosperity);
        // Cells are filled row by row, so each step claims a different one and the influence
        // equals the row's number.
        for (int i = 0; i < row.influence; ++i)
            kit.Tribe().SetInfluence(i % kit.Width(), i / kit.Width(), 1);
        kit.Tribe().m_tracker.AddCount(ObjType::eHome, row.huts);
        std::map<std::string, int> seen;
        const int food = kit.Tribe().CountFoodItems();
        // With five or more food items the food mission never appears, so the loop cannot see all
        // seven and ends at its 200 calls.
        for (int call = 0; call < 200 && seen.size() < kMissions.size(); ++call) {
            kit.Achievements().UpdateMissions();
            for (const Objective& offer : kit.Achievements().GetOffers())
                seen.emplace(offer.m_achievement.GetName(), offer.m_achievement.GetTarget());
            kit.ClearOffers();
        }
        for (const auto& [key, target] : row.targets)
            EXPECT_EQ(seen[key], target) << key;
        if (food < 5) {
            // The target lies 20 above the stock, so 3 items ask for 23. It is checked only below
            // five items, as the mission is not offered otherwise.
            EXPECT_EQ(seen["MissionFoodSecurity"], food + 20);
        }
    }
}

// An offer leaves the list in three ways: it runs out, is accepted and becomes an objective, or is
// declined and vanishes.
TEST(Missions, AnOfferLivesThreeDaysAndIsAcceptedOrDeclined)
{
    MissionKit kit;
    kit.Achievements().OfferGreatHuntMission("MissionGreatHunt", 3);
    const Objective offer = kit.Achievements().GetOffers().front();
    EXPECT_EQ(offer.GetRewardTier(), 1);
    EXPECT_EQ(offer.m_event.GetKind(), 1);
    EXPECT_EQ(offer.m_event.GetColour(), sf::Color(204, 204, 0));
    // Making an offer also posts its event, and the copy kept in the offer carries the id of the
    // posted one.
    EXPECT_EQ(kit.Events().GetEvents().back().m_id, offer.m_event.m_id);
    // The alert reaches the bar through a HUD request, so the requests have to run before it can
    // be seen.
    kit.RunHudRequests();
    EXPECT_TRUE(kit.Hud().m_manageBar.HasManageButtonAlert("UIMTaskPanel"));

    // Three days are 21600 ticks, 7200 a day. The offer is still there after the last of them and
    // goes on the next tick.
    for (int tick = 0; tick < 21600; ++tick)
        kit.Achievements().TickOffers();
    EXPECT_EQ(kit.Achievements().GetOffers().size(), 1u);
    kit.Achievements().TickOffers();
    EXPECT_TRUE(kit.Achievements().GetOffers().empty());

    kit.Achievements().OfferGreatHuntMission("MissionGreatHunt", 3);
    kit.Achievements().OfferBurnMission("MissionBurnCarcass", ObjType::eCarcass, 1);
    // Both ids are taken while the offers exist, since accepting and declining empty the list. New
    // offers go to the back, so the hunt is in front.
    const int hunt = kit.Achievements().GetOffers().front().m_achievement.GetID();
    const int burn = kit.Achievements().GetOffers().back().m_achievement.GetID();
    kit.Achievements().AcceptOffer(hunt);
    kit.Achievements().RemoveOffer(burn);
    EXPECT_TRUE(kit.Achievements().GetOffers().empty());
    ASSERT_EQ(kit.Achievements().GetObjectives().size(), 1u);
    const Objective accepted = kit.Achievements().GetObjectives().front();
    // Accepting keeps the id, so the objective and its line in the news panel can still be found
    // by the id of the offer.
    EXPECT_EQ(accepted.m_achievement.GetID(), hunt);
    EXPECT_EQ(accepted.GetRewardTier(), 1);
    kit.RunHudRequests();
    ASSERT_EQ(kit.Hud().m_newsPanel.GetObjectiveIDs().size(), 1u);
    EXPECT_EQ(kit.Hud().m_newsPanel.GetObjectiveIDs().front(), hunt);

    // Ids that are gone: logged, nothing changes.
    kit.ClearLog();
    kit.Achievements().AcceptOffer(hunt);
    kit.Achievements().AcceptOffer(burn);
    // A failed lookup hands back an achievement with id 0. Together with the two refused accepts
    // it makes the three log lines counted next.
    EXPECT_EQ(kit.Achievements().GetOfferByID(burn).m_achievement.GetID(), 0);
    EXPECT_EQ(CountLines(kit.Log(), "ERROR: Possible achievement not found with ID"), 3);
    EXPECT_EQ(kit.Achievements().GetObjectives().size(), 1u);
    kit.Achievements().RemoveOffer(burn);
}

TEST(Missions, AnOfferWithoutMembersKeepsItsTags)
{
    MissionKit kit;
    // With no members left there is nobody to name in the text, so "[name]" stays as it is. The
    // offer is still made, with its amount of 25 filled in.
    for (int id : kit.Tribe().GetMembers())
        kit.Tribe().RemoveMember(id);
    kit.ClearLog();
    kit.Achievements().OfferCraftMission("MissionCollectTrinkets", ObjType::eTrinket, 25);
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: no random zunian found"), 1);
    ASSERT_EQ(kit.Achievements().GetOffers().size(), 1u);
    const Objective offer = kit.Achievements().GetOffers().front();
    EXPECT_NE(offer.m_event.m_mainText.find("[name]"), std::string::npos);
    EXPECT_NE(offer.m_event.GetSubText(1).find("25"), std::string::npos);
    EXPECT_EQ(offer.m_achievement.GetText2(), offer.m_event.m_mainText);
    EXPECT_EQ(offer.m_achievement.GetDescription(), "Craft Trinket");
}

// The scouts' gifts count towards the request of their tribe, which then completes.
TEST(Missions, AGiftRequestIsCompletedByTheGiftsToItsTribe)
{
    MissionKit kit;
    const auto tribes = kit.Gom().m_tribeM.GetForeignTribes();
    ASSERT_GE(tribes.size(), 2u);
    const boost::shared_ptr<HomoTribe> known = tribes.front();
    const boost::shared_ptr<HomoTribe> other = tribes.back();
    // Adding the difference brings the knowledge to 0.5 whatever it was before. That is too little
    // to trade, so the request is refused with a warning.
    known->AddKnowledge(0.5f - known->GetKnowledge());
    kit.ClearLog();
    kit.Achievements().OfferGiftMission("MissionForeignGifts", known->GetID(), 40);
    EXPECT_EQ(CountLines(kit.Log(), "WARNING: Creating gift mission but cannot conduct trade"), 1);
    // An id that belongs to no tribe gives no offer either.
    kit.Achievements().OfferGiftMission("MissionForeignGifts", 999, 40);
    EXPECT_TRUE(kit.Achievements().GetOffers().empty());

    known->AddKnowledge(0.6f);
    kit.Achievements().OfferGiftMission("MissionForeignGifts", known->GetID(), 40);
    ASSERT_EQ(kit.Achievements().GetOffers().size(), 1u);
    const Objective offer = kit.Achievements().GetOffers().front();
    EXPECT_EQ(offer.m_achievement.GetDescription(), known->GetName() + " gift");
    EXPECT_NE(offer.m_event.GetSubText(1).find("40"), std::string::npos);
    kit.Achievements().AcceptOffer(offer.m_achievement.GetID());

    // The lookup goes by tribe: gifts to another one find no request and get -1, so they cannot
    // count towards this one.
    EXPECT_EQ(kit.Achievements().FindGiftObjective(other->GetID()), -1);
    const int id = kit.Achievements().FindGiftObjective(known->GetID());
    ASSERT_EQ(id, offer.m_achievement.GetID());
    // 25 of 40 leaves the request open, and the next 15 bring it to exactly 40, which completes it
    // at the check.
    kit.Achievements().AddProgress(id, 25);
    kit.Achievements().CheckProgress(id);
    EXPECT_FALSE(kit.Achievements().GetAchievementByID(id).IsCompleted());
    kit.Achievements().AddProgress(id, 15);
    kit.Achievements().CheckProgress(id);
    EXPECT_TRUE(kit.Achievements().GetAchievementByID(id).IsCompleted());
    // A completed request is no longer found, so later gifts to the same tribe do not count
    // towards it again.
    EXPECT_EQ(kit.Achievements().FindGiftObjective(known->GetID()), -1);
    // It pays its tier: the reward choice is posted.
    EXPECT_EQ(kit.Events().GetEvents().back().GetKind(), 2);
}
