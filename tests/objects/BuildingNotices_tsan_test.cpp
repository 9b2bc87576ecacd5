#include "support/TestWorld.h"

#include "support/ReaderHandshake.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace testing_support;

// The logic thread places and removes storage huts, which post their minimap markers to the
// HUD's queue and post events, while the main thread runs the queue and reads the markers and
// the posted events as the HUD does. Halfway the logic thread waits for the main thread's first
// read, so that reads surely meet the building.
TEST(BuildingNotices, MarkersAndEventsWhileTheLogicThreadBuildsAndRemoves)
{
    TestWorld kit(TestWorld::TribesStart(16, 8));
    std::atomic<bool> done{false};
    testing_support::ReaderHandshake handshake;
    bool readerCame = false;

    std::thread logic([&] {
        for (int round = 0; round < 200; ++round) {
            if (round == 100)
                readerCame = handshake.AwaitReader();
            boost::shared_ptr<VGO> hut = kit.Create("Hut", "Grass", round % 16, (round / 16) % 8);
            kit.Gom().RemoveObject(hut->m_id);
            kit.Gom().ProcessRemovals();
        }
        done = true;
    });

    int reads = 0;
    while (!done) {
        kit.RunHudRequests();
        EXPECT_LE(kit.Hud().m_miniMap.GetMarkerCount(), 1);
        const std::list<EventGeneric> events = kit.Events().GetEvents();
        EXPECT_LE(static_cast<int>(events.size()), kit.Events().GetEventCount());
        ++reads;
        handshake.ReaderPassed();
    }
    logic.join();
    EXPECT_TRUE(readerCame) << "the main thread never read while huts came and went";
    kit.RunHudRequests();
    EXPECT_EQ(kit.Hud().m_miniMap.GetMarkerCount(), 0);
    EXPECT_EQ(kit.Events().GetEventCount(), 200);
    EXPECT_GT(reads, 0);
}
