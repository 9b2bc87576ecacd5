#include "support/TestWorld.h"

#include "objects/fire/Fire.h"
#include "support/ReaderHandshake.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace testing_support;

// The query panel flips a camp fire's switches on the main thread while the logic thread burns
// it down and asks for stoking. Halfway the logic thread waits for the first flip, so that flips
// surely meet the ticks.
TEST(FireSwitches, FlippedWhileTheLogicThreadTendsTheFire)
{
    TestWorld kit(TestWorld::TribesStart(16, 8));
    kit.Create("Meeting", "Main", 5, 5);
    auto fire = boost::dynamic_pointer_cast<Fire>(kit.Create("Fire", "Camp", 5, 5));
    ASSERT_TRUE(fire);
    fire->m_fuel = 1000;
    std::atomic<bool> done{false};
    testing_support::ReaderHandshake handshake;
    bool flipperCame = false;

    std::thread logic([&] {
        for (int tick = 0; tick < 600; ++tick) {
            if (tick == 300)
                flipperCame = handshake.AwaitReader();
            fire->Update();
            kit.Clock().Tick();
        }
        done = true;
    });

    bool on = false;
    while (!done) {
        on = !on;
        fire->SetSustain(on);
        fire->SetAutoCook(!on);
        handshake.ReaderPassed();
    }
    logic.join();
    EXPECT_TRUE(flipperCame) << "the main thread never flipped while the fire was tended";
    EXPECT_EQ(fire->GetFuel(), 400);
    EXPECT_EQ(fire->IsSustain(), on);
    EXPECT_EQ(fire->IsAutoCook(), !on);
}
