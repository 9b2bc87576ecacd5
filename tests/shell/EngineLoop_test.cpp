/*
 * Checks the order of the steps within a logic tick, the rules of pausing and single-stepping, and
 * how long HUD messages stay. Most tests take a freely ticking game from RunningGame and call
 * LogicPass themselves, so a call gives at most one tick and the counts are exact. Time stands
 * still until kit.Advance moves it. The last test runs the real loop instead, on a clock of its
 * own that its frame hook moves.
 */
#include "EngineKit.h"
#include "support/TestPanel.h"

#include "shell/GameInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

using namespace engine_test;

namespace {

// The steps that make up the world's part of a tick, in the order they must run. A paused pass
// without a pending step runs none of them, and a scenario leaves out "EventsM::Update".
const std::vector<std::string> kWorldSteps = {
    "LocalMap::UpdateEffects", "GOM::AnimateSprites", "EventsM::Update",     "LocalMap::Update",
    "GOM::UpdateObjects",      "AchieveMg::Update",   "TaskManager::Update", "Counter::Tick"};

// The observer keeps this recorder's address, so a recorder must stay in place while its engine
// runs passes.
struct Recorder {
    std::vector<std::string> steps;
    void Attach(TileEngine& engine)
    {
        engine.SetStepObserver([this](const std::string& step) { steps.push_back(step); });
    }
};

// A game that ticks freely: meeting point placed, no limiter, no autosave.
TileEngine& RunningGame(EngineKit& kit, const MapData& map = TestMap())
{
    // The engine belongs to the kit, and the reference is good until the kit sets up another game.
    // Without a meeting point the game would pause itself, and the target of 0 lifts the limiter
    // so that passes run although the clock stands still.
    TileEngine& engine = kit.NewGame(map);
    kit.Tribe().SetMeetingPoint(3, 4);
    engine.SetUpdateFPSTarget(0);
    return engine;
}

} // namespace

TEST(TickOrder, OnePassRunsTheTickInOrder)
{
    struct Case {
        bool paused;
        bool stepPending;
        bool scenario;
        bool worldRuns;
    };
    // worldRuns is true when the game is not paused or a step is pending; the scenario flag does
    // not change that.
    const Case cases[] = {
        {false, false, false, true}, {false, true, false, true}, {true, false, false, false},
        {true, true, false, true},   {false, false, true, true}, {true, true, true, true},
        {true, false, true, false},
    };
    for (const Case& c : cases) {
        EngineKit kit;
        MapData map = TestMap();
        map.m_isScenarioStart = c.scenario;
        TileEngine& engine = RunningGame(kit, map);
        engine.SetUserPause(c.paused);
        if (c.stepPending)
            engine.StepOnce();
        // Attached only after the game is set up, so the list holds the steps of the one pass
        // below.
        Recorder recorder;
        recorder.Attach(engine);
        kit.Advance(0.3f); // the ambient sounds are due

        ASSERT_TRUE(engine.LogicPass());

        // A running plain game gives 1 + 8 + 4 + 1 = 14 steps and a scenario 13. A plain game
        // stepped while paused gives 13, as the HUD's tick is missing, and a paused one without a
        // step gives 5.
        std::vector<std::string> expected = {"UpdateActiveArea"};
        if (c.worldRuns) {
            for (const std::string& step : kWorldSteps) {
                if (step != "EventsM::Update" || !c.scenario)
                    expected.push_back(step);
            }
        }
        expected.insert(expected.end(), {"AchieveMg::UpdateTimed", "LocalMap::UpdateAmbientSound",
                                         "Audio::Update", "GOM::ProcessRemovals"});
        // The HUD's tick runs only in a game that is not paused: a stepped tick runs none.
        if (!c.paused)
            expected.push_back("UI::LogicTick");
        EXPECT_EQ(recorder.steps, expected)
            << "paused " << c.paused << " step " << c.stepPending << " scenario " << c.scenario;
        EXPECT_EQ(kit.Clock().GetTick(), c.worldRuns ? 1 : 0);
        EXPECT_FALSE(engine.IsStepPending());
    }
}

TEST(TickOrder, AmbientSoundsWaitForAQuarterSecond)
{
    EngineKit kit;
    TileEngine& engine = RunningGame(kit);
    Recorder recorder;
    recorder.Attach(engine);
    // Runs one update and tells whether the ambient sounds ran exactly once in it; clearing the
    // list first keeps earlier updates out of the count.
    auto ambientRuns = [&] {
        recorder.steps.clear();
        engine.Update();
        return std::count(recorder.steps.begin(), recorder.steps.end(),
                          "LocalMap::UpdateAmbientSound") == 1;
    };
    kit.Advance(0.25f);
    EXPECT_FALSE(ambientRuns()); // not more than 0.25 s yet
    // 0.25 + 0.01 = 0.26 s, just over the limit. The next call comes at the same clock time, so no
    // time has passed since the sounds last ran.
    kit.Advance(0.01f);
    EXPECT_TRUE(ambientRuns());
    EXPECT_FALSE(ambientRuns()); // the cadence restarted
}

// No logic pass runs here, so the stopwatches can move only with the engine's clock, not with
// ticks.
TEST(TickOrder, TheWorldsStopwatchesKeepTheEnginesTimeAlsoAfterALoad)
{
    EngineKit kit;
    RunningGame(kit);
    for (const bool loaded : {false, true}) {
        SCOPED_TRACE(loaded ? "loaded" : "new");
        if (loaded) {
            kit.engine->SaveGame("Clock");
            kit.LoadGame("Clock");
        }
        // Fetched anew in each round, because loading replaces the engine and with it the counter.
        Counter& clock = kit.Clock();
        EXPECT_FALSE(clock.IntervalPassedSec(1, "second")); // starts it
        kit.Advance(0.9f);
        EXPECT_FALSE(clock.IntervalPassedSec(1, "second"));
        // 0.9 + 0.2 = 1.1 s since the start, so the one-second interval has passed.
        kit.Advance(0.2f);
        EXPECT_TRUE(clock.IntervalPassedSec(1, "second"));
        clock.RestartTimer("span");
        kit.Advance(2.5f);
        EXPECT_EQ(clock.ElapsedMs("span"), 2500);
    }
}

TEST(PauseStep, TheGamePausesItselfUntilTheMeetingPointAndWhilePanelsAreOpen)
{
    struct Case {
        bool meetingPoint;
        bool managePanel;
        bool eventsPanel;
        bool forced;
    };
    // The game is forced to pause when the meeting point is missing or either panel is open; one
    // reason is enough.
    const Case cases[] = {
        {false, false, false, true}, {false, true, false, true}, {true, false, false, false},
        {true, true, false, true},   {true, false, true, true},  {true, true, true, true},
    };
    for (const Case& c : cases) {
        EngineKit kit;
        TileEngine& engine = kit.NewGame();
        engine.SetUpdateFPSTarget(0);
        EXPECT_TRUE(engine.IsForcedPause()); // from set-up to the first pass
        if (c.meetingPoint)
            kit.Tribe().SetMeetingPoint(1, 1);
        if (c.managePanel)
            testing_support::OpenTestPanel(kit.Hud());
        if (c.eventsPanel)
            kit.Hud().CreateEventsPanel(kit.Ptrs().m_eventsM->MakeEvent("Open"));

        // The pass decides the forced pause anew before it ticks: with a meeting point and no
        // panel, the same pass lifts the pause from set-up and brings the counter to 1.
        ASSERT_TRUE(engine.LogicPass());

        EXPECT_EQ(engine.IsForcedPause(), c.forced);
        EXPECT_EQ(engine.IsPaused(), c.forced);
        EXPECT_EQ(kit.Clock().GetTick(), c.forced ? 0 : 1);
        if (!c.meetingPoint) {
            EXPECT_EQ(kit.Hud().m_uiState.GetOnlyEnabledMode(), 9);
            EXPECT_TRUE(kit.Hud().m_manageBar.AreSpeedButtonsDisabled());
        }
    }
}

TEST(PauseStep, PauseIsThePlayersTheGamesOrTheEndPage)
{
    EngineKit kit;
    TileEngine& engine = RunningGame(kit);
    // This pass lifts the forced pause left from set-up, so that each pause seen below has a
    // single cause.
    ASSERT_TRUE(engine.LogicPass());
    EXPECT_FALSE(engine.IsPaused());
    kit.Hud().m_newsPanel.SetWinPageOpen(true);
    EXPECT_TRUE(engine.IsPaused());
    kit.Hud().m_newsPanel.SetWinPageOpen(false);

    // The speed control: -1 toggles the player's pause, another value sets the rate and resumes.
    ManageBar& speed = kit.Hud().m_manageBar;
    speed.SetGameSpeed(-1);
    EXPECT_TRUE(engine.IsUserPaused());
    EXPECT_TRUE(engine.IsPaused());
    speed.SetGameSpeed(-1);
    EXPECT_FALSE(engine.IsUserPaused());
    // Pauses once more, so that the next call shows that setting a rate also resumes the game.
    speed.SetGameSpeed(-1);
    speed.SetGameSpeed(60);
    EXPECT_FALSE(engine.IsUserPaused());
    EXPECT_EQ(engine.GetUpdateFPSTarget(), 60);
}

TEST(PauseStep, OneStepIsOneTickAlsoAtTheYearsEnd)
{
    // A year has 86400 ticks. From 5 a step leads to 6 in the same year; from 86399 it leads to
    // 86400 % 86400 = 0 and the year goes up by one.
    for (const int start : {5, 86399}) {
        EngineKit kit;
        TileEngine& engine = RunningGame(kit);
        kit.Clock().Advance(start);
        const int year = kit.Clock().GetYear();
        engine.SetUserPause(true);

        engine.StepOnce();
        EXPECT_TRUE(engine.IsStepPending());
        ASSERT_TRUE(engine.LogicPass());
        EXPECT_FALSE(engine.IsStepPending());
        const int expected = (start + 1) % 86400;
        EXPECT_EQ(kit.Clock().GetTick(), expected);
        // The passes still run and return true, but with the step used up none of them may tick.
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(engine.LogicPass());
        EXPECT_EQ(kit.Clock().GetTick(), expected) << "still paused after the step";
        EXPECT_EQ(kit.Clock().GetYear(), start == 86399 ? year + 1 : year);
    }
}

// A step request left over from a running game would let one tick through after the next pause, so
// the unpaused tick has to clear it.
TEST(PauseStep, AStepAskedForWhileRunningNeverLetsALaterPauseRunOn)
{
    EngineKit kit;
    TileEngine& engine = RunningGame(kit);
    engine.StepOnce();
    ASSERT_TRUE(engine.LogicPass()); // an unpaused tick drops the step
    EXPECT_FALSE(engine.IsStepPending());
    engine.SetUserPause(true);
    const int tick = kit.Clock().GetTick();
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(engine.LogicPass());
    EXPECT_EQ(kit.Clock().GetTick(), tick);
}

TEST(PauseStep, TheStepKeyWorksOnlyWithAllowDebug)
{
    for (const bool allowDebug : {false, true}) {
        EngineKit kit;
        kit.options->allowDebug = allowDebug;
        TileEngine& engine = RunningGame(kit);
        engine.SetUserPause(true);
        // Emptied so that the whole log can be compared with the one expected entry.
        kit.ClearLog();
        engine.GetGameInput()->HandleHotkeys(KeyRelease(sf::Keyboard::F6));
        EXPECT_EQ(engine.IsStepPending(), allowDebug);
        EXPECT_EQ(kit.Log(), allowDebug ? "\nSetting force update true" : "");
        ASSERT_TRUE(engine.LogicPass());
        EXPECT_EQ(kit.Clock().GetTick(), allowDebug ? 1 : 0);
    }
}

TEST(PauseStep, AFocusedTextBoxKeepsTheHotkeysOut)
{
    EngineKit kit;
    // With debugging allowed F6 would normally ask for a step, so the focused text box is the only
    // thing that can hold it back.
    kit.options->allowDebug = true;
    TileEngine& engine = RunningGame(kit);
    // Declared after the kit, so it is destroyed first and can unregister from a HUD that still
    // exists.
    FocusedTextBox box(kit.Hud(), "Tribe name");
    kit.ClearLog();
    engine.GetGameInput()->HandleHotkeys(KeyRelease(sf::Keyboard::F6));
    engine.GetGameInput()->HandleHotkeys(KeyRelease(sf::Keyboard::F5));
    EXPECT_FALSE(engine.IsStepPending());
    EXPECT_EQ(kit.Log(), "\nTextbox active, not processing events: Tribe name"
                         "\nTextbox active, not processing events: Tribe name");
    EXPECT_EQ(kit.Hud().GetSaveAlertSeconds(), 0.f); // no quick save either
}

TEST(TimedMessages, TheSaveAlertAndTheMessageKeepTimeByTheClock)
{
    // Frames at 6 and at 60 a second: the alert stays 2.5 seconds and the message 3 either way.
    for (const int framesPerSecond : {6, 60}) {
        SCOPED_TRACE(framesPerSecond);
        EngineKit kit;
        std::atomic<long long> micros{0}; // read by the logic thread too
        // This engine is not the kit's own, which only lends its store, options and keys. The
        // kit's destructor does not delete this game, so DeleteAll is called at the end of each
        // round.
        TileEngine engine([&] { return sf::microseconds(micros.load()); });
        engine.Setup(kit.store.get(), nullptr, nullptr, nullptr, nullptr, nullptr,
                     kit.options.get(), nullptr, nullptr, &kit.keys);
        engine.Init(false, "", TestMap(), TribeData());
        engine.SetRunning(true);
        engine.SetHeadlessWindowOpen(true);
        UI& hud = *engine.GetPtrs().m_ui;
        int frame = 0;
        int alertFrames = 0;
        int messageFrames = 0;
        engine.SetFrameHook([&](TileEngine& game) {
            // Both are shown before the counting below, so the first frame already counts.
            if (frame == 0) {
                hud.ShowSaveAlert();
                hud.ShowMessage("Hello");
            }
            alertFrames += hud.GetSaveAlertSeconds() > 0.f ? 1 : 0;
            messageFrames += hud.GetMessageSeconds() > 0.f ? 1 : 0;
            micros += 1000000 / framesPerSecond;
            // Four seconds of frames, 24 or 240, so both messages run out before the loop ends.
            if (++frame == 4 * framesPerSecond)
                game.SetRunning(false);
        });
        engine.ProcessLoop();
        // About 15 alert and 18 message frames at 6 a second, 150 and 180 at 60. The tolerance of
        // 1 covers the frame at the edge; messages timed by a fixed number of frames would fail at
        // one of the rates.
        EXPECT_NEAR(alertFrames, 2.5 * framesPerSecond, 1);
        EXPECT_NEAR(messageFrames, 3 * framesPerSecond, 1);
        engine.DeleteAll();
    }
}
