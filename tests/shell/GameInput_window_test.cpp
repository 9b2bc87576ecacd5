/*
 * Plays a short game in a real window by a script that runs step by step inside the engine's loop.
 * The manager object creates the window, camera and other shared parts, the engine borrows them,
 * and the steps share the held buttons and the two chosen cells. Entering the loop starts the
 * script, whose last step stops the loop, and the results are checked after that. The engine has
 * to be gone before the manager shuts down.
 */
#include "core/HexGeometry.h"
#include "core/InputTests.h"
#include "objects/manager/GOM.h"
#include "shell/Camera.h"
#include "shell/Clicker.h"
#include "shell/GM.h"
#include "shell/TileEngine.h"
#include "tribes/TaskManager.h"
#include "tribes/TribeData.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UI.h"
#include "world/map/LocalMap.h"
#include "world/map/MapData.h"

#include "support/FrameScript.h"
#include "support/HudPass.h"
#include "support/PointerEvents.h"
#include "support/TempWorkDir.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Mouse.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

using testing_support::ButtonAtPointer;

namespace {

// A small map with a fixed seed, so that the runs do not each ask for a different one.
MapData WindowTestMap()
{
    MapData map;
    map.m_size = sf::Vector2i(32, 16);
    map.m_seed = 77;
    return map;
}

// A free cell whose centre shows in the middle of the window, at least `away` steps from `from`.
sf::Vector2i VisibleFreeCell(const TileEngine& game, const Camera& camera, sf::Vector2i from,
                             int away)
{
    const LocalMap& map = *game.GetPtrs().m_localMap;
    const sf::Vector2i size = map.m_mapData.m_size;
    const sf::Vector2f topLeft = camera.GetViewTopLeft();
    // The window's size times the zoom gives the visible part in map units, the same units as the
    // cell positions below.
    const sf::Vector2f view = camera.GetWindowSize() * camera.GetZoom();
    // Leaves out the outermost cells of the map on each side.
    for (int c = 1; c < size.x - 1; ++c) {
        for (int r = 1; r < size.y - 1; ++r) {
            const sf::Vector2f at = TileToPixel(c, r) + sf::Vector2f(40, 40) - topLeft;
            // Accepts the middle two fifths of the view each way: in a view 800 wide, a centre
            // between 240 and 560.
            if (at.x > view.x * 0.3f && at.x < view.x * 0.7f && at.y > view.y * 0.3f &&
                at.y < view.y * 0.7f && map.IsPassable(c, r) && !map.IsCellReserved(c, r) &&
                HexDistance(c, r, from.x, from.y) >= away)
                return sf::Vector2i(c, r);
        }
    }
    // No map cell has these coordinates, so they stand for nothing found.
    return sf::Vector2i(-1, -1);
}

// Moves the real mouse (on the test's display) over the cell's centre.
void PointAt(sf::RenderWindow& window, const Camera& camera, sf::Vector2i cell)
{
    const sf::Vector2f world = TileToPixel(cell.x, cell.y) + sf::Vector2f(40, 40);
    // Turns a map position into a window pixel. With the view's corner at (100, 100) and a zoom of
    // 2, the point (500, 300) lands on pixel (200, 100).
    const sf::Vector2f pixel = (world - camera.GetViewTopLeft()) / camera.GetZoom();
    sf::Mouse::setPosition(sf::Vector2i(pixel), window);
}

} // namespace

// A running game with its window, scripted frame by frame: the meeting point is placed with a
// click event, then a tree beside it is designated for extraction with a drag.
TEST(GameInputWindow, AScriptedGamePlacesTheMeetingPointAndDesignatesAnExtraction)
{
    // Declared first and so destroyed last, after the game objects that are created below.
    testing_support::TempWorkDir dir;
    dir.StageGame();
    GM gm;
    gm.Init();
    HeldInput held; // the buttons the script holds; the mouse itself is the display's
    // Hands over the address of a local variable, which is why it is taken back at the end, before
    // the variable goes away.
    SetHeldInput(&held);
    {
        TileEngine engine;
        engine.Setup(gm.GetXMLStore(), gm.GetArtManager(), gm.GetAudio(), gm.GetWindow(),
                     gm.GetCamera(), gm.GetClicker(), gm.GetOptions(), gm.GetToolTip(), nullptr,
                     gm.GetKeyMap());
        sf::RenderWindow& window = *gm.GetWindow();
        Camera& camera = *gm.GetCamera();
        UI& ui = *engine.GetPtrs().m_ui;
        // The game's tribe, made when the game starts.
        const auto tribe = [&]() -> UserTribe& {
            // Looked up on each call, because the tribe does not exist yet when this is defined.
            return *engine.GetPtrs().m_gom->m_tribeM.m_userTribe;
        };
        // Kept outside the steps, since later steps and the final checks need the cells that
        // earlier steps chose.
        sf::Vector2i meeting(-1, -1);
        sf::Vector2i tree(-1, -1);

        // Each step runs in its own frame; a step returning false runs again next frame.
        const testing_support::FrameScript script = {
            [&](TileEngine&) { // the player closes the first goal's panel first
                testing_support::FinishEventsPanels(ui);
                return ui.GetEventsPanel() == nullptr;
            },
            [&](TileEngine& game) {
                // The far-off starting point and a distance of 0 leave only the view and the free
                // cell as conditions.
                meeting = VisibleFreeCell(game, camera, sf::Vector2i(-99, -99), 0);
                ui.m_uiState.SetMouseMode(9);
                PointAt(window, camera, meeting);
                return true;
            },
            [&](TileEngine& game) {
                // The held state and the event are set together, as a real press would show in
                // both.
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
            [&](TileEngine& game) {
                tree = VisibleFreeCell(game, camera, meeting, 2);
                GOM* gom = game.GetPtrs().m_gom;
                // Copied, because the queued request runs after this step has returned and must
                // not depend on its locals.
                const sf::Vector2i at = tree;
                gom->QueueRequest(
                    [gom, at] { gom->CreateObject(ObjInfo("Tree", "Oak"), at.x, at.y, -1); });
                return true;
            },
            [&](TileEngine& game) {
                // The cell was chosen as not reserved, so its turning reserved tells that the tree
                // now stands there.
                return game.GetPtrs().m_localMap->IsCellReserved(tree.x, tree.y);
            },
            [&](TileEngine& game) {
                ui.m_uiState.SetMouseMode(3);
                PointAt(window, camera, tree);
                held.left = true;
                game.InjectEvent(ButtonAtPointer(sf::Event::MouseButtonPressed, window));
                return true;
            },
            [&](TileEngine& game) {
                // The event carries (0, 0) while the mouse still rests on the tree, so the drag
                // stays on that one cell.
                sf::Event moved;
                moved.type = sf::Event::MouseMoved;
                moved.mouseMove.x = moved.mouseMove.y = 0;
                game.InjectEvent(moved);
                return true;
            },
            [&](TileEngine& game) {
                held.left = false;
                game.InjectEvent(ButtonAtPointer(sf::Event::MouseButtonReleased, window));
                return true;
            },
            [&](TileEngine& game) {
                game.SetRunning(false);
                return true;
            },
        };
        testing_support::ScriptRun run;
        // The script must be hooked up before the loop starts, as the call that enters it comes
        // back only when the loop has ended.
        testing_support::HookScript(engine, script, run, 2000, false);
        engine.SetRunning(true);
        engine.GoEngine(false, "", WindowTestMap(), TribeData());

        // Shows that the script went through to its last step; the checks after it mean little
        // otherwise.
        EXPECT_EQ(run.step, script.size());
        EXPECT_EQ(tribe().GetMeetingPoint(), meeting);
        // One press, one move and one release on the tree must leave a single designation, not one
        // per event.
        EXPECT_EQ(engine.GetPtrs().m_taskManager->GetDesignationCount(3), 1);
        engine.DeleteAll();
    }
    SetHeldInput(nullptr);
    gm.Shutdown();
}
