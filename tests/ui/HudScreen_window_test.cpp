// The HUD as the player sees it: a new game at 1280 x 720 and the shipped scale 0.8, then 1,
// drawn with the side menu, the bar, the weather row and the news column, and once more with
// the weather chart open; each frame is written to a PNG, in the folder DOZ_HUD_SHOTS names or
// else the test's own, for a look.

#include "events/News.h"
#include "shell/GM.h"
#include "shell/Options.h"
#include "shell/TileEngine.h"
#include "tribes/TribeData.h"
#include "ui/hud/UI.h"
#include "world/map/MapData.h"

#include "support/TempWorkDir.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// The window's last frame, or an empty image.
sf::Image Capture(sf::RenderWindow& window)
{
    sf::Texture texture;
    if (!texture.create(window.getSize().x, window.getSize().y))
        return sf::Image();
    texture.update(window);
    return texture.copyToImage();
}

} // namespace

TEST(HudScreen, TheHudIsDrawnAtBothScales)
{
    for (const float scale : {0.8f, 1.f}) {
        SCOPED_TRACE(scale);
        testing_support::TempWorkDir dir;
        dir.StageGame();
        GM gm;
        gm.Init();
        gm.GetOptions()->uiScale = scale;
        gm.GetWindow()->setSize(sf::Vector2u(1280, 720));
        const std::string name = "hud-" + std::to_string(static_cast<int>(scale * 10));
        int saved = 0;
        {
            TileEngine engine;
            engine.Setup(gm.GetXMLStore(), gm.GetArtManager(), gm.GetAudio(), gm.GetWindow(),
                         gm.GetCamera(), gm.GetClicker(), gm.GetOptions(), gm.GetToolTip(), nullptr,
                         gm.GetKeyMap());
            UI& ui = *engine.GetPtrs().m_ui;
            int frames = 0;
            engine.SetFrameHook([&](TileEngine& game) {
                ++frames;
                if (frames == 2) {
                    News news;
                    news.m_name = "raid";
                    news.m_text = "Raiders were seen to the north";
                    news.m_pos = sf::Vector2i(3, 3);
                    news.m_countdown = 100000;
                    ui.m_newsPanel.AddPopup(news);
                    ui.Layout();
                } else if (frames == 10 || frames == 20) {
                    // The frame drawn before this hook ran.
                    const sf::Image image = Capture(*gm.GetWindow());
                    const char* shots = std::getenv("DOZ_HUD_SHOTS");
                    const std::string file = (shots != nullptr ? shots : dir.Path()) + "/" + name +
                                             (frames == 20 ? "-chart" : "") + ".png";
                    saved += image.saveToFile(file) ? 1 : 0;
                    if (frames == 10)
                        ui.OpenWeatherChart("Temperature");
                } else if (frames > 20) {
                    game.SetRunning(false);
                }
            });
            engine.SetRunning(true);
            MapData map;
            map.m_size = sf::Vector2i(48, 32);
            map.m_seed = 5;
            engine.GoEngine(false, "", map, TribeData());
            EXPECT_TRUE(ui.IsModalOpen()); // the chart is a panel
            engine.DeleteAll();
        }
        EXPECT_EQ(saved, 2);
        gm.Shutdown();
    }
}
