// The map data overlay: a symbol and a number per cell in view for the mode shown, from the
// map, the player's tribe, the task queries and the path engine. The art manager that names the
// symbols needs a graphics context.

#include "render/DataOverlay.h"

#include "shell/ArtManager.h"
#include "shell/Camera.h"
#include "tribes/TaskKit.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UI.h"

#include <gtest/gtest.h>

using tasks_test::TaskKit;

namespace {

// The task tests' world whose art knows the two symbols, with an overlay over its whole map.
struct OverlayKit : TaskKit {
    Camera camera{nullptr, nullptr};
    DataOverlay overlay;
    OverlayKit()
    {
        UseArt({"BlackStripe", "CircleCrop", "Error"});
        // Numbered here: the kit's art has no sheet image to cut tiles from.
        Ptrs().m_artManager->m_terrainAtlasIndex = {{"BlackStripe", 1}, {"CircleCrop", 2}};
        overlay.InitPtrs(Ptrs());
        overlay.Init(Width(), Height());
        camera.CenterOnTile(Width() / 2, Height() / 2); // the default view holds the whole map
        ClearLog();
    }
    int Sprite(const std::string& name) const
    {
        return Ptrs().m_artManager->m_terrainAtlasIndex.at(name);
    }
    // The label and whether a circle, a stripe or nothing shows.
    std::pair<std::string, std::string> Shown(int x, int y) const
    {
        const TileLayer::Tile symbol = overlay.GetSymbol(x, y);
        std::string shape = "none";
        if (symbol.alpha > 0)
            shape = symbol.cellIndex == Sprite("CircleCrop")    ? "circle"
                    : symbol.cellIndex == Sprite("BlackStripe") ? "stripe"
                                                                : "other";
        return {overlay.GetLabel(x, y), shape};
    }
    std::pair<std::string, std::string> Show(const std::string& mode, int x, int y)
    {
        overlay.SetMode(mode, false);
        overlay.Update(&camera);
        return Shown(x, y);
    }
};

using Shown = std::pair<std::string, std::string>;

} // namespace

TEST(DataOverlay, EachModeFamilyShowsItsValueAsLabelAndSymbol)
{
    OverlayKit kit;
    // The map: heights and the path engine's forbidden cells.
    kit.Stack(3, 3, {1, 1, 1});
    kit.Paths().SetMovementForbidden(4, 4, true);
    EXPECT_EQ(kit.Show("Height", 3, 3), Shown("3", "circle"));
    EXPECT_EQ(kit.Shown(4, 4), Shown("0", "none"));
    EXPECT_EQ(kit.Show("MovementForbid", 4, 4), Shown("-1", "stripe"));
    EXPECT_EQ(kit.Shown(3, 3), Shown("0", "none"));

    // The tribe: the selected stockpile against the others.
    UserTribe& tribe = kit.Tribe();
    const int first = tribe.CreateStockpile();
    const int second = tribe.CreateStockpile();
    tribe.AddStockpileCell(6, 2, first);
    tribe.AddStockpileCell(7, 2, second);
    tribe.SetSelectedStockpile(first);
    EXPECT_EQ(kit.Show("OSP", 6, 2), Shown("1", "circle"));
    EXPECT_EQ(kit.Shown(7, 2), Shown("-1", "stripe"));
    EXPECT_EQ(kit.Shown(8, 2), Shown("0", "none"));
    // Without the side sub-menu every cell evaluated says so, and the values still come.
    EXPECT_EQ(kit.Lines("ALERT: No sidesubmenu in dataoverlay"), kit.Width() * kit.Height());

    // The task queries: a fire place is worth 100, a little fuel nothing.
    kit.Obj("Meeting", "Main", 10, 5);
    kit.Obj("Hide", "Leather", 11, 5);
    ASSERT_GT(kit.T().GetFireValueAt(11, 5), 0);
    ASSERT_LT(kit.T().GetFireValueAt(11, 5), 10);
    EXPECT_EQ(kit.Show("Flammable", 10, 5), Shown("100", "circle"));
    EXPECT_EQ(kit.Shown(11, 5), Shown("0", "none"));
    kit.Obj("Wood", "Twig", 12, 5);
    kit.Obj("Wood", "Twig", 12, 5);
    EXPECT_EQ(kit.Show("Stockable", 12, 5), Shown("2", "circle"));

    // One decimal for the move modifiers, whole numbers again after them.
    kit.Cell(5, 6).AddMoveCostSpeed(0.5f, 0.f);
    ASSERT_FLOAT_EQ(kit.Cell(5, 6).GetMoveCost(), 1.5f);
    EXPECT_EQ(kit.Show("MoveCost", 5, 6), Shown("1.5", "circle"));
    EXPECT_EQ(kit.Show("Height", 3, 3), Shown("3", "circle"));

    // An unknown mode shows zeros.
    EXPECT_EQ(kit.Show("NoSuchMode", 3, 3), Shown("0", "none"));
    EXPECT_EQ(kit.overlay.GetValue(3, 3), 0.f);
}

TEST(DataOverlay, UpdatesReachOneCellBeyondTheViewAtTheTopAndLeft)
{
    OverlayKit kit;
    kit.Floor(1);
    kit.overlay.Clear();
    // The default view, 1000 pixels square, on the far corner: the map's top and left lie
    // beyond it.
    kit.camera.CenterOnTile(kit.Width() - 1, kit.Height() - 1);
    const sf::View& view = kit.camera.GetWorldView();
    const CellSpan span = VisibleCells(view.getCenter(), view.getSize());
    ASSERT_GT(span.firstColumn, 1);
    ASSERT_GT(span.firstRow, 1);
    kit.overlay.SetMode("Height", false);
    kit.overlay.Update(&kit.camera);
    for (int x = 0; x < kit.Width(); ++x) {
        for (int y = 0; y < kit.Height(); ++y) {
            const bool updated = x >= span.firstColumn - 1 && y >= span.firstRow - 1;
            EXPECT_EQ(kit.overlay.GetLabel(x, y), updated ? "1" : "") << x << ", " << y;
        }
    }
}

TEST(DataOverlay, ClearBlanksEverythingWhileAnEmptiedModeKeepsItsLabels)
{
    OverlayKit kit;
    kit.Stack(3, 3, {1, 1});
    kit.Show("Height", 3, 3);
    kit.overlay.SetMode("", false);
    kit.overlay.Update(&kit.camera);
    EXPECT_EQ(kit.Shown(3, 3), Shown("2", "circle"));

    kit.overlay.Clear();
    EXPECT_EQ(kit.overlay.GetMode(), "");
    for (int x = 0; x < kit.Width(); ++x) {
        for (int y = 0; y < kit.Height(); ++y)
            ASSERT_EQ(kit.Shown(x, y), Shown("", "none")) << x << ", " << y;
    }
}
