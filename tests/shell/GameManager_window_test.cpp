/*
 * Runs the game manager with a real window against a faked Steam, from Init to Shutdown. The tests
 * stage a working directory, or leave it bare on purpose, let a manager run in it, and then judge
 * the log, the files left on disk and the calls the fake recorded. They cover the start with Steam
 * up and down, missing data, the window's place on the desktop, and an exception thrown in the
 * main or the logic thread. The working directory and the fake are made before the manager, so
 * they outlive it.
 */
#include "platform/SteamFake.h"
#include "shell/Audio.h"
#include "shell/Camera.h"
#include "shell/GM.h"
#include "shell/TileEngine.h"
#include "world/map/MapData.h"

#include "support/TempWorkDir.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using testing_support::TempWorkDir;

namespace {

// Messages in the log begin with a line break, so the text opens with an empty line. Dropping
// empty lines makes index 0 the first message.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) {
            lines.push_back(line);
        }
    }
    return lines;
}

// Returns lines.size() when the line is absent, so callers test presence with "less than size" and
// absence with "equal to size". The whole line must match, and the first match wins.
size_t IndexOf(const std::vector<std::string>& lines, const std::string& line)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == line) {
            return i;
        }
    }
    return lines.size();
}

// In the order in which a shutdown must log them; other lines may stand between.
const std::vector<std::string> kShutdownLines = {
    "GM: Deleting everything", "GM: Saving options to file", "GM: Finished saving options to file",
    "Delete Audio Start",      "Delete Audio End",           "GM: Deleted audio"};

} // namespace

TEST(GameManagerSteam, StartAndShutDownWithSteamDown)
{
    TempWorkDir dir;
    dir.StageGame();
    SteamFake steam(false);
    {
        // The manager has a block of its own, so that it is destroyed before the calls and the log
        // are looked at. A second shutdown from its destructor would show up as an extra
        // "Shutdown".
        GM gm;
        gm.Init();
        EXPECT_FALSE(gm.IsSteamActive());
        ASSERT_NE(gm.GetWindow(), nullptr);
        EXPECT_TRUE(gm.GetWindow()->isOpen());
        const sf::ContextSettings context = gm.GetWindow()->getSettings();
        EXPECT_EQ(context.depthBits, 0u);
        EXPECT_EQ(context.stencilBits, 0u);
        EXPECT_EQ(context.antialiasingLevel, 0u);
        EXPECT_FALSE(gm.IsBusy());
        // The camera got the options and laid the menu out for the window.
        EXPECT_FLOAT_EQ(gm.GetCamera()->GetUIScale(), 0.8f);
        EXPECT_EQ(gm.GetAudio()->GetCurrentTrack(), "musicMainTheme");
        EXPECT_EQ(gm.GetIntroState().GetState(), IntroMenuState::eMainMenu);
        EXPECT_FALSE(gm.GetIntroState().IsInGame());
        gm.Shutdown();
    }
    EXPECT_EQ(steam.Calls(), (std::vector<std::string>{"Init", "Shutdown"}));

    const std::vector<std::string> log = Lines(dir.ReadFile("log.txt"));
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "Steam not activated!");
    EXPECT_EQ(log[1].rfind("OpenGL version: ", 0), 0u) << log[1];
    EXPECT_EQ(IndexOf(log, "Steam current stats ready"), log.size());
    // Index 0 holds the Steam message, so the first shutdown line must already come later than
    // that. Each line found then becomes the lower bound for the next, which checks the order as
    // well as the presence.
    size_t previous = 0;
    for (const std::string& line : kShutdownLines) {
        const size_t at = IndexOf(log, line);
        ASSERT_LT(at, log.size()) << line;
        EXPECT_GT(at, previous) << line;
        previous = at;
    }
}

TEST(GameManagerSteam, SteamUpAsksForTheCurrentStats)
{
    // Steam is up in both rounds; only its answer to the stats request differs. The calls must be
    // the same either way, and a refusal shows only in the missing "ready" line.
    for (bool statsReady : {true, false}) {
        SCOPED_TRACE(statsReady ? "stats ready" : "stats refused");
        TempWorkDir dir;
        dir.StageGame();
        SteamFake steam(true);
        steam.m_requestResult = statsReady;
        {
            GM gm;
            gm.Init();
            EXPECT_TRUE(gm.IsSteamActive());
            gm.Shutdown();
        }
        EXPECT_EQ(steam.Calls(),
                  (std::vector<std::string>{"Init", "GetPipe",
                                            "GetUserStats STEAMUSERSTATS_INTERFACE_VERSION011",
                                            "RequestCurrentStats", "Shutdown"}));
        const std::vector<std::string> log = Lines(dir.ReadFile("log.txt"));
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log[0], "Steam activated!");
        // Compares presence with the expected answer, so one line checks both rounds: found when
        // the stats are ready, not found when they are refused.
        EXPECT_EQ(IndexOf(log, "Steam current stats ready") < log.size(), statsReady);
    }
}

TEST(GameManagerSteam, MissingDataStopsTheStartAndShutsDown)
{
    TempWorkDir dir; // no data, art, sound or fonts at all
    SteamFake steam(false);
    {
        GM gm;
        // Init does not throw on missing files. It marks the manager as failed and keeps the
        // window open to show the reason.
        gm.Init();
        EXPECT_TRUE(gm.HasFailed());
        ASSERT_TRUE(gm.GetWindow()->isOpen()) << "the window that says why";
        // As the player closes it.
        gm.GetWindow()->close();
        // With the window already closed Run has to come back by itself, and the normal shutdown
        // must still work after a failed start.
        gm.Run();
        gm.Shutdown();
    }
    EXPECT_EQ(steam.Count("Shutdown"), 1);
    const std::vector<std::string> log = Lines(dir.ReadFile("log.txt"));
    // Both missing files are reported, so the check does not stop at the first one.
    EXPECT_LT(IndexOf(log, "ERROR: Cannot start: data/resources.xml is missing."), log.size());
    EXPECT_LT(IndexOf(log, "ERROR: Cannot start: data/tribes.xml is missing."), log.size());
    EXPECT_EQ(IndexOf(log, "Process game manager start: 22"), log.size()) << "no menu";
    EXPECT_LT(IndexOf(log, "GM: Deleted audio"), log.size());
    // The shutdown must not write an options file into a directory that had none.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/data/options.xml"));
}

TEST(GameManagerWindow, OpensCentredOnTheDesktop)
{
    const sf::VideoMode desktop = sf::VideoMode::getDesktopMode();
    // Two shapes, one wide and one nearly square, so that mixing up the axes or assuming one fixed
    // size would show.
    for (const sf::Vector2i size : {sf::Vector2i(1280, 720), sf::Vector2i(1000, 900)}) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        TempWorkDir dir;
        dir.StageGame();
        std::string options = dir.ReadFile("data/options.xml");
        // 17 is the length of the replaced text: 6 for the opening tag, 4 for the digits and 7 for
        // the closing tag. The height below has three digits, hence 16. The staged file must
        // contain exactly these values, as the result of find is not checked.
        options.replace(options.find("<dimX>1280</dimX>"), 17,
                        "<dimX>" + std::to_string(size.x) + "</dimX>");
        options.replace(options.find("<dimY>720</dimY>"), 16,
                        "<dimY>" + std::to_string(size.y) + "</dimY>");
        // Has to be written before Init, which opens the window at the size given in the options.
        dir.WriteFile("data/options.xml", options);
        SteamFake steam(false);
        GM gm;
        gm.Init();
        const sf::Vector2i at = gm.GetWindow()->getPosition();
        const sf::Vector2u got = gm.GetWindow()->getSize();
        ASSERT_EQ(got, sf::Vector2u(size));
        // Inside the desktop, with equal margins on both sides of each axis.
        const int right = static_cast<int>(desktop.width) - (at.x + size.x);
        const int bottom = static_cast<int>(desktop.height) - (at.y + size.y);
        EXPECT_GE(at.x, 0);
        EXPECT_GE(at.y, 0);
        // One pixel of difference is allowed because an odd remainder cannot be halved: 87 spare
        // pixels give margins of 43 and 44.
        EXPECT_LE(std::abs(right - at.x), 1) << at.x << ", " << at.y;
        EXPECT_LE(std::abs(bottom - at.y), 1) << at.x << ", " << at.y;
        gm.Shutdown();
    }
}

TEST(GameManagerFailure, AnExceptionInEitherThreadEndsTheRunCleanly)
{
    // Each case names the thread, plants a throwing callback in the engine, and gives the log line
    // that must result.
    const struct {
        const char* thread;
        std::function<void(TileEngine&)> plant;
        const char* line;
    } cases[] = {
        {"main",
         [](TileEngine& engine) {
             engine.SetFrameHook([](TileEngine&) { throw std::runtime_error("drawn wrong"); });
         },
         "ERROR: Main thread stopped: drawn wrong"},
        {"logic",
         [](TileEngine& engine) {
             engine.SetStepObserver([](const std::string& step) {
                 // The observer hears of the steps by name and throws at just one of them, so the
                 // failure falls in the middle of a tick.
                 if (step == "UpdateActiveArea")
                     throw std::runtime_error("ticked wrong");
             });
         },
         "ERROR: Logic thread stopped: ticked wrong"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.thread);
        TempWorkDir dir;
        dir.StageGame();
        SteamFake steam(false);
        int status = 0;
        {
            GM gm;
            gm.Init();
            MapData map;
            map.m_size = sf::Vector2i(32, 16);
            gm.SetMapData(map);
            // Hook and request are both in place before the run starts, so the new game's engine
            // already carries the throwing callback.
            gm.SetEngineHook(c.plant);
            gm.SetNewGameRequested(true);
            // The exception must not escape from here: it comes back as status 1, with the
            // shutdown already done.
            status = RunAndShutDown(gm);
        }
        EXPECT_EQ(status, 1);
        const std::vector<std::string> log = Lines(dir.ReadFile("log.txt"));
        const size_t failed = IndexOf(log, c.line);
        ASSERT_LT(failed, log.size()) << dir.ReadFile("log.txt");
        // The failure is logged before the options are finished, so the ordinary shutdown follows
        // the error instead of being skipped.
        EXPECT_LT(failed, IndexOf(log, "GM: Finished saving options to file"));
        EXPECT_LT(IndexOf(log, "GM: Deleted audio"), log.size());
        // The game saved at its start and never again: nothing half-done reached the saves.
        std::vector<std::string> saves;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path() + "/saves"))
            saves.push_back(entry.path().filename().string());
        // Comparing the whole list checks the number of saves too: a second one, such as an
        // autosave on the way out, would fail.
        EXPECT_EQ(saves, std::vector<std::string>{"GameStart"});
        tinyxml2::XMLDocument options;
        // A file that parses was written to its end, despite the exception.
        EXPECT_EQ(options.LoadFile((dir.Path() + "/data/options.xml").c_str()),
                  tinyxml2::XML_SUCCESS);
        EXPECT_EQ(steam.Count("Shutdown"), 1);
    }
}
