// Food waiting to be carried to the stores is still food: a hungry member beside it eats it and
// the carrying is called off. Food that other work is made of stays untouched.

#include "TaskKit.h"

#include "tribes/TaskState.h"

#include <gtest/gtest.h>

namespace ai_test {
namespace {

enum class Hold { eStoreOpen, eStoreOther, eStoreSelf, eCook };

struct Row {
    const char* what;
    Hold hold;
    bool eaten;
};

// Two game hours of the world with the member's own brain, or until the berry is gone.
void RunTwoHours(TaskKit& kit, const VGO& berry)
{
    const int hours = 2 * kit.Clock().GetTicksPerHour();
    for (int i = 0; i < hours && kit.Gom().GetObject(berry.m_id); ++i)
        kit.Run(1);
}

TEST(StoreHeldFood, AHungryMemberTakesFoodHeldOnlyForCarrying)
{
    const Row rows[] = {
        {"Store task open", Hold::eStoreOpen, true},
        {"Store task of another member", Hold::eStoreOther, true},
        {"Store task of the member itself", Hold::eStoreSelf, true},
        {"material of a Cook task", Hold::eCook, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TaskKit kit;
        const sf::Vector2i at = kit.member->GetPos();
        const sf::Vector2i cell(at.x + 3, at.y);
        ASSERT_EQ(kit.StepsBetween(at, cell), 3);
        const boost::shared_ptr<VGO> berry = kit.Put("Berries", "Red", cell);
        ASSERT_TRUE(berry);
        boost::shared_ptr<Human> other;
        boost::shared_ptr<Task> task;
        switch (row.hold) {
        case Hold::eStoreOpen:
            kit.Tasks().CreateStoreTask(berry);
            task = kit.Tasks().GetOpenTasks().at(0);
            break;
        case Hold::eStoreOther:
            other = kit.Member(kit.Width() - 2, kit.Height() - 2);
            task = kit.Give(TaskState::eStore, cell, berry->m_id, other.get());
            break;
        case Hold::eStoreSelf:
            task = kit.Give(TaskState::eStore, cell, berry->m_id);
            break;
        case Hold::eCook:
            kit.Tasks().CreateCookTask(cell.x, cell.y, berry->m_id);
            task = kit.Tasks().GetOpenTasks().at(0);
            break;
        }
        ASSERT_TRUE(task);
        ASSERT_EQ(berry->GetReservedTaskID(), task->m_id);
        kit.member->m_needs.m_food = 20.f;
        const float before = kit.member->m_needs.m_food;

        RunTwoHours(kit, *berry);

        EXPECT_EQ(kit.Gom().GetObject(berry->m_id) == nullptr, row.eaten);
        EXPECT_EQ(kit.member->m_needs.m_food > before, row.eaten);
        EXPECT_EQ(kit.Tasks().GetTask(task->m_id) == nullptr, row.eaten);
        if (other) {
            EXPECT_EQ(other->GetTaskID(), -1);
        }
        if (!row.eaten) {
            EXPECT_EQ(berry->GetReservedTaskID(), task->m_id);
            EXPECT_FALSE(berry->IsLocked());
        }
    }
}

} // namespace
} // namespace ai_test
