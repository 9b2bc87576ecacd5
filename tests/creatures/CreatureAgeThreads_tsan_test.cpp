#include "CreatureKit.h"

#include "support/ReaderHandshake.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace creatures_test;

// The main thread hit-tests a child, as a selection drag or a combat click does, while the logic
// thread ages it past adulthood. Halfway the logic thread waits for the main thread's first
// pass, so that the reads surely meet the ageing.
TEST(CreatureAgeThreads, HitTestsReadTheAgeWhileTheChildGrowsUp)
{
    CreatureKit kit;
    const boost::shared_ptr<Human> child = Human::Create(
        ObjInitParams(4, 4, "Homo", "Human", kit.Ptrs()), FamilyParams{nullptr, 0, true});
    ASSERT_TRUE(child);
    ASSERT_FALSE(child->m_age.IsAdult());
    const float adultAge = child->m_age.GetAdultAge();
    ASSERT_GT(adultAge, 0.f);
    const int steps = 2000;
    const float step = 2.f * adultAge / steps;
    std::atomic<bool> done{false};
    testing_support::ReaderHandshake handshake;
    bool readerCame = false;

    std::thread logic([&] {
        for (int i = 0; i < steps; ++i) {
            if (i == steps / 4)
                readerCame = handshake.AwaitReader();
            child->m_age.Update(step);
            kit.Clock().Tick();
        }
        done = true;
    });

    int reads = 0;
    while (!done) {
        // Values may be a step old; only the reads themselves are checked, by the sanitizer.
        child->GetDrawRect();
        child->GetAnimate();
        ++reads;
        handshake.ReaderPassed();
    }
    logic.join();
    EXPECT_TRUE(readerCame) << "the main thread never read while the child aged";
    EXPECT_GT(reads, 0);
    EXPECT_TRUE(child->m_age.IsAdult()) << "the child never grew up";
}
