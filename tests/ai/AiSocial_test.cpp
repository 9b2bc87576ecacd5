// Families, chats, herds, joining and raids: whom a man marries, how a chat makes a child, where
// a strayed animal and a migrating herd walk, and what a raider marches to.

#include "AiKit.h"

#include "ai/goals/CGoalMigrate.h"
#include "ai/goals/GoalChat.h"
#include "ai/goals/GoalGetSpouse.h"
#include "ai/goals/GoalGoToLeader.h"
#include "ai/goals/GoalJoinTribe.h"
#include "ai/goals/GoalNavigate.h"
#include "ai/goals/GoalProcreate.h"
#include "ai/goals/GoalRampage.h"
#include "core/HexGeometry.h"
#include "core/RandGen.h"

#include <gtest/gtest.h>

namespace ai_test {
namespace {

// Sets up people, herds and raiders on a 40 by 20 map and runs their social goals one call at a
// time. Most tests follow one pattern: process or activate a goal, look at the walk it has planned
// as its front subgoal, then drive it to its end and check what it left behind. Where a goal picks
// its target at random, the expected cell is worked out beforehand from the same random unit,
// which is then put back so that the goal makes the same draws. Brains that could interfere are
// told to pursue nothing.
struct SocialKit : AiKit {
    SocialKit() : AiKit(40, 20) { Tribe().ResizeInfluence(Width(), Height()); }
    boost::shared_ptr<Human> Person(int x, int y, int age, bool male, FamilyUnit* family = nullptr)
    {
        return Human::Create(ObjInitParams(x, y, "Homo", "Human", Ptrs()),
                             FamilyParams{family, age, male});
    }
    // The area: every cell within the radius of the centre.
    void Area(sf::Vector2i centre, int radius)
    {
        // Every cell is written, so a second call replaces the earlier area completely. A radius
        // of -1 empties it, as no distance is that small; the joiner test uses this.
        for (int x = 0; x < Width(); ++x)
            for (int y = 0; y < Height(); ++y)
                Tribe().SetInfluence(x, y, HexDistance(x, y, centre.x, centre.y) <= radius ? 1 : 0);
    }
    // What the call gives with the object unit as it is now; the unit is left as it was.
    template <class F> auto WithObjectDraws(F call)
    {
        // Saving and restoring the whole unit lets a test see what the next draws will give
        // without using them up. It must be called before the goal runs, with the same calls in
        // the same order as the goal makes.
        const RandUnit saved = Rand().m_objRand;
        const auto result = call();
        Rand().m_objRand = saved;
        return result;
    }
    // The same for the map's unit, from which the edge cells are drawn.
    template <class F> auto WithMapDraws(F call)
    {
        const RandUnit saved = Rand().m_mapRand;
        const auto result = call();
        Rand().m_mapRand = saved;
        return result;
    }
};

// Gives null both when there is no subgoal and when the front one is not a walk, so the callers
// assert on it before they read its target.
const GoalNavigate* Walk(const GoalComposite& goal)
{
    return goal.HasSubgoals() ? dynamic_cast<const GoalNavigate*>(goal.GetSubgoals().front())
                              : nullptr;
}

TEST(AiSocial, AManMarriesTheFirstUnmarriedAdultWomanOfTheList)
{
    SocialKit kit;
    // A woman married to a man of another tribe, so that the member list holds one wife.
    const auto stranger = kit.Make<Homo>("Homo", "Nomad", 30, 15, FamilyParams{nullptr, 30, true});
    const auto owner = kit.Person(2, 2, 20, true);
    // She is on the tribe's list and comes before the two single women, so the search has to pass
    // over her as married, and then over the girl as too young.
    const auto wife = kit.Person(30, 3, 20, false, stranger->m_family);
    const auto girl = kit.Person(3, 3, 8, false);
    // Created before the nearer woman, who stands next to the man. If distance decided, the other
    // one would be chosen.
    const auto first = kit.Person(35, 18, 25, false); // the furthest away
    const auto second = kit.Person(3, 2, 25, false);
    // Confirms the setup: without this marriage the wife would simply be the first candidate.
    ASSERT_EQ(wife->GetSpouse(false), stranger->m_id);

    GoalGetSpouse goal(owner);
    // The first call leaves the goal running; the marriage is expected to be complete after the
    // second.
    goal.Process();
    EXPECT_EQ(goal.Process(), eCompleted);
    EXPECT_EQ(owner->GetSpouse(false), first->m_id);
    EXPECT_EQ(first->GetSpouse(false), owner->m_id);
    EXPECT_EQ(second->GetSpouse(false), -1);
    const std::string message =
        first->GetName() + " and " + owner->GetName() + " have formed a new family";
    EXPECT_EQ(CountLines(kit.Log(), "Activate GoalGetSpouse: " + owner->GetPosText()), 1);
    // Set only when the popup turns up. Without it, a missing popup would skip the checks in the
    // loop and the test would pass.
    bool listed = false;
    for (const News& news : kit.Popups()) {
        // The popup's name begins with the man's id, which sets it apart from those of other
        // couples.
        if (news.GetName() == std::to_string(owner->m_id) + "NewSpouse") {
            listed = true;
            EXPECT_EQ(news.GetText(), message);
            EXPECT_EQ(news.m_pos, owner->GetPos());
        }
    }
    EXPECT_TRUE(listed);
    const std::list<TimelineEvent> history = kit.Events().m_timeline.GetEvents();
    ASSERT_FALSE(history.empty());
    EXPECT_EQ(history.back().m_text, message);
    EXPECT_EQ(history.back().m_day, kit.Clock().GetDay());
}

TEST(AiSocial, AManAmongMenAndGirlsStaysSingle)
{
    SocialKit kit;
    const auto owner = kit.Person(5, 5, 20, true);
    const auto other = kit.Person(6, 5, 20, true);
    const auto girl = kit.Person(7, 5, 8, false);
    // Compared at the end, because a search without a result must not write to the timeline
    // either.
    const std::size_t history = kit.Events().m_timeline.GetEvents().size();
    GoalGetSpouse none(owner);
    none.Process();
    EXPECT_EQ(none.Process(), eCompleted);
    for (const auto& member : {owner, other, girl})
        EXPECT_EQ(member->GetSpouse(false), -1);
    EXPECT_EQ(kit.Events().m_timeline.GetEvents().size(), history);
}

// A husband three cells from his wife, the two paired.
struct CoupleKit : SocialKit {
    // The couple can be used here because members with initializers are built after the SocialKit
    // base and before this body runs. Their brains pursue nothing, so only the goal under test
    // moves them.
    CoupleKit()
    {
        husband->FormFamily(wife->m_id);
        PursueNothing(*husband);
        PursueNothing(*wife);
    }
    // Processes until the walk is done and the chat has had its first tick; the calls it took.
    int WalkToWife(GoalProcreate& goal)
    {
        int calls = 0;
        // GetType answers for the step at work and not for the goal itself, so it turns to eChat
        // when the walk gives way to the chat. The limit of 2000 ends the loop if the walk never
        // arrives.
        while (goal.GetType() != GoalType::eChat && calls < 2000) {
            EXPECT_EQ(goal.Process(), eActive);
            ++calls;
        }
        return calls;
    }
    boost::shared_ptr<Human> husband = Person(3, 4, 25, true);
    boost::shared_ptr<Human> wife = Person(6, 4, 25, false);
};

TEST(AiSocial, AHusbandWalksToHisWifeAndChatsExactly300TicksForAChild)
{
    CoupleKit kit;
    GoalProcreate goal(kit.husband);
    goal.Process();
    const GoalNavigate* walk = Walk(goal);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->GetTarget(), kit.wife->GetPos());
    // Mode 1 lets the walk end one step from the wife, as the distance check below confirms.
    EXPECT_EQ(walk->GetArrivalMode(), 1);
    EXPECT_EQ(kit.husband->m_partnerID, kit.wife->m_id);
    kit.WalkToWife(goal);
    EXPECT_LE(kit.StepsBetween(kit.husband->GetPos(), kit.wife->GetPos()), 1);
    EXPECT_EQ(kit.wife->m_partnerID, kit.husband->m_id);
    // Starts at 2 because WalkToWife has already made the first chat tick, and stops after 299, so
    // the call after the loop is the 300th.
    for (int tick = 2; tick < 300; ++tick) {
        ASSERT_EQ(goal.Process(), eActive) << tick;
        EXPECT_EQ(kit.wife->m_partnerID, kit.husband->m_id);
        if (tick == 150) {
            // 150 of 300 ticks is half the bar.
            EXPECT_FLOAT_EQ(kit.husband->GetProgressFraction(), 0.5f);
        }
    }
    // Checked directly before the last tick, so a child made one tick early would be noticed.
    EXPECT_FALSE(kit.wife->IsPregnant());
    EXPECT_EQ(goal.Process(), eCompleted);
    EXPECT_TRUE(kit.wife->IsPregnant());
    // The warning would appear if the end of the chat were handled twice.
    EXPECT_EQ(CountLines(kit.Log(), "WARNING: Activating pregnancy when already pregnant"), 0);
    // The pairing outlasts the completed chat and is undone by Terminate on both sides.
    goal.Terminate();
    EXPECT_EQ(kit.husband->m_partnerID, -1);
    EXPECT_EQ(kit.wife->m_partnerID, -1);
}

TEST(AiSocial, AChatCutShortMakesNoChildAndTheEndUnpairsBoth)
{
    struct Case {
        const char* what;
        std::function<void(CoupleKit&)> cut;
    };
    const std::vector<Case> cases = {
        {"the wife walks away", [](CoupleKit& kit) { kit.wife->SetObjPos(30, 15); }},
        {"the goal is removed", [](CoupleKit&) {}},
    };
    for (const Case& c : cases) {
        CoupleKit kit;
        GoalProcreate goal(kit.husband);
        kit.WalkToWife(goal);
        // 149 calls after the first chat tick make 150, half of what a child needs. The two calls
        // after the cut bring it to 152 at most, still far from 300.
        for (int tick = 1; tick < 150; ++tick)
            goal.Process();
        c.cut(kit);
        goal.Process();
        goal.Process();
        goal.Terminate();
        EXPECT_FALSE(kit.wife->IsPregnant()) << c.what;
        EXPECT_EQ(kit.husband->m_partnerID, -1) << c.what;
        EXPECT_EQ(kit.wife->m_partnerID, -1) << c.what;
    }
}

TEST(AiSocial, NoLivingWifeOrNoPartnerPlansNothingOrWaits)
{
    CoupleKit kit;
    // The husband still has her as his wife; what is tested is that a dead one gives nothing to
    // plan.
    kit.wife->SetDead(true);
    GoalProcreate goal(kit.husband);
    EXPECT_EQ(goal.Process(), eCompleted);
    EXPECT_FALSE(goal.HasSubgoals());
    EXPECT_EQ(kit.husband->m_partnerID, -1);

    // A chat whose partner names nothing waits, active, without a telegram or a bar's progress.
    for (int partner : {-1, 9999}) {
        kit.husband->m_partnerID = partner;
        GoalChat chat(kit.husband, "Make Baby");
        // 400 calls are more than the 300 of a full chat, so a chat that counted while waiting
        // would have completed.
        for (int tick = 0; tick < 400; ++tick)
            ASSERT_EQ(chat.Process(), eActive) << partner;
        EXPECT_EQ(chat.GetChatTicks(), 0);
    }
    EXPECT_FALSE(kit.wife->IsPregnant());
}

TEST(AiSocial, AStrayWalksNearItsLeaderNeverOntoTheCentre)
{
    for (int seed = 1; seed <= 8; ++seed) {
        // 8 steps away the centre is the leader; 5 steps away it is the stray itself.
        for (const int gap : {8, 5}) {
            SocialKit kit;
            // Seeded after the kit is built and before any prediction, so each round has its own
            // fixed run of draws.
            kit.Rand().m_objRand.Seed(seed);
            const std::vector<boost::shared_ptr<Mammal>> herd = kit.Herd(10, 10, 2);
            herd[1]->SetObjPos(10 + gap, 10);
            // Follows from the distance: at 8 steps the stray is drawn back to the leader, at 5 it
            // only wanders about its own cell.
            const sf::Vector2i centre = gap > 5 ? herd[0]->GetPos() : herd[1]->GetPos();
            const sf::Vector2i expected = kit.WithObjectDraws([&] {
                // The rule: offsets of (draw mod 6) - 3 until a dry map cell that is not the
                // centre, the centre after 21 tries.
                RandUnit& rand = kit.Rand().m_objRand;
                for (int i = 0; i < 21; ++i) {
                    // The remainder is 0 to 5, so the offset runs from -3 to 2: a draw of 11 gives
                    // 5 - 3 = 2. The x and y draws stand in separate statements because their
                    // order matters; swapped, they would predict another cell.
                    const int dx = rand.Next() % 6 - 3;
                    const int dy = rand.Next() % 6 - 3;
                    const sf::Vector2i cell(centre.x + dx, centre.y + dy);
                    if (kit.Map().IsInMap(cell.x, cell.y) && cell != centre &&
                        kit.Map().m_waterLayer.GetWater(cell.x, cell.y) <= 0)
                        return cell;
                }
                return centre;
            });
            GoalGoToLeader goal(herd[1]);
            // Activate alone plans the walk. The prediction above was made first, and the unit was
            // put back, so both see the same draws.
            goal.Activate();
            const GoalNavigate* walk = Walk(goal);
            ASSERT_NE(walk, nullptr);
            EXPECT_EQ(walk->GetTarget(), expected) << seed << " gap " << gap;
            // None of these seeds reaches the fallback after 21 failed tries, which would give the
            // centre itself.
            EXPECT_NE(walk->GetTarget(), centre);
            EXPECT_EQ(walk->GetArrivalMode(), 0);
        }
    }
}

TEST(AiSocial, EveryEndOfAWalkToTheLeaderCoolsItDownOnce)
{
    SocialKit kit;
    const std::vector<boost::shared_ptr<Mammal>> herd = kit.Herd(10, 10, 2);
    // The goal was neither activated nor processed, so the cooldown of 600 comes from Terminate
    // alone, whatever the walk had done.
    GoalGoToLeader(herd[1]).Terminate();
    EXPECT_EQ(herd[1]->GetBrain()->GetGoalCooldown(GoalType::eGoToLeader), 600);
    // An entry already there keeps its ticks.
    herd[0]->GetBrain()->SetGoalCooldown(GoalType::eGoToLeader, 5);
    GoalGoToLeader(herd[0]).Terminate();
    EXPECT_EQ(herd[0]->GetBrain()->GetGoalCooldown(GoalType::eGoToLeader), 5);
}

TEST(AiSocial, AFollowerWalksToTheLeadersEdgeCellAndLeavesTheMapThere)
{
    SocialKit kit;
    const std::vector<boost::shared_ptr<Mammal>> herd = kit.Herd(10, 10, 3);
    for (const auto& bear : herd)
        PursueNothing(*bear);
    // Before the leader has chosen, a follower completes without a walk.
    CGoalMigrate early(herd[2]);
    EXPECT_EQ(early.Process(), eCompleted);
    EXPECT_FALSE(early.HasSubgoals());

    CGoalMigrate lead(herd[0]);
    // Drawn before the leader's goal runs and then put back, so the goal makes the same choice.
    const sf::Vector2i edge =
        kit.WithMapDraws([&] { return kit.Map().RandomEdgeCell(true, true); });
    lead.Process();
    ASSERT_NE(Walk(lead), nullptr);
    EXPECT_EQ(Walk(lead)->GetTarget(), edge);
    EXPECT_TRUE(kit.Map().IsEdgeCell(edge.x, edge.y));
    // This is the link between the two goals: the leader's walk sets the target, and the
    // follower's goal reads it from there.
    EXPECT_EQ(herd[0]->m_pathfinder.GetTarget(), edge);
    CGoalMigrate follow(herd[1]);
    follow.Process();
    ASSERT_NE(Walk(follow), nullptr);
    EXPECT_EQ(Walk(follow)->GetTarget(), edge);

    // Kept for the registry lookups at the end, after which the creature is no longer registered.
    const int id = herd[0]->m_id;
    ASSERT_EQ(AiKit::Drive(lead, 5000), eCompleted);
    EXPECT_EQ(herd[0]->GetPos(), edge);
    // Leaving the map uses the same state as being inside a building: off its cell's list, yet
    // still registered until the next removal pass.
    EXPECT_TRUE(herd[0]->IsInBuilding());
    const std::vector<int> onCell = kit.IdsOn(edge.x, edge.y);
    EXPECT_EQ(std::count(onCell.begin(), onCell.end(), id), 0);
    EXPECT_TRUE(kit.Gom().GetObject(id));
    kit.Run(1); // the removal pass
    EXPECT_FALSE(kit.Gom().GetObject(id));
}

TEST(AiSocial, AWalkThatEndsAwayFromTheEdgeKeepsTheCreature)
{
    SocialKit kit;
    const std::vector<boost::shared_ptr<Mammal>> herd = kit.Herd(10, 10, 2);
    // (14, 10) is well inside the 40 by 20 map, so the follower arrives at a cell that is no edge
    // and has to stay in the world.
    herd[0]->m_pathfinder.SetTarget(14, 10); // some other walk of the leader
    CGoalMigrate follow(herd[1]);
    ASSERT_EQ(AiKit::Drive(follow, 5000), eCompleted);
    EXPECT_EQ(herd[1]->GetPos(), sf::Vector2i(14, 10));
    EXPECT_FALSE(herd[1]->IsInBuilding());
    kit.Run(1);
    EXPECT_TRUE(kit.Gom().GetObject(herd[1]->m_id));
}

TEST(AiSocial, AMigrantTakesTheOppositeEdgeFourTimesWhileEventsAreDue)
{
    struct Case {
        bool migrant;
        int countdown;
        int opposite; // activations that take the opposite edge
    };
    // Only the first case meets both conditions. In the other two, one condition fails: no event
    // is due, or the animal is no migrant.
    for (const Case& c : {Case{true, 5, 4}, Case{true, 0, 0}, Case{false, 5, 0}}) {
        SocialKit kit;
        kit.Events().SetEntrySide(3); // came in from the left: leaves by the right
        kit.Events().SetRandomEventCountdown(c.countdown);
        const boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 10, 10);
        bear->m_isMigrant = c.migrant;
        CGoalMigrate goal(bear);
        for (int activation = 1; activation <= 6; ++activation) {
            const bool opposite = activation <= c.opposite;
            // Predicted anew before each activation, with the function that this activation should
            // use, as each one draws further from the same unit.
            const sf::Vector2i expected = kit.WithMapDraws([&] {
                return opposite ? kit.Events().RandomOnOppositeEdge()
                                : kit.Map().RandomEdgeCell(true, true);
            });
            // Removes the walk of the previous activation, so the front subgoal is the new one.
            goal.RemoveAllSubgoals();
            goal.Activate();
            ASSERT_NE(Walk(goal), nullptr);
            EXPECT_EQ(Walk(goal)->GetTarget(), expected) << activation;
            if (opposite) {
                // Entry by the left means leaving by the right, which is column 39 on a map 40
                // wide.
                EXPECT_EQ(expected.x, kit.Width() - 1) << activation;
            }
            // In the first case the counter goes 1, 2, 3, 4, 4, 4; in the others it stays 0.
            EXPECT_EQ(goal.GetEdgeTries(), std::min(activation, c.opposite)) << activation;
        }
    }
}

TEST(AiSocial, NoFamilyAnEmptyOneOrAGoneLeaderPlansNothing)
{
    SocialKit kit;
    const boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 10, 10);
    // The real family is kept and put back at the end. The two local families are destroyed before
    // the kit, so the bear must not still point at one of them then.
    FamilyUnit* own = bear->m_family;
    FamilyUnit empty;
    FamilyUnit orphaned; // its leader's id names nothing
    // The first member is the leader, so 9999 makes a family whose leader cannot be found although
    // the bear itself is in it.
    orphaned.m_members = {9999, bear->m_id};
    for (FamilyUnit* family : {static_cast<FamilyUnit*>(nullptr), &empty, &orphaned}) {
        bear->m_family = family;
        CGoalMigrate migrate(bear);
        GoalGoToLeader toLeader(bear);
        EXPECT_EQ(migrate.Process(), eCompleted);
        EXPECT_EQ(toLeader.Process(), eCompleted);
        EXPECT_FALSE(migrate.HasSubgoals() || toLeader.HasSubgoals());
        EXPECT_FALSE(bear->IsInBuilding());
    }
    bear->m_family = own;
}

TEST(AiSocial, JoinersStopFourStepsShortAndOnlyTheFirstReportsIt)
{
    SocialKit kit;
    kit.Area({30, 10}, 3);
    const auto first = kit.Make<Homo>("Homo", "Nomad", 4, 10, FamilyParams{nullptr, 20, true});
    // The second nomad is put in the first one's family, which is why two arrivals give only one
    // report.
    const auto second =
        kit.Make<Homo>("Homo", "Nomad", 4, 12, FamilyParams{first->m_family, 20, false});
    for (const auto& nomad : {first, second}) {
        PursueNothing(*nomad);
        // Predicted inside the loop, because the first joiner's run has moved the random unit on.
        const sf::Vector2i cell =
            kit.WithObjectDraws([&] { return kit.Tribe().GetRandomInfluenceCell(); });
        GoalJoinTribe goal(nomad);
        goal.Process();
        ASSERT_NE(Walk(goal), nullptr);
        EXPECT_EQ(Walk(goal)->GetTarget(), cell);
        // The arrival mode is the number of steps at which the walk may stop, and the distance
        // measured after the drive is the same 4.
        EXPECT_EQ(Walk(goal)->GetArrivalMode(), 4);
        EXPECT_EQ(AiKit::Drive(goal, 5000), eCompleted);
        EXPECT_EQ(kit.StepsBetween(nomad->GetPos(), cell), 4);
        goal.Terminate();
        // Terminate clears the pathfinder, so no old destination is left for others to follow.
        EXPECT_EQ(nomad->m_pathfinder.GetTarget(), sf::Vector2i(-1, -1));
    }
    EXPECT_EQ(CountLines(kit.Log(), "GoalJoinTribe activated"), 2);
    EXPECT_EQ(CountLines(kit.Log(), "Completed Join Devav movement"), 1);

    // An empty area sends the joiner toward (0, 0).
    kit.Area({30, 10}, -1);
    GoalJoinTribe lost(first);
    lost.Activate();
    ASSERT_NE(Walk(lost), nullptr);
    EXPECT_EQ(Walk(lost)->GetTarget(), sf::Vector2i(0, 0));
}

TEST(AiSocial, ARaiderMarchesToTheNearestDryAreaCellThenAnywhereInside)
{
    SocialKit kit;
    // The tribe needs a living member here; with none the raider would give up its role and plan
    // no march.
    kit.Member(30, 10);
    kit.Area({30, 10}, 4);
    const auto raider = kit.Make<Homo>("Homo", "Nomad", 4, 10, FamilyParams{nullptr, 20, true});
    raider->m_role = 1;
    PursueNothing(*raider);
    GoalRampage outside(raider);
    outside.Process();
    ASSERT_NE(Walk(outside), nullptr);
    // Worked out from the raider's starting cell (4, 10), outside the area of radius 4 around (30,
    // 10).
    EXPECT_EQ(Walk(outside)->GetTarget(), kit.Tribe().GetNearestInfluenceCell(4, 10, true, false));
    EXPECT_EQ(Walk(outside)->GetCostType(), "Radiru");
    EXPECT_EQ(AiKit::Drive(outside, 5000), eCompleted);
    // Needed for the second half: only a raider already inside picks a random cell of the area.
    ASSERT_TRUE(kit.Tribe().IsInInfluence(raider->GetPos().x, raider->GetPos().y));

    const sf::Vector2i cell =
        kit.WithObjectDraws([&] { return kit.Tribe().GetRandomInfluenceCell(); });
    // A new goal, so that its first call plans from the raider's present place.
    GoalRampage inside(raider);
    inside.Process();
    ASSERT_NE(Walk(inside), nullptr);
    EXPECT_EQ(Walk(inside)->GetTarget(), cell);
    // Arriving does not end the raid; the role is given up only in the case tested next.
    EXPECT_EQ(raider->m_role, 1);
}

TEST(AiSocial, WithTheTribeGoneARaiderGivesItsRoleUp)
{
    SocialKit kit;
    kit.Area({30, 10}, 4);
    const auto raider = kit.Make<Homo>("Homo", "Nomad", 4, 10, FamilyParams{nullptr, 20, true});
    raider->m_role = 1;
    // The area exists but nobody lives in it, so the member list and not the area decides that the
    // raid is over.
    ASSERT_TRUE(kit.Tribe().GetMembers().empty());
    GoalRampage goal(raider);
    EXPECT_EQ(goal.Process(), eCompleted);
    EXPECT_FALSE(goal.HasSubgoals());
    EXPECT_EQ(raider->m_role, 0);
    EXPECT_EQ(CountLines(kit.Log(), "UserTribe destroyed, stop rampaging"), 1);
}

} // namespace
} // namespace ai_test

namespace ai_test {
namespace {

// Its march and the bear it may find, `steps` east along its row.
struct RaidKit : SocialKit {
    // The member and the area come first, so the raider has a target from its first call. A step
    // count of 10 puts the bear at x = 14.
    explicit RaidKit(int steps)
    {
        Member(30, 10);
        Area({30, 10}, 4);
        raider = Make<Homo>("Homo", "Nomad", 4, 10, FamilyParams{nullptr, 20, true});
        raider->m_role = 1;
        PursueNothing(*raider);
        bear = Make("Bear", "Brown", 4 + steps, 10);
    }
    int Cries() const
    {
        // Counted over all the raider's thoughts, so that a cry repeated on a later call is
        // noticed too.
        int cries = 0;
        for (const Thought& thought : raider->GetThoughts())
            cries += thought.GetText() == "Yaaarrhh!" ? 1 : 0;
        return cries;
    }
    boost::shared_ptr<Homo> raider;
    boost::shared_ptr<Mammal> bear;
};

TEST(AiSocial, OnItsTenTickBeatARaiderDropsItsMarchForAThreatWithinTen)
{
    for (const int steps : {10, 11}) {
        RaidKit kit(steps);
        // Checks the distance as the game measures it, since the test depends on the difference
        // between 10 and 11 steps.
        ASSERT_EQ(kit.StepsBetween(kit.raider->GetPos(), kit.bear->GetPos()), steps);
        const bool attacks = steps <= 10;
        GoalRampage goal(kit.raider);
        // The bear is in place from the start, so the missing target after this call is due to the
        // beat and not to the distance.
        kit.OffBeat(*kit.raider, 10);
        goal.Process();
        ASSERT_NE(Walk(goal), nullptr);
        EXPECT_EQ(kit.raider->m_fight.GetTargetID(), -1) << "off the beat";

        // Puts the raider on its beat; the next call is the one that looks for threats.
        kit.BeatNow(*kit.raider, 10);
        goal.Process();
        EXPECT_EQ(kit.raider->m_fight.GetTargetID(), attacks ? kit.bear->m_id : -1) << steps;
        EXPECT_EQ(goal.HasSubgoalOfType(GoalType::eNavigate), !attacks) << steps;
        EXPECT_EQ(goal.HasSubgoalOfType(GoalType::eAttack), attacks) << steps;
        // One subgoal in both cases: the attack takes the place of the march and is not added on
        // top of it.
        EXPECT_EQ(goal.GetSubgoals().size(), 1u) << steps;
        EXPECT_EQ(kit.Cries(), attacks ? 1 : 0) << steps;
    }
}

TEST(AiSocial, ASecondThreatDoesNotInterruptARaidersAttack)
{
    RaidKit kit(6);
    GoalRampage goal(kit.raider);
    kit.BeatNow(*kit.raider, 10);
    goal.Process();
    ASSERT_TRUE(goal.HasSubgoalOfType(GoalType::eAttack));
    // Kept to compare addresses later: an equal type alone could also be a new attack.
    const Goal* attack = goal.GetSubgoals().front();
    // Free of the first bear, with a nearer one: still on the beat, the attack stays.
    kit.raider->m_fight.Disengage();
    const boost::shared_ptr<Mammal> second = kit.Make("Bear", "Black", 6, 10);
    goal.Process();
    EXPECT_EQ(goal.GetSubgoals().front(), attack);
    // The target is still empty after the call, so the nearer bear was not taken up, and the count
    // of one cry below says the same.
    EXPECT_EQ(kit.raider->m_fight.GetTargetID(), -1);
    EXPECT_EQ(kit.Cries(), 1);
}

} // namespace
} // namespace ai_test
