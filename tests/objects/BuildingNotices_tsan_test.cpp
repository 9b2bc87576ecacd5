#include "TribeWorldKit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace objects_test;

// The logic thread places and removes storage huts, which mark the minimap and post events,
// while the main thread reads the markers and the posted events as the HUD does.
TEST(BuildingNotices, MarkersAndEventsWhileTheLogicThreadBuildsAndRemoves)
{
    TribeWorldKit kit(16, 8);
    std::atomic<bool> done{false};

    std::thread logic([&] {
        for (int round = 0; round < 200; ++round) {
            boost::shared_ptr<VGO> hut = kit.Create("Hut", "Grass", round % 16, (round / 16) % 8);
            kit.gom->RemoveObject(hut->m_id);
            kit.gom->ProcessRemovals();
        }
        done = true;
    });

    int reads = 0;
    while (!done) {
        EXPECT_LE(kit.ui.m_miniMap.GetMarkerCount(), 1);
        const std::list<EventGeneric> events = kit.events.GetEvents();
        EXPECT_LE(static_cast<int>(events.size()), kit.events.GetEventCount());
        ++reads;
    }
    logic.join();
    EXPECT_EQ(kit.ui.m_miniMap.GetMarkerCount(), 0);
    EXPECT_EQ(kit.events.GetEventCount(), 200);
    EXPECT_GT(reads, 0);
}
