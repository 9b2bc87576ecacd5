#include "platform/SteamFake.h"
#include "shell/Audio.h"
#include "shell/Camera.h"
#include "shell/GM.h"

#include "support/TempWorkDir.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using testing_support::TempWorkDir;

namespace {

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

size_t IndexOf(const std::vector<std::string>& lines, const std::string& line)
{
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i] == line) {
            return i;
        }
    }
    return lines.size();
}

void PrepareRuntime(const TempWorkDir& dir)
{
    dir.CopyRuntime("data");
    for (const char* folder : {"art", "sound", "fonts", "shaders"}) {
        dir.LinkRuntime(folder);
    }
}

const std::vector<std::string> kShutdownLines = {
    "GM: Deleting everything", "GM: Saving options to file", "GM: Finished saving options to file",
    "Delete Audio Start",      "Delete Audio End",           "GM: Deleted audio"};

} // namespace

TEST(GameManagerSteam, StartAndShutDownWithSteamDown)
{
    TempWorkDir dir;
    PrepareRuntime(dir);
    SteamFake steam(false);
    {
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
    EXPECT_EQ(steam.m_calls, (std::vector<std::string>{"Init", "Shutdown"}));

    const std::vector<std::string> log = Lines(dir.ReadFile("log.txt"));
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "Steam not activated!");
    EXPECT_EQ(log[1].rfind("OpenGL version: ", 0), 0u) << log[1];
    EXPECT_EQ(IndexOf(log, "Steam current stats ready"), log.size());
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
    for (bool statsReady : {true, false}) {
        SCOPED_TRACE(statsReady ? "stats ready" : "stats refused");
        TempWorkDir dir;
        PrepareRuntime(dir);
        SteamFake steam(true);
        steam.m_requestResult = statsReady;
        {
            GM gm;
            gm.Init();
            EXPECT_TRUE(gm.IsSteamActive());
            gm.Shutdown();
        }
        EXPECT_EQ(steam.m_calls,
                  (std::vector<std::string>{"Init", "GetPipe",
                                            "GetUserStats STEAMUSERSTATS_INTERFACE_VERSION011",
                                            "RequestCurrentStats", "Shutdown"}));
        const std::vector<std::string> log = Lines(dir.ReadFile("log.txt"));
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log[0], "Steam activated!");
        EXPECT_EQ(IndexOf(log, "Steam current stats ready") < log.size(), statsReady);
    }
}

TEST(GameManagerSteam, MissingDataStillStartsAndShutsDown)
{
    TempWorkDir dir; // no data, art, sound or fonts at all
    SteamFake steam(false);
    {
        GM gm;
        gm.Init();
        EXPECT_TRUE(gm.GetWindow()->isOpen());
        gm.Render();
        gm.Shutdown();
    }
    EXPECT_EQ(steam.Count("Shutdown"), 1);
    const std::vector<std::string> log = Lines(dir.ReadFile("log.txt"));
    EXPECT_LT(IndexOf(log, "GM: Deleted audio"), log.size());
}
