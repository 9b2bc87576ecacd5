#include "core/Counter.h"
#include "creatures/FamilyUnit.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "support/TestWorld.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

TEST(ObjectTick, RegionRefreshesTheObjectsAndBuildingsOfItsCells)
{
    TestWorld world(TestWorld::MapStart(12, 10));
    std::vector<std::string> log;
    auto thing = boost::make_shared<Noting>(log);
    world.Register(thing, ObjType::eTrinket, 0.f);
    world.Map().m_cells[4][4].AddObject(thing->m_id);
    auto hall = boost::make_shared<Noting>(log);
    world.Register(hall, ObjType::eStructure, 0.f);
    world.Map().m_cells[6][4].SetBuilding(hall->m_id);
    world.Map().m_cells[7][4].SetBuilding(hall->m_id);
    world.Map().m_cells[7][8].AddObject(12345); // not registered: skipped
    log.clear();

    world.Gom().UpdateRegion(4, 4, 0, 10);
    world.Gom().UpdateRegion(0, 12, 5, 5);
    EXPECT_TRUE(log.empty());
    world.Gom().UpdateRegion(-3, 40, -1, 40); // clamped to the map
    const std::string q = "Q" + std::to_string(hall->m_id);
    EXPECT_EQ(log, (std::vector<std::string>{"Q" + std::to_string(thing->m_id), q, q}));
    EXPECT_EQ(world.Gom().GetActiveRegion(), sf::IntRect(0, 0, 12, 10));
    log.clear();
    world.Gom().UpdateRegion(7, 8, 4, 5);
    EXPECT_EQ(log, std::vector<std::string>{q});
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
