#include "support/TestWorld.h"

#include "support/ReaderHandshake.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

using namespace testing_support;

// The main thread asks for frames, hit boxes and dying flags and moves the labels after a zoom,
// while the logic thread ticks objects that get labels, die and go in and out of a bag. Halfway
// the logic thread waits for a whole pass of the main thread's, so that reads surely meet the
// ticks.
TEST(ObjectsConcurrency, DrawingReadsWhileObjectsLiveDieAndMove)
{
    TestWorld kit(TestWorld::ObjectsStart());
    GOM& gom = kit.Gom();
    boost::shared_ptr<VGO> bag = kit.Create("Bag", "Waterskin", 5, 5);
    ASSERT_TRUE(bag);
    std::vector<boost::shared_ptr<VGO>> beads;
    for (int i = 0; i < 24; ++i) {
        beads.push_back(kit.Create("Trinket", "Bead", 2 + i % 8, 2 + i / 8));
        ASSERT_TRUE(beads.back());
    }
    std::vector<int> ids{bag->m_id};
    for (const auto& bead : beads)
        ids.push_back(bead->m_id);
    std::atomic<bool> done{false};
    testing_support::ReaderHandshake handshake;
    bool readerCame = false;

    std::thread logic([&] {
        for (int round = 0; round < 240; ++round) {
            if (round == 120)
                readerCame = handshake.AwaitReader();
            const boost::shared_ptr<VGO>& bead = beads[round % beads.size()];
            bead->SetLabel(round % 2 == 0 ? "Even" : "Odd", round % 5 == 0);
            if (!bead->IsDead()) {
                if (bead->IsInContainer()) {
                    bag->RemoveContent(bead->m_id);
                    bead->DropContentAt(5, 5);
                } else {
                    const sf::Vector2i cell = bead->GetPos();
                    kit.Cell(cell.x, cell.y).UnaddObject(bead->m_id);
                    bag->AddContent(bead->m_id);
                }
            }
            if (round % 20 == 19)
                bead->Die(round % 40 == 19 ? 1 : 2);
            gom.UpdateRegion(0, 20, 0, 16);
            gom.AnimateSprites();
            gom.UpdateObjects();
            kit.Clock().Tick();
            gom.ProcessRemovals();
        }
        done = true;
    });

    int reads = 0;
    while (!done) {
        for (int id : ids) {
            if (boost::shared_ptr<VGO> object = gom.GetObject(id)) {
                // Values may be a tick old (a hit box can straddle a move); only the reads
                // themselves are checked, by the sanitizer.
                const Animate frame = object->GetAnimate();
                object->GetDrawRect();
                EXPECT_FALSE(frame.m_setImage);
                object->m_sprite.IsDying();
                ++reads;
            }
        }
        gom.UpdateLabelPositions();
        if (reads > 0)
            handshake.ReaderPassed();
    }
    logic.join();
    EXPECT_TRUE(readerCame) << "the main thread never read while the objects were ticked";
    EXPECT_GT(reads, 0);
    // The beads that died went.
    const auto gone =
        std::count_if(ids.begin(), ids.end(), [&gom](int id) { return !gom.GetObject(id); });
    EXPECT_GT(gone, 0);
}
