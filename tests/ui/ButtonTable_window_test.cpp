/*
 * Exercises a table of button columns that shows a window of them and pages through the rest with
 * two arrows. Build fills and places a table; ClickAt then moves the kit's cursor and asks for the
 * clicked cell, and that same call also turns the pages. GetFirstColumn tells where the window
 * starts. After paging, a test lays the table out again with SetPosition before it reads button
 * positions.
 */
#include "ui/widgets/ButtonTable.h"

#include "WidgetKit.h"

#include <gtest/gtest.h>

using widget_test::WidgetKit;

namespace {

using Table = ButtonTable<int>;

// As the tribe panel builds it: "Default" (key 0) and one column per member (keys 101...),
// three rows valued 1 to 3, 6 columns shown, the table at (200, 100).
void Build(Table& table, WidgetKit& kit, int members)
{
    table.Clear();
    table.Init(kit.art, "", "Equipment", true);
    table.m_visibleColumns = 6;
    table.GetArrows()->SetSteps(6, 4);
    // The bound is inclusive because column 0 is "Default": 9 members give 10 columns with keys 0
    // and 101 to 109.
    for (int c = 0; c <= members; ++c) {
        Table::List& column =
            table.AddColumn(kit.art, c == 0 ? "Default" : "Member", c == 0 ? 0 : 100 + c, 64, 32);
        for (int row = 1; row <= 3; ++row)
            column.AddItem(CreateButtonText("", "ButtonCheck0", &kit.art), row);
    }
    for (int row = 1; row <= 3; ++row)
        table.m_header.AddItem(CreateButtonText("Spear", "Button128x32", &kit.art), row);
    table.SetPosition(200, 100, 1);
}

void ClickAt(Table& table, WidgetKit& kit, sf::Vector2f point)
{
    // The returned cell is dropped, since callers check only what the click did to the window.
    kit.MoveTo(point.x, point.y);
    table.GetClickedItem(kit.clicker);
}

sf::Vector2f Right(Table& t)
{
    return t.GetArrows()->GetRight()->GetPosition() + sf::Vector2f(4, 4);
}
sf::Vector2f Left(Table& t)
{
    return t.GetArrows()->GetLeft()->GetPosition() + sf::Vector2f(4, 4);
}

} // namespace

TEST(ButtonTable, TheArrowsPageThroughHiddenColumns)
{
    WidgetKit kit;
    Table table;
    Build(table, kit, 9); // 10 columns
    // Under the header's and the columns' titles (24 + 8).
    EXPECT_EQ(table.m_header.GetItems().front().button->GetPosition(), sf::Vector2f(40, 132));
    ClickAt(table, kit, Right(table));
    EXPECT_EQ(table.GetFirstColumn(), 6); // columns 7 to 10
    table.SetPosition(200, 100, 1);
    // The last column has index 9, so with the window at 6 it stands 9 - 6 = 3 column widths in,
    // at x 392.
    EXPECT_EQ(table.Columns().back().list.GetItems().front().button->GetPosition(),
              sf::Vector2f(200 + 3 * 64, 132));
    // Another step of 6 would start the window at 12, past the 10 columns, so it stays.
    ClickAt(table, kit, Right(table));
    EXPECT_EQ(table.GetFirstColumn(), 6);
    ClickAt(table, kit, Left(table));
    EXPECT_EQ(table.GetFirstColumn(), 0);

    // Six columns fill the window exactly, leaving nothing to page to.
    Table six;
    Build(six, kit, 5);
    ClickAt(six, kit, Right(six));
    EXPECT_EQ(six.GetFirstColumn(), 0);
}

TEST(ButtonTable, CellsCarryTheirColumnKeyAndRowValue)
{
    WidgetKit kit;
    Table table;
    Build(table, kit, 9);
    kit.MoveTo(205, 132 + 32 + 5); // "Default", row 2
    Table::Cell cell = table.GetClickedItem(kit.clicker);
    EXPECT_EQ(cell.key, 0);
    EXPECT_EQ(cell.value, 2);
    EXPECT_EQ(table.GetClicked(), cell);
    kit.MoveTo(200 + 2 * 64 + 5, 132 + 64 + 5); // member 2, row 3
    cell = table.GetClickedItem(kit.clicker);
    EXPECT_EQ(cell.key, 102);
    EXPECT_EQ(cell.value, 3);

    kit.MoveTo(200 + 7 * 64 + 5, 137); // column 8, outside the window
    EXPECT_EQ(table.GetClickedItem(kit.clicker), Table::Cell());
    // A miss returns a default cell but leaves the last hit stored, so GetClicked alone cannot
    // tell whether the latest click landed.
    EXPECT_EQ(table.GetClicked().key, 102);
}

TEST(ButtonTable, WithoutColumnsOnlyTheTitleAndArrowsArePlaced)
{
    WidgetKit kit;
    Table table;
    table.Init(kit.art, "Clothing", "Items", true);
    table.GetArrows()->SetSteps(6, 4);
    table.SetPosition(200, 100, 1);
    // Title height 34 + 8.
    EXPECT_EQ(table.GetArrows()->GetPosition(), sf::Vector2f(488, 142));
    ClickAt(table, kit, Right(table));
    EXPECT_EQ(table.GetArrows()->GetHorizontalOffset(), 0); // not even looked at
    EXPECT_EQ(table.GetFirstColumn(), 0);
}

TEST(ButtonTable, ARebuildKeepsTheWindowUntilAMissedClick)
{
    WidgetKit kit;
    Table table;
    Build(table, kit, 9);
    ClickAt(table, kit, Right(table));
    ASSERT_EQ(table.GetFirstColumn(), 6);
    Build(table, kit, 9);
    EXPECT_EQ(table.GetFirstColumn(), 6);
    // Rebuilding kept the window at 6; a click that hits nothing is what sends it back to 0.
    kit.MoveTo(600, 400); // no cell, no arrow
    EXPECT_EQ(table.GetClickedItem(kit.clicker), Table::Cell());
    EXPECT_EQ(table.GetFirstColumn(), 0);
}
