// The cell hover box in the HUD's window: what it shows of a cell, when it rebuilds and where it
// stands.

#include "HudPanelKit.h"

#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

using hud_panel_test::HudPanelKit;

namespace {

std::string RowValue(const CellInfoBox& box, const std::string& label)
{
    const auto entry = box.GetRows().FindItem(label);
    return entry.button != nullptr ? entry.button->GetValue() : "<none>";
}

} // namespace

TEST(CellInfoBox, ShowsTheGroundPositionHeightAndWaterOfTheCell)
{
    HudPanelKit w;
    UI& ui = w.Hud();
    LocalMap& map = w.k.world.Map();
    // The water has to be there before the update, because the box reads the cell only when it
    // builds the rows.
    w.SetWater(12, 7, 3);
    ui.UpdateCellInfoBox(12, 7);
    const CellInfoBox& box = ui.m_cellInfoBox;
    EXPECT_EQ(box.GetTitle(), map.m_groundLayer.GetGroundNameAt(12, 7));
    EXPECT_EQ(box.GetRows().GetValues(), (std::vector<std::string>{"Pos", "Height", "Water"}));
    EXPECT_EQ(RowValue(box, "Pos"), "12, 7");
    EXPECT_EQ(RowValue(box, "Height"), std::to_string(map.m_groundLayer.GetHeight(12, 7)));
    EXPECT_EQ(RowValue(box, "Water"), "3");
}

TEST(CellInfoBox, TheSameCellKeepsItsRowsAndCellsOffTheMapAreIgnored)
{
    HudPanelKit w;
    UI& ui = w.Hud();
    const CellInfoBox& box = ui.m_cellInfoBox;
    // The starting value is a cell that can't be on the map. Were it (0, 0), the first hover over
    // that cell would look like no change and leave the box empty.
    EXPECT_EQ(box.GetShownCell(), sf::Vector2i(-1, -1));
    ui.UpdateCellInfoBox(0, 0); // the very first cell, whichever it is
    EXPECT_EQ(RowValue(box, "Pos"), "0, 0");
    const ButtonText* water = box.GetRows().FindItem("Water").button;
    w.SetWater(0, 0, 9);
    ui.UpdateCellInfoBox(0, 0);
    // Comparing the buttons by address shows that the rows were left alone, not rebuilt with equal
    // contents.
    EXPECT_EQ(box.GetRows().FindItem("Water").button, water);
    EXPECT_EQ(RowValue(box, "Water"), "0"); // stale until the cursor comes back
    // One cell too far to the left, below and to the right; each must leave the shown cell as it
    // was.
    for (const sf::Vector2i off : {sf::Vector2i(-1, 0), sf::Vector2i(0, 16), sf::Vector2i(20, 3)})
        ui.UpdateCellInfoBox(off.x, off.y);
    EXPECT_EQ(box.GetShownCell(), sf::Vector2i(0, 0));
    // Going to a neighbour and back makes (0, 0) a new cell again, so its rows are rebuilt and the
    // 9 appears.
    ui.UpdateCellInfoBox(1, 0);
    ui.UpdateCellInfoBox(0, 0);
    EXPECT_EQ(RowValue(box, "Water"), "9");
}

TEST(CellInfoBox, TheBoxStandsLeftOfTheNotesTopAligned)
{
    for (const float s : {1.f, 2.f}) {
        SCOPED_TRACE(s);
        HudPanelKit w(s);
        UI& ui = w.Hud();
        ui.UpdateCellInfoBox(3, 3);
        const sf::Sprite& back = ui.m_cellInfoBox.GetBackground();
        const sf::FloatRect notes = ui.GetNotesBounds();
        // The box is 162 wide with a gap of 8 before the notes, both scaled: its left edge is 170
        // pixels left of the notes at scale 1 and 340 at scale 2.
        EXPECT_EQ(back.getPosition(), sf::Vector2f(notes.left - 162 * s - 8 * s, notes.top));
        EXPECT_EQ(back.getGlobalBounds().width, 162 * s);
        EXPECT_EQ(back.getGlobalBounds().height, 96 * s);
        EXPECT_EQ(back.getColor(), sf::Color(255, 255, 255, 200));
    }
}
