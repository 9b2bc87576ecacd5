/*
 * Drives the task panel through a whole HUD and world: tests file tasks, open the panel on a tab,
 * click its widgets and compare rows with the task manager. Priority clicks reach the manager at
 * once, while deleting waits in a queue, so a drawn frame alone does not show it; the queue has to
 * run first. Row button addresses are kept and compared to tell a list updated in place from one
 * built again. Tasks are filed before the panel opens, because its rows are built from those
 * present.
 */
#include "ManageKit.h"

#include "panels/manage/TaskPanel.h"
#include "support/LogLines.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"

#include <gtest/gtest.h>

using manage_test::ManageKit;

namespace {

// Goes through the HUD as a caller would. The reference is good until that panel is closed or
// another is opened.
TaskPanel& OpenTasks(ManageKit& kit, int tab)
{
    kit.Hud().OpenTaskPanel(tab);
    return kit.PanelAs<TaskPanel>();
}

} // namespace

TEST(TaskPanel, OpensOnTheCallersTabWithThatTabChosen)
{
    ManageKit kit;
    for (int tab : {0, 1, 2}) {
        SCOPED_TRACE(tab);
        TaskPanel& panel = OpenTasks(kit, tab);
        EXPECT_EQ(panel.GetTab(), tab);
        EXPECT_EQ(panel.GetTabList().GetClicked().value, tab);
        for (const auto& entry : panel.GetTabList().GetItems())
            EXPECT_EQ(entry.button->IsDimmed(), entry.value == tab) << entry.value;
        // Closing here makes the next round open a new panel, so its tab comes from the caller and
        // not from a switch within the old one.
        kit.Hud().CloseManagePanel();
    }
    EXPECT_EQ(ManageKit::Labels(OpenTasks(kit, 1).GetTabList()),
              (std::vector<std::string>{"All Tasks", "Requests", "Crafting"}));
    kit.Hud().ProcessManageButton("UIMTaskPanel"); // reopened fresh on "All Tasks"
    EXPECT_EQ(kit.PanelAs<TaskPanel>().GetTab(), 1);
    EXPECT_EQ(kit.Panel()->GetName(), "UIMTaskPanel");
}

// 17 tasks fill a page of 16 and one of 1; each row shows its worker and status.
TEST(TaskPanel, RowsPageBySixteenAndShowWorkerAndStatus)
{
    ManageKit kit;
    TaskManager& tasks = kit.world.Tasks();
    std::vector<boost::shared_ptr<Task>> filed;
    // The row of ten wraps, so every task has a cell of its own: number 9 lies at (9, 0), number
    // 16 at (6, 1).
    for (int k = 0; k < 17; ++k)
        filed.push_back(kit.world.FileTask(TaskState::eGather, k % 10, k / 10));
    const boost::shared_ptr<Human> member = kit.Member(5, 5);
    filed[0]->SetStatus("Missing materials");
    filed[1]->m_assignee = member->m_id;
    // An id that belongs to nobody: the task counts as assigned, yet there is no name to show.
    filed[2]->m_assignee = 999999; // gone
    filed[3]->m_assignee = 999999;
    filed[3]->SetStatus("Task on cooldown");

    TaskPanel& panel = OpenTasks(kit, 1);
    const auto& list = panel.GetTaskList();
    ASSERT_EQ(list.GetItems().size(), 17u);
    struct Case {
        int task;
        std::string worker;
    };
    // The text is the worker's name, or "Unassigned", followed by " - " and the status if there is
    // one. A worker who is gone leaves the name empty, so task 2 shows nothing and task 3 starts
    // with the separator.
    for (const Case& c : {Case{0, "Unassigned - Missing materials"}, Case{1, member->GetName()},
                          Case{2, ""}, Case{3, " - Task on cooldown"}, Case{4, "Unassigned"}}) {
        SCOPED_TRACE(c.task);
        ButtonText* row = ManageKit::RowOf(list, filed[c.task]);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->GetValue(), c.worker);
        EXPECT_EQ(row->GetLabel(), tasks.GetTaskDescription(*filed[c.task]));
    }
    EXPECT_TRUE(list.IsOnPage(15));
    EXPECT_FALSE(list.IsOnPage(16));
    // The scroll buttons stand 512 right of the list's own place for them.
    const sf::FloatRect back = panel.GetBounds();
    ASSERT_NE(list.GetButtonDown(), nullptr);
    // The offsets add up to 1016 px from the panel's left edge.
    EXPECT_FLOAT_EQ(list.GetButtonUp()->GetPosition().x, back.left + 8 + 192 + 16 + 288 + 512);
    kit.ClickOn(*list.GetButtonDown());
    EXPECT_EQ(list.GetPage(), 1);
    EXPECT_TRUE(list.IsOnPage(16));
}

TEST(TaskPanel, PrioritiesCycleInPlaceWithoutRebuildingTheTasks)
{
    ManageKit kit;
    TaskManager& tasks = kit.world.Tasks();
    tasks.InitPriorities(); // as a new game starts
    kit.world.FileTask(TaskState::eGather, 1, 1);
    TaskPanel& panel = OpenTasks(kit, 1);
    const auto& priorities = panel.GetPriorityList();
    ASSERT_NE(ManageKit::RowOf(priorities, int(TaskState::eExtract)), nullptr);
    ASSERT_NE(ManageKit::RowOf(priorities, int(TaskState::eGather)), nullptr);
    std::vector<int> types;
    for (const auto& entry : priorities.GetItems())
        types.push_back(entry.value);
    EXPECT_TRUE(std::is_sorted(types.begin(), types.end()));
    // This type is kept out of the list, so the player has no button for its priority.
    EXPECT_EQ(std::count(types.begin(), types.end(), int(TaskState::eDestroyBuilding)), 0);
    EXPECT_EQ(ManageKit::RowOf(priorities, int(TaskState::eExtract))->GetLabel(), "Extract Object");
    EXPECT_EQ(ManageKit::RowOf(priorities, int(TaskState::eExtractGround))->GetLabel(),
              "Extract Ground");
    EXPECT_EQ(panel.GetPriorityLegend()->GetLabel(), "3 = Max Priority\n0 = Low Priority");

    const std::vector<std::string> before = [&] {
        std::vector<std::string> values;
        for (const auto& entry : priorities.GetItems())
            values.push_back(entry.button->GetValue());
        return values;
    }();
    ButtonText* gather = ManageKit::RowOf(priorities, int(TaskState::eGather));
    // Kept to compare addresses at the end: a rebuilt list would have a new button here, even with
    // the same text.
    ButtonText* taskRow = panel.GetTaskList().GetItems().front().button;
    const int first = tasks.GetPriority(TaskState::eGather);
    for (int click = 1; click <= 4; ++click) {
        kit.ClickOn(*gather);
        kit.Frame();
        // Priorities run from 0 to 3 and wrap. Starting from 2, the four clicks give 3, 0, 1 and
        // 2, so the last one restores the first value and the whole list can be compared with the
        // copy taken before.
        const int expected = (first + click) % 4;
        EXPECT_EQ(tasks.GetPriority(TaskState::eGather), expected);
        EXPECT_EQ(gather->GetValue(), std::to_string(expected));
    }
    for (std::size_t k = 0; k < before.size(); ++k)
        EXPECT_EQ(priorities.GetItems()[k].button->GetValue(), before[k]) << k;
    EXPECT_EQ(panel.GetTaskList().GetItems().front().button, taskRow); // not rebuilt
}

// "Delete All Unassigned Tasks" is queued; the rows follow once the count changed, and only
// then.
TEST(TaskPanel, DeleteAllTakesTheOpenTasksAndTheRowsFollow)
{
    ManageKit kit;
    TaskManager& tasks = kit.world.Tasks();
    const boost::shared_ptr<Human> member = kit.Member(5, 5);
    const auto kept = kit.world.FileTask(TaskState::eGather, 1, 1);
    kit.world.FileTask(TaskState::eGather, 2, 1);
    kit.world.FileTask(TaskState::eGather, 3, 1);
    // Having a worker is what spares this task; the other two stay open and are deleted.
    tasks.AssignTask(*member, kept);
    TaskPanel& panel = OpenTasks(kit, 1);
    ASSERT_EQ(panel.GetTaskList().GetItems().size(), 3u);
    // Cleared after opening, so the single reload line counted below can come only from the
    // deletion.
    kit.world.ClearLog();

    kit.ClickOn(*panel.GetDeleteButton());
    kit.Frame();
    EXPECT_EQ(panel.GetTaskList().GetItems().size(), 3u); // the queue has not run
    kit.PassAndFrame();
    ASSERT_EQ(panel.GetTaskList().GetItems().size(), 1u);
    EXPECT_EQ(panel.GetTaskList().GetItems().front().value, kept);
    ButtonText* row = panel.GetTaskList().GetItems().front().button;
    kept->SetStatus("Task on cooldown"); // a status alone rebuilds nothing
    kit.Frame();
    EXPECT_EQ(panel.GetTaskList().GetItems().front().button, row);
    EXPECT_EQ(
        testing_support::CountLines(kit.world.Log(), "Reloading other tasks due to change in size"),
        1);
}
