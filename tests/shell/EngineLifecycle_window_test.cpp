/*
 * Plays whole games through the game manager's real window and services: new games of three kinds,
 * saved games that are loaded again, and one scripted game from start to quit. The tests build a
 * Program and get into the running loop through hooks. For a new game GoEngine blocks in that
 * loop, so a hook must end it with SetRunning(false) or an injected Escape; for a loaded game it
 * returns first and ProcessLoop is called separately. What happened is then read from the engine,
 * from the saves folder and from log.txt.
 */
#include "core/Counter.h"
#include "core/HexGeometry.h"
#include "events/AchieveMg.h"
#include "events/EventsM.h"
#include "objects/manager/GOM.h"
#include "render/ShaderM.h"
#include "shell/Audio.h"
#include "shell/Camera.h"
#include "shell/GM.h"
#include "shell/Options.h"
#include "shell/TileEngine.h"
#include "tribes/TribeData.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UI.h"
#include "world/map/MapData.h"

#include "support/HudPass.h"
#include "support/TempWorkDir.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

using testing_support::TempWorkDir;
namespace fs = std::filesystem;

namespace {

// Splits at newlines and drops empty lines, so "\nA\n\nB" gives {"A", "B"}. Log entries begin with
// a newline, which would otherwise leave an empty first element.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

// A single greedy scan in which each log line can match at most one wanted entry. For the log {A,
// X, B}, wanted {A, B} moves `at` from 0 to 1 to 2 and passes, while {B, A} stops at 1 and fails.
// An empty wanted list passes.
bool InOrder(const std::vector<std::string>& log, const std::vector<std::string>& wanted)
{
    std::size_t at = 0;
    for (const std::string& line : log) {
        // The bound is tested first because `at` equals wanted.size() once everything has matched
        // and the scan still goes on.
        if (at < wanted.size() && line == wanted[at])
            ++at;
    }
    return at == wanted.size();
}

MapData TestMap()
{
    MapData map;
    map.m_size = sf::Vector2i(32, 16);
    map.m_seed = 77;
    return map;
}

// sf::Event keeps its data in a union that starts uninitialised, so the modifier flags are cleared
// by hand; otherwise a plain key could arrive looking like a combination with Ctrl or Shift.
sf::Event KeyRelease(sf::Keyboard::Key key)
{
    sf::Event event;
    event.type = sf::Event::KeyReleased;
    event.key.code = key;
    event.key.alt = event.key.control = event.key.shift = event.key.system = false;
    return event;
}

// The game manager with its window and services, in a folder of its own.
struct Program {
    // Declared before `gm`, so it is constructed first and destroyed last: the folder outlives the
    // manager that works in it.
    TempWorkDir dir;
    GM gm;

    Program()
    {
        // The game's files have to be in place before Init starts the manager on them.
        dir.StageGame();
        gm.Init();
    }
    ~Program() { gm.Shutdown(); }

    // A game of the manager's services, outside the manager, that saves by itself.
    std::unique_ptr<TileEngine> NewEngine()
    {
        // The engine works with the manager's own services, so it has to go before the Program
        // does. The tests declare it after the Program, which gives that order.
        auto engine = std::make_unique<TileEngine>();
        engine->Setup(gm.GetXMLStore(), gm.GetArtManager(), gm.GetAudio(), gm.GetWindow(),
                      gm.GetCamera(), gm.GetClicker(), gm.GetOptions(), gm.GetToolTip(), nullptr,
                      gm.GetKeyMap());
        return engine;
    }
    std::string Log() const { return dir.ReadFile("log.txt"); }
};

} // namespace

// One Program serves the three cases in turn, so each case first removes what the one before left
// behind and deletes its engine at the end.
TEST(EngineLifecycle, ANewGameIsSavedBeforeItsFirstFrame)
{
    struct Case {
        const char* what;
        bool tutorial;
        bool scenario;
    };
    // The scenario case sets the tutorial flag as well, which checks that the scenario wins: the
    // tutorial must be off and the objectives empty.
    const Case cases[] = {
        {"plain", false, false}, {"tutorial", true, false}, {"scenario", true, true}};
    Program program;
    for (const Case& c : cases) {
        // Without emptying the log and removing the old save, lines and files of the previous case
        // could satisfy the checks of this one.
        program.dir.WriteFile("log.txt", "");
        fs::remove_all(program.dir.Path() + "/saves/GameStart");
        // Something has to be playing first, or the empty track name expected after set-up would
        // prove nothing.
        program.gm.GetAudio()->PlayMusic("musicMainTheme");
        std::unique_ptr<TileEngine> engine = program.NewEngine();
        EXPECT_EQ(program.gm.GetAudio()->GetCurrentTrack(), "") << c.what; // stopped at set-up

        bool savedBeforeFirstFrame = false;
        int frames = 0;
        // The hook captures locals by reference, which works because GoEngine returns only after
        // the loop has ended.
        engine->SetFrameHook([&](TileEngine& game) {
            if (frames++ == 0) {
                savedBeforeFirstFrame =
                    fs::exists(program.dir.Path() + "/saves/GameStart/miscfile.txt");
                // Paused until the tribe has a meeting point; a scenario starts with one.
                EXPECT_EQ(game.IsPaused(), !c.scenario) << c.what;
            }
            // `frames` was already raised above, so it is 3 during the third call. The later check
            // for exactly 3 also shows that no frame follows SetRunning(false).
            if (frames == 3)
                game.SetRunning(false);
        });
        MapData map = TestMap();
        map.m_isTutorial = c.tutorial;
        map.m_isScenarioStart = c.scenario;
        engine->SetRunning(true);
        engine->GoEngine(false, "", map, TribeData());

        EXPECT_TRUE(savedBeforeFirstFrame) << c.what;
        EXPECT_EQ(frames, 3) << c.what;
        // "TE: Finished saving game" standing before "TE: ProcessLoop Start" shows that the save
        // was complete before the loop began, not merely under way.
        EXPECT_TRUE(
            InOrder(Lines(program.Log()),
                    {"TE: Starting GoEngine", "TE: Start Init", "TE: Finish Init",
                     "TE: Saving Game Start", "TE: Finished saving game", "TE: ProcessLoop Start",
                     "TE: Threadone launched", "TE: Finished GoEngine"}))
            << c.what << program.Log();
        const EnginePtrs& ptrs = engine->GetPtrs();
        // The shaders are on disk and compile.
        EXPECT_NE(ptrs.m_shaderM->GetLightShader(), nullptr);
        EXPECT_NE(ptrs.m_shaderM->GetWaterShader(), nullptr);
        EXPECT_NE(ptrs.m_shaderM->GetRayShader(), nullptr);
        const AchieveMg& achieve = *ptrs.m_achieveMg;
        EXPECT_EQ(achieve.HasFirstToWin(), !c.tutorial && !c.scenario) << c.what;
        const bool tutorial = c.tutorial && !c.scenario;
        EXPECT_EQ(ptrs.m_ui->IsTutorialOn(), tutorial) << c.what;
        // The tutorial's first step, or a plain game's first step to the win.
        const bool plain = !c.tutorial && !c.scenario;
        // An ASSERT, because the front() calls below need a list that is not empty.
        ASSERT_EQ(achieve.GetObjectives().size(), tutorial || plain ? 1u : 0u) << c.what;
        if (plain) {
            EXPECT_EQ(achieve.GetObjectives().front().m_achievement.GetName(), "AchieveFirstToWin");
        }
        if (tutorial) {
            EXPECT_EQ(achieve.GetObjectives().front().m_achievement.GetName(), "TutMeeting");
            EXPECT_EQ(achieve.GetObjectives().front().m_achievement.GetType(), 17);
            ASSERT_EQ(ptrs.m_eventsM->GetEvents().size(), 2u);
            EXPECT_EQ(ptrs.m_eventsM->GetEvents().front().m_key, "TutMeeting");
            EXPECT_EQ(ptrs.m_eventsM->GetEvents().back().m_key, "TutStart");
        } else {
            // Only what the first ticks may bring: mission offers and nomads.
            for (const EventGeneric& event : ptrs.m_eventsM->GetEvents())
                EXPECT_TRUE(event.m_category == "Mission" || event.m_key == "MorePeople")
                    << c.what << " " << event.m_key;
        }
        engine->DeleteAll();
        EXPECT_TRUE(InOrder(Lines(program.Log()), {"TE: Start deleting", "TE: Finished deleting"}));
    }
}

// Saves one game without and one with a meeting point, then loads each into a new engine that
// shares the manager's camera.
TEST(EngineLifecycle, ALoadedGameShowsItsFirstFramePausedOnTheMeetingPoint)
{
    Program program;
    Camera& camera = *program.gm.GetCamera();
    for (const bool meetingPoint : {false, true}) {
        std::unique_ptr<TileEngine> engine = program.NewEngine();
        engine->SetFrameHook([](TileEngine& game) { game.SetRunning(false); });
        engine->SetRunning(true);
        engine->GoEngine(false, "", TestMap(), TribeData());
        if (meetingPoint)
            engine->GetPtrs().m_gom->m_tribeM.m_userTribe->SetMeetingPoint(7, 9);
        engine->SaveGame("Saved");
        engine->DeleteAll();
        engine.reset();

        // Moves the shared camera away from where the first game left it, so that a load that
        // recentres it can be told from one that leaves it alone.
        camera.Move(123, 45);
        const sf::Vector2f before = camera.GetWorldView().getCenter();
        std::unique_ptr<TileEngine> loaded = program.NewEngine();
        loaded->SetRunning(true);
        loaded->GoEngine(true, "Saved", MapData(), TribeData());
        const sf::Vector2f centre = camera.GetWorldView().getCenter();
        if (meetingPoint) {
            EXPECT_EQ(centre, TileToPixel(7, 9) + sf::Vector2f(40, 40));
        } else {
            EXPECT_EQ(centre, before); // without a meeting point the camera stays put
        }

        bool pausedAtFirstFrame = false;
        int frames = 0;
        // The loop has not run yet, so a hook set here still sees the first frame. It stops at the
        // second, which lets one whole frame pass before the tick is compared.
        loaded->SetFrameHook([&](TileEngine& game) {
            if (frames++ == 0)
                pausedAtFirstFrame = game.IsPaused() && game.IsUserPaused();
            if (frames == 2)
                game.SetRunning(false);
        });
        const int tick = loaded->GetPtrs().m_counter->GetTick();
        loaded->ProcessLoop();
        EXPECT_TRUE(pausedAtFirstFrame);
        EXPECT_EQ(loaded->GetPtrs().m_counter->GetTick(), tick);
        loaded->DeleteAll();
    }
}

// New game, meeting point, ticks, quick save, Escape back to the front end, load the quick save,
// quit: the whole road through the game manager.
TEST(EngineLifecycle, AScriptedGameFromNewGameToQuit)
{
    Program program;
    program.gm.GetOptions()->autosave = 0;
    // The script's state. Each frame handles one case, so an action and the check of its effect
    // fall in different frames.
    int step = 0;
    int savedTick = -1;
    TileEngine* game = nullptr;
    program.gm.SetEngineHook([&](TileEngine& engine) {
        game = &engine;
        engine.SetFrameHook([&](TileEngine& running) {
            const Counter& clock = *running.GetPtrs().m_counter;
            // The first goal's panel holds the game until the player closes it.
            testing_support::FinishEventsPanels(*running.GetPtrs().m_ui);
            switch (step) {
            case 0:
                running.GetPtrs().m_gom->m_tribeM.m_userTribe->SetMeetingPoint(5, 5);
                step = 1;
                break;
            case 1:
                // Tests for at least 10, not exactly 10, because the logic thread ticks on its own
                // and a frame may miss any single value.
                if (clock.GetTick() >= 10) {
                    running.SetUserPause(true); // a tick under way may still finish
                    step = 2;
                }
                break;
            // Two frames of waiting, with step going from 2 to 3 to 4, so that a tick still under
            // way at the pause is over before the counter is recorded.
            case 2:
            case 3:
                ++step;
                break;
            case 4:
                savedTick = clock.GetTick();
                running.InjectEvent(KeyRelease(sf::Keyboard::F5));
                step = 5;
                break;
            case 5:
                // Stays paused until the save is on disk; resuming earlier could let the saved
                // tick run past savedTick.
                if (fs::exists(program.dir.Path() + "/saves/Quicksave/miscfile.txt")) {
                    running.SetUserPause(false);
                    step = 6;
                }
                break;
            case 6:
                // With savedTick 12 this waits for tick 16, which shows that the logic runs again
                // after the quick save.
                if (clock.GetTick() > savedTick + 3) {
                    running.InjectEvent(KeyRelease(sf::Keyboard::Escape));
                    step = 7;
                }
                break;
            default:
                break;
            }
        });
    });
    program.gm.CreateEngine("", TestMap(), TribeData());

    ASSERT_EQ(step, 7) << program.Log();
    ASSERT_EQ(program.gm.GetTileEngine(), game);
    EXPECT_FALSE(game->IsRunning());
    // One launch at the start and one after the quick save; the maximum of 1 below shows that the
    // two never overlapped.
    EXPECT_EQ(game->GetLogicLaunches(), 2);
    EXPECT_EQ(game->GetMaxLogicThreads(), 1);
    EXPECT_EQ(game->GetProcessLoopDepth(), 1);
    EXPECT_TRUE(InOrder(Lines(program.Log()), {"TE: Threadone launched", "Setting meeting pt: 5 5",
                                               "Quicksave, saving game", "TE: Finished saving game",
                                               "GM: Activating TileEngine", "TE: Finished GoEngine",
                                               "GM: Finish go engine: 0"}))
        << program.Log();

    // Removes the hook so that the script cannot attach itself to the loaded game.
    program.gm.SetEngineHook(nullptr);
    ASSERT_TRUE(program.gm.LoadGame("Quicksave"));
    TileEngine* loaded = program.gm.GetTileEngine();
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(loaded->IsPaused());
    // The first game ran more than three ticks beyond the save, so equality here means the state
    // came from the file.
    EXPECT_EQ(loaded->GetPtrs().m_counter->GetTick(), savedTick);
    EXPECT_EQ(loaded->GetPtrs().m_gom->m_tribeM.m_userTribe->GetMeetingPoint(), sf::Vector2i(5, 5));
}
