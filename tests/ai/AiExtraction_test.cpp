// Extraction tasks: a member walks to the source and extracts once per unit of the task's
// amount, from an object or from the ground of a cell.

#include "TaskKit.h"

#include "ai/evaluators/TaskEvaluator.h"
#include "ai/goals/GoalCreateOnTop.h"
#include "ai/goals/GoalTExtract.h"
#include "ai/goals/GoalTGroundExtract.h"
#include "ai/goals/GoalTask.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <set>

namespace ai_test {
namespace {

// Checks that extraction spends a task's amount one unit per finished pass, from an object through
// GoalTExtract and from a cell's ground through GoalTGroundExtract. The full road starts at
// TaskEvaluator, which puts a task goal on the member, and is driven by kit ticks; the other cases
// build the goal directly and call Activate or Process by hand. GroundKit writes the hardness into
// the map sheet before its map exists, then gives a task bound to the cell's present ground. A
// used-up or refused task is no longer filed, while a vanished object leaves it held.
struct Pass {
    int tick;
    int amount;
    int productsOnTree;
};

// The road of one request, headless: an Extract task of amount 3 on a tree ("time" 600) for a
// member holding an axe ("Chopping" 2).
TEST(AiExtraction, AMemberFellsThreeTimesOnTheTreesCellAndTheTaskGoes)
{
    TaskKit kit;
    kit.member->CreateAndHold(ObjInfo("Weapon", "Axe"));
    const sf::Vector2i treeCell{7, 3};
    const boost::shared_ptr<VGO> tree = kit.Put("Tree", "Pine", treeCell);
    ASSERT_TRUE(tree);
    // Read before any work, as the closing check compares against it. At least three must be
    // there, or the tree would run out before the task does.
    const int extractions = tree->m_extractAvailable;
    ASSERT_GE(extractions, 3);
    const boost::shared_ptr<Task> task = kit.Give(TaskState::eExtract, treeCell, tree->m_id);
    task->SetAmount(3);
    task->m_ability = "Chopping";
    task->m_makeList = {ObjInfo("Wood", "Log")};

    TaskEvaluator evaluator(1);
    EXPECT_EQ(evaluator.CalculateDesirability(kit.member), 20);
    evaluator.SetGoal(kit.member);
    ASSERT_TRUE(kit.member->IsPursuingGoal(GoalType::eTask));

    // Counts the logs lying on the tree's cell at the moment of the call. The tree is on that cell
    // too, so objects are told apart by their ObjInfo, and an id that yields no object counts as
    // nothing.
    const auto logsOnTree = [&] {
        int n = 0;
        for (int id : kit.IdsOn(treeCell.x, treeCell.y)) {
            const boost::shared_ptr<VGO> o = kit.Gom().GetObject(id);
            n += o && o->GetObjInfo() == ObjInfo("Wood", "Log") ? 1 : 0;
        }
        return n;
    };
    std::vector<Pass> passes;
    int arrived = -1;
    // The cap keeps a task that never ends from hanging the test; three passes of about 300 ticks
    // and one walk fit well inside 2000.
    for (int tick = 1; tick <= 2000 && kit.Holds(*task); ++tick) {
        // Taken before the tick, so a fall in the amount is booked to the tick that caused it.
        const int before = task->GetAmount();
        kit.Run(1);
        if (arrived < 0 && kit.member->GetPos() == treeCell)
            arrived = tick;
        if (task->GetAmount() != before)
            passes.push_back({tick, task->GetAmount(), logsOnTree()});
    }
    ASSERT_GT(arrived, 0);
    // Fatal on a mismatch, because the loops below index passes up to 2.
    ASSERT_EQ(passes.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        // The amount falls 2, 1, 0 while the logs rise 1, 2, 3, so every pass leaves exactly one
        // log.
        EXPECT_EQ(passes[i].amount, 2 - i);
        EXPECT_EQ(passes[i].productsOnTree, i + 1) << "pass " << i;
    }
    // 600 / 2 = 300 ticks of work; the walks after the first end at once.
    EXPECT_GE(passes[0].tick - arrived, 300);
    EXPECT_LE(passes[0].tick - arrived, 303);
    for (int i = 1; i < 3; ++i) {
        // Later gaps run from the previous pass rather than from the arrival: the 300 ticks of
        // work and one to three more.
        EXPECT_GE(passes[i].tick - passes[i - 1].tick, 301) << i;
        EXPECT_LE(passes[i].tick - passes[i - 1].tick, 303) << i;
    }
    EXPECT_EQ(tree->m_extractAvailable, extractions - 3);
    // The test's own pointer keeps the task object readable after it is no longer filed.
    EXPECT_FALSE(kit.Filed(*task));
    EXPECT_EQ(kit.member->GetTaskID(), -1);
}

TEST(AiExtraction, AVanishedObjectEndsThePassAndLeavesTheTask)
{
    TaskKit kit;
    const boost::shared_ptr<VGO> tree = kit.Put("Tree", "Pine", {7, 3});
    const boost::shared_ptr<Task> task = kit.Give(TaskState::eExtract, {7, 3}, tree->m_id);
    task->SetAmount(2);
    // The goal gets its id while the tree still stands, and the tree is gone before the first
    // Process, so the goal starts with an id that finds nothing.
    GoalTExtract goal(kit.member, tree->m_id);
    kit.Gom().RemoveObject(tree->m_id);
    kit.Gom().ProcessRemovals();
    EXPECT_EQ(goal.Process(), eCompleted);
    EXPECT_EQ(kit.Lines("Can't GoalTExtract, object doesn't exist"), 1);
    // The pass ends as completed, yet no unit is spent and the member keeps the task.
    EXPECT_EQ(task->GetAmount(), 2);
    EXPECT_TRUE(kit.Holds(*task));
}

// A member without a task plans no extraction: the source keeps its extractions.
TEST(AiExtraction, WithoutATaskNothingIsPlanned)
{
    TaskKit kit;
    const boost::shared_ptr<VGO> tree = kit.Put("Tree", "Pine", {7, 3});
    const int extractions = tree->m_extractAvailable;
    GoalTExtract goal(kit.member, tree->m_id);
    // Repeated calls must not slip into a plan later on either.
    for (int call = 0; call < 5; ++call)
        EXPECT_NE(goal.Process(), eActive) << call;
    EXPECT_FALSE(goal.HasSubgoals());
    EXPECT_EQ(tree->m_extractAvailable, extractions);
    EXPECT_EQ(kit.member->GetTaskID(), -1);
}

// Every ground level of the shipped "Default" map at the hardness, before the map is made.
std::function<void(AiKit&)> GroundOfHardness(float hardness)
{
    // The hardness is captured by value, because the returned function runs after this one has
    // ended.
    return [hardness](AiKit& kit) {
        tinyxml2::XMLElement* layers = kit.Store()
                                           .m_localMapSheet->RootElement()
                                           ->FirstChildElement("gen")
                                           ->FirstChildElement("Default")
                                           ->FirstChildElement("groundLayer");
        for (auto* g = layers->FirstChildElement(); g != nullptr; g = g->NextSiblingElement()) {
            // A level without a hardness element stays as it is; none is added.
            if (auto* h = g->FirstChildElement("hardness"))
                h->SetText(std::to_string(hardness).c_str());
        }
        // Comes after the loop, so the sheet already holds the new hardness when the ground is set
        // up.
        kit.SetUpGround(false);
    };
}

// The hook goes to the base constructor because the hardness has to be in the sheet before the map
// is built. The body runs afterwards and can therefore read ground ids from the finished map.
struct GroundKit : TaskKit {
    explicit GroundKit(float hardness, sf::Vector2i cell = {8, 3})
        : TaskKit(16, 8, GroundOfHardness(hardness))
    {
        task = Give(TaskState::eExtractGround, cell);
        // The task carries the ground id it was given for; if the cell's ground later differs, the
        // goal ends the task.
        task->SetGroundKind(Map().m_groundLayer.GetGroundID(cell.x, cell.y));
        task->SetAmount(2);
        task->m_makeList = {ObjInfo("Chunk", "Stone")};
        // Drops whatever set-up logged, so the tests count only lines written by the goal.
        ClearLog();
    }
    boost::shared_ptr<Task> task;
};

// (1 + "ExtractMod") x (1 - hardness) x dig factor; a ground it cannot dig is refused.
TEST(AiExtraction, TheGroundsHardnessAndTheDigTraitSetTheDiggingSpeed)
{
    struct Row {
        float hardness;
        float dig; // the tribe's "TRAITDIG", 0 for none
        float speed;
    };
    // The first row gives 1 at no hardness, so the member adds no "ExtractMod". In the third row a
    // trait of 1 doubles the speed: 1 x 0.5 x 2 = 1. Full hardness gives 1 x 0 = 0, the refused
    // case.
    for (const Row& row :
         {Row{0.f, 0.f, 1.f}, Row{0.5f, 0.f, 0.5f}, Row{0.5f, 1.f, 1.f}, Row{1.f, 0.f, 0.f}}) {
        GroundKit kit(row.hardness);
        if (row.dig > 0.f)
            kit.Gom().m_tribeData.AddTrait("TRAITDIG", row.dig);
        GoalTGroundExtract goal(kit.member);
        goal.Activate();
        // A refused ground has no subgoals, so the row must stop here, before the last one is
        // read.
        if (row.speed <= 0.f) {
            EXPECT_FALSE(goal.HasSubgoals());
            EXPECT_EQ(kit.Lines("ERROR: Ground too hard to extract"), 1);
            EXPECT_FALSE(kit.Filed(*kit.task));
            continue;
        }
        ASSERT_EQ(TaskKit::Chain(goal),
                  (std::vector<int>{GoalType::eNavigate, GoalType::eCreateOnTop}));
        // The plan's last step is the dig. The reference cast throws if it is another kind of
        // goal, which the chain check above rules out.
        const auto& dig = dynamic_cast<const GoalCreateOnTop&>(*goal.GetSubgoals().back());
        EXPECT_FLOAT_EQ(dig.GetSpeed(), row.speed) << row.hardness << " " << row.dig;
    }
}

// At the map's corner the products land on in-map neighbours only.
TEST(AiExtraction, GroundProductsLandOnAnInMapNeighbour)
{
    GroundKit kit(0.f, {0, 0});
    std::set<std::pair<int, int>> landed;
    // Each round plans afresh, since one plan shows only one landing cell; over 24 rounds more
    // than one must turn up.
    for (int i = 0; i < 24; ++i) {
        GoalTGroundExtract goal(kit.member);
        goal.Activate();
        ASSERT_TRUE(goal.HasSubgoals());
        const auto& dig = dynamic_cast<const GoalCreateOnTop&>(*goal.GetSubgoals().back());
        const sf::Vector2i at = dig.GetCreatePos();
        ASSERT_TRUE(kit.Map().IsInMap(at.x, at.y)) << at.x << " " << at.y;
        // Exactly one step away, so the dug cell itself would fail as well.
        EXPECT_EQ(kit.StepsBetween({0, 0}, at), 1);
        landed.insert({at.x, at.y});
    }
    EXPECT_GT(landed.size(), 1u);
}

// Another worker digs the cell away while this one walks there: the task goes.
TEST(AiExtraction, AChangedGroundEndsTheTaskOnTheNextStep)
{
    GroundKit kit(0.f);
    GoalTGroundExtract goal(kit.member);
    // The first step runs on matching ground and must keep the task, so the later end can only
    // come from the change.
    goal.Process();
    ASSERT_TRUE(kit.Holds(*kit.task));
    const int before = kit.Map().m_groundLayer.GetGroundID(8, 3);
    for (const GroundData& ground : kit.Map().m_groundLayer.GetGroundDataList()) {
        // One ground with another id is enough; the loop stops once the cell has been restacked.
        if (ground.GetGroundID() != before) {
            kit.Stack(8, 3, {ground.GetGroundID()});
            break;
        }
    }
    goal.Process();
    EXPECT_EQ(kit.Lines("Ground doesn't match, terminating"), 1);
    EXPECT_FALSE(kit.Filed(*kit.task));
}

// Each finished dig counts one extraction on the cell, a failed roll included.
TEST(AiExtraction, EachGroundPassCountsAnExtraction)
{
    GroundKit kit(0.f, {3, 3});
    kit.UseSheet(kit.Store().m_resourcesSheet, kit.Store().m_resourcesEntries,
                 "<resources><Ground><extract><time>2</time><failChance>200000</failChance>"
                 "</extract></Ground></resources>");
    LayerGround& ground = kit.Map().m_groundLayer;
    // Five is more than the task's amount of 2, so the task ends before the cell is exhausted, and
    // 5 - 2 leaves the 3 checked below.
    ground.SetExtractable(3, 3, 5);
    GoalTGroundExtract goal(kit.member);
    for (int i = 0; i < 20 && kit.Holds(*kit.task); ++i)
        goal.Process();
    EXPECT_FALSE(kit.Filed(*kit.task));
    EXPECT_EQ(ground.GetExtractable(3, 3), 3);
}

} // namespace
} // namespace ai_test
