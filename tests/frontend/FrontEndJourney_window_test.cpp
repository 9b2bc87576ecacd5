// A newcomer's first session, as after "./play": the game manager runs in this process on a
// display of the test's own, and each step of the script finds its target in the live layout and
// sends real pointer and key events with xdotool. The script runs on the main thread, at the end
// of each pass of the menu loop, and in the running game at each frame.
#include "core/Counter.h"
#include "frontend/IntroPanel.h"
#include "frontend/NewGamePanel.h"
#include "frontend/SaveLoadPanel.h"
#include "shell/SaveGame.h"
#include "shell/TileEngine.h"
#include "ui/widgets/TextBox.h"
#include "world/map/LocalMap.h"

#include "FrontEndKit.h"
#include "support/PrivateDisplay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>

using testing_support::PrivateDisplay;
using testing_support::XdoWindow;

namespace {

struct Step {
    std::string what;
    std::function<bool()> ready;
    std::function<void()> act;
};

// Gives up on a step that has not become ready in this long: the window closes and the loop ends.
const double kStepSeconds = 30;

// The display outlives the process's last use of it: the graphics library keeps a connection
// until its own teardown at exit, which must not find the server gone. It is stopped at exit,
// after that teardown (registered before the first window exists).
const PrivateDisplay& Display()
{
    static PrivateDisplay* display = [] {
        PrivateDisplay* made = new PrivateDisplay();
        std::atexit([] { delete display; });
        return made;
    }();
    return *display;
}

class Journey {
public:
    Journey() : m_dir({}), m_display(Display()), m_xdo(m_display.Name()) {}

    bool Start()
    {
        if (m_display.Name().empty()) {
            return false;
        }
        setenv("DISPLAY", m_display.Name().c_str(), 1);
        m_gm.Init();
        return m_xdo.Find("Devav Of Zun", 20);
    }

    // Runs the menu loop with the script until it ends; the failed step's name, or "".
    std::string Run(std::vector<Step> menu, std::vector<Step> game)
    {
        m_menu = std::move(menu);
        m_game = std::move(game);
        m_stepStart = Clock::now();
        m_gm.SetPassHook([this] { Advance(m_menu, m_nextMenu); });
        m_gm.SetEngineHook([this](TileEngine& engine) {
            engine.SetFrameHook([this](TileEngine&) { Advance(m_game, m_nextGame); });
        });
        m_gm.Run();
        if (!m_failed.empty()) {
            return m_failed;
        }
        if (m_nextMenu < m_menu.size()) {
            return "menu: " + m_menu[m_nextMenu].what;
        }
        return m_nextGame < m_game.size() ? "game: " + m_game[m_nextGame].what : "";
    }

    GM& Gm() { return m_gm; }
    IntroState& Intro() { return m_gm.GetIntroState(); }
    const testing_support::TempWorkDir& Dir() const { return m_dir; }

    // A click on the button's left part, in the window's own coordinates.
    void Click(const Button* button)
    {
        const sf::FloatRect bounds = button->GetGlobalBounds();
        ClickAt(sf::Vector2f(bounds.left + 6, bounds.top + bounds.height / 2));
    }
    void ClickAt(sf::Vector2f at)
    {
        const sf::Vector2i corner = m_gm.GetWindow()->getPosition();
        m_xdo.Start({"mousemove --window " + m_xdo.Id() + " " +
                     std::to_string(static_cast<int>(at.x) - corner.x) + " " +
                     std::to_string(static_cast<int>(at.y) - corner.y) + " click 1"});
    }
    void Key(const std::string& key) { m_xdo.Start({"key " + key}); }
    // A click on the button, then the pointer moved to `away`, all sent before the next pass
    // reads the pointer: as a busy machine hands a slow pass its events.
    void ClickThenMoveAway(const Button* button, sf::Vector2f away)
    {
        const sf::FloatRect bounds = button->GetGlobalBounds();
        const sf::Vector2i corner = m_gm.GetWindow()->getPosition();
        const auto spot = [&corner](sf::Vector2f at) {
            return std::to_string(static_cast<int>(at.x) - corner.x) + " " +
                   std::to_string(static_cast<int>(at.y) - corner.y);
        };
        const std::string window = " --window " + m_xdo.Id() + " ";
        testing_support::Shell("DISPLAY=" + m_display.Name() + " xdotool mousemove" + window +
                               spot(sf::Vector2f(bounds.left + 6, bounds.top + bounds.height / 2)) +
                               " click 1" + " mousemove" + window + spot(away));
    }
    // Empties the focused box (its text at most that long) and types the text, then moves the
    // pointer a few pixels along the box. A pass that reads the pointer there has every key typed
    // before it in its events, so the box then shows all that the typing made of it: the text,
    // or a typing gone wrong (on a busy machine a typed key can reach the game after xdotool has
    // put back a keyboard mapping it changed for it), which is typed again.
    void Retype(const TextBox* box, int longest, const std::string& text)
    {
        std::string keys;
        for (int k = 0; k < longest; ++k) {
            keys += " keydown BackSpace sleep 0.08 keyup BackSpace sleep 0.04";
        }
        // Never where the pointer already is: the click that focused the box was at (8, 8), and
        // a typing done again has the other spot than the one before.
        m_typings = (m_typings + 1) % 2;
        const sf::Vector2i seen(box->GetBox().getPosition() + sf::Vector2f(12 + 4 * m_typings, 8));
        const sf::Vector2i corner = m_gm.GetWindow()->getPosition();
        // The text to type runs to the end of its command: the move is a command of its own.
        m_xdo.Start({keys.substr(1) + " type --delay 60 '" + text + "'",
                     "mousemove --window " + m_xdo.Id() + " " + std::to_string(seen.x - corner.x) +
                         " " + std::to_string(seen.y - corner.y)});
        m_typing = Typing{box, longest, text, seen};
    }
    void Focus()
    {
        testing_support::Shell("DISPLAY=" + m_display.Name() + " xdotool windowfocus --sync " +
                               m_xdo.Id());
    }
    std::string Log() const { return m_dir.ReadFile("log.txt"); }

private:
    using Clock = std::chrono::steady_clock;

    struct Typing {
        const TextBox* box;
        int longest;
        std::string text;
        sf::Vector2i seen; // where the pointer goes once the keys are sent (desktop)
    };

    // The game has read the pointer where the typing left it.
    bool Typed(const Typing& typing)
    {
        return m_gm.GetClicker()->GetPosition() == sf::Vector2f(typing.seen);
    }

    void Advance(std::vector<Step>& steps, std::size_t& next)
    {
        if (next >= steps.size()) {
            return;
        }
        const bool typing = m_typing && !Typed(*m_typing);
        if (!typing && steps[next].ready()) {
            m_typing.reset();
            if (steps[next].act) {
                steps[next].act();
            }
            ++next;
            m_stepStart = Clock::now();
        } else if (m_typing && !typing) {
            const Typing again = *m_typing;
            Retype(again.box, again.longest, again.text);
        } else if (Clock::now() - m_stepStart > std::chrono::duration<double>(kStepSeconds)) {
            m_failed = steps[next].what;
            m_gm.GetWindow()->close();
        }
    }

    frontend_test::RuntimeCopy m_dir;
    const PrivateDisplay& m_display;
    XdoWindow m_xdo;
    GM m_gm;
    std::vector<Step> m_menu;
    std::vector<Step> m_game;
    std::size_t m_nextMenu = 0;
    std::size_t m_nextGame = 0;
    Clock::time_point m_stepStart;
    std::string m_failed;
    std::optional<Typing> m_typing; // the typing the current step waits for
    int m_typings = 0;
};

} // namespace

TEST(FrontEndJourney, ANewcomerStartsSavesLoadsAndQuits)
{
    Journey journey;
    ASSERT_TRUE(journey.Start());
    journey.Focus();
    IntroState& intro = journey.Intro();
    GM& gm = journey.Gm();
    const auto screen = [&intro]() { return intro.GetNewGamePanel(); };
    const auto saves = [&intro]() { return intro.GetSaveLoadPanel(); };
    const auto menuEntry = [&intro](int state) -> const Button* {
        return intro.GetMenuList().FindItem(state).button;
    };
    // The menu shown and laid out: a menu rebuilt over a game is placed on the next pass.
    const auto inMenu = [&intro](bool inGame) {
        const auto& entries = intro.GetMenuList().GetItems();
        return intro.GetState() == IntroMenuState::eMainMenu && intro.IsInGame() == inGame &&
               !entries.empty() && entries.back().button->GetPosition().y > 0;
    };
    int savedTick = -1;
    bool loadedPaused = false;
    int loadedTick = -2;

    std::vector<Step> menu = {
        {"the menu", [&] { return inMenu(false); },
         [&] { journey.Click(menuEntry(IntroMenuState::eNewGame)); }},
        {"the prompt", [&] { return intro.GetPrompt() != nullptr; }, {}},
        {"the prompt drawn", [] { return true; },
         [&] { journey.Click(intro.GetPrompt()->GetButton2()); }},
        {"the prompt answered", [&] { return intro.GetPrompt() == nullptr && screen(); },
         [&] {
             for (const auto& size : screen()->GetMapSizeList().GetItems()) {
                 if (size.button->GetLabel() == "Small") {
                     journey.Click(size.button);
                 }
             }
         }},
        {"a small map",
         [&] { return screen()->GetMapSizeList().Title().getString() == "Map Size 96 x 48"; },
         [&] { journey.Click(screen()->GetBiomeList().FindItem("Highlands").button); }},
        {"another biome",
         [&] { return screen()->GetBiomeList().FindItem("Highlands").button->IsDimmed(); },
         [&] { journey.Click(screen()->GetWorldOptions().FindItem("ISLIGHTNING").button); }},
        {"lightning",
         [&] { return screen()->GetWorldOptions().FindItem("ISLIGHTNING").button->IsChecked(); },
         [&] {
             journey.ClickAt(screen()->GetSeedBox()->GetBox().getPosition() + sf::Vector2f(8, 8));
         }},
        {"the seed box", [&] { return screen()->GetSeedBox()->HasFocus(); },
         [&] { journey.Retype(screen()->GetSeedBox(), 7, "42"); }},
        {"seed 42", [&] { return screen()->GetSeedBox()->GetText() == "42"; },
         [&] { journey.Click(screen()->GetPageTabs().FindItem(1).button); }},
        {"the Devav page", [&] { return screen()->GetPage() == NewGamePanel::kTribePage; },
         [&] {
             journey.ClickAt(screen()->GetNameBox()->GetBox().getPosition() + sf::Vector2f(8, 8));
         }},
        {"the name box", [&] { return screen()->GetNameBox()->HasFocus(); },
         [&] { journey.Retype(screen()->GetNameBox(), 31, "Testers"); }},
        {"the name", [&] { return screen()->GetNameBox()->GetText() == "Testers"; },
         [&] { journey.Click(screen()->GetTraitList().GetItems().front().button); }},
        {"a trait", [&] { return screen()->GetTraitList().GetItems().front().button->IsChecked(); },
         [&] { journey.Click(screen()->GetStartButton()); }},
        // The game runs its own script; then the menu over it.
        {"the menu over the game", [&] { return inMenu(true); },
         [&] {
             savedTick = gm.GetTileEngine()->GetPtrs().m_counter->GetTick();
             journey.Click(menuEntry(IntroMenuState::eSave));
         }},
        {"the save screen", [&] { return saves() != nullptr; },
         [&] {
             journey.ClickAt(saves()->GetNameBox()->GetBox().getPosition() + sf::Vector2f(8, 8));
         }},
        {"the save name box", [&] { return saves()->GetNameBox()->HasFocus(); },
         [&] { journey.Retype(saves()->GetNameBox(), 1, "Trial 1"); }},
        {"the save name", [&] { return saves()->GetNameBox()->GetText() == "Trial 1"; },
         [&] { journey.Click(saves()->GetActionButton()); }},
        {"saved", [&] { return saves()->GetStatusText() == "Trial 1 saved!"; },
         [&] {
             journey.ClickAt(saves()->GetNameBox()->GetBox().getPosition() + sf::Vector2f(8, 8));
         }},
        {"the save name box again", [&] { return saves()->GetNameBox()->HasFocus(); },
         [&] { journey.Retype(saves()->GetNameBox(), 8, "../evil"); }},
        {"the bad name", [&] { return saves()->GetNameBox()->GetText() == "../evil"; },
         [&] { journey.Click(saves()->GetActionButton()); }},
        {"refused", [&] { return saves()->GetStatusText() == "Name not allowed!"; },
         [&] { journey.Key("Escape"); }},
        {"back on the menu", [&] { return inMenu(true); },
         [&] { journey.Click(menuEntry(IntroMenuState::eLoad)); }},
        {"the load screen",
         [&] { return saves() != nullptr && saves()->GetSavedGames().FindItem("Trial 1").button; },
         [&] { journey.Click(saves()->GetSavedGames().FindItem("Trial 1").button); }},
        {"the save chosen", [&] { return saves()->GetNameBox()->GetText() == "Trial 1"; },
         [&] { journey.Click(saves()->GetActionButton()); }},
        // The loaded game runs its own script; then the menu over it again.
        {"the menu over the loaded game",
         [&] { return inMenu(true) && gm.GetTileEngine() != nullptr && loadedTick >= 0; },
         [&] { journey.Click(menuEntry(IntroMenuState::eExit)); }},
    };

    // In the new game: about three seconds of play, then back to the menu. In the loaded one:
    // how it starts, then back.
    auto played = std::chrono::steady_clock::now();
    std::vector<Step> game = {
        {"the new game", [&] { return gm.GetTileEngine() != nullptr; },
         [&] { played = std::chrono::steady_clock::now(); }},
        {"three seconds",
         [&] { return std::chrono::steady_clock::now() - played > std::chrono::seconds(3); },
         [&] { journey.Key("Escape"); }},
        {"the loaded game",
         [&] { return journey.Log().find("Loading game from: Trial 1") != std::string::npos; },
         [&] {
             TileEngine* engine = gm.GetTileEngine();
             loadedPaused = engine->IsPaused();
             loadedTick = engine->GetPtrs().m_counter->GetTick();
             journey.Key("Escape");
         }},
    };

    const std::string failed = journey.Run(std::move(menu), std::move(game));
    EXPECT_EQ(failed, "") << journey.Log();

    const std::string log = journey.Log();
    EXPECT_NE(log.find("World seed: 42"), std::string::npos);
    EXPECT_EQ(gm.GetMapData().m_size, sf::Vector2i(96, 48));
    EXPECT_EQ(gm.GetMapData().m_biome, "Highlands");
    EXPECT_TRUE(gm.GetMapData().m_isLightning);
    EXPECT_EQ(gm.GetTribeData().GetName(), "Testers");
    EXPECT_GE(savedTick, 0);
    EXPECT_TRUE(loadedPaused);
    EXPECT_EQ(loadedTick, savedTick);
    const std::string folder = journey.Dir().Path() + "/saves/Trial 1/";
    for (const std::string& file : kSaveFiles) {
        EXPECT_TRUE(std::filesystem::exists(folder + file)) << file;
    }
    EXPECT_TRUE(std::filesystem::exists(folder + kManifestFile));
    EXPECT_FALSE(std::filesystem::exists(journey.Dir().Path() + "/evil"));
    EXPECT_NE(log.find("Exit time"), std::string::npos);

    gm.Shutdown();
    EXPECT_NE(journey.Log().find("GM: Finished saving options to file"), std::string::npos);
    EXPECT_NE(journey.Dir().ReadFile("data/options.xml").find("<isFirstTime>0</isFirstTime>"),
              std::string::npos);
}

TEST(FrontEndJourney, AClickActsWhereItWasMadeThoughThePointerMovedOnBeforeThePass)
{
    Journey journey;
    ASSERT_TRUE(journey.Start());
    journey.Focus();
    IntroState& intro = journey.Intro();
    const auto& entries = intro.GetMenuList().GetItems();
    const std::vector<Step> menu = {
        {"the menu", [&] { return !entries.empty() && entries.back().button->GetPosition().y > 0; },
         [&] {
             const Button* options = intro.GetMenuList().FindItem(IntroMenuState::eOptions).button;
             const sf::RenderWindow& window = *journey.Gm().GetWindow();
             const sf::Vector2f corner(window.getPosition());
             journey.ClickThenMoveAway(options, corner + sf::Vector2f(4, window.getSize().y - 4));
         }},
        {"the options screen", [&] { return intro.GetOptionsPanel() != nullptr; },
         [&] { journey.Gm().GetWindow()->close(); }},
    };
    EXPECT_EQ(journey.Run(menu, {}), "") << journey.Log();
    journey.Gm().Shutdown();
}
