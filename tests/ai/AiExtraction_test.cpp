// Extraction tasks: a member walks to the source and extracts once per unit of the task's
// amount, from an object or from the ground of a cell.

#include "TaskKit.h"

#include "ai/evaluators/TaskEvaluator.h"
#include "ai/goals/GoalCreateOnTop.h"
#include "ai/goals/GoalTExtract.h"
#include "ai/goals/GoalTGroundExtract.h"
#include "ai/goals/GoalTask.h"

#include <gtest/gtest.h>

namespace ai_test {
namespace {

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
    for (int tick = 1; tick <= 2000 && kit.Holds(*task); ++tick) {
        const int before = task->GetAmount();
        kit.Run(1);
        if (arrived < 0 && kit.member->GetPos() == treeCell)
            arrived = tick;
        if (task->GetAmount() != before)
            passes.push_back({tick, task->GetAmount(), logsOnTree()});
    }
    ASSERT_GT(arrived, 0);
    ASSERT_EQ(passes.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(passes[i].amount, 2 - i);
        EXPECT_EQ(passes[i].productsOnTree, i + 1) << "pass " << i;
    }
    // 600 / 2 = 300 ticks of work; the walks after the first end at once.
    EXPECT_GE(passes[0].tick - arrived, 300);
    EXPECT_LE(passes[0].tick - arrived, 303);
    for (int i = 1; i < 3; ++i) {
        EXPECT_GE(passes[i].tick - passes[i - 1].tick, 301) << i;
        EXPECT_LE(passes[i].tick - passes[i - 1].tick, 303) << i;
    }
    EXPECT_EQ(tree->m_extractAvailable, extractions - 3);
    EXPECT_FALSE(kit.Filed(*task));
    EXPECT_EQ(kit.member->GetTaskID(), -1);
}

} // namespace
} // namespace ai_test
