// The evaluators' scores, each checked against the rule it states, and the draws an
// arbitration takes.

#include "AiKit.h"

#include "ai/evaluators/AvoidDangerEvaluator.h"
#include "ai/evaluators/CleanEvaluator.h"
#include "ai/evaluators/GetSpouseEvaluator.h"
#include "ai/evaluators/GoToLeaderEvaluator.h"
#include "ai/evaluators/HumanIdleEvaluator.h"
#include "ai/evaluators/IdleEvaluator.h"
#include "ai/evaluators/JoinTribeEvaluator.h"
#include "ai/evaluators/RampageEvaluator.h"
#include "ai/evaluators/SatisfyHungerEvaluator.h"
#include "ai/evaluators/SatisfySleepEvaluator.h"
#include "ai/evaluators/SatisfyThirstEvaluator.h"
#include "creatures/FamilyUnit.h"
#include "objects/core/ObjectStatus.h"
#include "tribes/UserTribe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace ai_test {
namespace {

// hunger and thirst desirability by the rule: 100 at 0 or below, else trunc(90 - 8 sqrt(n)).
int NeedScore(float store)
{
    return store <= 0.f ? 100 : static_cast<int>(90.0 - 8.0 * std::sqrt(store));
}

TEST(AiEvaluators, NeedsScoreOnlyOnTheirBeatUnlessTheirGoalRuns)
{
    struct Need {
        const char* name;
        GoalType::eGoal type;
        int keepGoing;
        std::function<GoalEvaluator*()> make;
        std::function<void(Animal&, float)> set;
        std::function<int(const Animal&)> oracle;
    };
    const std::vector<Need> needs = {
        {"hunger", GoalType::eSatisfyHunger, 50, [] { return new SatisfyHungerEvaluator(3); },
         [](Animal& a, float v) { a.m_needs.m_food = v; },
         [](const Animal& a) { return NeedScore(a.m_needs.m_food); }},
        {"thirst", GoalType::eSatisfyThirst, 50, [] { return new SatisfyThirstEvaluator(5); },
         [](Animal& a, float v) { a.m_needs.m_water = v; },
         [](const Animal& a) { return NeedScore(a.m_needs.m_water); }},
        {"sleep", GoalType::eSatisfySleep, 25, [] { return new SatisfySleepEvaluator(5); },
         [](Animal& a, float v) { a.m_needs.m_sleep = v; },
         [](const Animal& a) { return a.m_needs.GetSleepDesirability(); }},
    };
    for (const Need& n : needs) {
        AiKit kit;
        boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 5, 4);
        std::unique_ptr<GoalEvaluator> evaluator(n.make());
        n.set(*bear, 0.f); // as urgent as it gets
        kit.OffBeat(*bear, 90);
        EXPECT_EQ(evaluator->CalculateDesirability(bear), -1) << n.name;
        kit.BeatNow(*bear, 90);
        n.set(*bear, 30.f);
        EXPECT_EQ(evaluator->CalculateDesirability(bear), n.oracle(*bear)) << n.name;
        // Another, whose brain has not yet looked at the type (which leaves a 0-tick entry
        // that a new cooldown would not replace until the next tick).
        bear = kit.Make("Bear", "Brown", 6, 4);
        n.set(*bear, 30.f);
        kit.BeatNow(*bear, 90);
        bear->GetBrain()->SetGoalCooldown(n.type, 100);
        EXPECT_EQ(evaluator->CalculateDesirability(bear), -1) << n.name;
        // Its goal running: the keep-going score, beat and cooldown aside.
        Pursue(*bear, n.type);
        kit.OffBeat(*bear, 90);
        EXPECT_EQ(evaluator->CalculateDesirability(bear), n.oracle(*bear) + n.keepGoing) << n.name;
        // And it adds its goal.
        PursueNothing(*bear);
        evaluator->SetGoal(bear);
        EXPECT_EQ(bear->GetBrain()->GetTopGoalType(), n.type) << n.name;
    }
}

TEST(AiEvaluators, IdlingAndFollowingTheLeaderGoByTheHerd)
{
    AiKit kit;
    std::vector<boost::shared_ptr<Mammal>> herd = kit.Herd(1, 4, 2);
    const boost::shared_ptr<Mammal> leader = herd[0];
    const boost::shared_ptr<Mammal> follower = herd[1];
    IdleEvaluator idle(5);
    GoToLeaderEvaluator toLeader(8);
    EXPECT_EQ(idle.CalculateDesirability(leader), 5);
    EXPECT_EQ(idle.CalculateDesirability(follower), 0);
    const boost::shared_ptr<Homo> stranger =
        kit.Make<Homo>("Homo", "Nomad", 2, 2, FamilyParams{nullptr, 20, true});
    EXPECT_EQ(idle.CalculateDesirability(stranger), 0); // leads its family, but is no herd animal

    // Steps along the row are hex steps: 5 -> -1, 6 -> 12, 13 or more -> 25.
    struct Case {
        int column, score;
    };
    for (const Case& c : {Case{6, -1}, Case{7, 12}, Case{14, 25}, Case{15, 25}}) {
        follower->m_pos.x = c.column;
        const int steps = follower->StepsTo(leader->m_id);
        const int expected = steps <= 5 ? -1 : std::min(2 * steps, 25);
        EXPECT_EQ(expected, c.score) << c.column; // the table agrees with the rule
        EXPECT_EQ(toLeader.CalculateDesirability(follower), c.score) << c.column;
    }
    EXPECT_EQ(toLeader.CalculateDesirability(leader), -1); // its own leader
    const boost::shared_ptr<Mammal> resting =
        kit.Make("Bear", "Brown", 15, 6, FamilyParams{leader->m_family, 10, true});
    resting->GetBrain()->SetGoalCooldown(GoalType::eGoToLeader, 10);
    EXPECT_EQ(toLeader.CalculateDesirability(resting), -1);
    Pursue(*follower, GoalType::eGoToLeader);
    EXPECT_EQ(toLeader.CalculateDesirability(follower), 20);

    // No family, or an empty one: no leader.
    PursueNothing(*follower);
    follower->m_family->m_members.clear();
    EXPECT_EQ(toLeader.CalculateDesirability(leader), -1);
    EXPECT_EQ(idle.CalculateDesirability(leader), 0);
    FamilyUnit* family = leader->m_family;
    leader->m_family = nullptr;
    EXPECT_EQ(idle.CalculateDesirability(leader), 0);
    EXPECT_EQ(toLeader.CalculateDesirability(leader), -1);
    leader->m_family = family;
    family->m_members = {leader->m_id, follower->m_id, resting->m_id};
}

TEST(AiEvaluators, ForeignHominidsJoinWhileTheTribeHasMembersAndRaidersRampage)
{
    AiKit kit;
    const boost::shared_ptr<Homo> visitor =
        kit.Make<Homo>("Homo", "Nomad", 8, 3, FamilyParams{nullptr, 20, true});
    JoinTribeEvaluator join(8);
    RampageEvaluator rampage(8);
    kit.BeatNow(*visitor, 27);
    EXPECT_EQ(join.CalculateDesirability(visitor), -1); // role 0
    EXPECT_EQ(rampage.CalculateDesirability(visitor), -1);
    visitor->m_role = 1;
    EXPECT_EQ(rampage.CalculateDesirability(visitor), 10);
    kit.OffBeat(*visitor, 27);
    EXPECT_EQ(rampage.CalculateDesirability(visitor), -1);
    Pursue(*visitor, GoalType::eRampage);
    EXPECT_EQ(rampage.CalculateDesirability(visitor), 100);
    PursueNothing(*visitor);

    visitor->m_role = 3;
    kit.BeatNow(*visitor, 27);
    ASSERT_TRUE(kit.Tribe().GetMembers().empty());
    EXPECT_EQ(join.CalculateDesirability(visitor), -1);
    EXPECT_EQ(visitor->m_role, 0); // for good:
    const boost::shared_ptr<Human> member = kit.Member(3, 3);
    ASSERT_FALSE(kit.Tribe().GetMembers().empty());
    EXPECT_EQ(join.CalculateDesirability(visitor), -1);
    visitor->m_role = 3;
    EXPECT_EQ(join.CalculateDesirability(visitor), 500);
}

TEST(AiEvaluators, TribeMembersIdleCleanSeekSpousesAndFleeDanger)
{
    AiKit kit;
    const boost::shared_ptr<Human> member = kit.Member(3, 3);
    EXPECT_EQ(HumanIdleEvaluator(5).CalculateDesirability(member), 0);

    CleanEvaluator clean(5);
    kit.BeatNow(*member, 20);
    EXPECT_EQ(clean.CalculateDesirability(member), 10);
    const boost::shared_ptr<Human> busy = kit.Member(6, 3);
    kit.BeatNow(*busy, 20);
    busy->GetBrain()->SetGoalCooldown(GoalType::eCleanWater, 600);
    EXPECT_EQ(clean.CalculateDesirability(busy), -1);
    kit.OffBeat(*member, 20);
    EXPECT_EQ(clean.CalculateDesirability(member), -1);
    Pursue(*member, GoalType::eCleanWater);
    EXPECT_EQ(clean.CalculateDesirability(member), 20);
    PursueNothing(*member);

    // An adult male alone in his family, on the hour.
    GetSpouseEvaluator spouse(8);
    kit.PhaseNow(*member, 24);
    EXPECT_EQ(spouse.CalculateDesirability(member), 10);
    kit.Make<Human>("Homo", "Human", 4, 3, FamilyParams{member->m_family, 20, false});
    EXPECT_EQ(spouse.CalculateDesirability(member), -1); // now he has one

    AvoidDangerEvaluator danger(8);
    EXPECT_EQ(danger.CalculateDesirability(member), -1);
    member->AddStatus(ObjectStatus::eDrowning);
    EXPECT_EQ(danger.CalculateDesirability(member), 1000);
    member->AddStatus(ObjectStatus::eBurning);
    EXPECT_EQ(danger.CalculateDesirability(member), 1000);
    danger.SetGoal(member);
    EXPECT_EQ(member->GetBrain()->GetTopGoalType(), GoalType::eAvoidDanger);
}

TEST(AiEvaluators, AnArbitrationDrawsNothingFromTheObjectUnit)
{
    AiKit kit;
    const boost::shared_ptr<Human> member = kit.Member(3, 3);
    const boost::shared_ptr<Homo> visitor =
        kit.Make<Homo>("Homo", "Nomad", 8, 3, FamilyParams{nullptr, 20, true});
    std::vector<boost::shared_ptr<Mammal>> herd = kit.Herd(1, 5, 3);
    std::vector<boost::shared_ptr<Animal>> all = {member, visitor, herd[0], herd[1], herd[2]};
    for (const boost::shared_ptr<Animal>& creature : all) {
        // Every beat at once (90, 20 and 27 ticks), but off the herd leader's quarter-day
        // check, whose draw is the creature's own.
        kit.BeatNow(*creature, 540);
        if (creature->IsPeriod(4))
            creature->SetRandSeed(creature->GetRandSeed() + 540);
        Pursue(*creature, GoalType::eIdle);
        const int draws = kit.Rand().m_objRand.GetCalls();
        creature->GetBrain()->Arbitrate();
        EXPECT_EQ(kit.Rand().m_objRand.GetCalls(), draws) << creature->GetName();
    }
}

} // namespace
} // namespace ai_test
