// An object's label: "FONT1" text on the half-transparent "Black" plate, the plate sized to a
// new text when it is next drawn on the main thread, at the scale then in force.

#include "render/ObjLabel.h"

#include "core/XMLStore.h"
#include "shell/ArtManager.h"
#include "support/TempWorkDir.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

TEST(ObjLabel, ANewTextIsMeasuredAtItsFirstDrawAtTheScaleInForce)
{
    testing_support::TempWorkDir dir;
    dir.LinkRuntime("art");
    dir.LinkRuntime("fonts");
    dir.LinkRuntime("data");
    XMLStore store;
    ArtManager art;
    art.Init(&store);
    sf::RenderTexture target;
    ASSERT_TRUE(target.create(400, 300));

    ObjLabel label;
    label.Init(&art, "Stores");
    EXPECT_EQ(label.GetBackground().getTexture(), &art.GetUITexture("Black"));
    EXPECT_EQ(label.GetBackground().getColor(), sf::Color(255, 255, 255, 127));
    EXPECT_EQ(label.GetText().getFont(), &art.GetFont("FONT1"));
    EXPECT_EQ(label.GetText().getCharacterSize(), 24u);

    label.SetPosition(100, 200, 2.f);
    EXPECT_EQ(label.GetBackground().getPosition(), sf::Vector2f(100.f, 200.f));
    EXPECT_EQ(label.GetText().getPosition(), sf::Vector2f(104.f, 184.f));
    EXPECT_EQ(label.GetText().getScale(), sf::Vector2f(2.f, 2.f));

    for (float scale : {1.f, 2.f}) {
        // The text changes on another thread; only the draw measures it.
        const std::string text = scale == 1.f ? "Winter stores" : "Flint and hides";
        std::thread logic([&] { label.SetText(text); });
        logic.join();
        label.SetPosition(10, 40, scale);
        EXPECT_NE(label.GetText().getString().toAnsiString(), text);
        label.Draw(target);
        EXPECT_EQ(label.GetText().getString().toAnsiString(), text);

        // The plate is the text's unscaled bounds, 4 and 2 pixels wider per unit of scale.
        sf::Text alone(text, art.GetFont("FONT1"), 24);
        const sf::FloatRect bounds = alone.getLocalBounds();
        ASSERT_GT(bounds.width, 20.f);
        const sf::IntRect plate = label.GetBackground().getTextureRect();
        EXPECT_EQ(plate.width, static_cast<int>(bounds.width + 4.f * scale)) << scale;
        EXPECT_EQ(plate.height, static_cast<int>(bounds.height + 2.f * scale)) << scale;
    }
}
