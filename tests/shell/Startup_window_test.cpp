// The game executable started from a copy of the runtime folder and driven through its window
// with xdotool, as a player would.
#include "support/PrivateDisplay.h"
#include "support/TempWorkDir.h"

#include <SFML/System/Vector2.hpp>

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <poll.h>
#include <regex>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using testing_support::PrivateDisplay;
using testing_support::TempWorkDir;
using testing_support::WaitFor;
using testing_support::XdoWindow;

namespace {

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

// Whether `wanted` appear in `lines` in that order, others allowed between them.
::testing::AssertionResult InOrder(const std::vector<std::string>& lines,
                                   const std::vector<std::string>& wanted)
{
    size_t at = 0;
    for (const std::string& w : wanted) {
        while (at < lines.size() && lines[at] != w) {
            ++at;
        }
        if (at == lines.size()) {
            return ::testing::AssertionFailure() << "missing or out of order: \"" << w << "\"";
        }
        ++at;
    }
    return ::testing::AssertionSuccess();
}

std::string OptionText(const std::string& xml, const std::string& key)
{
    std::smatch m;
    const std::regex re("<" + key + ">([^<]*)</" + key + ">");
    return std::regex_search(xml, m, re) ? m[1].str() : "<missing>";
}

// The logo's height from the asset manifest: the menu buttons stand 32 pixels under it.
int LogoHeight()
{
    std::ifstream manifest(DOZ_SOURCE_DIR "/tools/assetgen/manifest.txt");
    for (std::string line; std::getline(manifest, line);) {
        std::istringstream fields(line);
        std::string kind, sheet, name;
        int width = 0, height = 0;
        if (fields >> kind >> sheet >> name >> width >> height && kind == "sprite" &&
            sheet == "UI" && name == "Logo") {
            return height;
        }
    }
    return -1;
}

// The game in its own process, in the test's working folder.
class Game {
public:
    Game(const TempWorkDir& dir, const PrivateDisplay& display) : m_dir(dir), m_xdo(display.Name())
    {
        m_pid = fork();
        if (m_pid == 0) {
            setenv("DISPLAY", display.Name().c_str(), 1);
            execl(DOZ_RUNTIME_DIR "/devav-of-zun", "devav-of-zun", static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Game()
    {
        if (m_pid > 0 && !m_exited) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

    std::string Log() const { return m_dir.ReadFile("log.txt"); }
    bool LogHas(const std::string& line, int times = 1) const
    {
        int count = 0;
        for (const std::string& l : Lines(Log())) {
            count += l == line ? 1 : 0;
        }
        return count >= times;
    }

    // The window of this process, once its front-end loop runs.
    bool WaitForMenu()
    {
        return m_xdo.Find("Devav Of Zun", 20) &&
               WaitFor([&] { return LogHas("Process game manager start: 22"); }, 20);
    }
    // Escape at the menu, once it runs; the exit code (-1 when the menu or the exit did not come).
    int QuitAtTheMenu()
    {
        if (!WaitForMenu()) {
            return -1;
        }
        Key("Escape");
        return WaitExit(30);
    }
    // The window of this process, once a line beginning so is in the log.
    bool WaitForWindowAnd(const std::string& start)
    {
        return m_xdo.Find("Devav Of Zun", 20) && WaitFor([&] { return LogHasStart(start); }, 20);
    }
    bool LogHasStart(const std::string& start) const
    {
        for (const std::string& l : Lines(Log())) {
            if (l.rfind(start, 0) == 0) {
                return true;
            }
        }
        return false;
    }

    void Key(const std::string& key) const { m_xdo.Key(key); }
    void Click(int x, int y) const { m_xdo.Click(x, y); }
    // A menu entry, then a spot of the screen it opens, until the log has the line that many
    // times. A screen opens in the pass after its entry's click: on a busy machine both clicks
    // can reach that one pass, and the second, with no screen yet to take it, is dropped. The
    // player clicks again; the entry's spot then lies on the open screen, where it does nothing
    // the test minds.
    bool ClickThrough(sf::Vector2i entry, sf::Vector2i spot, const std::string& line, int times)
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            Click(entry.x, entry.y);
            Click(spot.x, spot.y);
            if (WaitFor([&] { return LogHas(line, times); }, 10))
                return true;
        }
        return false;
    }
    void Geometry(int& width, int& height) const { m_xdo.Geometry(width, height); }

    // The exit code, or -1 when the game has not ended in time (it is then killed).
    int WaitExit(double seconds)
    {
        int status = 0;
        const bool ended = WaitFor(
            [&] {
                if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                    m_exited = true;
                }
                return m_exited;
            },
            seconds);
        if (!ended) {
            return -1;
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }

private:
    const TempWorkDir& m_dir;
    XdoWindow m_xdo;
    pid_t m_pid = -1;
    bool m_exited = false;
};

const std::vector<std::string> kExitLines = {
    "GM: Deleting everything", "GM: Saving options to file", "GM: Finished saving options to file",
    "Delete Audio Start",      "Delete Audio End",           "GM: Deleted audio"};

} // namespace

// The server outlives its clients unchanged: one that reset as its last client left would drop a
// client connecting meanwhile, as a game started right after the test's last xdotool call. A
// reset puts the pointer back in the middle of the screen.
TEST(PrivateDisplay, KeepsItsStateWhenItsLastClientLeaves)
{
    PrivateDisplay display;
    ASSERT_FALSE(display.Name().empty());
    const std::string xdotool = "DISPLAY=" + display.Name() + " xdotool ";
    testing_support::Shell(xdotool + "mousemove 10 20");
    EXPECT_EQ(testing_support::Shell(xdotool + "getmouselocation --shell").rfind("X=10\nY=20\n", 0),
              0u);
}

TEST(Startup, EscapeOnTheMenuQuitsCleanly)
{
    TempWorkDir dir;
    dir.StageGame();
    dir.WriteFile("log.txt", "a line of the previous run");
    const std::string optionsBefore = dir.ReadFile("data/options.xml");
    const auto optionsPath = std::filesystem::path(dir.Path()) / "data/options.xml";
    const auto oldTime = std::filesystem::last_write_time(optionsPath) - std::chrono::hours(1);
    std::filesystem::last_write_time(optionsPath, oldTime);

    PrivateDisplay display;
    ASSERT_FALSE(display.Name().empty());
    Game game(dir, display);
    ASSERT_EQ(game.QuitAtTheMenu(), 0) << game.Log();

    const std::vector<std::string> log = Lines(game.Log());
    ASSERT_GE(log.size(), 4u) << game.Log();
    EXPECT_EQ(log[0], ""); // each entry begins with a newline
    EXPECT_EQ(log[1], "Steam not activated!");
    EXPECT_TRUE(std::regex_match(log[2], std::regex("OpenGL version: \\d+\\.\\d+"))) << log[2];
    EXPECT_EQ(log[3], "Process game manager start: 22");
    EXPECT_TRUE(InOrder(log, kExitLines)) << game.Log();
    EXPECT_EQ(game.Log().find("previous run"), std::string::npos);

    const std::string optionsAfter = dir.ReadFile("data/options.xml");
    EXPECT_NE(std::filesystem::last_write_time(optionsPath), oldTime);
    EXPECT_NE(optionsAfter.find("\n    <display>"), std::string::npos) << optionsAfter;
    for (const char* key : {"vsync", "allowDebug", "updateFPSTarget", "isFirstTime"}) {
        EXPECT_EQ(OptionText(optionsAfter, key), OptionText(optionsBefore, key)) << key;
    }
}

// Where the front end puts the first-time prompt's "Yes" and the new-game screen's "Start Game"
// in a window of that size at the UI scale: the prompt (640 x 384) and the screens' frame
// (960 x 680) are centred, "Yes" in the prompt's bottom-right corner, "Start Game" right of the
// frame near its bottom.
struct FrontEndSpots {
    int yesX, yesY, startX, startY;
};

FrontEndSpots SpotsFor(int width, int height, float s)
{
    const float promptX = std::round((width - 640 * s) / 2);
    const float promptY = std::round((height - 384 * s) / 2);
    const float boxX = std::round((width - 960 * s) / 2);
    const float boxY = std::round((height - 680 * s) / 2);
    return {static_cast<int>(promptX + 640 * s - 136 * s + 10),
            static_cast<int>(promptY + 384 * s - 40 * s + 10),
            static_cast<int>(boxX + 960 * s + 20), static_cast<int>(boxY + s * (680 - 48) + 12)};
}

TEST(Startup, NewGameResumeAndQuitFromTheMenu)
{
    TempWorkDir dir;
    dir.StageGame();
    const int logo = LogoHeight();
    ASSERT_GT(logo, 0);
    const std::string options = dir.ReadFile("data/options.xml");
    ASSERT_EQ(OptionText(options, "isFirstTime"), "1");
    const float scale = std::stof(OptionText(options, "uiScale"));

    PrivateDisplay display;
    ASSERT_FALSE(display.Name().empty());
    Game game(dir, display);
    ASSERT_TRUE(game.WaitForMenu()) << game.Log();
    int width = 0, height = 0;
    game.Geometry(width, height);
    ASSERT_GT(width, 0);
    const int menuTop = logo + 32;
    const FrontEndSpots spots = SpotsFor(width, height, scale);

    // Without a game the column is New Game, Load, Options, Quit at full scale (64 pixels a
    // button). A newcomer's new-game screen opens with the first-time prompt, whose "Yes" starts
    // the tutorial; the game runs until Escape hands the window back to the menu.
    ASSERT_TRUE(game.ClickThrough({width / 2, menuTop + 32}, {spots.yesX, spots.yesY},
                                  "Setting options for tutorial", 1))
        << game.Log();
    ASSERT_TRUE(WaitFor([&] { return game.LogHas("TE: Threadone launched"); }, 15)) << game.Log();
    game.Key("Escape");
    ASSERT_TRUE(WaitFor([&] { return game.LogHas("GM: Finish go engine: 0"); }, 15)) << game.Log();

    // Over a game Escape resumes it, and Escape in the game returns to the menu.
    game.Key("Escape");
    ASSERT_TRUE(WaitFor([&] { return game.LogHas("TE: Threadone launched", 2); }, 15))
        << game.Log();
    game.Key("Escape");
    ASSERT_TRUE(WaitFor([&] { return game.LogHas("GM: Finished with TileEngine"); }, 15))
        << game.Log();

    // Over a game the column is Resume, New Game, Save, Load, Options, Quit at scale 0.75 (48
    // pixels a button). The first-time flag is gone, so New Game shows the screen alone, and
    // "Start Game" starts a game with its settings.
    ASSERT_TRUE(game.ClickThrough({width / 2, menuTop + 48 + 24}, {spots.startX, spots.startY},
                                  "GM: Tile engine starting for new game", 2))
        << game.Log();
    ASSERT_TRUE(WaitFor([&] { return game.LogHas("TE: Threadone launched", 3); }, 15))
        << game.Log();
    game.Key("Escape");
    ASSERT_TRUE(WaitFor([&] { return game.LogHas("GM: Finish go engine: 0", 2); }, 15))
        << game.Log();
    game.Click(width / 2, menuTop + 5 * 48 + 24);
    ASSERT_EQ(game.WaitExit(30), 0) << game.Log();

    const std::vector<std::string> log = Lines(game.Log());
    EXPECT_TRUE(
        InOrder(log, {"Setting options for tutorial", "GM: Tile engine starting for new game",
                      "GM: Delete existing engine", "GM: Start creating new engine",
                      "GM: Finish init new engine", "GM: Finish setting engine active",
                      "TE: Saving Game Start", "TE: Finished saving game", "TE: Threadone launched",
                      "GM: Finish go engine: 0", "Resuming game", "GM: Activating TileEngine",
                      "GM: TileEngine ready", "TE: Threadone launched",
                      "GM: Finished with TileEngine", "GM: Tile engine starting for new game",
                      "TE: Threadone launched", "GM: Finish go engine: 0", "Exit time"}))
        << game.Log();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Setting options for tutorial"), 1);
    EXPECT_TRUE(InOrder(log, kExitLines)) << game.Log();
    EXPECT_EQ(OptionText(dir.ReadFile("data/options.xml"), "isFirstTime"), "0");
}

// Quitting while the options cannot be written (here a folder stands where the new file would
// go, as a full or read-only disk refuses it) keeps the old file and says so: never "finished".
TEST(OptionsWrite, QuittingWhenTheOptionsCannotBeWrittenKeepsTheOldFile)
{
    TempWorkDir dir;
    dir.StageGame();
    std::filesystem::create_directories(std::filesystem::path(dir.Path()) / "data/options.xml.new");
    const std::string before = dir.ReadFile("data/options.xml");

    PrivateDisplay display;
    ASSERT_FALSE(display.Name().empty());
    Game game(dir, display);
    ASSERT_EQ(game.QuitAtTheMenu(), 0) << game.Log();

    EXPECT_EQ(dir.ReadFile("data/options.xml"), before);
    EXPECT_TRUE(game.LogHasStart("ERROR: Cannot save options file: data/options.xml: "))
        << game.Log();
    EXPECT_TRUE(game.LogHas("GM: Options not saved; the file keeps those of the last good save"))
        << game.Log();
    EXPECT_FALSE(game.LogHas("GM: Finished saving options to file")) << game.Log();
}

namespace {

enum class Damage { eMissing, eEmpty, eCutInHalf, eRootRemoved };

const char* DamageName(Damage damage)
{
    switch (damage) {
    case Damage::eMissing:
        return "missing";
    case Damage::eEmpty:
        return "empty";
    case Damage::eCutInHalf:
        return "cut in half";
    case Damage::eRootRemoved:
        return "root removed";
    }
    return "";
}

// The top element's own tags taken out: its sections stand side by side at the top.
std::string WithoutRoot(const std::string& text)
{
    std::size_t open = text.find('<');
    while (text.compare(open, 2, "<?") == 0 || text.compare(open, 4, "<!--") == 0) {
        open = text.find('<', text.find('>', open));
    }
    const std::size_t openEnd = text.find('>', open) + 1;
    const std::string name = text.substr(open + 1, text.find_first_of(" >", open) - open - 1);
    const std::size_t close = text.rfind("</" + name);
    const std::size_t closeEnd = text.find('>', close) + 1;
    return text.substr(0, open) + text.substr(openEnd, close - openEnd) + text.substr(closeEnd);
}

void Spoil(const TempWorkDir& dir, const std::string& file, Damage damage)
{
    const std::string path = "data/" + file;
    const std::string text = dir.ReadFile(path);
    switch (damage) {
    case Damage::eMissing:
        std::filesystem::remove(std::filesystem::path(dir.Path()) / path);
        break;
    case Damage::eEmpty:
        dir.WriteFile(path, "");
        break;
    case Damage::eCutInHalf:
        dir.WriteFile(path, text.substr(0, text.size() / 2));
        break;
    case Damage::eRootRemoved:
        dir.WriteFile(path, WithoutRoot(text));
        break;
    }
}

const Damage kDamages[] = {Damage::eMissing, Damage::eEmpty, Damage::eCutInHalf,
                           Damage::eRootRemoved};

const char* const kDataFiles[] = {"animal.xml", "building.xml", "item.xml",
                                  "flora.xml",  "remains.xml",  "resources.xml",
                                  "UI.xml",     "localmap.xml", "tribes.xml"};

// The start of the log's report of a file damaged so.
std::string Report(const std::string& file, Damage damage)
{
    const std::string start = "ERROR: Cannot start: data/" + file;
    switch (damage) {
    case Damage::eMissing:
        return start + " is missing.";
    case Damage::eEmpty:
        return start + " is empty.";
    case Damage::eCutInHalf:
        return start + " is damaged near line ";
    case Damage::eRootRemoved:
        // A file of one section keeps one top element, which lacks that section.
        return start + (file == "remains.xml" ? " lacks \"Carcass\"" : " has more than one top");
    }
    return start;
}

// The files damaged in a run, each its own way. The game starts, says what is wrong in its
// window and in the log, one line per file, and ends at the player's key with no menu and no
// game, the options file untouched.
void StartWithDamagedData(const PrivateDisplay& display,
                          const std::vector<std::pair<std::string, Damage>>& damaged)
{
    TempWorkDir dir;
    dir.StageGame();
    for (const auto& [file, damage] : damaged) {
        Spoil(dir, file, damage);
    }
    const std::string options = dir.ReadFile("data/options.xml");
    Game game(dir, display);
    ASSERT_TRUE(game.WaitForWindowAnd(Report(damaged.back().first, damaged.back().second)))
        << game.Log();
    // The log has the report before the window shows it, and a key pressed before that is not
    // an answer (the screen drops what was queued): a slow game may need the key again.
    int code = -1;
    for (int attempt = 0; attempt < 10 && code == -1; ++attempt) {
        game.Key("Return");
        code = game.WaitExit(2);
    }
    ASSERT_EQ(code, 1) << game.Log();

    const std::vector<std::string> log = Lines(game.Log());
    const auto reports = [&log](const std::string& start) {
        return std::count_if(log.begin(), log.end(),
                             [&start](const std::string& l) { return l.rfind(start, 0) == 0; });
    };
    EXPECT_EQ(reports("ERROR: Cannot start: "), static_cast<long>(damaged.size())) << game.Log();
    for (const auto& [file, damage] : damaged) {
        EXPECT_EQ(reports(Report(file, damage)), 1) << file << " " << DamageName(damage);
    }
    EXPECT_FALSE(game.LogHas("Process game manager start: 22")) << "no menu";
    EXPECT_FALSE(game.LogHasStart("TE: ")) << "no game";
    EXPECT_EQ(dir.ReadFile("data/options.xml"), options);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(dir.Path()) / "saves"));
}

} // namespace

// Each of the nine files of the rules and content, damaged each way: four runs damage all nine
// at once, each file another way in each run, so every file meets every damage; four more damage
// one file alone.
TEST(DataFilesAtStart, ADamagedDataFileStopsTheStartWithAMessage)
{
    PrivateDisplay display;
    ASSERT_FALSE(display.Name().empty());
    for (std::size_t run = 0; run < 4; ++run) {
        SCOPED_TRACE("all nine, run " + std::to_string(run));
        std::vector<std::pair<std::string, Damage>> damaged;
        for (std::size_t i = 0; i < std::size(kDataFiles); ++i) {
            damaged.emplace_back(kDataFiles[i], kDamages[(i + run) % 4]);
        }
        StartWithDamagedData(display, damaged);
    }
    const std::pair<std::string, Damage> alone[] = {{"animal.xml", Damage::eCutInHalf},
                                                    {"UI.xml", Damage::eMissing},
                                                    {"localmap.xml", Damage::eRootRemoved},
                                                    {"tribes.xml", Damage::eEmpty}};
    for (const auto& one : alone) {
        SCOPED_TRACE(one.first + " alone, " + DamageName(one.second));
        StartWithDamagedData(display, {one});
    }
}

// The options file is the player's, not the game's: damaged, the game starts with what could
// be read and the shipped values for the rest, and writes it whole at the exit.
TEST(DataFilesAtStart, ADamagedOptionsFileStartsTheMenuAndIsWrittenWhole)
{
    PrivateDisplay display;
    ASSERT_FALSE(display.Name().empty());
    for (Damage damage : kDamages) {
        SCOPED_TRACE(DamageName(damage));
        TempWorkDir dir;
        dir.StageGame();
        const std::string shipped = dir.ReadFile("data/options.xml");
        Spoil(dir, "options.xml", damage);
        Game game(dir, display);
        ASSERT_EQ(game.QuitAtTheMenu(), 0) << game.Log();
        EXPECT_TRUE(game.LogHas("GM: Finished saving options to file")) << game.Log();

        // Whole again: every shipped option and binding is back, under one top element.
        const std::string written = dir.ReadFile("data/options.xml");
        tinyxml2::XMLDocument doc;
        ASSERT_EQ(doc.Parse(written.c_str()), tinyxml2::XML_SUCCESS) << written;
        ASSERT_NE(doc.RootElement(), nullptr);
        EXPECT_STREQ(doc.RootElement()->Name(), "options");
        EXPECT_EQ(doc.RootElement()->NextSiblingElement(), nullptr) << written;
        for (const char* element : {"<dimX>", "<autosave>", "<musicMultiplier>", "<font3>",
                                    "<KMQuickSave>", "<UIMDiploPanel>", "<updateFPSTarget>"}) {
            EXPECT_NE(written.find(element), std::string::npos) << element;
        }
        EXPECT_EQ(OptionText(written, "dimX"), OptionText(shipped, "dimX"));
    }
}
