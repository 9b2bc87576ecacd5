// A new tutorial game played by the mouse: "TutStart" opens over the queued "TutMeeting", closing
// it brings "TutMeeting" back, and choosing the meeting-point button completes that step's
// objective, which shows "TutMeeting2". The panel and the notification row are saved as PNGs, in
// the folder DOZ_HUD_SHOTS names or the test's own.

#include "core/InputTests.h"
#include "events/AchieveMg.h"
#include "panels/hud/EventsPanel.h"
#include "shell/GM.h"
#include "shell/TileEngine.h"
#include "tribes/TribeData.h"
#include "ui/hud/UI.h"
#include "world/map/MapData.h"

#include "support/FrameScript.h"
#include "support/PointerEvents.h"
#include "support/TempWorkDir.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Mouse.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using testing_support::ButtonAtPointer;

namespace {

// Moves the real mouse to the centre of a HUD box. The boxes are in desktop coordinates while
// setPosition wants them relative to the window, so the window's position is subtracted: with the
// window at (100, 50), a centre of (400, 300) becomes (300, 250).
void PointAt(sf::RenderWindow& window, const sf::FloatRect& box)
{
    const sf::Vector2f centre(box.left + box.width / 2, box.top + box.height / 2);
    sf::Mouse::setPosition(sf::Vector2i(centre) - window.getPosition(), window);
}

// Gives "" while no panel is open, so a step can compare keys without first testing for null.
std::string OpenKey(const UI& ui)
{
    return ui.GetEventsPanel() != nullptr ? ui.GetEventsPanel()->GetEvent().m_key : "";
}

} // namespace

TEST(TutorialScreen, TheFirstStepsComeInOrderAndTheMeetingPointShowsTheNext)
{
    testing_support::TempWorkDir dir;
    dir.StageGame();
    GM gm;
    gm.Init();
    gm.GetWindow()->setSize(sf::Vector2u(1280, 720));
    HeldInput held;
    // Registers the address of a local, so it must be taken back with nullptr before held goes out
    // of scope.
    SetHeldInput(&held);
    int saved = 0;
    {
        // The inner scope destroys the engine before gm.Shutdown, since it works with pointers
        // obtained from gm.
        TileEngine engine;
        engine.Setup(gm.GetXMLStore(), gm.GetArtManager(), gm.GetAudio(), gm.GetWindow(),
                     gm.GetCamera(), gm.GetClicker(), gm.GetOptions(), gm.GetToolTip(), nullptr,
                     gm.GetKeyMap());
        sf::RenderWindow& window = *gm.GetWindow();
        UI& ui = *engine.GetPtrs().m_ui;
        // A texture that can't be created returns early and leaves the count short, which the
        // final check for 2 reports.
        const auto save = [&](const std::string& name) {
            sf::Texture texture;
            if (!texture.create(window.getSize().x, window.getSize().y))
                return;
            texture.update(window);
            const char* shots = std::getenv("DOZ_HUD_SHOTS");
            const std::string file = (shots != nullptr ? shots : dir.Path()) + "/" + name + ".png";
            saved += texture.copyToImage().saveToFile(file) ? 1 : 0;
        };
        // The held state and the event are set together, so code that polls the button and code
        // that handles events see the same press. The pointer moves first because the event is
        // built from its position.
        const auto press = [&](TileEngine& game, const sf::FloatRect& box) {
            PointAt(window, box);
            held.left = true;
            game.InjectEvent(ButtonAtPointer(sf::Event::MouseButtonPressed, window));
        };
        // Called at the start of the step after the press, which keeps the two halves of a click
        // in separate steps.
        const auto release = [&](TileEngine& game) {
            held.left = false;
            game.InjectEvent(ButtonAtPointer(sf::Event::MouseButtonReleased, window));
        };
        int meetingID = -1;
        int waited = 0;

        // Each entry returns true when it is done and false to be asked again. The waiting entries
        // use this: ++waited > 5 first holds on the sixth call.
        const testing_support::FrameScript script = {
            [&](TileEngine&) { return ++waited > 5; }, // drawn from the second layout on
            [&](TileEngine& game) {
                EXPECT_EQ(OpenKey(ui), "TutStart");
                EXPECT_EQ(ui.GetEventsPanelQueue().size(), 1u);
                // The id is kept to prove that the same stored event comes back later, not a new
                // one with the same key.
                meetingID = ui.GetEventsPanelQueue().front();
                EXPECT_EQ(ui.GetNotificationIDs().size(), 2u);
                save("tutorial-start");
                press(game, ui.GetEventsPanel()->GetButton1()->GetGlobalBounds());
                return true;
            },
            [&](TileEngine& game) {
                release(game);
                EXPECT_EQ(OpenKey(ui), "TutMeeting");
                EXPECT_EQ(ui.GetEventsPanel()->GetEvent().m_id, meetingID);
                EXPECT_TRUE(ui.GetEventsPanelQueue().empty());
                // Item 9 is the meeting-point button, and the next step expects its number as the
                // mouse mode.
                press(game, ui.m_uiState.GetButtons().FindItem(9).button->GetGlobalBounds());
                return true;
            },
            [&](TileEngine& game) {
                release(game);
                EXPECT_EQ(ui.GetMouseMode(), 9);
                return true;
            },
            [&](TileEngine&) { return OpenKey(ui) == "TutMeeting2"; },
            [&](TileEngine&) {
                EXPECT_TRUE(engine.GetPtrs().m_achieveMg->IsNamedObjectiveComplete("TutMeeting"));
                // "TutMeeting" was still open when "TutMeeting2" appeared, so its panel went back
                // into the queue under the same id.
                EXPECT_EQ(ui.GetEventsPanelQueue(), std::list<int>{meetingID});
                // Starts the count again for the next waiting entry; left at its old value, it
                // would let that entry pass at once.
                waited = 0;
                return true;
            },
            [&](TileEngine&) { return ++waited > 5; },
            [&](TileEngine&) {
                save("tutorial-meeting2");
                return true;
            },
        };
        testing_support::ScriptRun run;
        // 3000 is the frame limit: a step that never returns true leaves run.step below
        // script.size().
        testing_support::HookScript(engine, script, run, 3000, true);
        engine.SetRunning(true);
        MapData map;
        map.m_size = sf::Vector2i(32, 16);
        map.m_seed = 77;
        map.m_isTutorial = true;
        engine.GoEngine(false, "", map, TribeData());

        EXPECT_EQ(run.step, script.size());
        EXPECT_LT(run.frames, 3000);
        engine.DeleteAll();
    }
    SetHeldInput(nullptr);
    EXPECT_EQ(saved, 2);
    gm.Shutdown();
}
