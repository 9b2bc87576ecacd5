// One request followed the whole way: the player marks a tree for extraction, and the click
// becomes a task, the task a worker, the worker's walk and chopping the tree's lost extraction,
// and the task is gone. The same road is run once more with a save and a load right after the
// task is handed out, and must end where the straight run does.

#include "InputKit.h"

#include "ai/framework/GoalThink.h"
#include "ai/framework/GoalType.h"
#include "core/ObjType.h"
#include "creatures/Human.h"
#include "objects/core/VGO.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

using input_test::InputKit;

namespace {

const int kSeed = 20261217;
const ObjInfo kOak("Tree", "Oak");

struct RoadKit : InputKit {
    RoadKit() : InputKit(testing_support::Settings(64, 32, "Default", kSeed))
    {
        kit.engine->SetUpdateFPSTarget(0);
    }

    TaskManager& Tasks() const { return *kit.Ptrs().m_taskManager; }
    const LocalMap& Map() const { return *kit.Ptrs().m_localMap; }
    GOM& Objects() const { return *kit.Ptrs().m_gom; }
    int Tick() const { return kit.Clock().GetTick(); }
    void Pass() { ASSERT_TRUE(kit.Pass()); }

    std::vector<boost::shared_ptr<Human>> Members() const
    {
        std::vector<boost::shared_ptr<Human>> members;
        for (const auto& object : kit.Tribe().GetMemberObjects()) {
            if (const auto human = boost::dynamic_pointer_cast<Human>(object))
                members.push_back(human);
        }
        return members;
    }

    bool IsEmpty(sf::Vector2i cell) const
    {
        return Map().IsInMap(cell.x, cell.y) && Map().IsPassable(cell.x, cell.y) &&
               !Map().IsCellReserved(cell.x, cell.y) &&
               Map().m_cells[cell.x][cell.y].GetObjectIDs().empty();
    }

    int DistanceToNearestMember(sf::Vector2i cell) const
    {
        int nearest = 1 << 30;
        for (const auto& member : Members()) {
            const sf::Vector2i at = member->GetPos();
            nearest = std::min(nearest, HexDistance(at.x, at.y, cell.x, cell.y));
        }
        return nearest;
    }

    // The first empty cell, column by column, that the test accepts.
    template <class Accept> sf::Vector2i FindCell(Accept accept) const
    {
        const sf::Vector2i size = Map().m_mapData.m_size;
        for (int c = 1; c < size.x - 1; ++c) {
            for (int r = 1; r < size.y - 1; ++r) {
                if (IsEmpty({c, r}) && accept(sf::Vector2i(c, r)))
                    return sf::Vector2i(c, r);
            }
        }
        ADD_FAILURE() << "no such cell";
        return sf::Vector2i(-1, -1);
    }

    // Writes the game and plays on from what was read back, as a player's load does.
    void SaveAndLoad(const std::string& name)
    {
        kit.engine->SaveGame(name);
        kit.engine->DeleteAll();
        kit.engine = std::make_unique<TileEngine>([this] { return kit.now; });
        kit.engine->Setup(kit.store.get(), nullptr, &audio, nullptr, nullptr, clicker.get(),
                          kit.options.get(), nullptr, nullptr, &kit.keys);
        kit.engine->Init(true, name, MapData(), TribeData());
        input.InitPtrs(kit.Ptrs(), kit.engine.get(), nullptr, clicker.get());
        kit.engine->SetUpdateFPSTarget(0);
        kit.engine->SetUserPause(false); // a loaded game waits for the player
    }
};

// Free for work, as the task list hands work out: idle, adult and without a task.
bool IsFree(const Human& member)
{
    return member.IsPursuingGoal(GoalType::eHumanIdle) && member.m_age.IsAdult() &&
           !member.HasTask();
}

// What the road leaves behind, to compare the two runs.
struct EndState {
    int worker = -1;
    int extractionsLeft = -1;
    int doneAt = -1;                           // the tick after which no task was left
    std::map<std::string, int> productsOnCell; // kind -> count
};

// The road, with a save and a load right after the task is handed out when asked.
void RunTheRoad(bool saveAndLoad, EndState& end)
{
    GOM::SetLastObjectID(0); // both runs number their objects alike
    RoadKit k;

    // The meeting point, placed by a click next to the first member.
    const sf::Vector2i first = k.Members().at(0)->GetPos();
    const sf::Vector2i meeting = k.FindCell(
        [&](sf::Vector2i cell) { return HexDistance(cell.x, cell.y, first.x, first.y) <= 2; });
    k.SetMode(9);
    k.Click(meeting.x, meeting.y);
    k.Pass();
    EXPECT_EQ(k.kit.Tribe().GetMeetingPoint(), meeting);

    // An oak in the area, about six cells from the nearest member, and the tribe taking one
    // extraction per task.
    const sf::Vector2i treeCell = k.FindCell([&](sf::Vector2i cell) {
        return k.kit.Tribe().IsInInfluence(cell.x, cell.y) && k.DistanceToNearestMember(cell) == 6;
    });
    const boost::shared_ptr<VGO> tree = k.Objects().CreateObject(kOak, treeCell.x, treeCell.y, -1);
    EXPECT_GE(tree->m_extractAvailable, 2);
    const int extractionsBefore = tree->m_extractAvailable;
    k.kit.Tribe().m_tracker.SetExtractAmount(1);
    k.kit.Tribe().m_tracker.SetExGroundAllowed(false);
    k.TakeSounds();

    // (1) Extract mode, as the side menu's button sets it; the gesture over an empty cell first.
    const int nextId = k.Tasks().GetNextTaskID() + 1; // the counter holds the last id given
    k.SetMode(3);
    const sf::Vector2i empty = k.FindCell([&](sf::Vector2i cell) { return cell != meeting; });
    k.MoveToCell(empty.x, empty.y);
    k.LeftPress();
    k.Move();
    k.LeftRelease();
    EXPECT_EQ(k.Tooltips(), std::vector<std::string>{"Nothing to extract"});
    EXPECT_EQ(k.TakeSounds(), std::vector<std::string>{"sfxError"});
    EXPECT_TRUE(k.Tasks().GetAllTasks().empty());

    // (2) A press and one held-button move over the tree.
    const int tooltips = static_cast<int>(k.Tooltips().size());
    k.MoveToCell(treeCell.x, treeCell.y);
    k.LeftPress();
    k.Move();
    k.LeftRelease();
    EXPECT_EQ(k.TakeSounds(), std::vector<std::string>{"leftclick"});
    EXPECT_EQ(static_cast<int>(k.Tooltips().size()), tooltips);
    EXPECT_EQ(k.Tasks().GetDesignationCount(3), 1);

    // (3) One open extraction with the next id, holding the tree, marked on its cell.
    const std::vector<boost::shared_ptr<Task>> open = k.Tasks().GetOpenTasks();
    EXPECT_TRUE(k.Tasks().GetAssignedTasks().empty());
    if (open.size() != 1) {
        ADD_FAILURE() << "open tasks: " << open.size();
        return;
    }
    const boost::shared_ptr<Task> task = open.front();
    EXPECT_EQ(task->m_taskType, TaskState::eExtract);
    EXPECT_EQ(task->m_id, nextId);
    EXPECT_EQ(task->taskObjectID, tree->m_id);
    EXPECT_EQ(tree->GetReservedTaskID(), task->m_id);
    EXPECT_EQ(task->GetAmount(), 1);
    EXPECT_EQ(k.Tasks().GetTaskDescription(*task), "Extract " + tree->GetName());
    const auto hasIcon = [&] {
        for (const CellOverlay& overlay : k.Map().m_cells[treeCell.x][treeCell.y].GetOverlays())
            if (overlay.first == "TaskExtract")
                return true;
        return false;
    };
    EXPECT_TRUE(hasIcon());

    // (4) Ticking: the first pass on a multiple of 30 that finds a free adult as the task list
    // is served hands the task out, to the best placed one: no other free member is both closer
    // and at least as able.
    std::vector<boost::shared_ptr<Human>> free;
    k.kit.engine->SetStepObserver([&](const std::string& step) {
        if (step != "TaskManager::Update")
            return;
        free.clear();
        for (const auto& member : k.Members())
            if (IsFree(*member))
                free.push_back(member);
    });
    boost::shared_ptr<Human> worker;
    for (int pass = 0; pass < 7200 && !worker; ++pass) {
        const int tick = k.Tick();
        free.clear();
        k.Pass();
        for (const auto& member : k.Members())
            if (member->GetTaskID() == task->m_id)
                worker = member;
        if (!worker) {
            EXPECT_TRUE(tick % 30 != 0 || free.empty()) << "tick " << tick;
            continue;
        }
        EXPECT_EQ(tick % 30, 0) << "tick " << tick;
        ASSERT_NE(std::find(free.begin(), free.end(), worker), free.end());
        const auto distance = [&](const Human& h) {
            const sf::Vector2f d(h.GetPos() - treeCell);
            return int(std::hypot(d.x, d.y));
        };
        const float ability = worker->m_career.GetToolModifier(task->m_ability);
        EXPECT_GT(ability, 0.f);
        for (const auto& other : free)
            EXPECT_FALSE(distance(*other) < distance(*worker) &&
                         other->m_career.GetToolModifier(task->m_ability) >= ability)
                << "member " << other->m_id << " was better placed";
    }
    k.kit.engine->SetStepObserver(nullptr);
    if (!worker) {
        ADD_FAILURE() << "the task was never handed out";
        return;
    }
    end.worker = worker->m_id;
    const int workerId = worker->m_id;

    if (saveAndLoad) {
        worker.reset();
        k.SaveAndLoad("Road");
        worker = boost::dynamic_pointer_cast<Human>(k.Objects().GetObject(workerId));
        if (!worker) {
            ADD_FAILURE() << "the worker did not come back";
            return;
        }
    }
    const boost::shared_ptr<VGO> oak = k.Objects().GetObject(tree->m_id);

    // (5) and (6) The brain pursues "Performing task" and walks a cell at a time to the tree;
    // within a day the tree has given one extraction and the task is gone.
    EXPECT_EQ(GoalTypeToString(GoalType::eTask), "Performing task");
    bool performed = false;
    sf::Vector2i at = worker->GetPos();
    const int start = k.Tick();
    while (k.Tick() - start < 7200 && !k.Tasks().GetAllTasks().empty()) {
        performed = performed || worker->IsPursuingGoal(GoalType::eTask);
        k.Pass();
        const sf::Vector2i now = worker->GetPos();
        EXPECT_LE(HexDistance(at.x, at.y, now.x, now.y), 1) << "tick " << k.Tick();
        at = now;
    }
    EXPECT_TRUE(performed);
    end.doneAt = k.Tick();
    EXPECT_TRUE(k.Tasks().GetAllTasks().empty());
    EXPECT_LE(HexDistance(at.x, at.y, treeCell.x, treeCell.y), 1);
    ASSERT_TRUE(oak);
    end.extractionsLeft = oak->m_extractAvailable;
    EXPECT_EQ(oak->m_extractAvailable, extractionsBefore - 1);
    EXPECT_TRUE(oak->IsFree());
    EXPECT_FALSE(hasIcon());
    EXPECT_EQ(worker->GetTaskID(), -1);
    for (int id : k.Map().m_cells[treeCell.x][treeCell.y].GetObjectIDs()) {
        const auto object = k.Objects().GetObject(id);
        if (object && object->m_id != oak->m_id && !IsAnimalType(object->m_category))
            ++end.productsOnCell[object->GetObjInfo().GetDesc()];
    }
    // The oak's products, each of chance 1.0.
    EXPECT_EQ(end.productsOnCell, (std::map<std::string, int>{{"Log Wood", 2}, {"Twig Wood", 3}}));
}

} // namespace

TEST(RoadOfOneRequest, ATreeMarkedForExtractionGivesItsProductsAndTheTaskIsGone)
{
    EndState straight;
    EndState loaded;
    {
        SCOPED_TRACE("straight");
        RunTheRoad(false, straight);
    }
    {
        SCOPED_TRACE("saved and loaded after the assignment");
        RunTheRoad(true, loaded);
    }
    EXPECT_EQ(straight.worker, loaded.worker);
    EXPECT_EQ(straight.extractionsLeft, loaded.extractionsLeft);
    EXPECT_EQ(straight.doneAt, loaded.doneAt);
    EXPECT_EQ(straight.productsOnCell, loaded.productsOnCell);
}
