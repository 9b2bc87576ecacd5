// The query windows refresh and act on the main thread while the logic thread ticks the world:
// members think, sicken and bleed, tasks come and go, objects are removed. Every value a window
// shows comes from the logic thread's copy, a lock, an atomic or a relaxed cell.

#include "QueryKit.h"

#include "support/ReaderHandshake.h"

#include "core/GlobalLocks.h"
#include "creatures/Sickness.h"
#include "objects/manager/GOM.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

using namespace query_test;

namespace {

template <class T> std::unique_ptr<T> Open(QueryKit& k, const QuerySelection& selection)
{
    auto window = std::make_unique<T>();
    window->Init(selection, k.world.Ptrs());
    window->UpdateTitle();
    return window;
}

} // namespace

TEST(QueryThreads, WindowsRefreshAndActWhileTheWorldTicks)
{
    QueryKit k;
    const auto member = k.Member(5, 5);
    const auto fire = k.world.Create("Fire", "Camp", 8, 8);
    const auto log = k.world.Create("Wood", "Log", 9, 9);
    const auto task = k.world.FileTask(TaskState::eExtract, 3, 3);

    QuerySelection ofMember;
    ofMember.object = member;
    QuerySelection ofFire;
    ofFire.object = fire;
    QuerySelection ofLog;
    ofLog.object = log;
    QuerySelection ofCell;
    ofCell.cell = &k.world.Cell(4, 4);
    QuerySelection ofTask;
    ofTask.task = task;
    auto memberWindow = Open<QueryHuman>(k, ofMember);
    auto fireWindow = Open<QueryObject>(k, ofFire);
    auto logWindow = Open<QueryObject>(k, ofLog);
    auto cellWindow = Open<QueryGround>(k, ofCell);
    auto taskWindow = Open<QueryTask>(k, ofTask);

    std::atomic<bool> done{false};
    testing_support::ReaderHandshake handshake;
    bool readerCame = false;
    std::thread logic([&] {
        for (int round = 0; round < 120; ++round) {
            if (round == 60)
                readerCame = handshake.AwaitReader();
            member->AddThought("Round " + std::to_string(round), "Why", false, true, false,
                               round % 3);
            member->m_bleeding = round % 7;
            if (round % 20 == 0) {
                Sickness sickness;
                sickness.Set("Infection", {"Fever", "Weakness"}, 30);
                sickness.RevealSign(round);
                member->m_diseaseM.AddSickness(sickness);
            }
            if (round % 10 == 0)
                k.world.FileTask(TaskState::eExtract, round % 20, 6);
            if (round == 90) {
                k.world.Gom().RemoveObject(log->m_id);
                k.world.Gom().RemoveObject(member->m_id);
            }
            k.world.Tick();
        }
        done = true;
    });

    int frames = 0;
    while (!done) {
        {
            LockGuard world(worldMutex);
            for (QueryPanel* window : {static_cast<QueryPanel*>(memberWindow.get()),
                                       static_cast<QueryPanel*>(fireWindow.get()),
                                       static_cast<QueryPanel*>(logWindow.get()),
                                       static_cast<QueryPanel*>(cellWindow.get()),
                                       static_cast<QueryPanel*>(taskWindow.get())}) {
                window->Update();
                window->SetPosition(nullptr);
            }
        }
        k.Bar().SetQueryTab(frames % 3);
        memberWindow->SelectTab();
        fireWindow->RunAction(frames % 2 == 0 ? "QPSustainFire" : "QPCookAllMeat");
        logWindow->RunAction(frames % 2 == 0 ? "QPForbid" : "QPStockpile");
        if (frames == 30)
            taskWindow->Cancel();
        ++frames;
        handshake.ReaderPassed();
    }
    logic.join();
    EXPECT_TRUE(readerCame) << "the main thread never refreshed while the world ticked";
    EXPECT_GT(frames, 0);
}
