// What the creatures draw: their body entries of eleven layers, and the blood and fight-cloud
// effects they leave.

#include "core/EnginePtrs.h"
#include "core/RandGen.h"
#include "render/BodyVertex.h"
#include "render/EffectVertex.h"

#include "support/LogLines.h"
#include "support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <algorithm>

using testing_support::CountLines;

TEST(CreatureDrawing, BodyEntriesKeepTheirLayersAndNameUnknownIds)
{
    testing_support::TempWorkDir dir; // the log
    BodyVertex bodies;
    bodies.AddBody(7);
    EXPECT_TRUE(bodies.HasBody(7));
    EXPECT_FALSE(bodies.IsBodyShown(7)); // hidden until shown
    bodies.SetBodyPartTexture(7, 0, "HatFur");
    bodies.SetBodyPartColour(7, 10, sf::Color(1, 2, 3));
    bodies.AddBody(7); // a second entry keeps the first
    EXPECT_EQ(bodies.GetBodyPartTexture(7, 0), "HatFur");
    EXPECT_EQ(bodies.GetBodyPartColour(7, 10), sf::Color(1, 2, 3));
    bodies.ShowBody(7);
    EXPECT_TRUE(bodies.IsBodyShown(7));
    bodies.HideBody(7);
    EXPECT_FALSE(bodies.IsBodyShown(7));
    EXPECT_EQ(dir.ReadFile("log.txt"), "");

    // Unknown ids change nothing and make no entry; hiding or removing one is quiet.
    bodies.HideBody(8);
    bodies.RemoveBody(8);
    EXPECT_EQ(dir.ReadFile("log.txt"), "");
    bodies.ShowBody(8);
    bodies.SetBodyPartTexture(8, 1, "Empty");
    bodies.SetBodyPartColour(8, 1, sf::Color::Red);
    EXPECT_FALSE(bodies.HasBody(8));
    const std::string log = dir.ReadFile("log.txt");
    EXPECT_EQ(CountLines(log, "BUGFINDER: Could not find in array"), 1);
    EXPECT_EQ(CountLines(log, "BUGFINDER: Could not set bodypartTexture: Empty"), 1);
    EXPECT_EQ(CountLines(log, "BUGFINDER: Could not set bodypartColour"), 1);
    EXPECT_EQ(CountLines(log, "For ID: 8"), 2);

    // A layer that does not exist is refused.
    bodies.SetBodyPartTexture(7, 11, "Empty");
    bodies.SetBodyPartColour(7, -1, sf::Color::Red);
    EXPECT_EQ(CountLines(dir.ReadFile("log.txt"), "ALERT: Body drawing has no layer"), 2);
    bodies.RemoveBody(7);
    EXPECT_FALSE(bodies.HasBody(7));
}

TEST(CreatureDrawing, BloodAndFightCloudsPlayTheirFrames)
{
    testing_support::TempWorkDir dir;
    RandGen rand;
    rand.Seed(99);
    EnginePtrs ptrs;
    ptrs.m_randGen = &rand;
    EffectVertex effects;
    effects.InitPtrs(ptrs);

    effects.AddBloodyEffect(48.f, 64.f);
    std::list<Animate> blood = effects.GetFrames(effects.GetEffectCounter());
    ASSERT_EQ(blood.size(), 50u);
    EXPECT_TRUE(std::all_of(blood.begin(), blood.end(),
                            [](const Animate& f) { return f.m_image == "Bloody"; }));
    EXPECT_EQ(blood.front().m_inset, sf::Vector2f(40.f, 40.f));
    EXPECT_EQ(blood.back().m_inset, sf::Vector2f(39.f, 39.f));
    EXPECT_EQ(blood.back().m_countdown, 60);

    // One side draw of the base unit, two normal draws of the object unit.
    const int base = rand.m_baseRand.GetCalls();
    const int objects = rand.m_objRand.GetCalls();
    effects.AddFightCloud(48.f, 64.f);
    EXPECT_EQ(rand.m_baseRand.GetCalls(), base + 1);
    EXPECT_EQ(rand.m_objRand.GetCalls(), objects + 2);
    const std::list<Animate> cloud = effects.GetFrames(effects.GetEffectCounter());
    ASSERT_EQ(cloud.size(), 63u);
    EXPECT_EQ(
        std::count_if(cloud.begin(), cloud.end(), [](const Animate& f) { return f.m_setImage; }),
        8);
    EXPECT_EQ(cloud.back().m_inset, sf::Vector2f(39.f, 39.f));
    EXPECT_EQ(effects.GetEffectCount(), 2);
}
