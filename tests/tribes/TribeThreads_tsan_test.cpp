// The player's tribe shared by the two threads: the logic thread ticks it and asks its storage,
// area and path questions while the main thread paints, creates and deletes, and reads through
// the tribes guard. Run under ThreadSanitizer, no access may race and no lock order invert.

#include "UserTribeKit.h"

#include "support/OneQueued.h"
#include "support/ReaderHandshake.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using tribe_test::UserTribeKit;

TEST(TribeThreads, TheTickAndThePaintingShareTheTribeCleanly)
{
    UserTribeKit kit(40, 30);
    testing_support::TestWorld& world = kit.world;
    UserTribe& tribe = kit.Tribe();
    GOM& gom = world.Gom();
    tribe.ExpandInfluence(20, 15, 6, false);
    tribe.SetMeetingPoint(20, 15);
    for (int i = 0; i < 12; ++i)
        ASSERT_TRUE(gom.CreateObject(ObjInfo("Berries", "Red"), 16 + i % 6, 13 + i / 6, -1));
    const ObjInfo log("Wood", "Log");
    const int pile = tribe.CreateStockpile();
    tribe.GetStockpile(pile)->SetAllowed(log, true);

    testing_support::ReaderHandshake handshake;
    std::atomic<bool> logicDone{false};
    std::atomic<int> found{0};
    const int kTicks = 1200; // four shrink checks, many prosperity updates and hours

    std::thread logic([&] {
        for (int tick = 1; tick <= kTicks; ++tick) {
            world.Clock().Advance(1);
            gom.ProcessRemovals(); // runs the main thread's queued work-area changes
            gom.m_tribeM.Update();
            tribe.Update(&gom, &world.Map());
            // A prosperity that the area overspends, so that it shrinks on the hours.
            if (tick % 300 == 299)
                tribe.SetProsperity(0);
            found += tribe.GetStoreCell(0, 0, log).x >= 0;
            found += tribe.GetNearestInfluenceCell(tick % 40, tick % 30, false, true).x >= 0;
            // The path search's question, asked without the tribes lock.
            found += tribe.IsInWorkGrid(tick % 40, (tick / 40) % 30);
            if (tick == kTicks / 2 && !handshake.AwaitReader())
                ADD_FAILURE() << "the main thread never read";
        }
        logicDone = true;
    });

    int pass = 0;
    testing_support::OneQueued workAreas;
    while (!logicDone) {
        const int x = 2 + pass % 30;
        const int y = 2 + (pass / 30) % 20;
        tribe.AddStockpileCell(x, y, pile);
        tribe.RemoveStockpileCell(x, y, pile);
        const int extra = tribe.CreateStockpile();
        tribe.AddStockpileCell(x, y + 1, extra);
        tribe.DeleteStockpile(extra);
        const sf::Vector2i cell(3 + pass % 10, 25);
        workAreas.Queue(gom, [&tribe, cell, add = pass % 2 == 0] {
            if (add)
                tribe.AddWorkArea(cell);
            else
                tribe.RemoveWorkArea(cell.x, cell.y);
        });
        tribe.ExpandInfluence(27, 15, 1, true);
        if (pass % 7 == 6) {
            tribe.RemoveInfluenceRadius(0, 0, 0, true);
            tribe.ExpandInfluence(20, 15, 6, false);
        }
        {
            TribeM::Guard guard(TribeM::GetMutex());
            found += tribe.GetRelation(1) == 0.f;
            found += static_cast<int>(tribe.GetProsperityHistory()->GetPoints().size());
            found += static_cast<int>(tribe.m_tracker.GetFoodHistory()->GetPoints().size());
        }
        found += tribe.GetInfluenceArea() > 0;
        handshake.ReaderPassed();
        ++pass;
    }
    logic.join();
    EXPECT_GT(pass, 0);
    EXPECT_GT(found.load(), 0);
    EXPECT_GT(tribe.GetInfluenceArea(), 0);
}
