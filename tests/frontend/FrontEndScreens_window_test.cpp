// Every front-end screen drawn as the game draws it, each saved as a picture under
// build/screens/ to look at. Each must differ from the bare background.
#include "frontend/IntroPanel.h"
#include "frontend/NewGamePanel.h"
#include "frontend/OptionsPanel.h"

#include "FrontEndKit.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <gtest/gtest.h>

#include <filesystem>

using frontend_test::FrontEnd;

namespace {

// Adds picture taking to the menu driver, so one object can open a screen, read its pixels back
// and store them.
struct Shots : FrontEnd {
    // Runs two passes before rendering, so a screen opened by the last click is laid out first;
    // the first-time prompt, for one, draws only from its second layout on.
    sf::Image Frame()
    {
        Pass();
        Pass();
        gm.Render();
        sf::Texture texture;
        const sf::Vector2u size = gm.GetWindow()->getSize();
        // The texture takes the window's current size, because the update below copies the whole
        // window and needs a texture at least that large.
        texture.create(size.x, size.y);
        texture.update(*gm.GetWindow());
        return texture.copyToImage();
    }
    // The pixels that differ from the other picture, in thousandths of the picture.
    static int Differs(const sf::Image& a, const sf::Image& b)
    {
        // Samples every fourth pixel both ways. The second picture must be at least as large as
        // the first, as it is read at the same coordinates. At 1024 x 768 there are 256 * 192 =
        // 49152 samples: 2506 differing ones give 50 and 2507 give 51, because the division rounds
        // down.
        const sf::Vector2u size = a.getSize();
        int differ = 0;
        for (unsigned y = 0; y < size.y; y += 4) {
            for (unsigned x = 0; x < size.x; x += 4) {
                differ += a.getPixel(x, y) != b.getPixel(x, y) ? 1 : 0;
            }
        }
        return static_cast<int>(1000LL * differ / ((size.x / 4) * (size.y / 4)));
    }
    void Save(const sf::Image& image, const std::string& name)
    {
        const std::string folder = std::string(DOZ_RUNTIME_DIR) + "/../screens";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(image.saveToFile(folder + "/" + name + ".png")) << name;
    }
};

} // namespace

TEST(FrontEndScreens, EveryScreenIsDrawnWithItsArt)
{
    Shots shots;
    // The folder is only listed on the load screen and not loaded here, so the file's content need
    // not be a real save.
    shots.dir.WriteFile("saves/Trial 1/gomfile.txt", "listed");
    const sf::Image menu = shots.Frame();
    shots.Save(menu, "menu");
    // The bare background: a state that shows no page and no screen.
    shots.Intro().SetState(IntroMenuState::eExit);
    const sf::Image background = shots.Frame();
    // Choose clicks entries of the main menu, so the menu has to be back first.
    shots.Intro().SetState(IntroMenuState::eMainMenu);

    std::vector<std::pair<std::string, sf::Image>> screens;
    shots.Choose(IntroMenuState::eNewGame);
    screens.emplace_back("prompt", shots.Frame());
    shots.Click(shots.Intro().GetPrompt()->GetButton2());
    screens.emplace_back("newgame-map", shots.Frame());
    shots.Click(shots.Intro().GetNewGamePanel()->GetPageTabs().FindItem(1).button);
    screens.emplace_back("newgame-devav", shots.Frame());
    shots.Release(sf::Keyboard::Escape);
    shots.Choose(IntroMenuState::eLoad);
    screens.emplace_back("load", shots.Frame());
    shots.Release(sf::Keyboard::Escape);
    shots.Choose(IntroMenuState::eOptions);
    screens.emplace_back("options-settings", shots.Frame());
    OptionsPanel* options = shots.Intro().GetOptionsPanel();
    shots.Click(options->GetTabs().FindItem(OptionsPanel::kControls).button);
    // Lays out the controls tab before the click below, which aims at the key button's current
    // bounds.
    shots.Pass();
    shots.Click(options->GetKeyList().GetItems().front().button);
    screens.emplace_back("options-controls", shots.Frame());
    shots.Release(sf::Keyboard::Escape);
    shots.Intro().ShowMainMenu();
    shots.Intro().Setup(true);
    screens.emplace_back("menu-ingame", shots.Frame());
    shots.Choose(IntroMenuState::eSave);
    screens.emplace_back("save", shots.Frame());

    EXPECT_GT(Shots::Differs(menu, background), 50);
    for (const auto& screen : screens) {
        shots.Save(screen.second, screen.first);
        EXPECT_GT(Shots::Differs(screen.second, background), 50) << screen.first;
    }
    // The indexes follow the order of the emplace_back calls above: 1 and 2 are the two new-game
    // pages, 4 and 5 the two options tabs. A screen added earlier in the list shifts them.
    EXPECT_GT(Shots::Differs(screens[1].second, screens[2].second), 50);
    EXPECT_GT(Shots::Differs(screens[4].second, screens[5].second), 50);
}
