// The menu's state machine driven as the game manager's loop drives it, from the state a row
// starts in through one event and the passes after it.
#include "frontend/IntroPanel.h"
#include "frontend/NewGamePanel.h"
#include "frontend/OptionsPanel.h"
#include "frontend/SaveLoadPanel.h"
#include "shell/SaveGame.h"
#include "ui/widgets/TextBox.h"

#include "FrontEndKit.h"

#include <gtest/gtest.h>

using frontend_test::FrontEnd;

namespace {

enum class Act { kEscape, kMenuClick, kNone };

// One case of the table. A start of 0 or more is set directly; with -1 the case stays on the menu
// and `menu` names the entry to click.
struct Row {
    const char* what;
    bool inGame;
    int start; // state set before the event; -1: reached by clicking the menu entry `menu`
    int menu;  // the entry clicked for a menu click
    Act act;
    int after; // the state after the event and one pass
    bool screenOpen;
    std::vector<const char*> once;     // logged exactly once
    std::vector<const char*> repeated; // logged on every pass of the state
};

// Leaves the first-time prompt out: it is a panel apart from the three screens, and can stand over
// the new-game screen.
bool AnyScreenOpen(IntroState& intro)
{
    return intro.GetNewGamePanel() != nullptr || intro.GetSaveLoadPanel() != nullptr ||
           intro.GetOptionsPanel() != nullptr;
}

} // namespace

// Each row gets its own game manager in a fresh folder, so its log counts start clean and no state
// carries over from the row before.
TEST(IntroState, EventsMoveTheStatesAsTheMenuPromises)
{
    const std::vector<Row> rows = {
        {"escape over a game resumes it once",
         true,
         IntroMenuState::eMainMenu,
         0,
         Act::kEscape,
         IntroMenuState::eMainMenu,
         false,
         {"Resuming game", "ERROR: Cannot continue engine"},
         {}},
        {"new game opens its screen in the same pass",
         false,
         -1,
         IntroMenuState::eNewGame,
         Act::kMenuClick,
         IntroMenuState::eNewGame,
         true,
         {},
         {}},
        {"load opens its screen",
         false,
         -1,
         IntroMenuState::eLoad,
         Act::kMenuClick,
         IntroMenuState::eLoad,
         true,
         {},
         {}},
        {"options open once",
         false,
         -1,
         IntroMenuState::eOptions,
         Act::kMenuClick,
         IntroMenuState::eOptions,
         true,
         {"Options button pressed"},
         {}},
        {"save over a game",
         true,
         -1,
         IntroMenuState::eSave,
         Act::kMenuClick,
         IntroMenuState::eSave,
         true,
         {},
         {}},
        {"escape closes the new-game screen",
         false,
         IntroMenuState::eNewGame,
         0,
         Act::kEscape,
         IntroMenuState::eMainMenu,
         false,
         {},
         {}},
        {"escape closes the load screen",
         false,
         IntroMenuState::eLoad,
         0,
         Act::kEscape,
         IntroMenuState::eMainMenu,
         false,
         {},
         {}},
        {"escape closes the save screen",
         true,
         IntroMenuState::eSave,
         0,
         Act::kEscape,
         IntroMenuState::eMainMenu,
         false,
         {},
         {}},
        {"escape leaves the options",
         false,
         IntroMenuState::eOptions,
         0,
         Act::kEscape,
         IntroMenuState::eMainMenu,
         false,
         {"Options button pressed", "Go back hit"},
         {}},
        {"quit",
         false,
         -1,
         IntroMenuState::eExit,
         Act::kMenuClick,
         IntroMenuState::eExit,
         false,
         {},
         {"Exit time"}},
        {"a state of no meaning",
         false,
         9,
         0,
         Act::kEscape,
         9,
         false,
         {"introstate cycle Not implemented yet A: 9"},
         {"introstate cycle Not implemented yet B: 9"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        FrontEnd front;
        // Only the menu is told that a game is running; no engine is created. That is why the
        // resume row expects "ERROR: Cannot continue engine" after "Resuming game".
        if (row.inGame) {
            front.Intro().ShowMainMenu();
            front.Intro().Setup(true);
        }
        front.Pass();
        if (row.start >= 0) {
            front.Intro().SetState(row.start);
            // This pass lets the state open its screen before the event arrives, so that Escape
            // has something to close.
            front.Pass();
        }
        if (row.act == Act::kMenuClick) {
            // Choose already ends with a pass, so only the Escape branch runs one of its own.
            front.Choose(row.menu);
        } else if (row.act == Act::kEscape) {
            front.Release(sf::Keyboard::Escape);
            front.Pass();
        }
        // One more pass shows that the result is stable and that work meant to happen once is not
        // repeated. For the quit row it is the second pass in the exit state, which the count of
        // at least 2 "Exit time" lines needs.
        front.Pass();
        EXPECT_EQ(front.Intro().GetState(), row.after);
        EXPECT_EQ(AnyScreenOpen(front.Intro()), row.screenOpen);
        for (const char* line : row.once) {
            // The count covers the whole run of the row. State 9 sees one event and three passes,
            // so line A must appear once while line B must appear at least twice.
            EXPECT_EQ(front.LogCount(line), 1) << line;
        }
        for (const char* line : row.repeated) {
            EXPECT_GE(front.LogCount(line), 2) << line;
        }
        // Quitting from the menu makes the manager busy but does not close the window within these
        // passes, as the next check shows.
        EXPECT_EQ(front.gm.IsBusy(), row.after == IntroMenuState::eExit);
        EXPECT_TRUE(front.gm.GetWindow()->isOpen());
    }
}

// Another key comes first, to show that it is Escape and not just any key release that closes the
// window. No game lies under this menu, so there is nothing to resume.
TEST(IntroState, EscapeOnTheFirstMenuClosesTheWindow)
{
    FrontEnd front;
    front.Release(sf::Keyboard::A);
    EXPECT_TRUE(front.gm.GetWindow()->isOpen());
    front.Release(sf::Keyboard::Escape);
    EXPECT_FALSE(front.gm.GetWindow()->isOpen());
}

TEST(IntroState, ThePromptsAnswers)
{
    // "No" closes the prompt and keeps the flag, so the prompt comes back with the screen.
    FrontEnd front;
    // Both halves of the test rest on this flag: while it is set, choosing a new game brings up
    // the prompt.
    ASSERT_TRUE(front.Opts().isFirstTime);
    front.Choose(IntroMenuState::eNewGame);
    ASSERT_NE(front.Intro().GetPrompt(), nullptr);
    // Gives the prompt its second layout, from which it is drawn; the one in Choose was its first.
    front.Pass();
    front.Click(front.Intro().GetPrompt()->GetButton2());
    EXPECT_EQ(front.Intro().GetPrompt(), nullptr);
    EXPECT_EQ(front.Intro().GetState(), IntroMenuState::eNewGame);
    EXPECT_NE(front.Intro().GetNewGamePanel(), nullptr);
    EXPECT_TRUE(front.Opts().isFirstTime);
    // The line is logged for "No" as well, so the count is 1 here and 2 after the "Yes" below.
    EXPECT_EQ(front.LogCount("Setting options for tutorial"), 1);
    EXPECT_FALSE(front.gm.IsNewGameRequested());
    // Closes the new-game screen and returns to the menu, where Choose can click the entry again.
    front.Release(sf::Keyboard::Escape);
    front.Pass();
    front.Choose(IntroMenuState::eNewGame);
    ASSERT_NE(front.Intro().GetPrompt(), nullptr);

    // "Yes" hands over the tutorial world: the screen's biome, lightning and seed with the
    // tutorial's size, aggression, river and coast.
    front.Pass();
    // The pointer is fetched again because the earlier screen was closed by Escape.
    NewGamePanel* screen = front.Intro().GetNewGamePanel();
    ASSERT_NE(screen, nullptr);
    // The seed is copied before the click, because "Yes" closes the screen and `screen` must not
    // be used after that.
    const std::string seed = screen->GetSeedBox()->GetText();
    front.Click(front.Intro().GetPrompt()->GetButton1());
    EXPECT_EQ(front.Intro().GetPrompt(), nullptr);
    EXPECT_EQ(front.Intro().GetNewGamePanel(), nullptr);
    EXPECT_EQ(front.Intro().GetState(), IntroMenuState::eMainMenu);
    EXPECT_FALSE(front.Opts().isFirstTime);
    // The manager only records the request. Its loop does not run in this test, so the world can
    // be checked without an engine starting.
    EXPECT_TRUE(front.gm.IsNewGameRequested());
    EXPECT_EQ(front.LogCount("Setting options for tutorial"), 2);
    const MapData& world = front.gm.GetMapData();
    EXPECT_EQ(world.m_size, sf::Vector2i(128, 64));
    EXPECT_EQ(world.m_maxAggression, 20);
    EXPECT_TRUE(world.m_isRiver);
    EXPECT_FALSE(world.m_isCoast);
    EXPECT_TRUE(world.m_isTutorial);
    EXPECT_EQ(world.m_biome, "Default");
    EXPECT_FALSE(world.m_isLightning);
    EXPECT_EQ(world.m_spawnRate, 1);
    EXPECT_EQ(world.m_gatherRegrowth, 20);
    // Compared as text, since the seed was read from a text box.
    EXPECT_EQ(std::to_string(world.m_seed), seed);
}

TEST(IntroState, StartGameClearsTheFlagAndRequestsTheGame)
{
    FrontEnd front;
    // With the flag cleared beforehand the prompt stays away, and the start button can be clicked
    // directly.
    front.Opts().isFirstTime = false;
    front.Choose(IntroMenuState::eNewGame);
    EXPECT_EQ(front.Intro().GetPrompt(), nullptr);
    // Gives the screen another layout before the click, which takes its point from the button's
    // bounds.
    front.Pass();
    front.Click(front.Intro().GetNewGamePanel()->GetStartButton());
    EXPECT_EQ(front.Intro().GetState(), IntroMenuState::eMainMenu);
    EXPECT_EQ(front.Intro().GetNewGamePanel(), nullptr);
    EXPECT_TRUE(front.gm.IsNewGameRequested());
    EXPECT_FALSE(front.Opts().isFirstTime);
}

TEST(IntroState, SavesAndLoadsWithoutAGameAreRefusedOnTheScreen)
{
    FrontEnd front;
    front.Intro().ShowMainMenu();
    // Sets the menu up as over a game although no engine exists, which is the condition the save
    // below must refuse.
    front.Intro().Setup(true);
    front.Pass();
    // Save: without a game nothing is written, and the screen says so instead of " saved!".
    front.Choose(IntroMenuState::eSave);
    SaveLoadPanel* screen = front.Intro().GetSaveLoadPanel();
    ASSERT_NE(screen, nullptr);
    front.Pass();
    // The click gives the name box the focus, so that the typed characters go into it.
    front.ClickAt(screen->GetNameBox()->GetBox().getPosition() + sf::Vector2f(4, 4));
    front.Type("Trial 1");
    front.Click(screen->GetActionButton());
    EXPECT_EQ(screen->GetStatusText(), SaveFailedText("Trial 1"));
    EXPECT_EQ(front.Intro().GetState(), IntroMenuState::eSave);
    // An empty chosen name together with the unchanged state shows that the refused save did not
    // count as a finished choice.
    EXPECT_TRUE(screen->GetChosenName().empty());

    // Load: a listed save that is damaged is refused, and the screen stays.
    front.Release(sf::Keyboard::Escape);
    front.Pass();
    // Written before the load screen opens, so that the save is there to be listed.
    front.dir.WriteFile("saves/Broken/gomfile.txt", "not a save");
    front.Choose(IntroMenuState::eLoad);
    screen = front.Intro().GetSaveLoadPanel();
    ASSERT_NE(screen, nullptr);
    front.Pass();
    // Exactly one entry also shows that the refused save of "Trial 1" left nothing to list.
    ASSERT_EQ(screen->GetSavedGames().GetItems().size(), 1u);
    // The first click picks the save and the second asks to load it; no pass is needed between
    // them, as each event is handled when it is sent.
    front.Click(screen->GetSavedGames().GetItems()[0].button);
    front.Click(screen->GetActionButton());
    EXPECT_EQ(screen->GetStatusText(), LoadFailedText("Broken"));
    EXPECT_EQ(front.Intro().GetState(), IntroMenuState::eLoad);
    // The same pointer means that the screen stayed open, rather than being closed and built
    // again.
    EXPECT_EQ(front.Intro().GetSaveLoadPanel(), screen);
    EXPECT_EQ(front.LogCount("Loading game from: Broken"), 1);
}

// No pass follows the click, so everything checked here has to happen while the click itself is
// handled.
TEST(IntroState, AWindowSizeChosenRecreatesTheWindowAtOnce)
{
    FrontEnd front;
    front.Choose(IntroMenuState::eOptions);
    OptionsPanel* screen = front.Intro().GetOptionsPanel();
    ASSERT_NE(screen, nullptr);
    front.Pass();
    ButtonText* size = screen->GetResolutionList().FindItem(sf::Vector2i(1024, 768)).button;
    front.Click(size);
    // The change flag is already down again, which shows that the request was taken up within the
    // event. The options, the window and the camera must then agree on 1024 x 768; a camera left
    // at the old size would lay the menu out for the wrong window.
    EXPECT_FALSE(screen->m_resolutionChanged);
    EXPECT_EQ(front.Opts().dimX, 1024);
    EXPECT_EQ(front.Opts().dimY, 768);
    EXPECT_EQ(front.gm.GetWindow()->getSize(), sf::Vector2u(1024, 768));
    EXPECT_EQ(front.gm.GetCamera()->GetWindowSize(), sf::Vector2f(1024, 768));
}
