#include "core/InputTests.h"

#include <gtest/gtest.h>

// The live-state tests open the X display; under a fresh virtual display nothing is held.
TEST(InputPredicateLive, NothingHeldOnAQuietDisplay)
{
    EXPECT_FALSE(IsShiftDown());
    EXPECT_FALSE(IsKeyDown(sf::Keyboard::A));
    EXPECT_FALSE(IsKeyDown(-1));
    EXPECT_FALSE(IsKeyDown(sf::Keyboard::KeyCount));
    EXPECT_FALSE(IsLeftMouseDown());
    EXPECT_FALSE(IsRightMouseDown());
}
