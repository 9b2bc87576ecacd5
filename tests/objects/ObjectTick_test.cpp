#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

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
    GOM gom;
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
