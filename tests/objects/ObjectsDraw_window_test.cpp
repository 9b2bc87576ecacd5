// One frame of the object layer with the generated art: items, a label and a progress bar,
// saved as objects_draw.png in the test's folder to look at.

#include "support/TestWorld.h"

#include "core/HexGeometry.h"
#include "shell/ArtManager.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/Window/Context.hpp>
#include <gtest/gtest.h>

#include <filesystem>

using namespace testing_support;

TEST(ObjectsDraw, ItemsALabelAndAProgressBarDrawOneFrame)
{
    const std::string outDir = std::filesystem::current_path().string();
    // The game always draws with its window's context active on the drawing thread; this
    // context stands in for it and outlives the render texture. Without one, the render texture
    // makes a context of its own and SFML 2.5 deletes that under its frame-buffer lock, the
    // reverse of the order in which every context's teardown takes the two locks.
    sf::Context context;
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(480, 320));
    std::unique_ptr<ArtManager> art; // outlives the world that draws with it
    TestWorld kit(TestWorld::ObjectsStart(12, 8));
    kit.dir.LinkRuntime("art");
    kit.dir.LinkRuntime("fonts");
    art = std::make_unique<ArtManager>();
    art->Init(&kit.Store());
    kit.SetArt(art.get());
    kit.Gom().InitGraphics();

    const char* kinds[][2] = {{"Wood", "Twig"}, {"Trinket", "Bead"}, {"Berries", "Red"},
                              {"Hat", "Fur"},   {"Fibre", "Reed"},   {"Bag", "Waterskin"}};
    std::vector<boost::shared_ptr<VGO>> items;
    for (int i = 0; i < 6; ++i)
        items.push_back(kit.Create(kinds[i][0], kinds[i][1], 1 + i, 1 + i % 3));
    // Past the pop-in.
    for (int tick = 0; tick < 41; ++tick)
        kit.Gom().UpdateObjects();
    items[1]->SetLabel("Found it!", true);
    items[2]->SetProgressBar("ProgressGreen");
    items[2]->SetProgress(60.f);
    kit.Gom().UpdateRegion(0, 12, 0, 8);

    target.setView(sf::View(sf::FloatRect(0.f, 0.f, 480.f, 320.f)));
    target.clear(sf::Color(40, 60, 40));
    kit.Gom().Draw(target, sf::IntRect(0, 0, 12, 8), 0.5f, nullptr);
    target.display();
    const sf::Image image = target.getTexture().copyToImage();
    EXPECT_TRUE(image.saveToFile(outDir + "/objects_draw.png"));

    // Something was drawn on every item's tile, away from the background colour.
    for (const auto& item : items) {
        const sf::Vector2f centre = item->GetTileCentre(0.f, 0.f) - sf::Vector2f(40.f, 40.f);
        int drawn = 0;
        for (int dy = -20; dy <= 20; dy += 4) {
            for (int dx = -20; dx <= 20; dx += 4) {
                const sf::Color c = image.getPixel(static_cast<unsigned>(centre.x + dx),
                                                   static_cast<unsigned>(centre.y + dy));
                drawn += c != sf::Color(40, 60, 40) ? 1 : 0;
            }
        }
        EXPECT_GT(drawn, 0) << item->GetName();
    }
    ASSERT_TRUE(items[1]->m_label);
    EXPECT_GT(items[1]->m_label->GetText().getLocalBounds().width, 0.f);
}
