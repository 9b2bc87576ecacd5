#include "ManageKit.h"

#include "objects/manager/GOM.h"
#include "panels/manage/TaskPanel.h"
#include "support/LogLines.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

using manage_test::ManageKit;

namespace {

// The tribe's meeting point and area around (10, 8), and a thing of the kind lying there.
struct CraftKit : ManageKit {
    CraftKit()
    {
        world.Tribe().SetMeetingPoint(10, 8);
        world.Tribe().ExpandInfluence(10, 8, 4, false);
    }
    boost::shared_ptr<VGO> Lay(const std::string& type, const std::string& name, int x = 10,
                               int y = 8)
    {
        return world.Gom().CreateObject(ObjInfo(type, name), x, y, -1);
    }
    TaskPanel& Open()
    {
        Hud().OpenTaskPanel(TaskPanel::eCrafting);
        return PanelAs<TaskPanel>();
    }
    std::vector<boost::shared_ptr<Task>> CraftTasks()
    {
        std::vector<boost::shared_ptr<Task>> craft;
        for (const auto& task : world.Tasks().GetAllTasks())
            if (task->m_taskType == TaskState::eCraft)
                craft.push_back(task);
        return craft;
    }
};

std::vector<std::string> Values(const ButtonList<ButtonText, ObjInfo>& list)
{
    std::vector<std::string> values;
    for (const auto& entry : list.GetItems())
        values.push_back(entry.value.GetDesc() + " " + entry.button->GetValue());
    return values;
}

} // namespace

TEST(CraftingTab, NeededItemsMergeTheMembersWants)
{
    CraftKit kit;
    const ObjInfo tools[] = {ObjInfo("Knife", "Stone"), ObjInfo("Knife", "Stone"),
                             ObjInfo("Weapon", "Axe")};
    for (int k = 0; k < 3; ++k) {
        Career& career = kit.Member(10 + k, 8)->m_career;
        career.GetToolList().clear(); // only the tools of the test
        career.AddTool(tools[k]);
    }
    const auto values = Values(kit.Open().GetNeededList());
    EXPECT_EQ(std::count(values.begin(), values.end(), "Stone Knife 2"), 1);
    EXPECT_EQ(std::count(values.begin(), values.end(), "Axe Weapon 1"), 1);
}

// Only free things on the ground of the tribe, out of deep water, count as material; without a
// meeting point nothing does.
TEST(CraftingTab, AvailableMaterialsCountFreeThingsOfTheTribe)
{
    {
        CraftKit kit;
        kit.Lay("Chunk", "Flint");
        kit.Lay("Chunk", "Flint", 11, 8);
        kit.Lay("Chunk", "Stone")->SetReservedForTaskID(77);
        kit.Lay("Chunk", "Granite")->SetLocked(true);
        kit.Lay("Wood", "Log")->SetDead(true);
        kit.Lay("Wood", "Twig", 9, 8);
        kit.world.Map().m_waterLayer.AddWater(9, 8, 1000000);
        kit.Lay("Fibre", "Reed", 19, 15); // outside the area
        kit.Lay("Berries", "Red");        // not a material
        EXPECT_EQ(Values(kit.Open().GetMaterialList()),
                  (std::vector<std::string>{"Flint Chunk 2"}));
    }
    ManageKit bare; // no meeting point
    bare.world.Tribe().ExpandInfluence(10, 8, 4, false);
    bare.world.Gom().CreateObject(ObjInfo("Chunk", "Flint"), 10, 8, -1);
    bare.Hud().OpenTaskPanel(TaskPanel::eCrafting);
    EXPECT_TRUE(bare.PanelAs<TaskPanel>().GetMaterialList().GetItems().empty());
}

// A grid click queues the order; once it ran, the task is listed with its materials repeated
// by amount. A click on its row cancels it: the row goes at once, the task with the queue.
TEST(CraftingTab, OrdersAppearOnceQueuedAndCancelsTakeTheRow)
{
    CraftKit kit;
    TaskPanel& panel = kit.Open();
    ButtonText* bow = ManageKit::RowOf(panel.GetCraftList(), ObjInfo("Weapon", "Bow"));
    ASSERT_NE(bow, nullptr);
    kit.ClickOn(*bow);
    kit.Frame();
    EXPECT_TRUE(panel.GetCraftTaskList().GetItems().empty());
    EXPECT_TRUE(kit.CraftTasks().empty());
    kit.PassAndFrame();
    ASSERT_EQ(kit.CraftTasks().size(), 1u);
    const auto task = kit.CraftTasks().front();
    const TaskFields fields = kit.world.Tasks().GetTaskFields(*task);
    EXPECT_EQ(fields.required,
              (std::vector<ObjInfo>{ObjInfo("Wood", "Log"), ObjInfo("Fibre", "Reed"),
                                    ObjInfo("Fibre", "Reed")}));
    EXPECT_EQ(kit.world.Tasks().GetMakeList(*task),
              (std::vector<ObjInfo>{ObjInfo("Weapon", "Bow")}));
    ASSERT_EQ(panel.GetCraftTaskList().GetItems().size(), 1u);
    ButtonText* row = panel.GetCraftTaskList().GetItems().front().button;
    EXPECT_EQ(row->GetLabel(), "Bow Weapon");

    kit.ClickOn(*row);
    EXPECT_TRUE(panel.GetCraftTaskList().GetItems().empty());
    kit.PassAndFrame();
    EXPECT_TRUE(kit.CraftTasks().empty());
}

// The category row narrows the grid; the filter then keeps that category and the recipes whose
// materials are all at hand.
TEST(CraftingTab, ACategoryThenTheFilter)
{
    CraftKit kit;
    kit.Lay("Wood", "Log");
    TaskPanel& panel = kit.Open();
    EXPECT_EQ(panel.GetCategoryList().GetClicked().value.size(),
              kit.world.Gom().GetCatalogue().GetTypeTable().GetAllTypes().size());
    ButtonText* tools = ManageKit::RowLabelled(panel.GetCategoryList(), "Tools");
    ASSERT_NE(tools, nullptr);
    kit.ClickOn(*tools);
    EXPECT_EQ(ManageKit::Labels(panel.GetCraftList()),
              (std::vector<std::string>{"Stone Knife", "Spear Weapon", "Axe Weapon", "Bow Weapon",
                                        "Club Weapon", "Wooden Spear"}));
    EXPECT_TRUE(tools->IsDimmed());
    kit.ClickOn(*panel.GetFilterBox());
    EXPECT_TRUE(panel.GetFilterBox()->IsChecked());
    EXPECT_EQ(ManageKit::Labels(panel.GetCraftList()), (std::vector<std::string>{"Club Weapon"}));
    kit.ClickOn(*panel.GetFilterBox());
    EXPECT_EQ(panel.GetCraftList().GetItems().size(), 6u);
}

// A needed kind with a recipe is ordered; one without is refused with a line in the log.
TEST(CraftingTab, NeededItemsOrderOnlyWithARecipe)
{
    CraftKit kit;
    const auto member = kit.Member(10, 8);
    member->m_career.AddTool(ObjInfo("Trinket", "Shell"));
    member->m_career.AddTool(ObjInfo("Knife", "Stone"));
    TaskPanel& panel = kit.Open();
    kit.ClickOn(*ManageKit::RowOf(panel.GetNeededList(), ObjInfo("Trinket", "Shell")));
    kit.PassAndFrame();
    EXPECT_TRUE(kit.CraftTasks().empty());
    EXPECT_EQ(
        testing_support::CountLines(kit.world.Log(), "Needed item has no recipe: Shell Trinket"),
        1);
    kit.ClickOn(*ManageKit::RowOf(panel.GetNeededList(), ObjInfo("Knife", "Stone")));
    kit.PassAndFrame();
    EXPECT_EQ(kit.CraftTasks().size(), 1u);
}

TEST(CraftingTab, HoverTintsAndShowsTheItemDetails)
{
    CraftKit kit;
    TaskPanel& panel = kit.Open();
    ButtonText* club = ManageKit::RowOf(panel.GetCraftList(), ObjInfo("Weapon", "Club"));
    kit.HoverAt(ManageKit::Middle(*club));
    EXPECT_EQ(club->GetColour(), sf::Color(220, 220, 220, 255));
    const std::vector<std::string> tips = kit.Hud().GetTooltips();
    ASSERT_FALSE(tips.empty());
    EXPECT_EQ(tips.back().substr(0, 14), "~Club Weapon~\n");
    kit.HoverAt(ManageKit::Middle(*panel.GetFilterBox()));
    EXPECT_EQ(club->GetColour(), sf::Color::White);
}
