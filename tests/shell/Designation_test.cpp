// Task designations: each query state against the task, the count, the text and the sound; the
// paint polarity per task mode; the building-site rules; cancelling.

#include "InputKit.h"

#include "objects/buildings/Building.h"
#include "objects/core/VGO.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

#include <functional>

using input_test::InputKit;

namespace {

// The first cell from the map's middle outwards that is passable, free and not `avoid`.
sf::Vector2i FreeCell(InputKit& k, std::vector<sf::Vector2i> avoid = {})
{
    // Nearest to the middle first, with ties going by column and then row. The outermost rows and
    // columns are left out, so a result has neighbours on all sides, and a cell holding an object
    // id is refused even when it is not reserved.
    const LocalMap& map = *k.kit.Ptrs().m_localMap;
    const sf::Vector2i size = map.m_mapData.m_size;
    for (int radius = 0; radius < size.x; ++radius) {
        for (int c = 1; c < size.x - 1; ++c) {
            for (int r = 1; r < size.y - 1; ++r) {
                const sf::Vector2i cell(c, r);
                if (HexDistance(c, r, size.x / 2, size.y / 2) == radius && map.IsPassable(c, r) &&
                    !map.IsCellReserved(c, r) && map.m_cells[c][r].GetObjectIDs().empty() &&
                    std::find(avoid.begin(), avoid.end(), cell) == avoid.end())
                    return cell;
            }
        }
    }
    return sf::Vector2i(-1, -1);
}

boost::shared_ptr<VGO> Create(InputKit& k, const ObjInfo& kind, sf::Vector2i cell)
{
    return k.kit.Ptrs().m_gom->CreateObject(kind, cell.x, cell.y, -1);
}

TaskManager& Tasks(InputKit& k)
{
    return *k.kit.Ptrs().m_taskManager;
}

// The types of the tasks targeting the cell.
std::vector<int> TaskTypesAt(InputKit& k, sf::Vector2i cell)
{
    // Repeats are kept, so a comparison with a one-element list also fails when a cell has
    // received the same task twice.
    std::vector<int> types;
    for (const auto& task : Tasks(k).GetAllTasks()) {
        if (task->GetCell() == cell)
            types.push_back(task->m_taskType);
    }
    return types;
}

// A game with its meeting point, and a free cell to designate on.
struct DesignKit : InputKit {
    sf::Vector2i meeting;
    // Free at first; a case may point it elsewhere before the drag, as the one that burns the
    // meeting point does.
    sf::Vector2i cell;

    DesignKit()
    {
        // The order matters: the second search must avoid the meeting point's cell, and the sounds
        // are emptied last so that a test starts with none from the placement.
        meeting = FreeCell(*this);
        SetMode(9);
        Click(meeting.x, meeting.y);
        Tick();
        cell = FreeCell(*this, {meeting});
        TakeSounds();
    }
};

} // namespace

TEST(Designation, EachQueryStateGivesItsTaskCountTextAndSound)
{
    struct Case {
        const char* name;
        int mode;
        std::function<void(DesignKit&)> prepare; // empty: the query finds nothing
        int taskType;                            // also the counted type; 0: refused
        const char* refusal;
    };
    const auto tree = [](DesignKit& k) { Create(k, ObjInfo("Tree", "Oak"), k.cell); };
    const Case cases[] = {
        {"burn a tree", 2, tree, 1, nullptr},
        {"burn the meeting point", 2, [](DesignKit& k) { k.cell = k.meeting; }, 1, nullptr},
        {"burn nothing", 2, nullptr, 0, "Nothing to burn"},
        {"extract a tree", 3, tree, 3, nullptr},
        {"extract the ground", 3,
         [](DesignKit& k) {
             k.kit.Tribe().m_tracker.SetExGroundAllowed(true);
             const LocalMap& map = *k.kit.Ptrs().m_localMap;
             // No early exit, so the last matching cell in the scan wins. The bounds are literals
             // that keep one cell off the edge of a 32 by 16 map; they have to follow if the test
             // map changes size.
             for (int c = 1; c < 31; ++c)
                 for (int r = 1; r < 15; ++r)
                     if (map.m_groundLayer.IsExtractable(c, r) && !map.IsCellReserved(c, r))
                         k.cell = sf::Vector2i(c, r);
         },
         4, nullptr},
        {"extract nothing", 3, nullptr, 0, "Nothing to extract"},
        {"gather a bush", 8,
         [](DesignKit& k) { Create(k, ObjInfo("Bush", "Berry"), k.cell)->AddGatherBase(50); }, 5,
         nullptr},
        {"gather nothing", 8, nullptr, 0, "Nothing to gather"},
        {"butcher a carcass", 4,
         [](DesignKit& k) { Create(k, ObjInfo("Carcass", "Deer"), k.cell); }, 7, nullptr},
        {"butcher nothing", 4, nullptr, 0, "Nothing to butcher"},
        {"reset a sprung trap", 26,
         [](DesignKit& k) {
             auto trap = Create(k, ObjInfo("Trap", "Snare"), k.cell);
             // False stands for sprung: a trap set this way accepts a reset, while the next case
             // sets true and is refused. The cast to a reference throws if the trap is not a
             // Building.
             dynamic_cast<Building&>(*trap).SetImage(false);
         },
         14, nullptr},
        {"reset an armed trap", 26,
         [](DesignKit& k) {
             auto trap = Create(k, ObjInfo("Trap", "Snare"), k.cell);
             dynamic_cast<Building&>(*trap).SetImage(true);
         },
         0, "Nothing to reset"},
        {"store an item", 25, [](DesignKit& k) { Create(k, ObjInfo("Wood", "Twig"), k.cell); }, 10,
         nullptr},
        {"store nothing", 25, nullptr, 0, "Nothing to stockpile or task already assigned"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesignKit k;
        // Set before the preparation, because the ground case switches it on again. Left on, the
        // cell in the case that extracts nothing could count as ground to extract.
        k.kit.Tribe().m_tracker.SetExGroundAllowed(false);
        // An empty function would throw when called, and the cases with nothing to find have no
        // preparation.
        if (c.prepare)
            c.prepare(k);
        k.SetMode(c.mode);
        // Taken after the preparation, so the drag alone accounts for the added one. A refused
        // case has no task type to count, hence the 0.
        const int before = c.taskType > 0 ? Tasks(k).GetDesignationCount(c.taskType) : 0;
        k.Drag({k.cell});
        if (c.taskType > 0) {
            EXPECT_EQ(TaskTypesAt(k, k.cell), std::vector<int>{c.taskType});
            EXPECT_EQ(Tasks(k).GetDesignationCount(c.taskType), before + 1);
            EXPECT_TRUE(k.Tooltips().empty());
            EXPECT_EQ(k.TakeSounds(), std::vector<std::string>{"leftclick"});
        } else {
            EXPECT_TRUE(TaskTypesAt(k, k.cell).empty());
            EXPECT_EQ(k.Tooltips(), std::vector<std::string>{c.refusal});
            EXPECT_EQ(k.TakeSounds(), std::vector<std::string>{"sfxError"});
        }
    }
}

TEST(Designation, TaskPaintingRemovesFromAnAnchorThatHasTheTask)
{
    DesignKit k;
    const sf::Vector2i a = k.cell;
    // No tree stands on a yet, so it has to be named as a cell to avoid or the search would return
    // it again.
    const sf::Vector2i b = FreeCell(k, {k.meeting, a});
    Create(k, ObjInfo("Tree", "Oak"), a);
    Create(k, ObjInfo("Tree", "Oak"), b);
    k.SetMode(3);
    // Starting on a, which has no task yet, makes this drag add to both cells.
    k.Drag({a, b});
    EXPECT_EQ(TaskTypesAt(k, a), std::vector<int>{3});
    EXPECT_EQ(TaskTypesAt(k, b), std::vector<int>{3});

    // From a cell with a task: every cell passed loses its extraction, at the next tick.
    k.Drag({b, a});
    // The drag does not remove anything by itself: the task stays listed until the tick.
    EXPECT_EQ(TaskTypesAt(k, a), std::vector<int>{3});
    k.Tick();
    EXPECT_TRUE(TaskTypesAt(k, a).empty());
    EXPECT_TRUE(TaskTypesAt(k, b).empty());

    // Fire: a drag from a free cell that crosses a Start Fire task is refused there.
    k.SetMode(2);
    // Gives a alone a fire task, so the next drag starts on a free cell, adds there and then meets
    // a task of its own kind.
    k.Drag({a});
    k.TakeSounds();
    k.Drag({b, a});
    // The last tooltip belongs to a, the end of the drag. Its one task stays as it was, neither
    // doubled nor removed.
    EXPECT_EQ(k.Tooltips().back(), "Nothing to burn");
    EXPECT_EQ(TaskTypesAt(k, a), std::vector<int>{1});
    EXPECT_EQ(TaskTypesAt(k, b), std::vector<int>{1});
}

TEST(Designation, BuildingSitesAreRefusedByReservationsAndBuildings)
{
    struct Case {
        const char* name;
        std::function<sf::Vector2i(DesignKit&)> site; // prepares and returns the site
        bool oversize;
        const char* refusal; // null: built
        bool sound;
    };
    // The first neighbour is as good as another here. There is one, as FreeCell stays off the
    // map's edge.
    const auto neighbourOf = [](DesignKit& k, sf::Vector2i cell) {
        return k.kit.Ptrs().m_localMap->GetNeighbourCells(cell.x, cell.y).front();
    };
    const Case cases[] = {
        {"free cell", [](DesignKit& k) { return k.cell; }, false, nullptr, true},
        {"site taken",
         [](DesignKit& k) {
             Tasks(k).CreateConstructTask(k.cell.x, k.cell.y, ObjInfo("Hut", "Grass"), false);
             return k.cell;
         },
         false, "Cannot construct building here, position reserved", false},
        {"oversize beside a site",
         [&](DesignKit& k) {
             // The reservation is on k.cell and the site is next to it, so the refusal comes from
             // the room an oversize building takes around itself. The following case turns this
             // round, with the oversize site placed first.
             Tasks(k).CreateConstructTask(k.cell.x, k.cell.y, ObjInfo("Hut", "Grass"), false);
             return neighbourOf(k, k.cell);
         },
         true, "Cannot construct building here, position reserved", false},
        {"beside an oversize site",
         [&](DesignKit& k) {
             Tasks(k).CreateConstructTask(k.cell.x, k.cell.y, ObjInfo("Hut", "Longhouse"), true);
             return neighbourOf(k, k.cell);
         },
         false, "Cannot construct building here, position reserved", false},
        {"on a building",
         [](DesignKit& k) {
             Create(k, ObjInfo("Trap", "Snare"), k.cell);
             return k.cell;
         },
         false, "Cannot build, hex occupied", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesignKit k;
        const sf::Vector2i site = c.site(k);
        // Counted after the site is prepared, so a construction task made there is already in the
        // figure and a refusal must leave it unchanged.
        const int before = Tasks(k).GetDesignationCount(9);
        // Called straight: a drag from the site itself would remove its task.
        k.input.DesignateBuild(site.x, site.y, "Hut", c.oversize ? "Longhouse" : "Grass",
                               c.oversize);
        if (c.refusal == nullptr) {
            EXPECT_EQ(TaskTypesAt(k, site), std::vector<int>{9});
            EXPECT_EQ(Tasks(k).GetDesignationCount(9), before + 1);
            EXPECT_EQ(k.TakeSounds(), std::vector<std::string>{"leftclick"});
        } else {
            EXPECT_EQ(k.Tooltips(), std::vector<std::string>{c.refusal});
            // A reserved position is refused with a text but no sound; a standing building gives
            // both.
            EXPECT_EQ(k.TakeSounds(),
                      c.sound ? std::vector<std::string>{"sfxError"} : std::vector<std::string>{});
            EXPECT_EQ(Tasks(k).GetDesignationCount(9), before);
        }
    }
}

TEST(Designation, BuildModeWithoutABuildingOrWithTheDebugPanel)
{
    DesignKit k;
    // Two drags that must do nothing and stay silent: one in a mode without a sub-menu, then one
    // with a sub-menu but no choice made in it.
    k.SetMode(6);
    k.Drag({k.cell}); // no sub-menu
    k.Hud().m_uiState.OpenSubMenu(6);
    k.Drag({k.cell}); // no building chosen
    EXPECT_TRUE(TaskTypesAt(k, k.cell).empty());
    EXPECT_EQ(Tasks(k).GetDesignationCount(9), 0);
    EXPECT_TRUE(k.TakeSounds().empty());

    // A chosen kind that the building sheet lacks: the store's alert, and nothing else.
    k.kit.ClearLog();
    k.Hud().m_uiState.GetSubMenu()->ChooseBuilding(ObjInfo("Hut", "Igloo"));
    k.Drag({k.cell});
    EXPECT_EQ(engine_test::Count(k.kit.Log(), "ALERT: GetSheetForInfo no sheet: Igloo Hut"), 1);
    EXPECT_TRUE(TaskTypesAt(k, k.cell).empty());
    EXPECT_EQ(Tasks(k).GetDesignationCount(9), 0);
    EXPECT_TRUE(k.TakeSounds().empty());
    EXPECT_TRUE(k.Tooltips().empty());

    // With the debug panel switched on, the drag raises the building itself by the next tick,
    // leaving no task on the cell and the count at 0.
    k.Hud().m_debugPanel.Toggle();
    k.Hud().m_uiState.GetSubMenu()->ChooseBuilding(ObjInfo("Hut", "Grass"));
    k.Drag({k.cell});
    k.Tick();
    const auto building = k.kit.Ptrs().m_localMap->m_cells[k.cell.x][k.cell.y].GetBuilding();
    ASSERT_TRUE(building);
    EXPECT_EQ(building->GetObjInfo(), ObjInfo("Hut", "Grass"));
    EXPECT_TRUE(TaskTypesAt(k, k.cell).empty());
    EXPECT_EQ(Tasks(k).GetDesignationCount(9), 0);
}

TEST(Designation, CancelModeRemovesEveryTaskOfTheCellAtTheNextTick)
{
    DesignKit k;
    Create(k, ObjInfo("Tree", "Oak"), k.cell);
    // The polarity goes by task type: the second drag starts on a cell that has an extraction
    // task, yet it adds a fire task, since none of that kind is there.
    for (int mode : {3, 2}) {
        k.SetMode(mode);
        k.Drag({k.cell});
    }
    ASSERT_EQ(TaskTypesAt(k, k.cell).size(), 2u);
    k.SetMode(10);
    k.Click(k.cell.x, k.cell.y);
    // Both tasks outlast the click, for the cancelling is carried out by the tick.
    EXPECT_EQ(TaskTypesAt(k, k.cell).size(), 2u);
    k.Tick();
    EXPECT_TRUE(TaskTypesAt(k, k.cell).empty());
}
