#include "support/TestWorld.h"

#include "support/ReaderHandshake.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace testing_support;

// The main thread looks objects up and queues its changes while the logic thread creates,
// removes and runs removal passes (which run the queued changes). Halfway the logic thread waits
// for a whole pass of the main thread's, so that lookups surely meet the objects it made.
TEST(GomConcurrency, LookupsAndRequestsWhileTheLogicThreadChangesTheRegistry)
{
    TestWorld kit(TestWorld::ObjectsStart());
    GOM& gom = kit.Gom();
    std::atomic<bool> done{false};
    std::atomic<int> requestsRun{0};
    testing_support::ReaderHandshake handshake;
    bool readerCame = false;

    std::thread logic([&] {
        std::vector<int> live;
        for (int round = 0; round < 300; ++round) {
            if (round == 150)
                readerCame = handshake.AwaitReader();
            for (const char* kind : {"Leather", "Fur"})
                live.push_back(kit.Create("Hide", kind, round % 20, round % 16)->m_id);
            if (round % 3 == 0)
                live.push_back(kit.Create("Bed", "Straw", (round / 3) % 20, 3)->m_id);
            if (live.size() > 6) {
                gom.RemoveObject(live.front());
                live.erase(live.begin());
            }
            gom.ProcessRemovals();
        }
        done = true;
    });

    int lookups = 0;
    int found = 0;
    int queued = 0;
    while (!done) {
        const int last = GOM::GetLastObjectID();
        for (int id = last - 8; id <= last; ++id) {
            boost::shared_ptr<VGO> object = gom.GetObject(id);
            if (object) {
                EXPECT_EQ(object->m_id, id);
                EXPECT_TRUE(gom.ContainsObject(object) || !gom.GetObject(id));
                ++found;
            }
            ++lookups;
        }
        for (const boost::shared_ptr<VGO>& object : gom.GetObjects({last - 2, last - 1, last}))
            EXPECT_GE(object->m_id, last - 2);
        for (const boost::shared_ptr<VGO>& building : gom.GetBuildings())
            EXPECT_TRUE(building);
        if (queued < 100) {
            ++queued;
            gom.QueueRequest([&kit, &requestsRun] {
                kit.Create("Trinket", "Bead", requestsRun.load() % 20, 1);
                ++requestsRun;
            });
        }
        handshake.ReaderPassed();
    }
    logic.join();
    EXPECT_TRUE(readerCame) << "the main thread never looked up while the registry changed";
    gom.ProcessRemovals(); // the requests queued after the last pass
    EXPECT_GT(lookups, 0);
    EXPECT_GT(found, 0) << "no object was made";
    EXPECT_GT(requestsRun.load(), 0);
}
