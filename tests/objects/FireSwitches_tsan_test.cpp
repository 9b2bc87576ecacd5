#include "TribeWorldKit.h"

#include "objects/fire/Fire.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace objects_test;

// The query panel flips a camp fire's switches on the main thread while the logic thread burns
// it down and asks for stoking.
TEST(FireSwitches, FlippedWhileTheLogicThreadTendsTheFire)
{
    TribeWorldKit kit(16, 8);
    kit.Create("Meeting", "Main", 5, 5);
    auto fire = boost::dynamic_pointer_cast<Fire>(kit.Create("Fire", "Camp", 5, 5));
    ASSERT_TRUE(fire);
    fire->m_fuel = 1000;
    std::atomic<bool> done{false};

    std::thread logic([&] {
        for (int tick = 0; tick < 600; ++tick) {
            fire->Update();
            kit.counter.Tick();
        }
        done = true;
    });

    bool on = false;
    while (!done) {
        on = !on;
        fire->SetSustain(on);
        fire->SetAutoCook(!on);
    }
    logic.join();
    EXPECT_EQ(fire->GetFuel(), 400);
    EXPECT_EQ(fire->IsSustain(), on);
    EXPECT_EQ(fire->IsAutoCook(), !on);
}
