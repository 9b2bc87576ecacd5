// The HUD's map panels as the player sees them in a new game at 1280 x 720: the summary strip,
// the minimap, the hover box and an open cell menu, drawn over the map and written to a PNG in
// the folder DOZ_HUD_SHOTS names, or else the test's own, for a look.

#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "shell/GM.h"
#include "shell/Options.h"
#include "shell/TileEngine.h"
#include "tribes/TribeData.h"
#include "ui/hud/UI.h"
#include "world/map/LocalMap.h"
#include "world/map/MapData.h"

#include "support/TempWorkDir.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

sf::Image Capture(sf::RenderWindow& window)
{
    sf::Texture texture;
    if (!texture.create(window.getSize().x, window.getSize().y))
        return sf::Image();
    texture.update(window);
    return texture.copyToImage();
}

// The share of the rectangle's pixels (window pixels) that are not black.
float LitShare(const sf::Image& image, const sf::FloatRect& box)
{
    int lit = 0;
    int all = 0;
    for (int x = static_cast<int>(box.left); x < static_cast<int>(box.left + box.width); ++x) {
        for (int y = static_cast<int>(box.top); y < static_cast<int>(box.top + box.height); ++y) {
            if (x < 0 || y < 0 || x >= int(image.getSize().x) || y >= int(image.getSize().y))
                continue;
            const sf::Color c = image.getPixel(unsigned(x), unsigned(y));
            lit += (c.r + c.g + c.b) > 30 ? 1 : 0;
            ++all;
        }
    }
    return all > 0 ? float(lit) / all : 0.f;
}

} // namespace

TEST(HudPanelScreens, TheStripMinimapHoverBoxAndCellMenuAreDrawn)
{
    testing_support::TempWorkDir dir;
    dir.StageGame();
    GM gm;
    gm.Init();
    gm.GetWindow()->setSize(sf::Vector2u(1280, 720));
    int saved = 0;
    sf::Image image;
    sf::FloatRect minimap;
    sf::Vector2f origin;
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
                // The cell of the first tribe member, with its objects and ground.
                const LocalMap& map = *game.GetPtrs().m_localMap;
                sf::Vector2i cell(map.m_mapData.m_size.x / 2, map.m_mapData.m_size.y / 2);
                GOM& gom = *game.GetPtrs().m_gom;
                for (int id : gom.GetAnimalIDs()) {
                    const auto object = gom.GetObject(id);
                    if (object && object->m_category == ObjType::eHuman) {
                        cell = object->GetPos();
                        break;
                    }
                }
                origin = sf::Vector2f(gm.GetWindow()->getPosition());
                ui.OpenCellMenu(cell.x, cell.y, {}, origin + sf::Vector2f(560, 300), 0);
                ui.UpdateCellInfoBox(cell.x, cell.y);
                ui.m_panelSummary.UpdateProsperity();
                ui.Layout();
            } else if (frames == 14) {
                image = Capture(*gm.GetWindow());
                minimap = ui.m_miniMap.GetImageBounds();
                const char* shots = std::getenv("DOZ_HUD_SHOTS");
                const std::string file =
                    (shots != nullptr ? shots : dir.Path()) + "/hud-panels.png";
                saved += image.saveToFile(file) ? 1 : 0;
            } else if (frames > 14) {
                game.SetRunning(false);
            }
        });
        engine.SetRunning(true);
        MapData map;
        map.m_size = sf::Vector2i(48, 32);
        map.m_seed = 5;
        engine.GoEngine(false, "", map, TribeData());
        engine.DeleteAll();
    }
    EXPECT_EQ(saved, 1);
    // The minimap shows the land: most of its image is coloured.
    minimap.left -= origin.x;
    minimap.top -= origin.y;
    EXPECT_GT(LitShare(image, minimap), 0.9f);
    gm.Shutdown();
}
