#include "support/TestWorld.h"

#include "support/ReaderHandshake.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace testing_support;

// The logic thread changes overlays, a designation, a cell's objects and a cell's top ground
// while the main thread reads them (as the panels, the hover box and the cell pass do) and sets
// the sprite scale (as the UI does). Halfway the logic thread waits for the main thread's first
// pass, so that reads surely meet the writes.
TEST(MapThreads, MainThreadReadsWhileTheLogicThreadWrites)
{
    TestWorld kit(TestWorld::MapStart(32, 16));
    LocalMap& map = kit.Map();
    kit.Stack(6, 6, {1});
    auto stick = boost::make_shared<VGO>();
    kit.Register(stick, ObjType::eWood, 0.5f);
    stick->SetObjPos(5, 5);

    std::atomic<bool> done{false};
    testing_support::ReaderHandshake handshake;
    bool readerCame = false;
    std::thread logic([&] {
        for (int i = 0; i < 2000; ++i) {
            if (i == 1000)
                readerCame = handshake.AwaitReader();
            map.SetCellOverlay(3, 3, "TaskMark", i % 2 == 0);
            map.m_cells[4][4].SetBuildDesignation("Hut", false, i % 6);
            map.m_cells[5][5].AddObject(stick->m_id);
            map.m_groundLayer.AddHeightLevel(6, 6, 2);
            map.m_groundLayer.RemoveHeightLevel(6, 6);
            map.m_cells[5][5].UnaddObject(stick->m_id);
            map.m_cells[4][4].ClearBuildDesignation();
            map.ClearCellOverlay(3, 3, "TaskMark");
        }
        done = true;
    });

    int reads = 0;
    while (!done) {
        for (const CellOverlay& overlay : map.m_cells[3][3].GetOverlays()) {
            ASSERT_EQ(overlay.first, "TaskMark");
        }
        const std::string designation = map.m_cells[4][4].GetDesignation().first;
        ASSERT_TRUE(designation.empty() || designation == "Hut");
        ASSERT_LE(map.m_cells[5][5].GetObjectIDs().size(), 1u);
        const std::string ground = map.m_groundLayer.GetGroundNameAt(6, 6);
        ASSERT_TRUE(ground == "Bedrock" || ground == "Loam") << ground;
        const int height = map.m_groundLayer.GetHeight(6, 6);
        ASSERT_TRUE(height == 1 || height == 2);
        map.m_cells[5][5].GetBuildingID();
        map.SetCellScale(reads % 2 == 0 ? 0.4f : 1.f);
        ++reads;
        handshake.ReaderPassed();
    }
    logic.join();
    EXPECT_TRUE(readerCame) << "the main thread never read while the logic thread wrote";
    EXPECT_GT(reads, 0);
    EXPECT_TRUE(map.m_cells[3][3].GetOverlays().empty());
    EXPECT_EQ(map.m_groundLayer.GetGroundID(6, 6), 1);
}
