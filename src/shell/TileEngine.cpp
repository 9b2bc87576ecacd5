/*
 * Runs one game on two threads: the calling thread handles input, HUD and drawing, and a logic
 * thread advances the world. Setup builds the world and must come first; Init then fills it from
 * map data or a save, and ProcessLoop runs both threads until the window closes or the running
 * flag drops. worldMutex keeps the main thread's game work apart from an autosave, while
 * m_wakeMutex and m_wake let a sleeping logic thread be stopped at once. Quick saves and teardown
 * join the logic thread before they touch the world.
 */
#include "shell/TileEngine.h"

#include "core/Conversions.h"
#include "core/Counter.h"
#include "core/GlobalLocks.h"
#include "core/InputTests.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "core/UIRequests.h"
#include "core/XMLReadMemo.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "creatures/CombatSelection.h"
#include "events/AchieveMg.h"
#include "events/EventsM.h"
#include "objects/manager/GOM.h"
#include "render/ShaderM.h"
#include "shell/Audio.h"
#include "shell/Camera.h"
#include "shell/Clicker.h"
#include "shell/GM.h"
#include "shell/GameInput.h"
#include "shell/Options.h"
#include "shell/OptionsFile.h"
#include "shell/SaveGame.h"
#include "tribes/TaskManager.h"
#include "tribes/TribeData.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UI.h"
#include "ui/widgets/ToolTip.h"
#include "world/ground/GenerateMap.h"
#include "world/map/LocalMap.h"
#include "world/map/MapData.h"
#include "world/paths/PathM.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Thread.hpp>

#include <tinyxml2.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>

namespace {

const int kEscapeKey = 36;
const int kMeetingPointMode = 9;
const float kQuarterSecond = 0.25f;

// The static clock starts at the first call, so readings count from then; the engine works only
// with differences between readings.
sf::Time WallClock()
{
    static const sf::Clock start;
    return start.getElapsedTime();
}

// A tutorial without its closing step never installs the win chain: said once, at its start.
void WarnWithoutTutorialEnd(const XMLStore* store)
{
    const XMLDoc* sheet = SheetOf(store, &XMLStore::m_uiSheet);
    const tinyxml2::XMLElement* root = sheet != nullptr ? sheet->RootElement() : nullptr;
    const tinyxml2::XMLElement* steps =
        root != nullptr ? root->FirstChildElement("Tutorial") : nullptr;
    // A missing sheet, root or Tutorial element leaves steps null and so gives the same warning as
    // a missing TutEnd.
    if (steps == nullptr || steps->FirstChildElement("TutEnd") == nullptr)
        Log("WARNING: No tutorial step TutEnd: this tutorial never reaches the win chain");
}

} // namespace

TileEngine::TileEngine() : TileEngine(WallClock)
{
}

TileEngine::TileEngine(TimeSource now) : m_now(std::move(now))
{
    // One reading starts all six clocks together, so each first interval is measured from
    // construction and not from the time source's zero.
    const sf::Time start = m_now();
    m_drawRateClock = start;
    m_lastUiUpdate = start;
    m_overlayClock = start;
    m_logicRateClock = start;
    m_autosaveClock = start;
    m_ambientClock = start;
}

// The game manager calls DeleteAll first. ProcessLoop has joined the logic thread on every
// ordinary way out; this only covers one that left by an exception.
TileEngine::~TileEngine()
{
    StopLogicThread();
}

// Replaces the world and the input handler and resets the per-game state; the world has no map
// yet, since Init generates or loads it. Store, audio, camera and game manager may each be null:
// without a store the tick target is 0, and without a game manager the Steam flag is false.
void TileEngine::Setup(XMLStore* store, ArtManager* art, Audio* audio, sf::RenderWindow* window,
                       Camera* camera, Clicker* clicker, Options* options, ToolTip* toolTip, GM* gm,
                       KeyMap* keyMap)
{
    m_autosaveSlot = 0;
    m_gm = gm;
    m_window = window;
    m_clicker = clicker;
    EnginePtrs services;
    services.m_xmlStore = store;
    services.m_artManager = art;
    services.m_audio = audio;
    services.m_camera = camera;
    services.m_clicker = clicker;
    services.m_options = options;
    services.m_toolTip = toolTip;
    services.m_keyMap = keyMap;
    // Has to precede the camera setup and HandOutPointers, which both need the managers this
    // creates.
    m_world = std::make_unique<World>(services, m_now);
    m_gameInput = std::make_unique<GameInput>();
    m_steamActive = gm != nullptr && gm->IsSteamActive();

    if (camera != nullptr) {
        camera->SetPointers(GetPtrs().m_ui, clicker);
    }
    HandOutPointers();

    // The game starts held; UpdateForcedPause decides afresh at the end of Init and in each logic
    // pass.
    m_forcedPause = true;
    m_userPause = false;
    m_ticksThisSecond = 0;
    m_sleepDebt = 0.f;
    SetUpdateFPSTarget(store != nullptr
                           ? ReadOptionInt(store->m_optionsSheet, "tileEngine", "updateFPSTarget")
                           : 0);
    m_framesThisSecond = 0;
    if (audio != nullptr) {
        audio->StopMusic();
    }
}

// Called from Setup and again from Init after a load, because a load can put new managers in place
// and the holders of the earlier pointers must get the new ones.
void TileEngine::HandOutPointers()
{
    m_world->HandOutPointers(this);
    m_gameInput->InitPtrs(GetPtrs(), this, GetPtrs().m_camera, m_clicker);
    // A loaded manager comes without the flag, which is not saved.
    GetPtrs().m_achieveMg->SetSteamActive(m_steamActive);
}

// The engine keeps its own copy so that HandOutPointers can set the flag again after a load.
void TileEngine::SetSteamActive(bool active)
{
    m_steamActive = active;
    GetPtrs().m_achieveMg->SetSteamActive(active);
}

// A new game is set up, saved once and played here, so the call returns only when the game loop
// ends. A load returns straight after Init without entering the loop.
void TileEngine::GoEngine(bool load, const std::string& name, MapData mapData, TribeData tribeData)
{
    Log("TE: Starting GoEngine");
    Init(load, name, mapData, tribeData);
    if (!load) {
        Log("TE: Saving Game Start");
        GetPtrs().m_ui->ShowSaveAlert();
        // Saved before ProcessLoop launches the logic thread, so no tick changes the world
        // meanwhile. A failed save only shows a message; the game still starts.
        if (!RequestSave("GameStart")) {
            GetPtrs().m_ui->ShowMessage(SaveFailedText("GameStart"));
        }
        // ProcessLoop leaves at once unless the game is running, so the start comes before it.
        if (m_gm != nullptr) {
            m_gm->ActivateEngine();
        } else {
            SetRunning(true);
        }
        ProcessLoop();
    }
    Log("TE: Finished GoEngine");
}

// Builds a new world or takes a saved one, then finishes both the same way. The two branches
// differ on purpose: a new game seeds, generates and spawns, while a load must keep what was saved
// and only rebuilds what depends on it. Keep the order of steps when adding one, since later steps
// work on what earlier ones set up.
void TileEngine::Init(bool load, const std::string& name, MapData mapData, TribeData tribeData)
{
    Log("TE: Start Init");
    Camera* camera = GetPtrs().m_camera;
    if (camera != nullptr) {
        camera->Reset();
    }
    const XMLStore* store = GetPtrs().m_xmlStore;
    LocalMap* map = GetPtrs().m_localMap;
    UI* ui = GetPtrs().m_ui;
    // Filled only on a load, and written back at the end of Init.
    RandGen savedRand;

    if (!load) {
        GetPtrs().m_randGen->Seed(mapData.m_seed); // before anything draws
        LoadShaders();
        GetPtrs().m_counter->Init(store != nullptr ? store->m_localMapSheet : nullptr);
        map->SetMapData(mapData);
        map->Init();
        GetPtrs().m_pathM->ResizeGrids();
        GenerateMap(mapData, GetPtrs());

        map->SetupWeather();
        map->m_groundLayer.RefreshCells();
        map->m_weather.LoadPatterns(map->m_mapData);
        map->m_weather.InitClimate();

        ui->SetMapSize(mapData.m_size.x, mapData.m_size.y);
        ui->LoadTutorial();
        for (int x = 0; x < map->m_mapData.m_size.x; ++x) {
            for (int y = 0; y < map->m_mapData.m_size.y; ++y) {
                map->m_waterLayer.RefreshCell(x, y);
            }
        }

        GOM* gom = GetPtrs().m_gom;
        gom->BuildCatalogue();
        gom->InitTribes(tribeData);
        gom->InitGraphics();

        GetPtrs().m_taskManager->InitPriorities();
        GetPtrs().m_eventsM->ResetCount();
        ui->Init();
        GetPtrs().m_achieveMg->LoadRewards();
        GetPtrs().m_achieveMg->Init();

        // There are three kinds of start: a scenario spawns its own setup and gets no objective
        // here, a tutorial gets the meeting point objective and its opening event, and an ordinary
        // game gets the first win objective.
        if (mapData.m_isScenarioStart) {
            gom->GetSpawner().SpawnScenarioStart();
        } else {
            gom->GetSpawner().SpawnFlora();
            gom->GetSpawner().SpawnStartTribe();
            ui->SetTutorial(mapData.m_isTutorial);
            if (mapData.m_isTutorial) {
                WarnWithoutTutorialEnd(store);
                // Made before the objective because AddObjective takes the two together.
                const EventGeneric meeting = ui->MakeTutorialEvent("TutMeeting");
                Achievement objective = Achievement::MakeMeetingPoint();
                objective.SetName("TutMeeting");
                GetPtrs().m_achieveMg->AddObjective(objective, meeting);
                ui->MakeTutorialEvent("TutStart");
            } else {
                GetPtrs().m_achieveMg->AddFirstToWin();
            }
        }
    } else {
        LoadGame(name);
        // The pointers fetched at the top may belong to managers the load has replaced, so both
        // are read again before use.
        map = GetPtrs().m_localMap;
        ui = GetPtrs().m_ui;
        Log("Start loading game init ptrs");
        GetPtrs().m_randGen->Restore();
        // Copied straight after the restore, before any setup step below can draw from the
        // streams.
        savedRand = *GetPtrs().m_randGen;
        if (camera != nullptr) {
            camera->SetPointers(ui, m_clicker);
        }
        HandOutPointers();
        Log("Finished loading game init ptrs");

        LoadShaders();
        // Every loaded object reads its entry of the sheets again; the sheets stay as they are.
        const XMLReadMemo sheetReads;
        GetPtrs().m_pathM->ResizeGrids();
        map->Init();
        map->RefreshAllTiles();
        map->m_groundLayer.RefreshCells();
        map->m_weather.LoadPatterns(map->m_mapData);

        GOM* gom = GetPtrs().m_gom;
        gom->BuildCatalogue();
        gom->InitGraphics();
        gom->InitAfterLoad();
        GetPtrs().m_taskManager->FixUpAfterLoad();
        GetPtrs().m_eventsM->RefreshUnique();
        GetPtrs().m_achieveMg->LoadRewards();
        ui->SetMapSize(map->m_mapData.m_size.x, map->m_mapData.m_size.y);
        ui->Init();
        gom->RebuildBodies();

        Log("Finished loading game, setting paused");
        // The user pause is separate from the forced one: UpdateForcedPause below works out only
        // the latter, so the loaded game stays paused even when nothing forces it.
        SetUserPause(true);
    }

    ui->m_debugPanel.CheckItemBalance();
    ui->Layout();
    // Both branches must leave a user tribe behind, because the lines below use it without a test.
    UserTribe* tribe = GetPtrs().m_gom->m_tribeM.m_userTribe.get();
    // A loaded game keeps its saved prosperity until its next update, as the straight run does.
    if (!load)
        tribe->UpdateProsperity();
    map->RefreshAllTiles();
    if (tribe->HasMeetingPoint() && camera != nullptr) {
        const sf::Vector2i meeting = tribe->GetMeetingPoint();
        camera->CenterOnTile(meeting.x, meeting.y);
    }
    // Decided now rather than by the first logic pass, which may come after the first frame.
    UpdateForcedPause();
    if (load) {
        // Setting the loaded game up draws from the streams (tile refresh, balance check); put
        // every unit back where the save left it, so a loaded game goes on exactly as saved. The
        // copy holds the restored engines themselves: no second replay from the seeds.
        *GetPtrs().m_randGen = savedRand;
    }
    GetPtrs().m_randGen->LogCalls();
    Log("TE: Finish Init");
}

void TileEngine::LoadShaders()
{
    // Shaders need a graphics context, which a headless game never has.
    GetPtrs().m_shaderM->Load(m_window != nullptr);
}

// Takes things down in the order of who uses whom: first the logic thread, which works on the
// managers, then the camera's pointers, then the input handler, which holds pointers into the
// world, and the world itself last.
void TileEngine::DeleteAll()
{
    Log("TE: Start deleting");
    // A main-thread failure leaves ProcessLoop without joining the logic thread.
    StopLogicThread();
    if (GetPtrs().m_camera != nullptr) {
        GetPtrs().m_camera->SetPointers(nullptr, nullptr); // the HUD goes now; the camera stays
    }
    m_gameInput.reset();
    m_world.reset();
    Log("TE: Finished deleting");
}

// The flag changes under m_wakeMutex so that SleepUs cannot test it, miss the change and then
// start waiting after the notify has gone by. The notify itself needs no lock.
void TileEngine::SetRunning(bool running)
{
    {
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_running.store(running, std::memory_order_relaxed);
    }
    m_wake.notify_all();
}

// Three independent reasons, any one of which is enough; clearing the user pause does not lift the
// other two.
bool TileEngine::IsPaused() const
{
    return IsUserPaused() || IsForcedPause() || GetPtrs().m_ui->m_newsPanel.IsWinPageOpen();
}

void TileEngine::SetStepObserver(std::function<void(const std::string&)> observer)
{
    m_stepObserver = std::move(observer);
}

void TileEngine::SetFrameHook(std::function<void(TileEngine&)> hook)
{
    m_frameHook = std::move(hook);
}

// PollEvent hands these out in the order they were added, ahead of the window's own events.
void TileEngine::InjectEvent(const sf::Event& event)
{
    m_injectedEvents.push_back(event);
}

// The flag counts only when there is no window; with one, the window's own state wins.
void TileEngine::SetHeadlessWindowOpen(bool open)
{
    m_headlessOpen = open;
    RefreshWindowOpen();
}

void TileEngine::RefreshWindowOpen()
{
    m_windowOpen = m_window != nullptr ? m_window->isOpen() : m_headlessOpen.load();
}

// The test is needed because calling an empty std::function throws.
void TileEngine::Observe(const char* step)
{
    if (m_stepObserver) {
        m_stepObserver(step);
    }
}

// ---------------------------------------------------------------------------------------------
// Main thread

void TileEngine::ProcessLoop()
{
    // Counts nested calls: the first gives 1, a call made from inside it would give 2, and
    // m_maxLoopDepth keeps the highest value seen.
    const int depth = ++m_loopDepth;
    m_maxLoopDepth = std::max(m_maxLoopDepth.load(), depth);
    Log("TE: ProcessLoop Start");
    RefreshWindowOpen();
    LaunchLogicThread();
    Log("TE: Threadone launched");

    UI* ui = GetPtrs().m_ui;
    // Set again here so that the first HUD update is not given the time spent on setup and saving.
    m_lastUiUpdate = m_now();
    while (IsWindowOpen() && IsRunning()) {
        {
            // An autosave holds worldMutex for its whole length: skip the game's part of the
            // pass then and keep drawing, so the alert shows.
            std::unique_lock<std::recursive_mutex> world(worldMutex, std::try_to_lock);
            // The lock is taken but no autosave is running, so wait for it; otherwise this pass
            // would drop its input and HUD work.
            if (!world.owns_lock() && !m_autosaving) {
                world.lock();
            }
            if (world.owns_lock()) {
                ProcessFrame();
            }
        }
        // The exchange reads and clears the request in one step, so one request gives one save.
        // This stays outside the block above because QuickSave waits for the logic thread, and
        // that thread may itself be waiting for worldMutex: holding it here would lock both up.
        if (m_quickSaveRequested.exchange(false)) {
            QuickSave();
        }
        Draw();
        NoteFrameDrawn();
        ++m_framesThisSecond;
        // The count is shown as it is, not divided by the time: 60 frames over 1.02 seconds show
        // as 60.
        if (SecondsSince(m_drawRateClock) > 1.f) {
            ui->m_debugPanel.DrawRateDisplay(static_cast<unsigned>(m_framesThisSecond));
            m_drawRateClock = m_now();
            m_framesThisSecond = 0;
        }
        if (m_window == nullptr) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1)); // a headless frame
        }
    }
    // Does nothing if QuickSave has already ended the thread and returned without a new one.
    StopLogicThread();
    --m_loopDepth;
}

// The part of a pass that touches the game, run with worldMutex held. Input goes first, so the HUD
// update and the pause test below already see what the player did in this frame.
void TileEngine::ProcessFrame()
{
    UI* ui = GetPtrs().m_ui;
    ProcessEvents();
    const sf::Time now = m_now();
    ui->Update((now - m_lastUiUpdate).asSeconds());
    m_lastUiUpdate = now;
    if (!IsPaused()) {
        ui->m_newsPanel.TickNews();
        ui->m_newsPanel.RefreshSelectionMarker();
    }
    // Limits the overlay to about four updates a second, however fast frames are drawn.
    if (SecondsSince(m_overlayClock) > kQuarterSecond) {
        ui->m_dataOverlay.Update(GetPtrs().m_camera);
        m_overlayClock = m_now();
    }
    if (m_frameHook) {
        m_frameHook(*this);
    }
}

// Ends any earlier thread first, so two never run side by side. An sf::Thread starts only at
// launch(), so the pointer and the count are in place before GameLoop begins.
void TileEngine::LaunchLogicThread()
{
    StopLogicThread();
    m_logicThread = std::make_unique<sf::Thread>(&TileEngine::GameLoop, this);
    ++m_logicLaunches;
    m_logicThread->launch();
}

// Asks the thread to end, wakes it if it sleeps and waits until its current pass is over. Don't
// call it with worldMutex held, since that pass may need the mutex, nor from the logic thread,
// which would wait for itself.
void TileEngine::StopLogicThread()
{
    if (!m_logicThread) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_wakeMutex);
        m_stopLogic = true;
    }
    m_wake.notify_all();
    m_logicThread->wait();
    m_logicThread.reset();
    // Cleared only after the join: earlier, the old thread could miss the request; left set, the
    // next thread would end at once.
    m_stopLogic = false;
}

// Saves between two logic threads: the old one has finished its tick before the first archive
// opens, and exactly one new one runs afterwards.
void TileEngine::QuickSave()
{
    StopLogicThread();
    // Read after the join, so a failure in the last tick, which clears the flag, also keeps a new
    // thread from starting.
    const bool wasRunning = IsRunning();
    if (!RequestSave("Quicksave")) {
        GetPtrs().m_ui->ShowMessage(SaveFailedText("Quicksave"));
    }
    if (!wasRunning) {
        return; // Escape in the same frame: the loop ends
    }
    if (m_gm != nullptr) {
        m_gm->ActivateEngine();
    } else {
        SetRunning(true);
    }
    RefreshWindowOpen();
    LaunchLogicThread();
}

// Returns whether the save was made, and leaves it to the caller to tell the player. With a game
// manager the save goes through it; without one the name is checked here and the engine writes the
// save itself.
bool TileEngine::RequestSave(const std::string& name)
{
    // A tick that threw may have left the world half changed.
    if (HasFailed()) {
        Log("ERROR: Not saving a game that stopped on an error", name);
        return false;
    }
    if (m_gm != nullptr) {
        return m_gm->SaveGame(name);
    }
    if (!CheckSaveName(name)) {
        return false;
    }
    std::atomic<bool> saving{false};
    return RunFlagged(saving, "Saving game failed", [&] { SaveGame(name); });
}

// Returns false once both sources are empty; without a window only injected events can arrive.
bool TileEngine::PollEvent(sf::Event& event)
{
    if (!m_injectedEvents.empty()) {
        event = m_injectedEvents.front();
        m_injectedEvents.pop_front();
        return true;
    }
    return m_window != nullptr && m_window->pollEvent(event);
}

// The mouse position is brought up to date before the queue is read, so clicks meet the current
// tile. Each event then passes through the clicker, the hotkeys, the engine's own keys, the mouse
// and the HUD in that order; held keys and hover follow once per pass.
void TileEngine::ProcessEvents()
{
    UI* ui = GetPtrs().m_ui;
    Camera* camera = GetPtrs().m_camera;
    if (m_clicker != nullptr && m_window != nullptr) {
        m_clicker->FollowMouse(*m_window);
    }
    m_gameInput->TrackCursorTile();

    sf::Event event;
    while (PollEvent(event)) {
        if (m_clicker != nullptr) {
            m_clicker->FollowButtonEvent(event);
        }
        m_gameInput->HandleHotkeys(event);
        // Acts on the release, so holding the key down does not repeat it. An open manage panel
        // takes the key first, and only without one does Escape end the loop.
        if (IsKeyReleaseOf(event, kEscapeKey)) {
            if (ui->IsManagePanelOpen()) {
                ui->CloseManagePanel();
            } else {
                // Only drops the flag: the events still queued are handled and this frame is drawn
                // before the loop ends.
                SetRunning(false);
            }
        }
        if (event.type == sf::Event::Closed) {
            if (m_window != nullptr) {
                m_window->close();
            } else {
                m_headlessOpen = false;
            }
            RefreshWindowOpen();
        }
        if (event.type == sf::Event::MouseWheelScrolled && camera != nullptr &&
            event.mouseWheelScroll.wheel == sf::Mouse::VerticalWheel) {
            // A delta of exactly 0 zooms neither way.
            if (event.mouseWheelScroll.delta > 0) {
                camera->ZoomIn();
            } else if (event.mouseWheelScroll.delta < 0) {
                camera->ZoomOut();
            }
        }
        // The cursor test holds back only the game's mouse handling; the HUD gets each event
        // wherever the cursor is.
        if (m_window != nullptr && m_clicker != nullptr && m_clicker->IsInsideWindow(*m_window)) {
            m_gameInput->HandleMouse(event);
        }
        ui->OnEvent(m_clicker, event);
    }
    // Skipped while a text box is active, so typing does not also move the camera.
    if (!ui->m_newsPanel.IsTextBoxActive() && camera != nullptr && m_window != nullptr) {
        camera->HandleKeys();
    }
    if (m_window != nullptr) {
        m_gameInput->UpdateHover();
    }
}

// Draws back to front: the map and its markers in the world view, then the HUD, the tooltip and
// the cursor in the UI view. Whatever is drawn later covers what came before, so the cursor stays
// on top.
void TileEngine::Draw()
{
    Camera* camera = GetPtrs().m_camera;
    if (m_window == nullptr || camera == nullptr) {
        return;
    }
    sf::RenderWindow& window = *m_window;
    LocalMap* map = GetPtrs().m_localMap;
    Counter* counter = GetPtrs().m_counter;
    UI* ui = GetPtrs().m_ui;

    camera->UpdateUIView();
    window.clear(sf::Color(0, 0, 0, 0));
    window.setView(camera->GetWorldView());
    const sf::IntRect view = camera->GetViewRect();
    const sf::Vector2i size = map->m_mapData.m_size;
    map->DrawView(window, view, camera->GetColumnRange(size.x, size.y),
                  camera->GetRowRange(size.x, size.y), camera);
    if (m_clicker != nullptr) {
        m_clicker->DrawHexCursor(window);
    }

    counter->RestartTimer("TE:Overlay");
    ui->m_dataOverlay.Draw(window, camera);
    ui->m_newsPanel.DrawSelectionMarker(window);
    ui->m_debugPanel.AddRunTime("TE:Overlay", "TE:Overlay");

    // Everything from here on uses HUD coordinates; anything that belongs to the map has to be
    // drawn above this line.
    window.setView(camera->GetUIView());
    counter->RestartTimer("DrawUI");
    ui->Draw(window);
    ui->m_debugPanel.AddRunTime("DrawUI", "DrawUI");
    if (GetPtrs().m_toolTip != nullptr) {
        GetPtrs().m_toolTip->Draw(window);
    }
    if (m_clicker != nullptr) {
        m_clicker->Draw(window);
    }

    // display() may also wait for vertical sync or a frame limit, so this time can contain waiting
    // as well as work.
    counter->RestartTimer("Display");
    window.display();
    ui->m_debugPanel.AddRunTime("Display", "Display");
}

// ---------------------------------------------------------------------------------------------
// Logic thread

void TileEngine::GameLoop()
{
    // Raises the recorded maximum without a lock. A failed exchange reloads seen, so the loop ends
    // once the stored value is at least running: with 1 running and 0 stored it writes 1, and with
    // 1 stored it does nothing.
    const int running = ++m_logicThreads;
    int seen = m_maxLogicThreads.load();
    while (running > seen && !m_maxLogicThreads.compare_exchange_weak(seen, running)) {
    }
    // The thread's outermost loop: nothing may escape it to std::terminate. A failure ends the
    // game without another save; the game manager then ends the program.
    try {
        Counter* counter = GetPtrs().m_counter;
        counter->AddTimer("gameloop");
        counter->RestartTimer("gameloop");
        // No sleep comes before the first pass, so a value left by the previous thread would
        // mislead the limiter.
        m_plannedSleepUs = 0;
        while (IsWindowOpen() && IsRunning() && !m_stopLogic) {
            if (!LogicPass()) {
                break;
            }
        }
    } catch (const std::exception& e) {
        Fail(e.what());
    } catch (...) {
        Fail("unknown exception");
    }
    --m_logicThreads;
}

// The failure is marked before the run stops. From then on RequestSave refuses to save, and both
// loops end on the running flag.
void TileEngine::Fail(const std::string& what)
{
    Log("ERROR: Logic thread stopped", what);
    m_failed = true;
    SetRunning(false);
}

// One pass of the logic thread; false ends the thread. The autosave comes first, between two
// ticks, so it writes a world that no step has half changed.
bool TileEngine::LogicPass()
{
    Counter* counter = GetPtrs().m_counter;
    UI* ui = GetPtrs().m_ui;
    counter->RestartTimer("TE:One");
    if (m_gm != nullptr && m_gm->IsBusy()) {
        Log("TE: In pausegamestate");
        return false;
    }
    AutosaveIfDue();
    CheckDefeat();
    UpdateForcedPause();
    Update();
    if (!IsPaused() || IsStepPending()) {
        Observe("UI::LogicTick");
        ui->LogicTick();
    }
    GetPtrs().m_gom->m_combatSelection.Update();

    ++m_ticksThisSecond;
    if (SecondsSince(m_logicRateClock) > 1.f) {
        ui->m_debugPanel.LogicRateDisplay(static_cast<unsigned>(m_ticksThisSecond));
        m_logicRateClock = m_now();
        m_ticksThisSecond = 0;
    }
    if (counter->IntervalPassedSec(1, "nonstop")) {
        if (ui->IsTutorialOn() && !m_defeatShown) {
            CheckTutorials();
        }
        // The main thread refreshes the strip and lays out; no widget is touched here. The food
        // is counted here: the count looks into containers the tick fills and empties.
        if (UIRequests* requests = GetPtrs().m_uiRequests) {
            const UserTribe* tribe = GetPtrs().m_gom->m_tribeM.m_userTribe.get();
            const int food = tribe != nullptr ? tribe->CountFoodItems() : 0;
            // food is captured by value because the request may run on the main thread after this
            // pass has ended.
            requests->Post([food](UIRequestTarget& hud) { hud.RefreshSummary(food); });
        }
        ui->RequestLayout();
    }
    ui->m_debugPanel.AddRunTime("TE:One", "TE:One");
    // Placed after the TE:One time is taken, so the limiter's sleep is not shown as work.
    LimitFrame();
    return true;
}

// Runs on the logic thread, so no tick can go on during the save. Without options the interval
// passed on is 0 seconds.
void TileEngine::AutosaveIfDue()
{
    const int seconds = GetPtrs().m_options != nullptr ? GetPtrs().m_options->autosave : 0;
    const AutosaveDecision decision =
        AutosaveStep(seconds, SecondsSince(m_autosaveClock), m_autosaveSlot);
    if (!decision.due) {
        return;
    }
    // The main thread changes nothing while the world is written.
    LockGuard world(worldMutex);
    // Set once the lock is held: when ProcessLoop fails to get the lock, this flag tells it to go
    // on drawing instead of waiting.
    m_autosaving = true;
    Log("TE: Autosaving game");
    GetPtrs().m_ui->ShowSaveAlert();
    if (!RequestSave(decision.name)) {
        GetPtrs().m_ui->ShowMessage(SaveFailedText(decision.name));
    }
    // The slot and the clock move on even after a failed save, so the next try waits a whole
    // interval instead of coming with the next tick. The clock is read after the save, so the
    // save's own length does not count.
    m_autosaveSlot = decision.nextSlot;
    m_autosaveClock = m_now();
    m_autosaving = false;
}

// A missing tribe does not count as extinct; only one that exists and has no members does.
bool TileEngine::IsTribeExtinct() const
{
    const UserTribe* tribe = GetPtrs().m_gom->m_tribeM.m_userTribe.get();
    return tribe != nullptr && tribe->GetMembers().empty();
}

void TileEngine::CheckDefeat()
{
    if (m_defeatShown || !IsTribeExtinct())
        return;
    // Set before the message, so later passes return early and the player is told once. LogicPass
    // also stops the tutorial checks on this flag.
    m_defeatShown = true;
    Log("TE: The tribe is extinct");
    GetPtrs().m_ui->ShowTribeExtinct();
}

// Works the flag out afresh on each call instead of switching it, so the pause lifts by itself
// once the modal closes, and no other code has to undo it.
void TileEngine::UpdateForcedPause()
{
    UI* ui = GetPtrs().m_ui;
    const UserTribe* tribe = GetPtrs().m_gom->m_tribeM.m_userTribe.get();
    if (tribe != nullptr && tribe->HasMeetingPoint()) {
        // Over an empty map the clock stands still.
        m_forcedPause = ui->IsModalOpen() || IsTribeExtinct();
        return;
    }
    // Until the meeting point is placed the player can do nothing else.
    m_forcedPause = true;
    ui->m_uiState.SetOnlyButtonEnabled(kMeetingPointMode);
    ui->m_manageBar.SetSpeedButtonsDisabled(true);
}

// The gate decides whether the simulation steps run. Active area, timed achievements, ambient
// sound and removals stay outside it and go on while paused. Each Observe names the step that
// follows, so a step that is moved or added needs its Observe line with it.
void TileEngine::Update()
{
    LocalMap* map = GetPtrs().m_localMap;
    GOM* gom = GetPtrs().m_gom;
    AchieveMg* achieve = GetPtrs().m_achieveMg;

    Observe("UpdateActiveArea");
    UpdateActiveArea();
    if (m_stepGate.Admit(IsPaused())) {
        Observe("LocalMap::UpdateEffects");
        map->UpdateEffects();
        Observe("GOM::AnimateSprites");
        gom->AnimateSprites();
        if (!map->m_mapData.m_isScenarioStart) {
            Observe("EventsM::Update");
            GetPtrs().m_eventsM->Update();
        }
        Observe("LocalMap::Update");
        map->Update();
        Observe("GOM::UpdateObjects");
        gom->UpdateObjects();
        Observe("AchieveMg::Update");
        achieve->Update();
        Observe("TaskManager::Update");
        GetPtrs().m_taskManager->Update();
        Observe("Counter::Tick");
        // Inside the gate and last, so a tick is counted only when the steps above have run.
        GetPtrs().m_counter->Tick();
    }
    Observe("AchieveMg::UpdateTimed");
    achieve->UpdateTimed();
    if (SecondsSince(m_ambientClock) > kQuarterSecond) {
        Observe("LocalMap::UpdateAmbientSound");
        map->UpdateAmbientSound(GetPtrs().m_camera);
        Observe("Audio::Update");
        if (GetPtrs().m_audio != nullptr) {
            GetPtrs().m_audio->Update();
        }
        m_ambientClock = m_now();
    }
    Observe("GOM::ProcessRemovals");
    // Removals wait until the other steps are done, so none of those loses an object halfway, and
    // being outside the gate they are also carried out while paused.
    gom->ProcessRemovals();
}

void TileEngine::UpdateActiveArea()
{
    LockGuard world(worldMutex);
    Camera* camera = GetPtrs().m_camera;
    if (camera == nullptr) {
        return; // headless: nothing is drawn, no quads to refresh
    }
    const unsigned frames = m_framesDrawn.load(std::memory_order_relaxed);
    // Refreshes the region once per drawn frame: if five ticks run between two frames, the first
    // does the work and the other four return here.
    if (m_refreshedAtFrame == frames) {
        return;
    }
    m_refreshedAtFrame = frames;
    const sf::Vector2i size = GetPtrs().m_localMap->m_mapData.m_size;
    const std::pair<int, int> columns = camera->GetColumnRange(size.x, size.y);
    const std::pair<int, int> rows = camera->GetRowRange(size.x, size.y);
    GetPtrs().m_gom->UpdateRegion(columns.first, columns.second, rows.first, rows.second);
}

void TileEngine::LimitFrame()
{
    // A sleep cut short by a stop counts as no work.
    Counter* counter = GetPtrs().m_counter;
    // The timer was restarted before the last sleep, so the elapsed time holds that sleep and this
    // pass's work: a sleep of 10000 us and 6000 us of work give 16000. The planned sleep is passed
    // along so that the two can be told apart.
    const LimiterStep step = FrameLimiterPass(GetUpdateFPSTarget(), counter->ElapsedUs("gameloop"),
                                              m_plannedSleepUs, m_sleepDebt);
    m_sleepDebt = step.debt;
    m_plannedSleepUs = step.sleepUs;
    // Restarted before sleeping, not after, because the next pass expects its reading to include
    // this sleep.
    counter->RestartTimer("gameloop");
    if (step.sleepUs > 0) {
        SleepUs(step.sleepUs);
    }
}

// Sleeps, but wakes at once when the game stops or the thread is asked to end, so Escape and the
// quick save never wait for a slow tick rate.
void TileEngine::SleepUs(int us)
{
    // wait_for tests the condition before it sleeps and after each wake, so a stop asked for just
    // before returns at once and a stray wake sleeps on. The mutex is free during the sleep, so
    // SetRunning and StopLogicThread can take it.
    std::unique_lock<std::mutex> lock(m_wakeMutex);
    m_wake.wait_for(lock, std::chrono::microseconds(us),
                    [this] { return m_stopLogic.load() || !IsRunning(); });
}

// ---------------------------------------------------------------------------------------------
// Saving and loading

void TileEngine::SaveGame(const std::string& name)
{
    m_world->Save(name);
}

// A world handed in through UseLoadedWorld is used first, and then neither the name nor the disk
// is touched. Moving it out empties m_loadedWorld, so it serves one load and the next one reads
// the folder again.
void TileEngine::LoadGame(const std::string& name)
{
    if (m_loadedWorld) {
        const std::unique_ptr<WorldManagers> loaded = std::move(m_loadedWorld);
        m_world->Adopt(std::move(*loaded));
        return;
    }
    m_world->Load(name);
}

// Keeps an already read world for the next LoadGame; a second call before that replaces the first
// world.
void TileEngine::UseLoadedWorld(WorldManagers loaded)
{
    m_loadedWorld = std::make_unique<WorldManagers>(std::move(loaded));
}
