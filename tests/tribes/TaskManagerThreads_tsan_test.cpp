// The task manager shared by the two threads: the logic thread runs the cycle, the goals' fails,
// removals and reservations and the removal pass, while the main thread designates every kind,
// cancels through the request queue, reads the lists, statuses, priorities and counts, and
// builds, reads and clears the icons. Under ThreadSanitizer no access may race and no lock order
// invert.

#include "tribes/TaskKit.h"

#include "support/OneQueued.h"
#include "support/ReaderHandshake.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using tasks_test::TaskKit;

TEST(TaskManagerThreads, DesignationsReadsAndTheCycleShareTheTasksCleanly)
{
    TaskKit kit;
    TaskManager& tasks = kit.T();
    GOM& gom = kit.Gom();
    tasks.InitPriorities();
    kit.Tribe().SetMeetingPoint(10, 6);
    kit.Tribe().ExpandInfluence(10, 6, 3, false);
    kit.Tribe().m_tracker.SetExGroundAllowed(true);
    for (int i = 0; i < 4; ++i) {
        const auto member = kit.Idle(8 + i, 6);
        const auto knife = kit.Obj("Knife", "Stone", 8 + i, 6);
        member->TakeInHand(knife->m_id);
    }
    std::vector<boost::shared_ptr<VGO>> targets;
    for (int x = 1; x < 19; ++x) {
        targets.push_back(kit.Obj("Deposit", "Flint", x, 1));
        targets.push_back(kit.Obj("Carcass", "Deer", x, 2));
        targets.push_back(kit.Obj("Wood", "Twig", x, 3));
        targets.push_back(kit.Obj("Trap", "Snare", x, 9));
    }
    for (int i = 0; i < 40; ++i)
        kit.Obj("Wood", "Twig", 2 + i % 16, 10);

    testing_support::ReaderHandshake handshake;
    std::atomic<bool> logicDone{false};
    const int kTicks = 600;
    int carried = 0; // assigned tasks the cycle ended

    std::thread logic([&] {
        for (int tick = 1; tick <= kTicks; ++tick) {
            kit.Clock().Advance(1);
            gom.ProcessRemovals(); // the main thread's cancels, and objects leaving
            tasks.Update();
            for (const auto& task : tasks.GetAssignedTasks()) {
                ++carried;
                if (tick % 3 == 0)
                    tasks.FailTask(task->m_id);
                else
                    tasks.RemoveTask(task);
            }
            const auto open = tasks.GetOpenTasks();
            if (!open.empty())
                tasks.ReserveMaterials(open[tick % open.size()]->m_id);
            if (tick % 50 == 0) {
                tasks.CreateCraftTask({ObjInfo("Wood", "Twig")}, {ObjInfo("Spear", "Wooden")},
                                      "Cutting");
                tasks.CreateStokeFireTask(10, 6, ObjInfo("Fire", "Camp"));
            }
            if (tick % 40 == 0 && tick / 40 < int(targets.size()))
                gom.RemoveObject(targets[tick / 40]->m_id);
            if (tick == kTicks / 2 && !handshake.AwaitReader())
                ADD_FAILURE() << "the main thread never read";
        }
        logicDone = true;
    });

    int pass = 0;
    testing_support::OneQueued removals;
    while (!logicDone) {
        const int x = 1 + pass % 18;
        tasks.CreateExtractTask(tasks.GetExtractableAt(x, 1), x, 1);
        tasks.CreateButcherTask(tasks.GetButcherableAt(x, 2));
        tasks.CreateGatherTask(x, 3, tasks.GetGatherableAt(x, 3));
        tasks.CreateStoreTasksAt(x, 10, {int(ObjType::eWood)});
        tasks.CreateResetTrapTask(tasks.GetTrapAt(x, 9));
        tasks.CreateStartFireTask(x, 5, tasks.GetFireAt(x, 5));
        tasks.CreateConstructTask(x, 7, ObjInfo("Hut", "Grass"), false);
        if (tasks.CanExtractGround(x, 8))
            tasks.CreateGroundExtractTask(x, 8);
        tasks.AddDesignationCount(3, 1);
        removals.Queue(gom, [&tasks, x] { tasks.RemoveTasksAt(x, 7, TaskState::eConstruct); });

        for (const auto& task : tasks.GetAllTasks()) {
            tasks.GetTaskStatus(*task);
            tasks.GetTaskDescription(*task);
            tasks.GetReservedMaterials(*task);
            task->GetAmount();
        }
        tasks.CyclePriority(pass % 14 + 1);
        tasks.GetPriorities();
        tasks.GetDesignationCount(3);
        const auto open = tasks.GetOpenTasks();
        tasks.ClearIcons();
        if (!open.empty())
            tasks.RebuildIcons(open.front()->m_id);
        // What a draw reads, under the same lock (a render target has locks of its own).
        tasks.GetIcons();
        ++pass;
        handshake.ReaderPassed();
    }
    logic.join();
    tasks.ClearIcons();
    EXPECT_GT(pass, 0);
    EXPECT_GT(tasks.GetNextTaskID(), 0);
    EXPECT_GT(carried, 0) << "no task was ever assigned";
}
