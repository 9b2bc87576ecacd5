// Every paint mode marks what the mouse went over: a click (a press and its release, nothing
// between) marks its cell once, and a quick stroke whose events land far apart marks each cell
// of the line between them, and no cell beside it.

#include "InputKit.h"

#include "objects/buildings/Building.h"
#include "panels/side/SideSubMenu.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"
#include "world/paths/PathM.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <tuple>

using input_test::InputKit;

namespace {

using Cells = std::set<std::pair<int, int>>;

struct PaintMode {
    const char* name;
    int mode;
    // Readies the game, then each cell, for the mode's mark.
    std::function<void(InputKit&)> prepareGame;
    std::function<void(InputKit&, sf::Vector2i)> prepareCell;
    std::function<bool(InputKit&, sf::Vector2i)> isMarked;
};

boost::shared_ptr<VGO> Put(InputKit& k, const ObjInfo& kind, sf::Vector2i cell)
{
    return k.kit.Ptrs().m_gom->CreateObject(kind, cell.x, cell.y, -1);
}

std::function<void(InputKit&, sf::Vector2i)> PutEach(const ObjInfo& kind)
{
    return [kind](InputKit& k, sf::Vector2i cell) { Put(k, kind, cell); };
}

std::function<bool(InputKit&, sf::Vector2i)> HasTask(int type)
{
    return [type](InputKit& k, sf::Vector2i cell) {
        return k.kit.Ptrs().m_taskManager->HasTasksAt(cell.x, cell.y, type, 1);
    };
}

const std::vector<PaintMode>& PaintModes()
{
    static const std::vector<PaintMode> modes = {
        {"fire", 2, nullptr, PutEach(ObjInfo("Wood", "Twig")), HasTask(1)},
        {"extract", 3, [](InputKit& k) { k.kit.Tribe().m_tracker.SetExGroundAllowed(false); },
         PutEach(ObjInfo("Tree", "Pine")), HasTask(3)},
        {"butcher", 4, nullptr, PutEach(ObjInfo("Carcass", "Deer")), HasTask(7)},
        {"build", 6,
         [](InputKit& k) {
             k.Hud().m_uiState.OpenSubMenu(6).ChooseBuilding(ObjInfo("Pit", "Storage"));
         },
         nullptr, HasTask(9)},
        {"gather", 8, nullptr,
         [](InputKit& k, sf::Vector2i cell) {
             Put(k, ObjInfo("Bush", "Berry"), cell)->AddGatherBase(50);
         },
         HasTask(5)},
        {"water supply", 15, nullptr, nullptr,
         [](InputKit& k, sf::Vector2i cell) {
             return k.kit.Tribe().IsWaterSupplyCell(cell.x, cell.y);
         }},
        {"movement forbidden", 16, nullptr, nullptr,
         [](InputKit& k, sf::Vector2i cell) {
             return k.kit.Ptrs().m_pathM->IsMovementForbidden(cell.x, cell.y);
         }},
        {"stockpile area", 19,
         [](InputKit& k) { k.kit.Tribe().SetSelectedStockpile(k.kit.Tribe().CreateStockpile()); },
         nullptr,
         [](InputKit& k, sf::Vector2i cell) {
             return k.kit.Tribe().IsStockpileCell(cell.x, cell.y);
         }},
        {"store", 25, nullptr, PutEach(ObjInfo("Wood", "Twig")), HasTask(10)},
        {"reset trap", 26, nullptr,
         [](InputKit& k, sf::Vector2i cell) {
             dynamic_cast<Building&>(*Put(k, ObjInfo("Trap", "Snare"), cell)).SetImage(false);
         },
         HasTask(14)},
    };
    return modes;
}

// The cells within one step of the line from `a` to `b`: the line and every cell beside it.
Cells Band(sf::Vector2i a, sf::Vector2i b)
{
    Cells band;
    for (const sf::Vector2i& cell : HexLine(a, b)) {
        band.emplace(cell.x, cell.y);
        for (int d = 0; d < 6; ++d) {
            const sf::Vector2i n = Neighbour(cell, d);
            band.emplace(n.x, n.y);
        }
    }
    return band;
}

bool IsClear(const LocalMap& map, int column, int row)
{
    return map.IsInMap(column, row) && map.IsPassable(column, row) &&
           !map.IsCellReserved(column, row) && map.m_cells[column][row].GetObjectIDs().empty();
}

// A stroke from `a` to `b` seven columns and three rows on, whose band of cells is clear ground.
std::pair<sf::Vector2i, sf::Vector2i> ClearStroke(InputKit& k)
{
    const LocalMap& map = *k.kit.Ptrs().m_localMap;
    for (int c = 2; c < 22; ++c) {
        for (int r = 2; r < 10; ++r) {
            const sf::Vector2i a(c, r), b(c + 7, r + 3);
            bool clear = true;
            for (const auto& [column, row] : Band(a, b))
                clear = clear && IsClear(map, column, row);
            if (clear)
                return {a, b};
        }
    }
    ADD_FAILURE() << "no clear stroke on the map";
    return {};
}

// The band's cells that the mode marked.
Cells Marked(InputKit& k, const PaintMode& mode, const Cells& band)
{
    Cells marked;
    for (const auto& [column, row] : band) {
        if (mode.isMarked(k, sf::Vector2i(column, row)))
            marked.emplace(column, row);
    }
    return marked;
}

// A game readied for the mode over the band of a clear stroke from `a` to `b`.
struct PaintKit : InputKit {
    sf::Vector2i a, b;
    Cells band;

    explicit PaintKit(const PaintMode& mode)
    {
        std::tie(a, b) = ClearStroke(*this);
        band = Band(a, b);
        if (mode.prepareGame)
            mode.prepareGame(*this);
        for (const auto& [column, row] : band) {
            if (mode.prepareCell)
                mode.prepareCell(*this, sf::Vector2i(column, row));
        }
        SetMode(mode.mode);
    }
};

} // namespace

TEST(ClickDesignates, AClickMarksExactlyItsCellAndAStrokeExactlyItsLine)
{
    for (const PaintMode& mode : PaintModes()) {
        SCOPED_TRACE(mode.name);
        {
            // A click: the press and its release, no motion between.
            PaintKit k(mode);
            k.MoveToCell(k.a.x, k.a.y);
            k.LeftPress();
            k.LeftRelease();
            EXPECT_EQ(Marked(k, mode, k.band), (Cells{{k.a.x, k.a.y}}));
            EXPECT_TRUE(k.Tooltips().empty()) << k.Tooltips().front();
        }
        {
            // A stroke whose only held event away from the press lands on `b`; the held events
            // on a cell this press already painted change nothing.
            PaintKit k(mode);
            k.MoveToCell(k.a.x, k.a.y);
            k.LeftPress();
            k.Move();
            k.DragToCell(k.b.x, k.b.y);
            k.Move();
            k.LeftRelease();
            Cells line;
            for (const sf::Vector2i& cell : HexLine(k.a, k.b))
                line.emplace(cell.x, cell.y);
            EXPECT_EQ(line.size(), 8u);
            EXPECT_EQ(Marked(k, mode, k.band), line);
            EXPECT_TRUE(k.Tooltips().empty()) << k.Tooltips().front();
        }
    }
}
