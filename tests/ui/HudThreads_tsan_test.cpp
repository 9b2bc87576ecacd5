// The HUD across the two threads: the logic thread runs its passes, posts every kind of request,
// pops up events, shows tutorial steps and asks what it may ask (the modal flag, the mouse mode,
// the pause), raises the final win and adds to the timeline, while the main thread updates the
// HUD, opens, finishes and closes panels, shows the same step, takes keys, switches combat mode,
// builds the end page the win asks for and closes it as "Continue" does.

#include "shell/EngineKit.h"

#include "core/GlobalLocks.h"
#include "core/UIRequests.h"
#include "events/EventsM.h"
#include "events/News.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "panels/manage/StockPanel.h"
#include "panels/manage/TaskPanel.h"
#include "support/HudPass.h"
#include "support/LogLines.h"
#include "support/ReaderHandshake.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "ui/hud/UI.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using engine_test::EngineKit;

TEST(HudThreads, TheLogicThreadReachesTheHudOnlyThroughItsQueueAndAtomics)
{
    EngineKit kit;
    TileEngine& engine = kit.NewGame();
    UI& ui = kit.Hud();
    UIRequests& requests = *kit.Ptrs().m_uiRequests;
    EventsM& events = *kit.Ptrs().m_eventsM;
    ui.SetTutorial(true);
    ASSERT_TRUE(ui.IsTutorialStepPending("TutWater"));
    // Odd while a panel is open: raised after the opening, lowered before the closing.
    std::atomic<int> panelEpoch{0};
    std::atomic<int> modalMissed{0};
    std::atomic<bool> done{false};
    testing_support::ReaderHandshake handshake;
    bool mainRan = false;

    std::vector<int> deers; // the logic thread's
    std::thread logic([&] {
        const int passes = 400;
        for (int i = 0; i < passes; ++i) {
            if (i == passes / 2)
                mainRan = handshake.AwaitReader();
            engine.LogicPass();
            // Creatures come and go: their dots are posted as they are made and removed.
            GOM& gom = *kit.Ptrs().m_gom;
            if (i % 20 == 0) {
                if (const auto deer = gom.CreateObject(ObjInfo("Deer", "Red"), 2 + i % 5, 3, -1))
                    deers.push_back(deer->m_id);
            }
            if (i % 20 == 10 && !deers.empty()) {
                gom.RemoveObject(deers.front());
                deers.erase(deers.begin());
            }
            const int before = panelEpoch.load();
            const bool modal = ui.IsModalOpen();
            if (before == panelEpoch.load() && before % 2 == 1 && !modal)
                ++modalMissed;
            (void)ui.GetMouseMode();
            (void)ui.IsGamePaused();
            ui.MakeTutorialEvent("TutWater");
            (void)ui.IsTutorialStepPending("TutWater");
            (void)ui.GetLateTutorialEvent("TutDecay");
            ui.LogicTick();
            if (i % 25 == 0) {
                EventGeneric popup = events.MakeEvent("MorePeople");
                events.AddEventPopup(popup, true);
            }
            ui.ShowSaveAlert();
            if (i % 40 == 0)
                ui.RequestWinPage(true);
            kit.Ptrs().m_eventsM->m_timeline.Append(TimelineEvent(i / 10, "event"));
            News news;
            news.m_name = "line" + std::to_string(i % 7);
            news.m_text = "news";
            news.m_countdown = 3;
            PostPopup(&requests, news);
            requests.Post([i](UIRequestTarget& hud) {
                hud.RefreshNews("line" + std::to_string(i % 7));
                hud.SetSeason(i % 4);
                hud.SetWeather(i % 9);
                hud.SetClimate(20.f, 50.f);
                hud.AddMapMarker(i);
                hud.RemoveMapMarker(i - 1);
                hud.SetToolTipText("tip");
                hud.RefreshSummary(i % 3);
                hud.SetManageButtonAlert("UIMTaskPanel", i % 2 == 0);
                hud.SetSpeedButtonsDisabled(i % 3 == 0);
                if (i % 50 == 0)
                    hud.EnableAllSideButtons();
            });
        }
        done = true;
    });

    sf::Event key;
    key.type = sf::Event::KeyReleased;
    key.key = sf::Event::KeyEvent{kit.keys.GetKey("UISCutTree"), false, false, false, false};
    int frame = 0;
    while (!done) {
        // A frame lets the logic thread in between, as the render loop's display does: the lock
        // is not fair, and a loop that takes it again at once can starve the passes.
        std::this_thread::sleep_for(std::chrono::microseconds(200));
        LockGuard world(worldMutex); // as the render loop holds it around input and the update
        ui.OnKeyPressed(key, nullptr);
        ui.Update(0.016f);
        ui.MakeTutorialEvent("TutWater");
        (void)ui.IsTutorialStepPending("TutWater");
        testing_support::FinishEventsPanels(ui);
        if (frame % 3 == 0) {
            ui.ProcessManageButton("UIMStockPanel");
            panelEpoch.fetch_add(1);
        } else if (frame % 3 == 1 && panelEpoch.load() % 2 == 1) {
            panelEpoch.fetch_add(1);
            ui.CloseManagePanel();
        }
        if (frame % 5 == 0)
            ui.m_uiState.ToggleCombatMode();
        ui.m_newsPanel.TickNews();
        // What the strip shows, and the minimap's rebuilt image, are the main thread's.
        (void)ui.m_panelSummary.GetProsperityText();
        (void)ui.m_miniMap.GetImage().getSize();
        if (ui.m_newsPanel.GetWinPage() != nullptr)
            ui.m_newsPanel.RequestCloseWinPage(1);
        ++frame;
        handshake.ReaderPassed();
    }
    logic.join();
    // The last frame may have opened the stock panel, which the frame after would have closed.
    ui.CloseManagePanel();
    testing_support::HudPass(ui);
    ui.m_newsPanel.RequestCloseWinPage(1);
    ui.Update(0.4f); // the refresh that closes a page still open

    int shown = 0;
    for (const EventGeneric& event : events.GetEvents())
        shown += event.m_key == "TutWater" ? 1 : 0;
    // The step is made once; its panel opens again each time a popup put it back in the queue.
    EXPECT_EQ(shown, 1);
    const std::string log = kit.Log();
    EXPECT_EQ(
        testing_support::CountLines(log, "Creating eventsPanel: TutWater"),
        1 + testing_support::CountLines(log, "Putting current eventspanel into queue: TutWater"));
    EXPECT_FALSE(ui.IsEventsPanelOpen());
    EXPECT_FALSE(ui.IsModalOpen());

    EXPECT_TRUE(mainRan) << "the main thread never ran while the passes went on";
    EXPECT_FALSE(ui.m_panelSummary.GetProsperityText().empty());
    EXPECT_EQ(modalMissed.load(), 0);
    EXPECT_FALSE(ui.m_newsPanel.IsWinPageOpen());
}

// The management panels read a world the logic thread has paused, and hand their changes to it
// as queued requests, which post their rebuilds back through the HUD's queue.
TEST(HudThreads, ThePanelsQueueTheirChangesToTheLogicThread)
{
    EngineKit kit;
    TileEngine& engine = kit.NewGame();
    UI& ui = kit.Hud();
    std::atomic<bool> done{false};
    testing_support::ReaderHandshake handshake;
    bool mainRan = false;

    std::thread logic([&] {
        const int passes = 300;
        for (int i = 0; i < passes; ++i) {
            if (i == passes / 2)
                mainRan = handshake.AwaitReader();
            engine.LogicPass();
        }
        done = true;
    });

    int frame = 0;
    while (!done) {
        std::this_thread::sleep_for(std::chrono::microseconds(200)); // the logic thread's turn
        LockGuard world(worldMutex);
        ui.Update(0.016f);
        ui.CloseManagePanel();
        switch (frame % 4) {
        case 0:
            ui.OpenTaskPanel(TaskPanel::eCrafting);
            if (auto* panel = dynamic_cast<TaskPanel*>(ui.GetManagePanel()))
                panel->AddCraftTask(ObjInfo("Weapon", "Club"));
            break;
        case 1:
            ui.OpenTaskPanel(TaskPanel::eAllTasks);
            break;
        case 2:
            ui.OpenTaskPanel(TaskPanel::eRequests);
            break;
        default:
            ui.OpenStockPanel(StockPanel::ePiles);
            break;
        }
        ui.Update(0.016f); // the panel's refresh
        ++frame;
        handshake.ReaderPassed();
    }
    logic.join();
    engine.LogicPass(); // the last orders
    ui.Update(0.016f);
    ui.CloseManagePanel();

    EXPECT_TRUE(mainRan) << "the main thread never ran while the passes went on";
    int craft = 0;
    for (const auto& task : kit.Ptrs().m_taskManager->GetAllTasks())
        craft += task->m_taskType == TaskState::eCraft ? 1 : 0;
    EXPECT_GT(craft, 0);
}

// The strip refreshes on the main thread while the logic thread fills and empties a member's
// pack: the food it shows is counted by the logic thread and posted, so the refresh reads only
// the tribe's own figures, under the tribe's lock, and never a container the tick changes.
TEST(HudThreads, TheSummaryStripNeverLooksIntoAContainerTheTickChanges)
{
    EngineKit kit;
    kit.NewGame();
    UI& ui = kit.Hud();
    const std::vector<boost::shared_ptr<VGO>> members = kit.Tribe().GetMemberObjects();
    ASSERT_FALSE(members.empty());
    const boost::shared_ptr<VGO> packer = members.front();
    const sf::Vector2i at = packer->GetPos();
    const auto twig = kit.Ptrs().m_gom->CreateObject(ObjInfo("Wood", "Twig"), at.x, at.y, -1);
    ASSERT_TRUE(twig);
    std::atomic<bool> done{false};
    testing_support::ReaderHandshake handshake;
    bool mainRan = false;

    std::thread logic([&] {
        for (int i = 0; i < 2000; ++i) {
            if (i == 1000)
                mainRan = handshake.AwaitReader();
            packer->AddContent(twig->m_id);
            packer->RemoveContent(twig->m_id);
        }
        done = true;
    });
    while (!done) {
        LockGuard world(worldMutex);
        ui.m_panelSummary.UpdateProsperity();
        ui.m_panelSummary.Update();
        handshake.ReaderPassed();
    }
    logic.join();
    EXPECT_TRUE(mainRan) << "the strip never refreshed while the pack changed";
}
