// The evaluators' scores, each checked against the rule it states, and the draws an
// arbitration takes.

#include "AiKit.h"

#include "ai/evaluators/AvoidDangerEvaluator.h"
#include "ai/evaluators/CleanEvaluator.h"
#include "ai/evaluators/DirectCombatEvaluator.h"
#include "ai/evaluators/EquipEvaluator.h"
#include "ai/evaluators/FightOrFlightEvaluator.h"
#include "ai/evaluators/GetSpouseEvaluator.h"
#include "ai/evaluators/GoToLeaderEvaluator.h"
#include "ai/evaluators/HumanIdleEvaluator.h"
#include "ai/evaluators/IdleEvaluator.h"
#include "ai/evaluators/JoinTribeEvaluator.h"
#include "ai/evaluators/ProcreateEvaluator.h"
#include "ai/evaluators/RampageEvaluator.h"
#include "ai/evaluators/SatisfyHungerEvaluator.h"
#include "ai/evaluators/SatisfySleepEvaluator.h"
#include "ai/evaluators/SatisfyThirstEvaluator.h"
#include "ai/evaluators/SatisfyWarmthEvaluator.h"
#include "ai/evaluators/TaskEvaluator.h"
#include "ai/evaluators/TreatPainEvaluator.h"
#include "ai/evaluators/WearEvaluator.h"
#include "creatures/CombatSelection.h"
#include "creatures/FamilyUnit.h"
#include "creatures/Sickness.h"
#include "objects/core/ObjectStatus.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "tribes/TaskState.h"
#include "tribes/UserTribe.h"

#include <boost/make_shared.hpp>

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

TEST(AiEvaluators, WarmthCountsFivePerDegreeFrom36ForAColdOrHotMember)
{
    AiKit kit;
    const boost::shared_ptr<Human> member = kit.Member(3, 3);
    SatisfyWarmthEvaluator warmth(3);
    struct Case {
        float temperature;
        int score;
    };
    // Truncated toward zero; between 36 and 37.5 degrees a member is neither cold nor hot.
    const Case cases[] = {{35.f, 5},  {35.9f, 0},  {38.f, 10},  {33.3f, 13},
                          {36.f, -1}, {37.5f, -1}, {39.9f, 19}, {20.f, 80}};
    for (const Case& c : cases) {
        member->m_bodyTemp = c.temperature;
        kit.BeatNow(*member, 90);
        EXPECT_EQ(warmth.CalculateDesirability(member), c.score) << c.temperature;
        kit.OffBeat(*member, 90);
        EXPECT_EQ(warmth.CalculateDesirability(member), -1) << c.temperature;
    }
    // Only 5 while at it, whatever the cold: a task's 20 takes over at the next arbitration.
    Pursue(*member, GoalType::eSatisfyWarmth);
    EXPECT_EQ(warmth.CalculateDesirability(member), 5);
    PursueNothing(*member);
    warmth.SetGoal(member);
    EXPECT_EQ(member->GetBrain()->GetTopGoalType(), GoalType::eSatisfyWarmth);
}

// A task of the type on the task manager's list, held by the member.
boost::shared_ptr<Task> GiveTask(AiKit& kit, Human& member, int type, int id)
{
    auto task = boost::make_shared<Task>();
    task->m_id = id;
    task->m_taskType = static_cast<TaskState::State>(type);
    kit.Tasks().AddTask(task, false);
    kit.Tasks().AssignTask(member, task);
    return task;
}

TEST(AiEvaluators, TasksScoreByTheirKindAndAGoalThatCannotWorkHandsTheTaskBack)
{
    AiKit kit;
    const boost::shared_ptr<Human> member = kit.Member(3, 3);
    TaskEvaluator evaluator(8);
    EXPECT_EQ(evaluator.CalculateDesirability(member), -1); // no task
    // Gather (5) and Cook Meat (11) 50, other work 20.
    for (int type : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14}) {
        GiveTask(kit, *member, type, 100 + type);
        EXPECT_EQ(evaluator.CalculateDesirability(member), type == 5 || type == 11 ? 50 : 20)
            << type;
    }
    // An id the task manager no longer holds is no task.
    member->SetTaskID(999);
    EXPECT_EQ(evaluator.CalculateDesirability(member), -1);
    Pursue(*member, GoalType::eTask);
    EXPECT_EQ(evaluator.CalculateDesirability(member), 50);

    // The brain takes the task up; a Stoke Fire task without its fire ends the goal at once and
    // the task goes back to the list for another, the member free.
    PursueNothing(*member);
    const boost::shared_ptr<Task> task = GiveTask(kit, *member, TaskState::eStokeFire, 200);
    kit.OffBeat(*member, 540); // no need, cleaning or pain beat
    GoalThink& brain = *member->GetBrain();
    brain.Arbitrate();
    EXPECT_EQ(brain.GetTopGoalType(), GoalType::eTask);
    for (int i = 0; i < 3; ++i)
        brain.Process();
    EXPECT_FALSE(member->HasTask());
    EXPECT_EQ(task->m_assignee, -1);
    EXPECT_EQ(kit.Tasks().GetOpenTasks(), std::vector<boost::shared_ptr<Task>>{task});
    EXPECT_EQ(kit.Tasks().GetTask(task->m_id), task);
    EXPECT_NE(brain.GetTopGoalType(), GoalType::eTask);
}

TEST(AiEvaluators, FightOrFlightWeighsTheTargetOrTheNearestThreat)
{
    AiKit kit(40, 8);
    FightOrFlightEvaluator evaluator(8);
    const boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 2, 3);
    EXPECT_EQ(evaluator.CalculateDesirability(bear), -1); // no one near
    const auto nomadAt = [&](int column) {
        return kit.Make<Homo>("Homo", "Nomad", column, 3, FamilyParams{nullptr, 20, true});
    };
    const auto remove = [&](const boost::shared_ptr<Homo>& nomad) {
        kit.Gom().RemoveObject(nomad->m_id);
        kit.Gom().ProcessRemovals();
    };

    // A hostile along the row to a bear of aggression 50, brave up to 10 steps: 100 less 15 a
    // step within 5 steps.
    struct Case {
        int column, score;
    };
    for (const Case& c : {Case{2, 100}, Case{4, 70}, Case{7, 25}, Case{8, -1}}) {
        const int steps = kit.StepsBetween({2, 3}, {c.column, 3});
        EXPECT_EQ(steps <= 5 ? 100 - 15 * steps : -1, c.score) << c.column;
        const boost::shared_ptr<Homo> nomad = nomadAt(c.column);
        EXPECT_EQ(evaluator.CalculateDesirability(bear), c.score) << c.column;
        remove(nomad);
    }
    // A timid one wants the goal only to run from a hostile that would win.
    bear->m_fight.m_aggression = 0;
    const boost::shared_ptr<Homo> nomad = nomadAt(4);
    EXPECT_EQ(evaluator.CalculateDesirability(bear), -1);
    nomad->m_health = 10000;
    EXPECT_EQ(evaluator.CalculateDesirability(bear), 70);

    // A member ignores hostiles near by, and weighs only its target.
    const boost::shared_ptr<Human> member = kit.Member(2, 4);
    ASSERT_GT(member->m_fight.FindThreat(5), 0);
    ASSERT_TRUE(member->m_fight.IsOutmatchedBy(nomad->m_id));
    EXPECT_EQ(evaluator.CalculateDesirability(member), -1);
    const boost::shared_ptr<Homo> far = nomadAt(32);
    member->m_fight.Engage(far->m_id);
    EXPECT_EQ(kit.StepsBetween({2, 4}, {32, 3}), 30);
    EXPECT_EQ(evaluator.CalculateDesirability(member), -50); // cannot win
    member->m_fight.SetOrderedTarget(far->m_id);
    EXPECT_EQ(evaluator.CalculateDesirability(member), 100);
    member->m_fight.ClearOrderedTarget();
    member->m_fight.Engage(99999); // gone
    EXPECT_EQ(evaluator.CalculateDesirability(member), -1);

    // Its goal runs: 100, cooldown aside; ended, it rests 60 ticks.
    Pursue(*member, GoalType::eFightOrFlight);
    member->GetBrain()->SetGoalCooldown(GoalType::eFightOrFlight, 60);
    EXPECT_EQ(evaluator.CalculateDesirability(member), 100);
    // With no one within 5 steps the goal ends at once.
    const boost::shared_ptr<Mammal> other = kit.Make("Bear", "Brown", 39, 7);
    ASSERT_LE(other->m_fight.FindThreat(5), 0);
    evaluator.SetGoal(other);
    ASSERT_EQ(other->GetBrain()->GetTopGoalType(), GoalType::eFightOrFlight);
    for (int i = 0; i < 3; ++i)
        other->GetBrain()->Process();
    EXPECT_NE(other->GetBrain()->GetTopGoalType(), GoalType::eFightOrFlight);
    EXPECT_GT(other->GetBrain()->GetGoalCooldown(GoalType::eFightOrFlight), 55);
    EXPECT_EQ(evaluator.CalculateDesirability(other), -1);
}

TEST(AiEvaluators, DirectCombatTakesMembersWithOrdersAndWarriorsInCombatMode)
{
    AiKit kit;
    DirectCombatEvaluator evaluator(5);
    const boost::shared_ptr<Human> warrior = kit.Member(3, 3);
    const boost::shared_ptr<Human> gatherer = kit.Member(5, 3);
    gatherer->m_career.RemoveProfession(Profession::eWarrior);
    ASSERT_TRUE(warrior->m_career.HasProfession(Profession::eWarrior));
    EXPECT_EQ(evaluator.CalculateDesirability(warrior), -1); // no combat mode, no orders
    kit.Gom().m_combatSelection.SetActive(true);
    EXPECT_EQ(evaluator.CalculateDesirability(warrior), 200);
    EXPECT_EQ(evaluator.CalculateDesirability(gatherer), -1);
    gatherer->m_dCombatMod.AddMoveOrder(6, 3);
    EXPECT_EQ(evaluator.CalculateDesirability(gatherer), 200);
    kit.Gom().m_combatSelection.SetActive(false);
    EXPECT_EQ(evaluator.CalculateDesirability(gatherer), 200); // orders count in any mode
    const boost::shared_ptr<Human> resting = kit.Member(7, 3);
    resting->m_dCombatMod.AddMoveOrder(6, 3);
    resting->GetBrain()->SetGoalCooldown(GoalType::eDirectCombat, 20);
    EXPECT_EQ(evaluator.CalculateDesirability(resting), -1);
    Pursue(*resting, GoalType::eDirectCombat);
    EXPECT_EQ(evaluator.CalculateDesirability(resting), 100);
    EXPECT_EQ(evaluator.CalculateDesirability(kit.Make("Bear", "Brown", 9, 3)), -1);

    // The member walks its orders off, one goal each, and is free again.
    gatherer->m_dCombatMod.AddMoveOrder(7, 4);
    for (int tick = 0; tick < 2000 && gatherer->m_dCombatMod.HasOrders(); ++tick)
        kit.Tick();
    EXPECT_FALSE(gatherer->m_dCombatMod.HasOrders());
    EXPECT_EQ(gatherer->GetPos(), sf::Vector2i(7, 4));
    kit.Tick(); // the brain lets the finished goal go
    EXPECT_EQ(evaluator.CalculateDesirability(gatherer), -1);
}

TEST(AiEvaluators, ProcreationWantsAnIdleCoupleInASmallFamilyAndTheTribesChance)
{
    struct Row {
        const char* what;
        std::function<void(AiKit&, Human& husband, Human& wife)> set;
        int score, draws;
    };
    const auto familyOf = [](std::size_t size) {
        return [size](AiKit&, Human& husband, Human&) {
            for (int id = 9001; husband.m_family->m_members.size() < size; ++id)
                husband.m_family->m_members.push_back(id);
        };
    };
    const Row rows[] = {
        {"a couple idling, in a family of 7", familyOf(7), 5, 1},
        {"in a family of 8", familyOf(8), -1, 1},
        {"off the fourth hour",
         [](AiKit&, Human& h, Human&) { h.SetRandSeed(h.GetRandSeed() + 1); }, -1, 0},
        {"busy", [](AiKit&, Human& h, Human&) { Pursue(h, GoalType::eIdle); }, -1, 0},
        {"out of luck", [](AiKit& kit, Human&, Human&) { kit.Tribe().SetProsperity(0); }, -1, 1},
        {"with a child on the way", [](AiKit&, Human&, Human& w) { w.m_pregnancy = 10; }, -1, 1},
        {"his wife busy", [](AiKit&, Human&, Human& w) { Pursue(w, GoalType::eIdle); }, -1, 1},
        {"a widower",
         [](AiKit& kit, Human&, Human& w) {
             kit.Gom().RemoveObject(w.m_id);
             kit.Gom().ProcessRemovals();
         },
         -1, 1},
        {"at it already", [](AiKit&, Human& h, Human&) { Pursue(h, GoalType::eProcreate); }, 20, 0},
    };
    for (const Row& row : rows) {
        AiKit kit;
        const boost::shared_ptr<Human> husband = kit.Member(3, 3);
        const boost::shared_ptr<Human> wife =
            kit.Make<Human>("Homo", "Human", 4, 3, FamilyParams{husband->m_family, 20, false});
        kit.Tribe().SetProsperity(1000000); // rich enough that every roll succeeds
        kit.PhaseNow(*husband, 6);
        kit.PhaseNow(*wife, 6);
        Pursue(*husband, GoalType::eHumanIdle);
        Pursue(*wife, GoalType::eHumanIdle);
        row.set(kit, *husband, *wife);
        ProcreateEvaluator evaluator(8);
        const int draws = kit.Rand().m_objRand.GetCalls();
        EXPECT_EQ(evaluator.CalculateDesirability(husband), row.score) << row.what;
        EXPECT_EQ(kit.Rand().m_objRand.GetCalls() - draws, row.draws) << row.what;
    }
    // The wife herself never asks.
    AiKit kit;
    const boost::shared_ptr<Human> husband = kit.Member(3, 3);
    const boost::shared_ptr<Human> wife =
        kit.Make<Human>("Homo", "Human", 4, 3, FamilyParams{husband->m_family, 20, false});
    kit.Tribe().SetProsperity(1000000);
    kit.PhaseNow(*wife, 6);
    Pursue(*husband, GoalType::eHumanIdle);
    Pursue(*wife, GoalType::eHumanIdle);
    EXPECT_EQ(ProcreateEvaluator(8).CalculateDesirability(wife), -1);
}

TEST(AiEvaluators, EquipAndWearComeOnTheMembersOwnTestsInsideTheArea)
{
    AiKit kit;
    const boost::shared_ptr<Human> member = kit.Member(3, 3);
    member->m_career.AddTool(ObjInfo("Weapon", "Spear")); // missing
    member->m_body.m_wornIds.emplace(BodyPart::eHead, 0); // a wear place, bare
    ASSERT_FALSE(member->m_body.GetFreeWearParts().empty());
    EquipEvaluator equip(8);
    WearEvaluator wear(5);
    // The phase on which the member's next test, drawing its period from `base`, passes.
    const auto dueNow = [&](int base) {
        RandUnit next = kit.Rand().m_objRand; // the draw the test will make
        kit.BeatNow(*member, next.Next() % 5 + base);
    };
    const auto draws = [&] { return kit.Rand().m_objRand.GetCalls(); };

    // Outside the area neither: the tool test still draws, the wear test does not.
    int before = draws();
    dueNow(30);
    EXPECT_EQ(equip.CalculateDesirability(member), -1);
    dueNow(90);
    EXPECT_EQ(wear.CalculateDesirability(member), -1);
    EXPECT_EQ(draws() - before, 1);

    kit.Tribe().ResizeInfluence(kit.Width(), kit.Height());
    kit.Tribe().SetInfluence(3, 3, 1);
    before = draws();
    dueNow(30);
    EXPECT_EQ(equip.CalculateDesirability(member), 10);
    dueNow(90);
    EXPECT_EQ(wear.CalculateDesirability(member), 5);
    EXPECT_EQ(draws() - before, 2);
    // Off their drawn beats, -1.
    RandUnit next = kit.Rand().m_objRand;
    const int toolPeriod = next.Next() % 5 + 30;
    kit.OffBeat(*member, toolPeriod);
    EXPECT_EQ(equip.CalculateDesirability(member), -1);

    // While at it, 20 and no draw; the tool goal's cooldown silences the tool test's yes.
    Pursue(*member, GoalType::eEquip);
    before = draws();
    EXPECT_EQ(equip.CalculateDesirability(member), 20);
    Pursue(*member, GoalType::eWear);
    EXPECT_EQ(wear.CalculateDesirability(member), 20);
    EXPECT_EQ(draws(), before);
    PursueNothing(*member);
    const boost::shared_ptr<Human> resting = kit.Member(3, 3);
    resting->m_career.AddTool(ObjInfo("Weapon", "Spear"));
    resting->GetBrain()->SetGoalCooldown(GoalType::eEquip, 300);
    RandUnit again = kit.Rand().m_objRand;
    kit.BeatNow(*resting, again.Next() % 5 + 30);
    EXPECT_EQ(equip.CalculateDesirability(resting), -1);

    // Their goals end at once for now; the tool goal rests 300 ticks, the wear goal not at all.
    for (GoalEvaluator* evaluator : std::vector<GoalEvaluator*>{&equip, &wear}) {
        PursueNothing(*member);
        evaluator->SetGoal(member);
        for (int i = 0; i < 3; ++i)
            member->GetBrain()->Process();
    }
    EXPECT_GT(member->GetBrain()->GetGoalCooldown(GoalType::eEquip), 290);
    EXPECT_EQ(member->GetBrain()->GetGoalCooldown(GoalType::eWear), -1);
}

TEST(AiEvaluators, PainOrTenPerSymptomOnTheBeatAndTheZeroBeatsIdling)
{
    AiKit kit;
    const boost::shared_ptr<Human> member = kit.Member(3, 3);
    TreatPainEvaluator evaluator(5);
    kit.BeatNow(*member, 27);
    EXPECT_EQ(evaluator.CalculateDesirability(member), 0);
    Sickness flu;
    flu.Set("Flu", {"Fever", "Cough"}, 1000);
    flu.LoadFlags(kit.Ptrs());
    flu.RevealSign(0);
    flu.RevealSign(1);
    member->m_diseaseM.AddSickness(flu);
    ASSERT_EQ(member->m_diseaseM.GetAllSymptoms().size(), 2u);
    EXPECT_EQ(evaluator.CalculateDesirability(member), 20);
    member->m_body.AddPartBruise(BodyPart::eTorso, 12);
    ASSERT_EQ(member->m_body.GetTotalPain(), 12);
    EXPECT_EQ(evaluator.CalculateDesirability(member), 20); // the larger
    member->m_body.AddPartCut(BodyPart::eHead, 13);
    EXPECT_EQ(evaluator.CalculateDesirability(member), 25);
    kit.OffBeat(*member, 27);
    EXPECT_EQ(evaluator.CalculateDesirability(member), -1);
    Pursue(*member, GoalType::eTreatPain);
    EXPECT_EQ(evaluator.CalculateDesirability(member), 20);

    // A healthy member on the beat and on no other: the 0 of treating pain beats the earlier
    // 0 of idling; the goal ends at once and rests its 1800 ticks.
    const boost::shared_ptr<Human> healthy = kit.Member(6, 3);
    kit.BeatNow(*healthy, 27);
    while (healthy->IsPeriod2(20) || healthy->IsPeriod2(90) || healthy->IsPeriod(24))
        healthy->SetRandSeed(healthy->GetRandSeed() + 27);
    GoalThink& brain = *healthy->GetBrain();
    brain.Arbitrate();
    EXPECT_EQ(brain.GetTopGoalType(), GoalType::eTreatPain);
    for (int i = 0; i < 3; ++i)
        brain.Process();
    EXPECT_NE(brain.GetTopGoalType(), GoalType::eTreatPain);
    EXPECT_GT(brain.GetGoalCooldown(GoalType::eTreatPain), 1790);
    EXPECT_EQ(evaluator.CalculateDesirability(healthy), -1);
}

TEST(AiEvaluators, AnArbitrationDrawsOnlyThroughTheMembersOwnTests)
{
    // Every beat at once (90, 20 and 27 ticks, and the hour), on the fourth hour (10800 is a
    // multiple of 1200) or off it; and for the animals off the herd leader's quarter-day check,
    // whose draw is the creature's own.
    const auto onBeats = [](AiKit& kit, Animal& creature, bool fourthHour) {
        kit.BeatNow(creature, fourthHour ? 10800 : 540);
        while (!fourthHour && (creature.IsPeriod(4) || creature.IsPeriod(6)))
            creature.SetRandSeed(creature.GetRandSeed() + 540);
    };
    {
        AiKit kit;
        const boost::shared_ptr<Homo> visitor =
            kit.Make<Homo>("Homo", "Nomad", 8, 3, FamilyParams{nullptr, 20, true});
        std::vector<boost::shared_ptr<Mammal>> herd = kit.Herd(1, 5, 3);
        for (const boost::shared_ptr<Animal>& creature :
             std::vector<boost::shared_ptr<Animal>>{visitor, herd[0], herd[1], herd[2]}) {
            onBeats(kit, *creature, false);
            Pursue(*creature, GoalType::eIdle);
            const int draws = kit.Rand().m_objRand.GetCalls();
            creature->GetBrain()->Arbitrate();
            EXPECT_EQ(kit.Rand().m_objRand.GetCalls(), draws) << creature->GetName();
        }
    }
    // A member: one tool test whenever the equip evaluator gets past its keep-going test, one
    // wear test when the wear evaluator does inside the area, one roll when procreation gets
    // that far (on the fourth hour, idling).
    struct Row {
        const char* what;
        GoalType::eGoal pursued;
        bool inside, fourthHour;
        int draws;
    };
    const Row rows[] = {
        {"busy outside the area", GoalType::eIdle, false, false, 1},
        {"busy inside", GoalType::eIdle, true, false, 2},
        {"fetching a tool inside", GoalType::eEquip, true, false, 1},
        {"dressing inside", GoalType::eWear, true, false, 1},
        {"idling inside off the fourth hour", GoalType::eHumanIdle, true, false, 2},
        {"idling inside on the fourth hour", GoalType::eHumanIdle, true, true, 3},
        {"idling outside on the fourth hour", GoalType::eHumanIdle, false, true, 2},
        {"busy on the fourth hour", GoalType::eIdle, false, true, 1},
    };
    for (const Row& row : rows) {
        AiKit kit;
        const boost::shared_ptr<Human> member = kit.Member(3, 3);
        if (row.inside) {
            kit.Tribe().ResizeInfluence(kit.Width(), kit.Height());
            kit.Tribe().SetInfluence(3, 3, 1);
        }
        onBeats(kit, *member, row.fourthHour);
        Pursue(*member, row.pursued);
        const int draws = kit.Rand().m_objRand.GetCalls();
        member->GetBrain()->Arbitrate();
        EXPECT_EQ(kit.Rand().m_objRand.GetCalls() - draws, row.draws) << row.what;
    }
}

} // namespace
} // namespace ai_test
