// The debug panel in a running game with its window, driven by mouse and keys: Tilde shows it over
// the side menu, and each tab's frame is checked against the frame without the panel and saved as
// a PNG (in the folder DOZ_HUD_SHOTS names, or the test's own). Then "CompleteAchievements",
// clicked while a step of the win chain is open, walks the chain to the end-of-game page.

#include "core/InputTests.h"
#include "events/AchieveMg.h"
#include "frontend/DebugPanel.h"
#include "shell/GM.h"
#include "shell/Options.h"
#include "shell/TileEngine.h"
#include "tribes/TribeData.h"
#include "ui/hud/UI.h"
#include "world/map/MapData.h"

#include "support/FrameScript.h"
#include "support/PointerEvents.h"
#include "support/TempWorkDir.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Window/Mouse.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using testing_support::ButtonAtPointer;

namespace {

sf::Event TildeRelease()
{
    sf::Event event;
    event.type = sf::Event::KeyReleased;
    event.key = sf::Event::KeyEvent{sf::Keyboard::Tilde, false, false, false, false};
    return event;
}

void PointAt(sf::RenderWindow& window, const sf::FloatRect& box)
{
    const sf::Vector2f centre(box.left + box.width / 2, box.top + box.height / 2);
    sf::Mouse::setPosition(sf::Vector2i(centre) - window.getPosition(), window);
}

bool IsBlack(sf::Color c)
{
    return c.r + c.g + c.b < 24;
}

// The share of the frame's pixels in the box (desktop coordinates of the window at `origin`) for
// which the test holds; 0 for a box off the frame.
template <class Test>
double Share(const sf::Image& frame, sf::FloatRect box, sf::Vector2f origin, Test test)
{
    const sf::Vector2u size = frame.getSize();
    const sf::IntRect inFrame(
        sf::FloatRect(box.left - origin.x, box.top - origin.y, box.width, box.height));
    sf::IntRect area;
    if (!inFrame.intersects(sf::IntRect(0, 0, int(size.x), int(size.y)), area) ||
        area.width * area.height == 0)
        return 0.0;
    int held = 0;
    for (int y = area.top; y < area.top + area.height; ++y) {
        for (int x = area.left; x < area.left + area.width; ++x)
            held += test(unsigned(x), unsigned(y)) ? 1 : 0;
    }
    return double(held) / (area.width * area.height);
}

// Every entry of the list's current page is drawn: most of its box is not the black ground.
template <class List>
void ExpectPageDrawn(const List& list, const sf::Image& frame, sf::Vector2f origin)
{
    const auto& items = list.GetItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!list.IsOnPage(i))
            continue;
        const double drawn =
            Share(frame, items[i].button->GetGlobalBounds(), origin,
                  [&](unsigned x, unsigned y) { return !IsBlack(frame.getPixel(x, y)); });
        EXPECT_GT(drawn, 0.5) << "entry " << i << " of " << list.Title().getString().toAnsiString();
    }
}

// An active objective not completed yet.
bool HasOpenObjective(const AchieveMg& achievements)
{
    const std::list<Objective> objectives = achievements.GetObjectives();
    return std::any_of(objectives.begin(), objectives.end(),
                       [](const Objective& o) { return !o.m_achievement.IsCompleted(); });
}

} // namespace

TEST(DebugPanelShot, TheShownPanelCoversTheSideMenuAndCompletingEveryStepReachesTheWinPage)
{
    testing_support::TempWorkDir dir;
    dir.StageGame();
    GM gm;
    gm.Init();
    gm.GetWindow()->setSize(sf::Vector2u(1280, 720));
    gm.GetOptions()->allowDebug = true;
    HeldInput held;
    SetHeldInput(&held);
    int saved = 0;
    int completions = 0;
    {
        TileEngine engine;
        engine.Setup(gm.GetXMLStore(), gm.GetArtManager(), gm.GetAudio(), gm.GetWindow(),
                     gm.GetCamera(), gm.GetClicker(), gm.GetOptions(), gm.GetToolTip(), nullptr,
                     gm.GetKeyMap());
        sf::RenderWindow& window = *gm.GetWindow();
        UI& ui = *engine.GetPtrs().m_ui;
        DebugPanel& panel = ui.m_debugPanel;
        AchieveMg& achievements = *engine.GetPtrs().m_achieveMg;
        const auto grab = [&] {
            sf::Texture texture;
            if (!texture.create(window.getSize().x, window.getSize().y))
                return sf::Image();
            texture.update(window);
            return texture.copyToImage();
        };
        const auto save = [&](const sf::Image& image, const std::string& name) {
            const char* shots = std::getenv("DOZ_HUD_SHOTS");
            const std::string file = (shots != nullptr ? shots : dir.Path()) + "/" + name + ".png";
            saved += image.saveToFile(file) ? 1 : 0;
        };
        const auto press = [&](TileEngine& game, const ButtonText* button) {
            PointAt(window, button->GetGlobalBounds());
            held.left = true;
            game.InjectEvent(ButtonAtPointer(sf::Event::MouseButtonPressed, window));
        };
        const auto release = [&](TileEngine& game) {
            held.left = false;
            game.InjectEvent(ButtonAtPointer(sf::Event::MouseButtonReleased, window));
        };
        int waited = 0;
        const auto wait = [&waited](int frames) {
            if (++waited <= frames)
                return false;
            waited = 0;
            return true;
        };
        const auto tab = [&](int value) { return panel.GetTabList().FindItem(value).button; };
        const auto complete = [&panel] {
            return panel.GetCommandList().FindItem(std::string("CompleteAchievements")).button;
        };
        sf::Image hidden;
        sf::Image objectTab;
        const auto origin = [&] { return sf::Vector2f(window.getPosition()); };
        const auto differs = [](const sf::Image& a, const sf::Image& b) {
            return
                [&a, &b](unsigned x, unsigned y) { return a.getPixel(x, y) != b.getPixel(x, y); };
        };
        int sinceClick = 1000; // frames since the last press on "CompleteAchievements"

        const testing_support::FrameScript script = {
            [&](TileEngine&) { return wait(5); },
            [&](TileEngine& game) {
                hidden = grab();
                save(hidden, "debug-hidden");
                // Beside the opening events panel, which would take the key.
                PointAt(window,
                        sf::FloatRect(sf::Vector2f(window.getPosition()) + sf::Vector2f(1100, 400),
                                      sf::Vector2f(2, 2)));
                game.InjectEvent(TildeRelease());
                return true;
            },
            [&](TileEngine&) { return wait(3); },
            [&](TileEngine& game) {
                EXPECT_TRUE(panel.IsShown());
                objectTab = grab();
                save(objectTab, "debug-object");
                const sf::Image& shown = objectTab;
                // The black ground fills the box where no widget stands; without the panel the
                // map and the side menu showed there.
                const sf::FloatRect box = panel.GetBackground().getGlobalBounds();
                const auto black = [](const sf::Image& f) {
                    return [&f](unsigned x, unsigned y) { return IsBlack(f.getPixel(x, y)); };
                };
                EXPECT_GT(Share(shown, box, origin(), black(shown)), 0.4);
                EXPECT_LT(Share(hidden, box, origin(), black(hidden)), 0.3);
                ExpectPageDrawn(panel.GetTabList(), shown, origin());
                ExpectPageDrawn(panel.GetObjectList(), shown, origin());
                // The "RunTimes" rows stand in the top-left corner over the game.
                const auto& rows = panel.GetRunTimeList().GetItems();
                EXPECT_FALSE(rows.empty());
                for (const auto& row : rows) {
                    EXPECT_GT(Share(shown, row.button->GetGlobalBounds(), origin(),
                                    differs(shown, hidden)),
                              0.3)
                        << row.value;
                }
                // The side menu's buttons under the panel are covered by it.
                int covered = 0;
                for (const auto& side : ui.m_uiState.GetButtons().GetItems()) {
                    sf::FloatRect under;
                    if (!side.button->GetGlobalBounds().intersects(box, under))
                        continue;
                    ++covered;
                    EXPECT_GT(Share(shown, under, origin(), differs(shown, hidden)), 0.3)
                        << "side button " << side.value;
                }
                EXPECT_GT(covered, 0);
                press(game, tab(1));
                return true;
            },
            [&](TileEngine& game) {
                release(game);
                return wait(3);
            },
            [&](TileEngine& game) {
                EXPECT_EQ(panel.GetPage(), 1);
                const sf::Image shown = grab();
                save(shown, "debug-overlay");
                ExpectPageDrawn(panel.GetOverlayList(), shown, origin());
                // The list changed with the tab.
                const sf::FloatRect list =
                    panel.GetOverlayList().GetItems()[0].button->GetGlobalBounds();
                EXPECT_GT(Share(shown, list, origin(), differs(shown, objectTab)), 0.2);
                press(game, tab(2));
                return true;
            },
            [&](TileEngine& game) {
                release(game);
                return wait(3);
            },
            [&](TileEngine&) {
                EXPECT_EQ(panel.GetPage(), 2);
                const sf::Image shown = grab();
                save(shown, "debug-events");
                ExpectPageDrawn(panel.GetCommandList(), shown, origin());
                return true;
            },
            // As a player: each step's panel closed, then one click for the step, until the
            // game is won.
            [&](TileEngine& game) {
                if (ui.m_newsPanel.IsWinPageOpen())
                    return true;
                ++sinceClick;
                if (held.left) {
                    release(game);
                } else if (ui.GetEventsPanel() != nullptr) {
                    press(game, ui.GetEventsPanel()->GetButton1());
                } else if (HasOpenObjective(achievements) && sinceClick > 10) {
                    press(game, complete());
                    sinceClick = 0;
                    ++completions;
                }
                return false;
            },
            [&](TileEngine&) { return wait(5); },
            [&](TileEngine&) {
                const sf::Image shown = grab();
                save(shown, "debug-win");
                // The end page stands over the game.
                EXPECT_GT(Share(shown, ui.m_newsPanel.GetWinPage()->getGlobalBounds(), origin(),
                                differs(shown, objectTab)),
                          0.5);
                return true;
            },
        };
        testing_support::ScriptRun run;
        testing_support::HookScript(engine, script, run, 3000, true);
        engine.SetRunning(true);
        MapData map;
        map.m_size = sf::Vector2i(32, 16);
        map.m_seed = 78;
        engine.GoEngine(false, "", map, TribeData());

        EXPECT_EQ(run.step, script.size());
        EXPECT_TRUE(achievements.IsGameWon());
        EXPECT_TRUE(achievements.IsNamedObjectiveComplete("AchieveFinalToWin"));
        engine.DeleteAll();
    }
    SetHeldInput(nullptr);
    EXPECT_EQ(saved, 5);
    EXPECT_EQ(completions, 3); // one for each win step
    gm.Shutdown();
}
