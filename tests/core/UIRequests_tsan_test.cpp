#include "core/EnginePtrs.h"
#include "core/UIRequests.h"
#include "support/ReaderHandshake.h"
#include "ui/hud/UI.h"

#include <gtest/gtest.h>

#include <atomic>
#include <numeric>
#include <thread>
#include <vector>

namespace {

// A HUD that runs the queue's requests at the start of each update, as the running game's does.
struct UIRequestsTest : testing::Test {
    UIRequests requests;
    UI ui;

    UIRequestsTest()
    {
        EnginePtrs ptrs;
        ptrs.m_uiRequests = &requests;
        ui.InitPtrs(ptrs, nullptr, nullptr);
    }
};

} // namespace

// The logic thread posts numbered requests, each marking a building on the minimap, while the
// main thread updates the HUD as its loop does. Halfway the logic thread waits until the main
// thread has run the first half, so that runs surely fall among the posts however busy the
// machine is. Every request runs once, in posting order, on the main thread: the list it appends
// to is the main thread's alone, so a run elsewhere would also be a race.
TEST_F(UIRequestsTest, PostedFromTheLogicThreadRunOnceInOrderOnTheMainThread)
{
    const int count = 2000;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> ran;
    int elsewhere = 0;
    std::atomic<bool> done{false};
    testing_support::ReaderHandshake handshake;
    bool firstHalfRan = false;

    std::thread logic([&] {
        for (int i = 0; i < count; ++i) {
            if (i == count / 2)
                firstHalfRan = handshake.AwaitReader();
            requests.Post([&, i](UIRequestTarget& hud) {
                ran.push_back(i);
                if (std::this_thread::get_id() != mainThread)
                    ++elsewhere;
                hud.AddMapMarker(i);
            });
        }
        done = true;
    });

    int updates = 0;
    while (!done) {
        ui.Update(0.f);
        ++updates;
        handshake.ReaderPassed();
    }
    logic.join();
    ui.Update(0.f);

    EXPECT_TRUE(firstHalfRan) << "the main thread never ran a request while the posts went on";
    std::vector<int> expected(count);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(ran, expected);
    EXPECT_EQ(elsewhere, 0);
    EXPECT_EQ(ui.m_miniMap.GetMarkerCount(), count);
    EXPECT_GT(updates, 1);
}

// A request posted while the queue runs (here by a request itself) waits for the next update:
// the queue's lock is not held while requests run, and a run ends.
TEST_F(UIRequestsTest, APostDuringARunWaitsForTheNextUpdate)
{
    std::vector<int> ran;
    requests.Post([&](UIRequestTarget&) { ran.push_back(1); });
    requests.Post([&](UIRequestTarget& hud) {
        ran.push_back(2);
        hud.AddMapMarker(7);
        requests.Post([&](UIRequestTarget& later) {
            ran.push_back(3);
            later.RemoveMapMarker(7);
        });
    });

    ui.Update(0.f);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_TRUE(ui.m_miniMap.HasMarker(7));
    ui.Update(0.f);
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(ui.m_miniMap.HasMarker(7));
    ui.Update(0.f);
    EXPECT_EQ(ran.size(), 3u) << "each request runs once";
}
