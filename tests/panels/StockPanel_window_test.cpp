#include "ManageKit.h"

#include "objects/manager/GOM.h"
#include "panels/manage/StockPanel.h"
#include "tribes/UserTribe.h"

#include <gtest/gtest.h>

#include <map>

using manage_test::ManageKit;

namespace {

// The default pile on a row of cells, with the objects laid on them.
struct StockKit : ManageKit {
    int cell = 0;
    std::map<std::string, int> laid; // kind's description -> objects laid
    StockKit()
    {
        for (int x = 0; x < 20; ++x)
            world.Tribe().AddStockpileCell(x, 2, world.Tribe().GetDefaultStockpile());
    }
    void Lay(const ObjInfo& kind, int count)
    {
        for (int k = 0; k < count; ++k, ++cell)
            world.Gom().CreateObject(kind, cell % 20, 2, -1);
        laid[kind.GetDesc()] += count;
    }
    StockPanel& Open()
    {
        Hud().ProcessManageButton("UIMStockPanel");
        return PanelAs<StockPanel>();
    }
};

} // namespace

// 25 kinds in store: most plentiful first, each with its count, 24 on the first page; the
// list starts 216 right of and 16 below the background's corner.
TEST(StockPanel, KindsInStoreMostPlentifulFirst)
{
    StockKit kit;
    const std::list<ObjInfo>& kinds = kit.world.Gom().m_itemInfos;
    ASSERT_GE(kinds.size(), 25u);
    int k = 0;
    for (auto it = kinds.begin(); k < 25; ++it, ++k)
        kit.Lay(*it, 1 + (k * 7) % 5);
    StockPanel& panel = kit.Open();
    EXPECT_EQ(panel.GetTab(), 0);
    EXPECT_EQ(panel.GetTabs().GetClicked().value, 0);
    const auto& rows = panel.GetStockList().GetItems();
    ASSERT_EQ(rows.size(), 25u);
    int previous = 1000;
    for (const auto& row : rows) {
        const int count = std::stoi(row.button->GetValue());
        EXPECT_EQ(count, kit.laid[row.value.GetDesc()]) << row.value.GetDesc();
        EXPECT_LE(count, previous);
        previous = count;
    }
    EXPECT_TRUE(panel.GetStockList().IsOnPage(23));
    EXPECT_FALSE(panel.GetStockList().IsOnPage(24));
    const sf::FloatRect back = panel.GetBounds();
    auto& list = const_cast<ButtonList<ButtonText, ObjInfo>&>(panel.GetStockList());
    EXPECT_EQ(list.Title().getPosition(), sf::Vector2f(back.left + 216, back.top + 16));
}

// Counts stay as built until a tab click builds the tab again.
TEST(StockPanel, OnlyATabClickRefreshesAndRowsShowDetails)
{
    StockKit kit;
    const ObjInfo twig("Wood", "Twig");
    kit.Lay(twig, 2);
    StockPanel& panel = kit.Open();
    ButtonText* row = ManageKit::RowOf(panel.GetStockList(), twig);
    ASSERT_NE(row, nullptr);
    kit.Lay(twig, 1);
    kit.Frame();
    EXPECT_EQ(ManageKit::RowOf(panel.GetStockList(), twig)->GetValue(), "2");
    kit.HoverAt(ManageKit::Middle(*row));
    EXPECT_EQ(row->GetColour(), sf::Color(220, 220, 220, 255));
    ASSERT_FALSE(kit.Hud().GetTooltips().empty());
    EXPECT_EQ(kit.Hud().GetTooltips().back().substr(0, 12), "~Twig Wood~\n");
    kit.ClickOn(*panel.GetTabs().GetItems().front().button); // "Current Stock" again
    EXPECT_EQ(ManageKit::RowOf(panel.GetStockList(), twig)->GetValue(), "3");
}
