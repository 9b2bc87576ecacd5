// The goal framework: the subgoal machinery, the type texts and the debug tree.

#include "AiKit.h"

#include "ai/framework/GoalComposite.h"
#include "core/Telegram.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace ai_test {
namespace {

// Who did what, in order: "activate 2", "process 2", "terminate 2", "delete 2".
using Trace = std::vector<std::string>;

// An atomic goal whose Process answers a scripted status.
class ScriptGoal : public Goal {
public:
    // The trace is held by reference and written to even from the destructor, so it must outlive
    // the goal. The type doubles as the number in each trace line.
    ScriptGoal(Trace& trace, int type, int result) : m_trace(trace), m_result(result)
    {
        m_type = type;
    }
    ~ScriptGoal() override { m_trace.push_back("delete " + std::to_string(m_type)); }
    void Activate() override
    {
        m_trace.push_back("activate " + std::to_string(m_type));
        m_status = eActive;
    }
    // Activation happens on the first call only, because the status is no longer inactive
    // afterwards. The scripted result then becomes the status, which is what the composite sees
    // when it decides whether to remove this step.
    int Process() override
    {
        ActivateIfInactive();
        m_trace.push_back("process " + std::to_string(m_type));
        m_status = m_result;
        return m_status;
    }
    void Terminate() override { m_trace.push_back("terminate " + std::to_string(m_type)); }
    void SetStatus(int status) { m_status = status; }

private:
    Trace& m_trace;
    int m_result;
};

// The barest composite: activating only sets the status and terminating does nothing, so all
// handling of subgoals seen in the traces comes from GoalComposite itself.
class Plan : public GoalComposite {
public:
    explicit Plan(int type) { m_type = type; }
    void Activate() override { m_status = eActive; }
    void Terminate() override {}
};

struct SubgoalCase {
    const char* name;
    std::vector<int> results; // of the subgoals, the front one first
    int firstResult;          // ProcessSubgoals' result on the first call
    Trace firstTrace;
    int secondResult; // and on the second
    Trace secondTrace;
};

// A finished step stays in the list until the following call, which terminates and deletes it
// before running the next one. With three steps and the front one completing, the first call still
// answers active because two remain. A plain failure costs only the front step, whereas an epic
// failure makes the next call clear the whole list and answer completed.
TEST(AiFramework, ProcessSubgoalsRunsTheFrontAndRemovesFinishedStepsOnTheNextCall)
{
    const std::vector<SubgoalCase> cases = {
        {"only step completes",
         {eCompleted},
         eCompleted,
         {"activate 0", "process 0"},
         eCompleted,
         {"terminate 0", "delete 0"}},
        {"first of three completes",
         {eCompleted, eActive, eActive},
         eActive,
         {"activate 0", "process 0"},
         eActive,
         {"terminate 0", "delete 0", "activate 1", "process 1"}},
        {"front fails",
         {eFailed, eActive},
         eFailed,
         {"activate 0", "process 0"},
         eActive,
         {"terminate 0", "delete 0", "activate 1", "process 1"}},
        {"front epic-fails",
         {eEpicFailed, eActive, eActive},
         eEpicFailed,
         {"activate 0", "process 0"},
         eCompleted,
         {"terminate 0", "delete 0", "terminate 1", "delete 1", "terminate 2", "delete 2"}},
        {"still running",
         {eActive, eActive},
         eActive,
         {"activate 0", "process 0"},
         eActive,
         {"process 0"}},
    };
    for (const SubgoalCase& c : cases) {
        // Declared before the plan, so it is destroyed after it: steps still left in the plan
        // write their last lines into it at the end of the round.
        Trace trace;
        Plan plan(43);
        // Pushed last step first, as plans are.
        for (int i = static_cast<int>(c.results.size()) - 1; i >= 0; --i)
            plan.AddSubgoal(new ScriptGoal(trace, i, c.results[static_cast<std::size_t>(i)]));
        EXPECT_EQ(plan.ProcessSubgoals(), c.firstResult) << c.name;
        EXPECT_EQ(trace, c.firstTrace) << c.name;
        // Emptied between the calls, so the second comparison sees only what the second call did.
        trace.clear();
        EXPECT_EQ(plan.ProcessSubgoals(), c.secondResult) << c.name;
        EXPECT_EQ(trace, c.secondTrace) << c.name;
        trace.clear();
    }
}

TEST(AiFramework, TheStepAddedLastRunsFirstAndTheEmptyCompositeAnswersForItself)
{
    Trace trace;
    {
        Plan plan(43);
        // Added as 26, 27, 10, these run as 10, 27, 26, since each new step goes to the front.
        for (int type : {26, 27, 10})
            plan.AddSubgoal(new ScriptGoal(trace, type, eCompleted));
        // A composite with steps answers with the type of its front step, so 10 comes back instead
        // of its own 43.
        EXPECT_EQ(plan.GetType(), 10);
        EXPECT_EQ(plan.GetFrontType(), 10);
        EXPECT_TRUE(plan.HasSubgoalOfType(26));
        // The search covers the subgoals and not the composite itself, hence no 43.
        EXPECT_FALSE(plan.HasSubgoalOfType(43));
        while (plan.Process() != eCompleted) {
        }
        EXPECT_EQ(plan.GetStatus(), eCompleted);
    }
    Trace runs;
    for (const std::string& line : trace) {
        // A prefix test: only lines starting with "process" are kept, which leaves the running
        // order without the activate, terminate and delete lines.
        if (line.rfind("process", 0) == 0)
            runs.push_back(line);
    }
    EXPECT_EQ(runs, (Trace{"process 10", "process 27", "process 26"}));

    // With no steps the plan completes at once, reports its own type, and has nobody to pass a
    // message on to, so the message stays unhandled.
    Plan empty(17);
    EXPECT_EQ(empty.Process(), eCompleted);
    EXPECT_EQ(empty.GetType(), 17);
    EXPECT_EQ(empty.GetFrontType(), 17);
    EXPECT_FALSE(empty.HandleMessage(Telegram(1, 2, 8, -1)));
}

TEST(AiFramework, AnAtomicGoalRefusesSubgoalsAndTheDestructorTerminatesFrontFirst)
{
    // Set up first, because the refusal below is looked for in this kit's log.
    creatures_test::CreatureKit kit;
    Trace trace;
    ScriptGoal atomic(trace, 26, eActive);
    atomic.AddSubgoal(new ScriptGoal(trace, 27, eActive));
    EXPECT_EQ(CountLines(kit.Log(), "Cannot add goals to atomic goals"), 1);
    EXPECT_EQ(trace, Trace{"delete 27"}); // not taken, and not leaked
    trace.clear();
    {
        // The inner scope destroys the plan before the trace is read. Neither step was ever
        // activated, yet each is terminated before it is deleted, the front one first.
        Plan plan(43);
        plan.AddSubgoal(new ScriptGoal(trace, 2, eActive));
        plan.AddSubgoal(new ScriptGoal(trace, 1, eActive));
    }
    EXPECT_EQ(trace, (Trace{"terminate 1", "delete 1", "terminate 2", "delete 2"}));
}

TEST(AiFramework, GoalTypeTextsFollowTheTable)
{
    // nullptr: no text of its own.
    const std::map<int, const char*> table = {
        {0, "Attack"},
        {1, "Avoid Danger"},
        {2, "Boiling water"},
        {3, "Busy"},
        {4, "Have a chat"},
        {5, "Cleaning water"},
        {6, "Collecting"},
        {7, "Create on top"},
        {8, "Direct combat"},
        {9, "Drinking"},
        {10, "Drop object"},
        {11, "Equip equipment"},
        {12, "Enter building"},
        {13, "Fish"},
        {14, "Fight or flight"},
        {15, "Get in range"},
        {16, "Getting spouse"},
        {17, "Go to leader"},
        {18, "Harvest"},
        {19, nullptr},
        {20, "Idle"},
        {21, "Idle"},
        {22, "Improving building"},
        {23, "Joining trib"},
        {24, nullptr},
        {25, "Migrating"},
        {26, "Navigate"},
        {27, "Pick up object"},
        {28, "Make a baby"},
        {29, "Rampage"},
        {30, "Remove on top"},
        {31, "Resetting trap"},
        {32, "Run away"},
        {33, "Satisfy hunger"},
        {34, "Satisfy thirst"},
        {35, "Satisfy sleep"},
        {36, "Satisfy warmth"},
        {37, "Scout mission"},
        {38, "Off map"},
        {39, "Sleep"},
        {40, nullptr},
        {41, "Store object"},
        {42, "Take object"},
        {43, "Performing task"},
        {44, "Thinking"},
        {45, nullptr},
        {46, nullptr},
        {47, "Transform"},
        {48, "Treat Pain"},
        {49, "Extract object"},
        {50, "Extract ground"},
        {51, "Start fire"},
        {52, nullptr},
        {53, "Use on top"},
        {54, "Use water"},
        {55, "Using weapon"},
        {56, "Waiting for signal"},
        {57, "Searching clothing"},
    };
    // A type without a text must give the warning with its number appended directly, with no
    // space, so 19 reads "defined19".
    for (const auto& [type, text] : table) {
        const std::string expected =
            text != nullptr ? text : "WARNING: Goaltype not defined" + std::to_string(type);
        EXPECT_EQ(GoalTypeToString(type), expected) << type;
    }
    // 58 lies just past the table and 999 at the top of the accepted range; both get the warning.
    // From 1000 upward, or below 0, the number is outside the range and the error text is used.
    EXPECT_EQ(GoalTypeToString(58), "WARNING: Goaltype not defined58");
    EXPECT_EQ(GoalTypeToString(999), "WARNING: Goaltype not defined999");
    EXPECT_EQ(GoalTypeToString(1000), "ERROR goaltype broken1000");
    EXPECT_EQ(GoalTypeToString(-1), "ERROR goaltype broken-1");
}

// The argument is the number of dashes before the outermost goal, and each level below adds one
// more.
TEST(AiFramework, TheDebugTreeIndentsEachLevel)
{
    // Not compared here, but the scripted goals write to it when destroyed, so it is declared
    // before the plans.
    Trace trace;
    Plan task(43);
    task.AddSubgoal(new ScriptGoal(trace, 26, eActive));
    EXPECT_EQ(task.GetDebugTree(1), "-Performing task\n--Navigate\n");

    // A nested composite ends its block with an empty line.
    Plan brain(44);
    // The raw pointer is handed over to the outer plan, which deletes it with its other steps; it
    // must not be deleted here.
    auto* inner = new Plan(43);
    inner->AddSubgoal(new ScriptGoal(trace, 26, eActive));
    brain.AddSubgoal(inner);
    EXPECT_EQ(brain.GetDebugTree(1), "-Thinking\n--Performing task\n---Navigate\n\n");
}

} // namespace
} // namespace ai_test
