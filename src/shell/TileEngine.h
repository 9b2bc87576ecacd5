#pragma once

#include "core/EnginePtrs.h"
#include "shell/LoopRules.h"
#include "shell/World.h"

#include <SFML/System/Time.hpp>
#include <SFML/Window/Event.hpp>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace sf {
class RenderWindow;
class Thread;
} // namespace sf
class GameInput;
class GM;
class MapData;
class TribeData;

// One game, new or loaded: its world managers, its two loops and its saves.
//
// Threads: the main thread runs ProcessLoop (events, HUD, drawing); one logic thread runs
// GameLoop (autosave, pause rule, tick, limiter). The flags both threads read are atomics. The
// main thread holds worldMutex for the part of each pass that changes the game (events, HUD
// update, overlay refresh), the logic thread for the active-region update and for a whole
// autosave, so no input lands in a save half written. The quick save, Escape and the join all
// happen after the main thread has let go of worldMutex.
//
// A game without a window (tests, benchmarks) runs headless: nothing is drawn and no shader is
// loaded; its loops run only while SetHeadlessWindowOpen(true).
class TileEngine {
public:
    // Wall-clock time since some fixed start; tests inject their own.
    using TimeSource = std::function<sf::Time()>;

    TileEngine();
    explicit TileEngine(TimeSource now);
    ~TileEngine();
    TileEngine(const TileEngine&) = delete;
    TileEngine& operator=(const TileEngine&) = delete;

    void Setup(XMLStore* store, ArtManager* art, Audio* audio, sf::RenderWindow* window,
               Camera* camera, Clicker* clicker, Options* options, ToolTip* toolTip, GM* gm,
               KeyMap* keyMap);
    // Initialises the game; a new one is then saved as "GameStart" and played until its loops
    // end. A load that fails throws, leaving the game for the caller to delete.
    void GoEngine(bool load, const std::string& name, MapData mapData, TribeData tribeData);
    void Init(bool load, const std::string& name, MapData mapData, TribeData tribeData);
    void DeleteAll();

    // Both loops run while it is set.
    void SetRunning(bool running);
    bool IsRunning() const { return m_running.load(std::memory_order_relaxed); }
    // Something escaped the logic thread: logged as "ERROR: Logic thread stopped" with its
    // text, the game stopped, never to run or be saved again.
    bool HasFailed() const { return m_failed.load(); }

    // The main-thread loop; launches the logic thread and returns after it has ended.
    void ProcessLoop();
    // The logic thread's body.
    void GameLoop();
    // One pass of the logic loop, the limiter's sleep included; false when the game manager is
    // busy and the loop is to end.
    bool LogicPass();
    // The game's part of one main-thread pass, which ProcessLoop runs under worldMutex before
    // drawing: the events, the HUD's update, the news and the overlay, the frame hook.
    void ProcessFrame();
    void ProcessEvents();
    void Update();
    void Draw();
    // The quads in view refreshed (GOM::UpdateRegion), once a frame has been drawn since the
    // last refresh: they show only when one is.
    void UpdateActiveArea();
    // The main thread drew a frame (ProcessLoop; a benchmark that plays the logic alone).
    void NoteFrameDrawn() { m_framesDrawn.fetch_add(1, std::memory_order_relaxed); }

    // The player's pause, the game's own pause or the end-of-game page.
    bool IsPaused() const;
    void SetUserPause(bool paused) { m_userPause.store(paused, std::memory_order_relaxed); }
    bool IsUserPaused() const { return m_userPause.load(std::memory_order_relaxed); }
    bool IsForcedPause() const { return m_forcedPause.load(std::memory_order_relaxed); }
    // One tick while paused.
    void StepOnce() { m_stepGate.Request(); }
    bool IsStepPending() const { return m_stepGate.IsPending(); }
    // Ticks per second, 0 unlimited.
    void SetUpdateFPSTarget(int target)
    {
        m_updateFPSTarget.store(target, std::memory_order_relaxed);
    }
    int GetUpdateFPSTarget() const { return m_updateFPSTarget.load(std::memory_order_relaxed); }
    // The quick-save hotkey: saved by ProcessLoop once the logic thread has stopped.
    void RequestQuickSave() { m_quickSaveRequested.store(true, std::memory_order_relaxed); }

    // Write and read the saved-game folder (SaveGame.h). Both throw on failure.
    void SaveGame(const std::string& name);
    void LoadGame(const std::string& name);
    // The next load takes these managers, already read and checked, instead of reading again.
    void UseLoadedWorld(WorldManagers loaded);
    // The tutorial's main chain, once a second while the tutorial is on (logic thread): every
    // pending step whose gate objective is completed shows, with its own objective.
    void CheckTutorials();
    // Whether Steam came up at start-up: the game manager's, set at Setup. The achievements
    // manager of the game hears it, and again after every load.
    void SetSteamActive(bool active);

    // The running world's view; only between Setup and DeleteAll.
    const EnginePtrs& GetPtrs() const { return m_world->Ptrs(); }
    GameInput* GetGameInput() const { return m_gameInput.get(); }
    int GetAutosaveSlot() const { return m_autosaveSlot; }

    // Test and tool hooks; unset in the game. The observer hears the name of each step of a tick
    // as it runs; the frame hook runs on the main thread in each pass, inside its worldMutex part.
    void SetStepObserver(std::function<void(const std::string&)> observer);
    void SetFrameHook(std::function<void(TileEngine&)> hook);
    // An event handled at the next pass as if the window had sent it (main thread).
    void InjectEvent(const sf::Event& event);
    void SetHeadlessWindowOpen(bool open);
    // Logic threads launched, and the most that ever ran at once.
    int GetLogicLaunches() const { return m_logicLaunches.load(); }
    int GetMaxLogicThreads() const { return m_maxLogicThreads.load(); }
    int GetProcessLoopDepth() const { return m_maxLoopDepth.load(); }

private:
    bool IsWindowOpen() const { return m_windowOpen.load(std::memory_order_relaxed); }
    void RefreshWindowOpen();
    bool PollEvent(sf::Event& event);
    void LaunchLogicThread();
    void StopLogicThread();
    void QuickSave();
    bool RequestSave(const std::string& name);
    void AutosaveIfDue();
    // The player's tribe has no member left.
    bool IsTribeExtinct() const;
    // Once the tribe is gone, the HUD is told (logic thread).
    void CheckDefeat();
    void UpdateForcedPause();
    void LimitFrame();
    void SleepUs(int us);
    void LoadShaders();
    void HandOutPointers();
    void Observe(const char* step);
    void Fail(const std::string& what);
    float SecondsSince(sf::Time start) const { return (m_now() - start).asSeconds(); }

    TimeSource m_now;
    std::atomic<bool> m_running{false};
    std::atomic<bool> m_failed{false};
    std::atomic<bool> m_forcedPause{true};
    std::atomic<bool> m_userPause{false};
    StepGate m_stepGate; // the pending single step
    int m_autosaveSlot = 0;
    bool m_defeatShown = false; // logic thread; a loaded game shows its defeat again
    sf::Time m_drawRateClock;
    sf::Time m_lastUiUpdate; // main thread: the HUD's previous update
    int m_framesThisSecond = 0;
    sf::Time m_overlayClock;
    sf::Time m_logicRateClock;
    int m_ticksThisSecond = 0;
    std::atomic<int> m_updateFPSTarget{0};
    std::atomic<unsigned> m_framesDrawn{0};
    std::optional<unsigned> m_refreshedAtFrame; // the frame count of the last refresh (logic)
    float m_sleepDebt = 0.f;
    int m_plannedSleepUs = 0; // the limiter's last sleep, which the next pass's work leaves out
    sf::Time m_autosaveClock;
    sf::Time m_ambientClock;
    std::unique_ptr<World> m_world;
    std::unique_ptr<WorldManagers> m_loadedWorld; // for the next load, when given
    GM* m_gm = nullptr;
    bool m_steamActive = false; // main thread
    sf::RenderWindow* m_window = nullptr;
    std::unique_ptr<GameInput> m_gameInput;
    Clicker* m_clicker = nullptr;

    std::unique_ptr<sf::Thread> m_logicThread;
    std::atomic<bool> m_stopLogic{false};  // ends the logic loop without stopping the game
    std::atomic<bool> m_windowOpen{false}; // mirror of the window, for the logic thread
    std::atomic<bool> m_headlessOpen{false};
    std::atomic<bool> m_autosaving{false};
    std::atomic<bool> m_quickSaveRequested{false};
    std::mutex m_wakeMutex; // the logic thread's sleep; a leaf lock
    std::condition_variable m_wake;
    std::deque<sf::Event> m_injectedEvents; // main thread only

    std::function<void(const std::string&)> m_stepObserver;
    std::function<void(TileEngine&)> m_frameHook;
    std::atomic<int> m_logicLaunches{0};
    std::atomic<int> m_logicThreads{0};
    std::atomic<int> m_maxLogicThreads{0};
    int m_loopDepth = 0;
    std::atomic<int> m_maxLoopDepth{0};
};
