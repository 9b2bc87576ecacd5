/*
 * Checks the press rules, window bounds and hex sprite placement by calling them directly with
 * hand-made input, so no window or mouse is needed. The left-press cases are scripts of frames fed
 * to one tracker, which carries the pressed cell from frame to frame. The right-press case instead
 * passes the returned start point back in as the next call's argument. The last two cases compare
 * geometry with worked pixel values.
 */
#include "shell/Clicker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Frame {
    bool held;
    sf::Vector2i cell;
    sf::Vector2i expectedPressed;
    // The cell of a press event handled in the frame, after the step; none: no press event.
    sf::Vector2i pressEvent = kNoCell;
};

// Every script gets a fresh tracker, so none inherits a cell from the one before. The comparison
// comes after both Step and Began, so an expected cell is the frame's final state.
void RunFrames(const char* name, const std::vector<Frame>& frames)
{
    SCOPED_TRACE(name);
    LeftPressTracker tracker;
    for (size_t i = 0; i < frames.size(); ++i) {
        tracker.Step(frames[i].held, frames[i].cell);
        if (frames[i].pressEvent != kNoCell)
            tracker.Began(frames[i].pressEvent);
        EXPECT_EQ(tracker.pressed, frames[i].expectedPressed) << "frame " << i;
    }
}

} // namespace

TEST(Clicker, LeftPressRule)
{
    const sf::Vector2i a(3, 4), b(3, 5);
    RunFrames("held five frames while moving, then released",
              {{true, a, a},
               {true, b, a},
               {true, b, a},
               {true, b, a},
               {true, b, a},
               {false, b, a}, // first frame after the release keeps it
               {false, b, kNoCell},
               {false, b, kNoCell}});
    // No frame sees the button held and no event arrives, so such a press leaves no trace.
    RunFrames("pressed and released between two frames",
              {{false, a, kNoCell}, {false, b, kNoCell}});
    RunFrames("seen held in one frame only", {{true, a, a}, {false, a, kNoCell}});
    RunFrames("a new press after the old one ended",
              {{true, a, a}, {true, a, a}, {false, a, a}, {false, a, kNoCell}, {true, b, b}});
    // The third frame is the release's grace frame, still on a; holding again in the fourth
    // continues with a instead of taking b.
    RunFrames("pressed again while the old cell survives keeps the old cell",
              {{true, a, a},
               {true, b, a},
               {false, b, a},
               {true, b, a},
               {false, b, a},
               {false, b, kNoCell}});
    // The frame read the pointer after it had left the press's cell.
    RunFrames("a press event gives its own cell",
              {{true, b, a, a}, {true, b, a}, {false, b, a}, {false, b, kNoCell}});
    RunFrames("a press too quick for the frame still has its cell for the frame",
              {{false, b, a, a}, {false, b, kNoCell}});
    RunFrames("a press event while an earlier press's cell is kept leaves it",
              {{true, a, a}, {true, a, a}, {false, b, a, b}, {true, b, a}});
}

TEST(Clicker, RightPressStart)
{
    // The start value that means no press; a release must return exactly this pair.
    const sf::Vector2f none(-999999.0f, -1.0f);
    sf::Vector2f start = none;
    start = RightPressStep(true, {10, 20}, start);
    EXPECT_EQ(start, sf::Vector2f(10, 20));
    start = RightPressStep(true, {30, 40}, start); // held: unchanged
    EXPECT_EQ(start, sf::Vector2f(10, 20));
    start = RightPressStep(false, {30, 40}, start);
    EXPECT_EQ(start, none);
    // Only an x below -9999 counts as "none".
    EXPECT_EQ(RightPressStep(true, {5, 5}, {-9999.0f, 0}), sf::Vector2f(-9999.0f, 0));
    EXPECT_EQ(RightPressStep(true, {5, 5}, {-9999.5f, 0}), sf::Vector2f(5, 5));
}

TEST(Clicker, InsideWindowExcludesRightAndBottomEdges)
{
    const sf::Vector2i pos(100, 50);
    const sf::Vector2u size(800, 600);
    // With position (100, 50) and size 800 x 600, x runs from 100 up to but not including 900, and
    // y from 50 up to but not including 650.
    EXPECT_TRUE(IsInsideWindowRect({100, 50}, pos, size));
    EXPECT_TRUE(IsInsideWindowRect({899.5f, 649.5f}, pos, size));
    EXPECT_FALSE(IsInsideWindowRect({900, 300}, pos, size));
    EXPECT_FALSE(IsInsideWindowRect({300, 650}, pos, size));
    EXPECT_FALSE(IsInsideWindowRect({99.5f, 300}, pos, size));
    EXPECT_FALSE(IsInsideWindowRect({300, 49.5f}, pos, size));
}

TEST(Clicker, SpriteOnHex)
{
    sf::Sprite sprite;
    SetSpriteOnHex(sprite, 1, 0, false, 0);
    // The position is the cell's origin (48, 32) plus the small image's centre (40, 40).
    EXPECT_EQ(sprite.getPosition(), sf::Vector2f(88, 72));
    EXPECT_EQ(sprite.getOrigin(), sf::Vector2f(40, 40));
    EXPECT_EQ(sprite.getRotation(), 0.0f);

    SetSpriteOnHex(sprite, 1, 0, true, 0);
    EXPECT_EQ(sprite.getPosition(), sf::Vector2f(88, 72));
    // The large origin is the small one plus the margin: 40 + 48 = 88 and 40 + 64 = 104. The
    // position stays the same.
    EXPECT_EQ(sprite.getOrigin(), sf::Vector2f(88, 104));
    // The large image's top-left corner lands 48 left of and 64 above the cell's origin.
    EXPECT_EQ(sprite.getTransform().transformPoint(0, 0), sf::Vector2f(0, -32));

    SetSpriteOnHex(sprite, 2, 3, false, -1); // -60 degrees, which the library keeps as 300
    // Column 2 starts at 96 and row 3 at 192, with no half-row shift as in column 1; adding 40 to
    // each gives (136, 232).
    EXPECT_EQ(sprite.getPosition(), sf::Vector2f(136, 232));
    EXPECT_FLOAT_EQ(sprite.getRotation(), 300.0f);
    SetSpriteOnHex(sprite, 2, 3, false, 6); // a full turn
    EXPECT_FLOAT_EQ(sprite.getRotation(), 0.0f);
}
