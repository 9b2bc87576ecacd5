// The brain: arbitration, the top-level goal's replacement, cooldowns, its state after its
// goal ends, and its teardown.

#include "AiKit.h"

#include "ai/MammalGoalThink.h"

#include <gtest/gtest.h>

#include <boost/weak_ptr.hpp>

namespace ai_test {
namespace {

// A bear whose brain holds only the test's evaluators.
struct BrainKit : AiKit {
    BrainKit() : bear(Make("Bear", "Brown", 5, 4))
    {
        // The species set out of the way: a fresh brain of the same owner.
        delete bear->m_brain;
        bear->m_brain = new MammalGoalThink(bear);
    }
    ScriptedEvaluator* Add(int score, int type)
    {
        auto* evaluator = new ScriptedEvaluator(score, type);
        bear->GetBrain()->AddEvaluator(evaluator);
        return evaluator;
    }
    GoalThink& Brain() { return *bear->GetBrain(); }

    boost::shared_ptr<Mammal> bear;
};

TEST(AiBrain, TheBestScoreOfZeroOrMoreWinsAndALaterOneWinsATie)
{
    struct Case {
        const char* name;
        std::vector<int> scores;
        int winner; // index; -1 none
    };
    for (const Case& c : {Case{"tie", {5, 5, -1}, 1}, Case{"zero", {-1, 0, -3}, 1},
                          Case{"best first", {9, 5, 0}, 0}, Case{"none", {-1, -3, -1}, -1}}) {
        BrainKit kit;
        std::vector<ScriptedEvaluator*> evaluators;
        for (std::size_t i = 0; i < c.scores.size(); ++i)
            evaluators.push_back(kit.Add(c.scores[i], 10 + static_cast<int>(i)));
        kit.Brain().Arbitrate();
        for (std::size_t i = 0; i < evaluators.size(); ++i) {
            EXPECT_EQ(evaluators[i]->m_scored, 1) << c.name;
            EXPECT_EQ(evaluators[i]->m_chosen, static_cast<int>(i) == c.winner ? 1 : 0) << c.name;
        }
        EXPECT_EQ(kit.Brain().GetTopGoalType(), c.winner < 0 ? 3 : 10 + c.winner) << c.name;
        const int warnings = c.winner < 0 ? 1 : 0;
        EXPECT_EQ(CountLines(kit.Log(), "WARNING: Most desirable not found: Brown Bear"), warnings)
            << c.name;
        EXPECT_EQ(CountLines(kit.Log(), "ID: " + std::to_string(kit.bear->m_id)), warnings)
            << c.name;
    }
}

TEST(AiBrain, WithoutAWinnerTheBrainArbitratesAgainOnEveryTick)
{
    BrainKit kit;
    ScriptedEvaluator* never = kit.Add(-1, 20);
    for (int tick = 1; tick <= 3; ++tick) {
        kit.Brain().Process();
        EXPECT_EQ(never->m_scored, tick);
        EXPECT_EQ(kit.Brain().GetStatus(), eInactive);
    }
    EXPECT_EQ(kit.Brain().GetTopGoalType(), 3);
    EXPECT_EQ(kit.Brain().GetType(), 44);
    EXPECT_TRUE(kit.Brain().IsNotPursuing(20));
    EXPECT_TRUE(kit.bear->IsCurrentGoal(GoalType::eThink));

    BrainKit bare;
    bare.Brain().Arbitrate();
    EXPECT_EQ(CountLines(bare.Log(),
                         "ERROR: No evaluators for animal: " + std::to_string(bare.bear->m_id)),
              1);
    EXPECT_EQ(CountLines(bare.Log(), "WARNING: Most desirable not found"), 1);
}

TEST(AiBrain, ASameTypeWinnerKeepsTheGoalAndAnotherTerminatesItFirst)
{
    BrainKit kit;
    // The real add operations: hunger, then sleep.
    struct Adder : ScriptedEvaluator {
        Adder(int score, void (GoalThink::*add)()) : ScriptedEvaluator(score, 0), m_add(add) {}
        void SetGoal(const boost::shared_ptr<Animal>& owner) override
        {
            (owner->GetBrain()->*m_add)();
        }
        void (GoalThink::*m_add)();
    };
    auto* hunger = new Adder(10, &GoalThink::AddGoalSatisfyHunger);
    auto* sleep = new Adder(-1, &GoalThink::AddGoalSatisfySleep);
    kit.Brain().AddEvaluator(hunger);
    kit.Brain().AddEvaluator(sleep);
    kit.Brain().Arbitrate();
    const Goal* first = kit.Brain().GetSubgoals().front();
    kit.Brain().Arbitrate();
    ASSERT_EQ(kit.Brain().GetSubgoals().size(), 1u);
    EXPECT_EQ(kit.Brain().GetSubgoals().front(), first); // the same object goes on
    EXPECT_EQ(kit.Brain().GetPublishedTopType(), 33);

    // A goal of another type is ended first, so that its clean-up sees the brain.
    {
        int terminated = 0;
        struct Watch : HeldGoal {
            using HeldGoal::HeldGoal;
            void Terminate() override
            {
                GetOwner()->GetBrain()->SetGoalCooldown(m_type, 300);
                ++*counter;
            }
            int* counter = nullptr;
        };
        kit.Brain().RemoveAllSubgoals();
        auto* watched = new Watch(Self(*kit.bear), 36);
        watched->counter = &terminated;
        kit.Brain().AddSubgoal(watched);
        sleep->m_score = 50;
        kit.Brain().Arbitrate();
        EXPECT_EQ(terminated, 1);
        EXPECT_EQ(kit.Brain().GetGoalCooldown(36), 300);
        EXPECT_EQ(kit.Brain().GetTopGoalType(), 35);
        EXPECT_EQ(kit.Brain().GetPublishedFrontType(), 35);
    }
}

TEST(AiBrain, CooldownsCountDownInKeyOrderAndKeepTheirFirstTicks)
{
    BrainKit kit;
    kit.Add(0, 20); // a goal that runs, so that Process arbitrates no more
    GoalThink& brain = kit.Brain();
    brain.SetGoalCooldown(34, 2);
    brain.SetGoalCooldown(33, 12);
    brain.SetGoalCooldown(33, 300);
    EXPECT_EQ(brain.GetGoalCooldown(33), 12);
    EXPECT_TRUE(brain.IsGoalOnCooldown(34));
    EXPECT_FALSE(brain.IsGoalOnCooldown(5)); // unknown: a 0-tick entry
    EXPECT_EQ(brain.GetGoalCooldown(5), 0);
    brain.SetGoalCooldown(5, 600); // the 0-tick entry stands for this tick
    EXPECT_EQ(brain.GetGoalCooldown(5), 0);

    brain.Process();
    EXPECT_EQ(brain.GetGoalCooldown(34), 1);
    EXPECT_EQ(brain.GetGoalCooldown(33), 11);
    EXPECT_EQ(brain.GetGoalCooldown(5), -1); // removed
    EXPECT_TRUE(brain.IsGoalOnCooldown(34));
    brain.Process();
    EXPECT_EQ(brain.GetGoalCooldown(34), 0);
    EXPECT_FALSE(brain.IsGoalOnCooldown(34));
    brain.Process();
    EXPECT_EQ(brain.GetGoalCooldown(34), -1);
    EXPECT_EQ(brain.GetGoalCooldown(33), 9);
}

TEST(AiBrain, ATopGoalThatEndsLeavesTheBrainToArbitrateOnTheNextTick)
{
    for (int result : {eCompleted, eFailed, eEpicFailed}) {
        BrainKit kit;
        ScriptedEvaluator* chooser = kit.Add(0, 20);
        kit.Brain().Process(); // arbitrates, adds the held goal and runs it
        ASSERT_EQ(chooser->m_scored, 1);
        auto* goal = static_cast<HeldGoal*>(kit.Brain().GetSubgoals().front());
        goal->m_result = result;
        kit.Brain().Process();
        // An epic failure is reported up as such, and the brain drops it on the next tick.
        const int expected = result == eEpicFailed ? eActive : eInactive;
        EXPECT_EQ(kit.Brain().GetStatus(), expected) << result;
        kit.Brain().Process();
        if (result == eEpicFailed)
            kit.Brain().Process();
        EXPECT_EQ(chooser->m_scored, 2) << result;
    }
}

// A step without steps of its own, done from the start.
class DoneStep : public Goal {
public:
    DoneStep(const boost::shared_ptr<Animal>& owner, int type) : Goal(owner)
    {
        m_type = type;
        m_status = eCompleted;
    }
    void Activate() override {}
    int Process() override { return m_status; }
    void Terminate() override {}
};

// The type a walk down the front subgoals finds, level by level.
int WalkedRunningType(const GoalComposite& brain)
{
    int type = brain.GetOwnType();
    const GoalComposite* at = &brain;
    while (at != nullptr && at->HasSubgoals()) {
        const Goal* front = at->GetSubgoals().front();
        type = front->GetOwnType();
        at = dynamic_cast<const GoalComposite*>(front);
    }
    return type;
}

// The brain keeps its running goal's type between changes of its tree: after each kind of
// change, at any depth, it answers what a walk down the front subgoals finds.
TEST(AiBrain, TheRunningTypeFollowsEveryChangeOfTheTree)
{
    BrainKit kit;
    GoalThink& brain = kit.Brain();
    const boost::shared_ptr<Animal> bear = kit.bear;
    const auto expectWalked = [&](const char* after) {
        EXPECT_EQ(brain.GetType(), WalkedRunningType(brain)) << after;
    };
    expectWalked("nothing pursued");
    HeldGoal* top = Pursue(*bear, 20);
    expectWalked("a top goal");
    auto* step = new HeldGoal(bear, 21);
    top->AddSubgoal(step);
    expectWalked("a step");
    step->AddSubgoal(new DoneStep(bear, 22));
    expectWalked("a step of the step");
    step->ProcessSubgoals();
    expectWalked("that step done and removed");
    top->AddSubgoal(new HeldGoal(bear, 23));
    expectWalked("a step put in front");
    top->RemoveAllSubgoals();
    expectWalked("the steps dropped");
    Pursue(*bear, 24);
    expectWalked("another top goal");
    PursueNothing(*bear);
    expectWalked("nothing pursued again");
}

TEST(AiBrain, DeletingTheBrainEndsTheGoalsBeforeItsCooldownsAndEvaluators)
{
    BrainKit kit;
    kit.Add(0, 20);
    kit.Brain().Process();
    // The goal's clean-up reaches the brain's cooldowns while the brain is deleted.
    struct Cooling : HeldGoal {
        Cooling(const boost::shared_ptr<Animal>& owner, GoalThink* brain, std::size_t* seen)
            : HeldGoal(owner, 36), m_brain(brain), m_seen(seen)
        {
        }
        void Terminate() override
        {
            m_brain->SetGoalCooldown(36, 300);
            *m_seen = m_brain->CountEvaluators();
        }
        GoalThink* m_brain;
        std::size_t* m_seen;
    };
    std::size_t evaluatorsSeen = 0;
    GoalThink* brain = kit.bear->m_brain;
    brain->RemoveAllSubgoals();
    brain->AddSubgoal(new Cooling(Self(*kit.bear), brain, &evaluatorsSeen));
    kit.bear->m_brain = nullptr;
    delete brain;
    EXPECT_EQ(evaluatorsSeen, 1u);
}

TEST(AiBrain, ACreatureGoesOnceItsBrainIsDeletedAlsoAtGameEnd)
{
    AiKit kit;
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 5, 4);
    boost::shared_ptr<Human> member = kit.Member(3, 3);
    boost::shared_ptr<Homo> visitor =
        kit.Make<Homo>("Homo", "Nomad", 8, 3, FamilyParams{nullptr, 20, true});
    // Every brain has a goal, which holds its creature.
    for (Animal* creature :
         std::initializer_list<Animal*>{bear.get(), member.get(), visitor.get()}) {
        creature->GetBrain()->Process();
        EXPECT_TRUE(creature->GetBrain()->HasSubgoals()) << creature->GetName();
    }

    boost::weak_ptr<Mammal> removed = bear;
    kit.Gom().RemoveObject(bear->m_id);
    bear.reset();
    kit.Tick();
    EXPECT_TRUE(removed.expired());

    const boost::weak_ptr<Human> human = member;
    const boost::weak_ptr<Homo> homo = visitor;
    member.reset();
    visitor.reset();
    kit.EndObjects();
    EXPECT_TRUE(human.expired());
    EXPECT_TRUE(homo.expired());
}

} // namespace
} // namespace ai_test
