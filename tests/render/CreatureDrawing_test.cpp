// What the creatures draw: their body entries of eleven layers.

#include "core/EnginePtrs.h"
#include "render/BodyVertex.h"

#include "support/LogLines.h"
#include "support/TempWorkDir.h"

#include <gtest/gtest.h>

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
