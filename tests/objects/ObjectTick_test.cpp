#include "core/Counter.h"
#include "core/Telegram.h"
#include "creatures/FamilyUnit.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "support/ArchiveText.h"
#include "support/TestWorld.h"
#include "tribes/TribeData.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

using testing_support::SaveToText;
using testing_support::TestWorld;

namespace {

// An object that notes each update and may act during it.
class Ticking : public VGO {
public:
    Ticking(std::vector<int>& log, std::function<void()> action = {})
        : m_log(log), m_action(std::move(action))
    {
    }
    bool Update() override
    {
        m_log.push_back(m_id);
        if (m_action) {
            auto action = std::move(m_action);
            m_action = {};
            action();
        }
        return true;
    }

private:
    std::vector<int>& m_log;
    std::function<void()> m_action;
};

} // namespace

TEST(ObjectTick, WalkIsInIdOrderAndTakesInObjectsMadeOrQueuedDuringIt)
{
    TestWorld world(TestWorld::MapStart(8, 8));
    GOM& gom = world.Gom();
    std::vector<int> log;
    boost::shared_ptr<VGO> made;
    auto first = boost::make_shared<Ticking>(log, [&] {
        made = boost::make_shared<Ticking>(log);
        gom.AddObject(made);
    });
    auto second = boost::make_shared<Ticking>(log);
    auto third = boost::make_shared<Ticking>(log);
    auto queuer = boost::make_shared<Ticking>(log, [&] { gom.RemoveObject(third->m_id); });
    gom.AddObject(first);
    gom.AddObject(queuer);
    gom.AddObject(second);
    gom.AddObject(third);

    gom.UpdateObjects();
    ASSERT_TRUE(made);
    EXPECT_EQ(log,
              (std::vector<int>{first->m_id, queuer->m_id, second->m_id, third->m_id, made->m_id}));

    gom.ProcessRemovals();
    EXPECT_FALSE(gom.GetObject(third->m_id));
    log.clear();
    gom.UpdateObjects();
    EXPECT_EQ(log, (std::vector<int>{first->m_id, queuer->m_id, second->m_id, made->m_id}));
}

namespace {

// An object that notes the telegrams it gets; it has work only on its day fractions.
class Listening : public VGO {
public:
    explicit Listening(std::vector<int>& log) : m_log(log) {}
    TickNeeds GetTickNeeds() const override { return PeriodicTickNeeds(); }
    bool HandleMessage(const Telegram&) override
    {
        m_log.push_back(-m_id);
        return true;
    }

private:
    std::vector<int>& m_log;
};

} // namespace

TEST(ObjectTick, ATelegramDueDuringTheWalkIsDeliveredBeforeTheNextObjectUpdates)
{
    // The update of every object delivers the due telegrams first, so one queued by an update
    // reaches its receiver before the next object's update, whether that object has work or not.
    TestWorld world(TestWorld::MapStart(8, 8));
    GOM& gom = world.Gom();
    world.Clock().Advance(10);
    std::vector<int> log;
    auto receiver = boost::make_shared<Listening>(log);
    auto sender = boost::make_shared<Ticking>(log, [&] {
        gom.m_messenger.Dispatch(world.Clock().GetTick() - 1, 0, receiver->m_id, MsgType::eBurnt);
    });
    auto idle = boost::make_shared<Listening>(log);
    gom.AddObject(sender);
    gom.AddObject(idle);
    gom.AddObject(receiver);
    for (VGO* object : {static_cast<VGO*>(idle.get()), static_cast<VGO*>(receiver.get())}) {
        object->InitPtrs(world.Ptrs());
        object->SetRandSeed(1); // none of its day fractions falls on tick 10
    }
    gom.UpdateObjects();
    EXPECT_EQ(log, (std::vector<int>{sender->m_id, -receiver->m_id}));
}

namespace {

// An object that notes the manager's calls into it.
class Noting : public VGO {
public:
    explicit Noting(std::vector<std::string>& log) : m_log(log) {}
    void InitPtrs(const EnginePtrs& ptrs) override
    {
        VGO::InitPtrs(ptrs);
        m_log.push_back("I" + std::to_string(m_id));
    }
    void Load() override { m_log.push_back("L" + std::to_string(m_id)); }
    void RefreshBody() override { m_log.push_back("R" + std::to_string(m_id)); }
    void UpdateQuad() override { m_log.push_back("Q" + std::to_string(m_id)); }

private:
    std::vector<std::string>& m_log;
};

} // namespace

TEST(ObjectTick, FamiliesCountOnTheFirstTickOfEachDay)
{
    TestWorld world(TestWorld::MapStart(8, 8));
    Counter& counter = world.Clock();
    GOM& gom = world.Gom();
    auto founder = boost::make_shared<VGO>();
    FamilyUnit* family = gom.m_familyM.NewFamily(founder);
    family->m_deaths.emplace_back("Grandmother", 0);
    const std::pair<int, int> ticks[] = {{7199, 0}, {7200, 1}, {7499, 1}, {7500, 1}, {14400, 2}};
    for (const auto& [tick, days] : ticks) {
        counter.Advance(tick - counter.GetTick());
        gom.UpdateObjects();
        EXPECT_EQ(family->m_deaths.front().second, days) << tick;
    }
}

// A refresh redoes each object at most once: those on cells new in view, and those noted since
// the last refresh that stand in view; a note from out of view waits for the cell to come into
// view.
TEST(ObjectTick, RegionRedoesWhatCameIntoViewOrChanged)
{
    TestWorld world(TestWorld::MapStart(12, 10));
    GOM& gom = world.Gom();
    std::vector<std::string> log;
    auto thing = boost::make_shared<Noting>(log);
    world.Register(thing, ObjType::eTrinket, 0.f);
    thing->SetObjPos(4, 4);
    world.Map().m_cells[4][4].AddObject(thing->m_id);
    auto hall = boost::make_shared<Noting>(log);
    world.Register(hall, ObjType::eStructure, 0.f);
    hall->SetObjPos(6, 4);
    world.Map().m_cells[6][4].SetBuilding(hall->m_id);
    world.Map().m_cells[7][4].SetBuilding(hall->m_id);
    world.Map().m_cells[7][8].AddObject(12345); // not registered: skipped
    const std::string q = "Q" + std::to_string(thing->m_id);
    const std::string h = "Q" + std::to_string(hall->m_id);
    log.clear();

    gom.UpdateRegion(4, 4, 0, 10);
    gom.UpdateRegion(0, 12, 5, 5);
    EXPECT_TRUE(log.empty());
    gom.UpdateRegion(-3, 40, -1, 40);                 // clamped to the map, all of it new in view
    EXPECT_EQ(log, (std::vector<std::string>{q, h})); // the hall once, on two cells
    EXPECT_EQ(gom.GetActiveRegion(), sf::IntRect(0, 0, 12, 10));
    log.clear();
    gom.UpdateRegion(0, 12, 0, 10);
    EXPECT_TRUE(log.empty()) << "nothing changed";

    thing->NoteQuadChange();
    thing->NoteQuadChange();
    hall->NoteQuadChange();
    gom.UpdateRegion(0, 6, 0, 10); // the hall's cells out of view
    EXPECT_EQ(log, std::vector<std::string>{q});
    log.clear();
    gom.UpdateRegion(0, 12, 0, 10);
    EXPECT_EQ(log, std::vector<std::string>{h});
    log.clear();
    hall->NoteQuadChange();
    gom.UpdateRegion(0, 12, 0, 10);
    EXPECT_EQ(log, std::vector<std::string>{h});
}

TEST(ObjectTick, LoadPassesRunOneAfterAnother)
{
    TestWorld world(TestWorld::MapStart(8, 8));
    GOM& gom = world.Gom();
    std::vector<std::string> log;
    std::vector<boost::shared_ptr<VGO>> objects;
    for (int i = 0; i < 3; ++i) {
        objects.push_back(boost::make_shared<Noting>(log));
        gom.AddObject(objects.back());
    }
    gom.InitAfterLoad();
    ASSERT_EQ(log.size(), 9u);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(log[i][0], "ILR"[i / 3]) << log[i];
    EXPECT_EQ(log[3], "L" + std::to_string(objects[0]->m_id));
}

namespace {

// A small new world of the shipped kinds as a game starts it: flora, the families, goods that
// rot, structures, fires (a wild one free to spread), and goods that die and go.
std::unique_ptr<TestWorld> BusyWorld()
{
    GOM::SetLastObjectID(0); // both worlds number their objects alike
    TestWorld::Start start;
    start.gameData = true;
    auto world = std::make_unique<TestWorld>(start);
    world->Generate(testing_support::Settings(40, 24, "Default", 8642, true, true));
    world->SetUpWeather();
    GOM& gom = world->Gom();
    gom.BuildCatalogue();
    gom.InitTribes(TribeData());
    gom.GetSpawner().Init();
    gom.GetSpawner().SpawnFlora();
    gom.GetSpawner().SpawnStartTribe();
    const std::vector<std::pair<ObjInfo, int>> kinds = {
        {ObjInfo("Berries", "Red"), 40}, {ObjInfo("Meat", "Raw"), 30},
        {ObjInfo("Wood", "Twig"), 60},   {ObjInfo("Weapon", "Spear"), 5},
        {ObjInfo("Hut", "Grass"), 4},    {ObjInfo("Reeds", "Common"), 20},
        {ObjInfo("Fire", "Camp"), 3},    {ObjInfo("Fire", "Wild"), 2},
    };
    int place = 0;
    for (const auto& [kind, count] : kinds) {
        for (int i = 0; i < count; ++i, place += 7)
            gom.CreateObject(kind, place % 40, (place / 40) % 24, -1);
    }
    for (int i = 0; i < 10; ++i) {
        if (boost::shared_ptr<VGO> twig = gom.CreateObject(ObjInfo("Wood", "Twig"), i, 3, -1))
            twig->Die(1 + i % 2);
    }
    return world;
}

// The registered objects with ids above `after`, in id order.
std::vector<boost::shared_ptr<VGO>> ObjectsAfter(GOM& gom, int after)
{
    std::vector<int> ids(std::max(0, GOM::GetLastObjectID() - after));
    std::iota(ids.begin(), ids.end(), after + 1);
    return gom.GetObjects(ids);
}

// The object manager's two walks as a visit of every object: each sprite steps, each object
// updates (those made meanwhile included), then the rest of the manager's tick.
void VisitEveryObject(TestWorld& world)
{
    GOM& gom = world.Gom();
    for (const boost::shared_ptr<VGO>& object : ObjectsAfter(gom, 0))
        object->m_sprite.Step();
    world.Map().Update();
    int last = 0;
    for (auto objects = ObjectsAfter(gom, last); !objects.empty();
         objects = ObjectsAfter(gom, last)) {
        for (const boost::shared_ptr<VGO>& object : objects)
            object->Update();
        last = objects.back()->m_id;
    }
    gom.PruneLabelled();
    gom.m_tribeM.Update();
    if (world.Clock().IsTwelfthOfYear(0))
        gom.m_familyM.IncrementCounters();
    if (world.Clock().IsDayFractionTick(24))
        gom.GetSpawner().UpdateResourcePatches(1.f / 24.f);
    gom.GetSpawner().Update();
}

// Ticks as the game does, or with every object visited.
void Play(TestWorld& world, int ticks, bool everyObject)
{
    GOM& gom = world.Gom();
    for (int tick = 0; tick < ticks; ++tick) {
        world.Map().UpdateEffects();
        if (everyObject) {
            VisitEveryObject(world);
        } else {
            gom.AnimateSprites();
            world.Map().Update();
            gom.UpdateObjects();
        }
        gom.ProcessRemovals();
        world.Clock().Tick();
    }
}

} // namespace

TEST(ObjectTick, VisitingOnlyObjectsWithWorkEndsWhereVisitingEveryObjectEnds)
{
    // Long enough for every day fraction an object tests to come round twice.
    const int ticks = 2500;
    std::unique_ptr<TestWorld> skipping = BusyWorld();
    Play(*skipping, ticks, false);
    // The objects, every random unit, the map and its weather.
    auto state = [](const TestWorld& world) {
        return SaveToText(world.Gom(), world.Rand(), world.Map());
    };
    const std::string skipped = state(*skipping);
    skipping.reset();

    std::unique_ptr<TestWorld> visiting = BusyWorld();
    Play(*visiting, ticks, true);
    EXPECT_EQ(skipped, state(*visiting));
    EXPECT_GT(visiting->Gom().GetObjectCount(), 200);
}
