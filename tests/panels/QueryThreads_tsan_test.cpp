// The query windows refresh and act on the main thread while the logic thread ticks the world:
// members think, sicken and bleed, tasks come and go, objects are removed. Every value a window
// shows comes from the logic thread's copy, a lock, an atomic or a relaxed cell.
// Windows also open while the tick fills and empties what they look into: a bag's contents, a
// member's hands, clothing and toolbox.

#include "QueryKit.h"

#include "support/ReaderHandshake.h"

#include "core/GlobalLocks.h"
#include "core/ObjInfo.h"
#include "creatures/Sickness.h"
#include "objects/manager/GOM.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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

TEST(QueryThreads, WindowsOpenOnContentsTheTickChanges)
{
    QueryKit k;
    GOM& gom = k.world.Gom();
    const auto basket = k.world.Create("Bag", "Basket", 5, 5);
    const auto twig = k.world.Create("Wood", "Twig", 5, 5);
    const auto member = k.Member(6, 6);
    const auto knife = gom.CreateObject(ObjInfo("Knife", "Stone"), 6, 6, -1);
    const auto hat = gom.CreateObject(ObjInfo("Hat", "Fur"), 6, 6, -1);
    ASSERT_TRUE(knife && hat);

    std::atomic<bool> done{false};
    testing_support::ReaderHandshake handshake;
    bool readerCame = false;
    std::thread logic([&] {
        for (int round = 0; round < 200; ++round) {
            if (round == 100)
                readerCame = handshake.AwaitReader();
            basket->AddContent(twig->m_id);
            if (member->TakeInHand(knife->m_id))
                member->StowTool(knife->m_id);
            member->m_body.Wear(hat);
            k.world.Tick();
            basket->RemoveContent(twig->m_id);
            member->TakeToolFromToolbox(knife->m_id);
            member->DropObject(knife->m_id, 6, 6);
            member->m_body.RemoveFromBodyWear(hat);
            k.world.Tick();
        }
        done = true;
    });

    int frames = 0;
    while (!done) {
        // A frame lets the logic thread in between, as the render loop's display does: the lock
        // is not fair, and a loop that takes it again at once can starve the ticks.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        {
            LockGuard world(worldMutex);
            // A window stays a few frames, so that a copy lands and the button opens its menu.
            if (frames % 4 == 0)
                k.Bar().OpenObjectQuery(frames % 8 == 0 ? basket->m_id : member->m_id);
            k.Frame();
            if (auto* window = dynamic_cast<QueryObject*>(k.Window()))
                window->RunAction("QPViewStored");
        }
        ++frames;
        handshake.ReaderPassed();
    }
    logic.join();
    EXPECT_TRUE(readerCame) << "no window opened while the contents changed";
    EXPECT_GT(frames, 0);
}
