#include "CreatureKit.h"

#include "support/PathSteps.h"
#include "support/ReaderHandshake.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace creatures_test;

// The main thread hit-tests walking creatures, whose frames carry their steps, while the logic
// thread walks them to and fro along their rows. Halfway the logic thread waits for a whole pass
// of the main thread's, so that reads surely meet the steps.
TEST(WalkingHitBoxes, DrawingReadsTheStepsWhileCreaturesWalk)
{
    CreatureKit kit;
    std::vector<boost::shared_ptr<Mammal>> bears;
    for (int row = 1; row < 7; ++row)
        bears.push_back(kit.Make("Bear", "Brown", 2, row));
    std::atomic<bool> done{false};
    testing_support::ReaderHandshake handshake;
    bool readerCame = false;
    int pathsLaid = 0;

    std::thread logic([&] {
        for (int tick = 0; tick < 2000; ++tick) {
            if (tick == 1000)
                readerCame = handshake.AwaitReader();
            for (const boost::shared_ptr<Mammal>& bear : bears) {
                if (bear->m_pathfinder.IsPathEmpty() && bear->m_motor.m_progress == 0) {
                    const int x = bear->GetPos().x;
                    testing_support::LayPath(*bear, testing_support::AlongRow(x, x < 8 ? 12 : 2));
                    ++pathsLaid;
                }
                bear->m_motor.Update();
            }
            kit.Clock().Tick();
        }
        done = true;
    });

    int reads = 0;
    while (!done) {
        for (const boost::shared_ptr<Mammal>& bear : bears) {
            // Values may be a tick old; only the reads themselves are checked, by the sanitizer.
            bear->GetDrawRect();
            bear->GetAnimate();
            ++reads;
        }
        handshake.ReaderPassed();
    }
    logic.join();
    EXPECT_TRUE(readerCame) << "the main thread never read while the creatures walked";
    EXPECT_GT(reads, 0);
    // Every bear walked a whole row at least once and set out again.
    EXPECT_GT(pathsLaid, static_cast<int>(bears.size()));
}
