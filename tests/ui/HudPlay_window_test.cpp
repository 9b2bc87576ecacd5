// A new game played as a player would, by clicks at the buttons' laid-out places and by keys
// only: the first goal's panel closed, the meeting point (the only button usable), then the
// speed, a work mode, a panel that Escape closes, and Escape again to leave the game.

#include "core/HexGeometry.h"
#include "core/InputTests.h"
#include "objects/manager/GOM.h"
#include "shell/Camera.h"
#include "shell/GM.h"
#include "shell/KeyMap.h"
#include "shell/TileEngine.h"
#include "tribes/TribeData.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UI.h"
#include "world/map/LocalMap.h"
#include "world/map/MapData.h"

#include "support/FrameScript.h"
#include "support/PointerEvents.h"
#include "support/TempWorkDir.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Mouse.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using testing_support::ButtonAtPointer;

namespace {

// A key release with no modifiers held. The script sends releases without a press before them,
// since the release is what the game acts on in these steps.
sf::Event KeyUp(sf::Keyboard::Key key)
{
    sf::Event event;
    event.type = sf::Event::KeyReleased;
    event.key = sf::Event::KeyEvent{key, false, false, false, false};
    return event;
}

// The real mouse (on the test's display) over the middle of a HUD box.
void PointAt(sf::RenderWindow& window, const sf::FloatRect& box)
{
    const sf::Vector2f centre(box.left + box.width / 2, box.top + box.height / 2);
    // The box is in desktop coordinates but the mouse is set relative to the window, so the
    // window's position comes off. With the window at (100, 50), a box centred on (740, 400) puts
    // the mouse at (640, 350).
    sf::Mouse::setPosition(sf::Vector2i(centre) - window.getPosition(), window);
}

// A free cell shown in the middle of the window.
sf::Vector2i MiddleFreeCell(const TileEngine& game, const Camera& camera)
{
    const LocalMap& map = *game.GetPtrs().m_localMap;
    const sf::Vector2f topLeft = camera.GetViewTopLeft();
    // The window's size times the zoom is the stretch of world it shows, in the same units as the
    // tile positions below.
    const sf::Vector2f view = camera.GetWindowSize() * camera.GetZoom();
    // Starts at 1 and stops one short of the size, which leaves out the map's border cells; the
    // rows do the same.
    for (int c = 1; c < map.m_mapData.m_size.x - 1; ++c) {
        for (int r = 1; r < map.m_mapData.m_size.y - 1; ++r) {
            const sf::Vector2f at = TileToPixel(c, r) + sf::Vector2f(40, 40) - topLeft;
            // Keeps to the middle fifth of the view each way, away from the HUD at the edges. For
            // a view 1280 wide that is 512 to 768. The first cell that is also passable and not
            // reserved is taken.
            if (at.x > view.x * 0.4f && at.x < view.x * 0.6f && at.y > view.y * 0.4f &&
                at.y < view.y * 0.6f && map.IsPassable(c, r) && !map.IsCellReserved(c, r))
                return sf::Vector2i(c, r);
        }
    }
    // No such cell: a position off the map, which the caller doesn't test for separately.
    return sf::Vector2i(-1, -1);
}

} // namespace

TEST(HudPlay, ANewGamePlaysByMouseAndKeysAlone)
{
    // Declared before the GM, so the working folder is still there when the GM is destroyed.
    testing_support::TempWorkDir dir;
    dir.StageGame();
    GM gm;
    gm.Init();
    HeldInput held;
    SetHeldInput(&held);
    {
        // The engine works with objects the GM owns, so this block ends its life before the GM
        // shuts down.
        TileEngine engine;
        engine.Setup(gm.GetXMLStore(), gm.GetArtManager(), gm.GetAudio(), gm.GetWindow(),
                     gm.GetCamera(), gm.GetClicker(), gm.GetOptions(), gm.GetToolTip(), nullptr,
                     gm.GetKeyMap());
        sf::RenderWindow& window = *gm.GetWindow();
        Camera& camera = *gm.GetCamera();
        KeyMap& keys = *gm.GetKeyMap();
        UI& ui = *engine.GetPtrs().m_ui;
        // Looked up at each call, not once here: the game is only started further down, after the
        // script has been written.
        const auto tribe = [&]() -> UserTribe& {
            return *engine.GetPtrs().m_gom->m_tribeM.m_userTribe;
        };
        // The bounds are read when a step runs, so the pointer goes to where the button is laid
        // out in that frame.
        const auto sideButton = [&](int mode) {
            return ui.m_uiState.GetButtons().FindItem(mode).button->GetGlobalBounds();
        };
        sf::Vector2i meeting(-1, -1);
        int forcedFrames = 0;

        // Each step runs in its own frame; a step returning false runs again next frame.
        const testing_support::FrameScript script = {
            [&](TileEngine& game) { // the first goal's panel is up: its "Close" closes it
                // Returning false holds the script on this step until the panel appears.
                if (ui.GetEventsPanel() == nullptr)
                    return false;
                PointAt(window, ui.GetEventsPanel()->GetButton1()->GetGlobalBounds());
                held.left = true;
                game.InjectEvent(ButtonAtPointer(sf::Event::MouseButtonPressed, window));
                return true;
            },
            [&](TileEngine& game) {
                held.left = false;
                game.InjectEvent(ButtonAtPointer(sf::Event::MouseButtonReleased, window));
                EXPECT_FALSE(ui.IsEventsPanelOpen());
                return true;
            },
            [&](TileEngine& game) { // before the point only its key works
                // A key for another mode is tried before there is a meeting point; the next step
                // checks that it had no effect.
                game.InjectEvent(KeyUp(keys.GetKey("UISStartFire")));
                return true;
            },
            [&](TileEngine& game) {
                // Still mode 1, so the key was ignored, and button 2 is disabled as well. The same
                // button is used later to see the restriction lift.
                EXPECT_EQ(ui.GetMouseMode(), 1);
                EXPECT_TRUE(ui.m_uiState.GetButtons().FindItem(2).button->IsDisabled());
                // Button 9 is the one that sets the meeting point, and it has to work while button
                // 2 doesn't.
                PointAt(window, sideButton(9));
                game.InjectEvent(ButtonAtPointer(sf::Event::MouseButtonPressed, window));
                return true;
            },
            [&](TileEngine& game) {
                game.InjectEvent(ButtonAtPointer(sf::Event::MouseButtonReleased, window));
                return true;
            },
            [&](TileEngine& game) {
                EXPECT_EQ(ui.GetMouseMode(), 9);
                // Chosen only now, from where the camera actually stands in the running game, and
                // kept for the check after the run.
                meeting = MiddleFreeCell(game, camera);
                const sf::Vector2f world = TileToPixel(meeting.x, meeting.y) + sf::Vector2f(40, 40);
                // Turns the world point back into a window pixel by taking off the view's corner
                // and dividing by the zoom. The result is already relative to the window, so its
                // position isn't subtracted as in PointAt. The press waits for the next frame.
                sf::Mouse::setPosition(
                    sf::Vector2i((world - camera.GetViewTopLeft()) / camera.GetZoom()), window);
                return true;
            },
            [&](TileEngine& game) {
                held.left = true;
                game.InjectEvent(ButtonAtPointer(sf::Event::MouseButtonPressed, window));
                return true;
            },
            [&](TileEngine& game) {
                held.left = false;
                game.InjectEvent(ButtonAtPointer(sf::Event::MouseButtonReleased, window));
                return true;
            },
            [&](TileEngine&) { return tribe().HasMeetingPoint(); },
            [&](TileEngine& game) { // the restriction lifts at the next update
                // Counts each try of this step, so a count above zero at the end shows that the
                // script got this far.
                ++forcedFrames;
                // Both must hold before going on: the other buttons are usable again and the
                // forced pause is over, or the speed key would be tried on a game still held.
                return !ui.m_uiState.GetButtons().FindItem(2).button->IsDisabled() &&
                       !game.IsForcedPause();
            },
            [&](TileEngine& game) {
                game.InjectEvent(KeyUp(keys.GetKey("SpeedFast")));
                return true;
            },
            [&](TileEngine& game) {
                EXPECT_EQ(game.GetUpdateFPSTarget(), 60);
                EXPECT_FALSE(game.IsPaused());
                PointAt(window, sideButton(3));
                game.InjectEvent(ButtonAtPointer(sf::Event::MouseButtonPressed, window));
                return true;
            },
            [&](TileEngine& game) {
                game.InjectEvent(ButtonAtPointer(sf::Event::MouseButtonReleased, window));
                EXPECT_EQ(ui.GetMouseMode(), 3);
                EXPECT_EQ(ui.GetModeText(), "Extract Mode");
                // Opens a panel by key; the next step expects it to be modal and sends Escape to
                // close it.
                game.InjectEvent(KeyUp(keys.GetKey("UIMStockPanel")));
                return true;
            },
            [&](TileEngine& game) {
                EXPECT_TRUE(ui.IsModalOpen());
                game.InjectEvent(KeyUp(sf::Keyboard::Escape));
                return true;
            },
            [&](TileEngine& game) { // the panel closed; the forced pause lifts again
                EXPECT_FALSE(ui.IsModalOpen());
                // Waits out the pause the panel brought, so that the second Escape meets a game
                // that is running again with nothing open.
                return !game.IsForcedPause();
            },
            [&](TileEngine& game) {
                // With no panel left to close, this Escape leaves the game, which lets GoEngine
                // return.
                game.InjectEvent(KeyUp(sf::Keyboard::Escape));
                return true;
            },
        };
        testing_support::ScriptRun run;
        // The script must be hooked in before GoEngine, which runs the whole game before it
        // returns. 3000 is the frame limit, so a step that never succeeds can't hang the test.
        testing_support::HookScript(engine, script, run, 3000, false);
        engine.SetRunning(true);
        MapData map;
        map.m_size = sf::Vector2i(32, 16);
        // A fixed seed on a small map gives the steps the same ground each run.
        map.m_seed = 77;
        engine.GoEngine(false, "", map, TribeData());

        // A step that kept returning false would leave run.step short of the script's length.
        EXPECT_EQ(run.step, script.size());
        EXPECT_LT(run.frames, 3000);
        // Read before DeleteAll, while the tribe still exists. It ties the clicked pixel back to
        // the cell that was chosen for it.
        EXPECT_EQ(tribe().GetMeetingPoint(), meeting);
        EXPECT_GT(forcedFrames, 0);
        engine.DeleteAll();
    }
    // Taken back before the local it points to goes out of scope.
    SetHeldInput(nullptr);
    gm.Shutdown();
}
