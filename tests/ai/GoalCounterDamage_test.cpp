// A goal's saved tick counter edited to the largest int (a damaged save) ends the goal on its
// next step, where the same save read back whole goes on: a counter past its duration is done,
// and stepping it never wraps.

#include "AiKit.h"

#include "ai/goals/GoalBoilAqua.h"
#include "ai/goals/GoalChangeGround.h"
#include "ai/goals/GoalDrinkFromWaterskin.h"
#include "ai/goals/GoalModHeight.h"
#include "ai/goals/GoalUseInHands.h"
#include "ai/goals/GoalUseOnTop.h"
#include "ai/goals/GoalUseWater.h"

#include <gtest/gtest.h>

#include <functional>

namespace ai_test {
namespace {

using testing_support::SaveToText;

constexpr int kSteps = 5; // taken before the save: the counter reads 5

struct CounterRow {
    const char* key; // the class's export key
    std::function<Goal*(const boost::shared_ptr<Animal>&)> make;
    // The saved tokens around the counter, the counter in the middle.
    const char* before;
    const char* after;
};

const CounterRow kRows[] = {
    {"GoalUseOnTop", [](const auto& o) { return new GoalUseOnTop(o, 41, 90); }, "41", "90"},
    {"GoalUseInHands", [](const auto& o) { return new GoalUseInHands(o, 42, 90); }, "42", "90"},
    {"GoalUseWater", [](const auto& o) { return new GoalUseWater(o, 120, 43); }, "43", "120"},
    {"GoalDrinkFromWaterskin", [](const auto& o) { return new GoalDrinkFromWaterskin(o, 90, 44); },
     "44", "90"},
    {"GoalBoilAqua", [](const auto& o) { return new GoalBoilAqua(o, 120, 45); }, "45", "120"},
    {"GoalChangeGround", [](const auto& o) { return new GoalChangeGround(o, 5, 6, 90); }, "5 6",
     "90"},
    {"GoalModHeight", [](const auto& o) { return new GoalModHeight(o, true, 90, 7, 8, 9); }, "1",
     "90"},
};

// The saved text with the row's counter set to the value; empty when the counter is not found.
std::string WithCounter(const std::string& text, const CounterRow& row, const std::string& value)
{
    const std::size_t record = text.find(std::string(" ") + row.key + " ");
    const std::string prefix = std::string(" ") + row.before;
    const std::string pattern = prefix + " " + std::to_string(kSteps) + " " + row.after + " ";
    const std::size_t at = record == std::string::npos ? record : text.find(pattern, record);
    if (at == std::string::npos)
        return "";
    std::string edited = text;
    return edited.replace(at + prefix.size() + 1, std::to_string(kSteps).size(), value);
}

} // namespace

TEST(SaveDamage, EachGoalCounterAtTheLargestIntEndsItsGoalOnItsNextStep)
{
    for (const CounterRow& row : kRows) {
        for (const bool damaged : {false, true}) {
            SCOPED_TRACE(std::string(row.key) + (damaged ? " damaged" : " whole"));
            AiKit kit;
            boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 3, 3);
            bear->SetRandSeed(1); // off every beat of these few calls
            GoalThink& brain = *bear->GetBrain();
            brain.RemoveAllSubgoals();
            brain.AddGoalSatisfyThirst();
            auto& top = dynamic_cast<GoalComposite&>(*brain.GetSubgoals().front());
            top.AddSubgoal(row.make(bear));
            for (int i = 0; i < kSteps; ++i)
                ASSERT_EQ(top.GetSubgoals().front()->Process(), eActive);
            const int id = bear->m_id;
            const std::string text = WithCounter(SaveToText(&kit.Gom()), row,
                                                 damaged ? "2147483647" : std::to_string(kSteps));
            ASSERT_FALSE(text.empty()) << "the counter is not where the row says";
            bear.reset();
            ASSERT_TRUE(kit.ReloadObjects(text));
            const auto& loaded = dynamic_cast<Animal&>(*kit.Gom().GetObject(id));
            const auto& parent =
                dynamic_cast<const GoalComposite&>(*loaded.GetBrain()->GetSubgoals().front());
            ASSERT_EQ(parent.GetSubgoals().size(), 1u);
            Goal& step = *parent.GetSubgoals().front();
            step.Process();
            EXPECT_EQ(step.GetStatus() != eActive, damaged);
        }
    }
}

} // namespace ai_test
