// The animation frame record: its anchor, how an object's queue spends it, and its saved form.

#include "render/Animate.h"

#include "render/QuadHelpers.h"
#include "support/ArchiveText.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <array>

using testing_support::TestWorld;

TEST(AnimateRecord, AnchorAndInset)
{
    EXPECT_EQ(Animate().GetDrawPos(), sf::Vector2f(0.f, 0.f));
    // The draw position is the cell corner plus the offset: 96 - 4 = 92 and 160 + 6 = 166.
    const Animate moved(sf::Vector2f(96.f, 160.f), sf::Vector2f(-4.f, 6.f), 0.f, sf::Vector2f());
    EXPECT_EQ(moved.GetDrawPos(), sf::Vector2f(92.f, 166.f));

    // A frame drawn in its cell: the inset is cut from each side.
    struct Case {
        float inset, width;
    };
    // The cell is 80 wide and loses the inset twice: 80 - 2 * 20 = 40. An inset of 40 leaves
    // nothing.
    for (const Case& c : {Case{0, 80}, Case{20, 40}, Case{30, 20}, Case{40, 0}}) {
        const Animate frame(sf::Vector2f(96.f, 160.f), sf::Vector2f(), 0.f,
                            sf::Vector2f(c.inset, c.inset));
        std::array<sf::Vertex, 4> quad;
        SetQuadPosition(quad.data(), frame.m_pixelPos.x, frame.m_pixelPos.y,
                        frame.m_pixelPos.x + 80, frame.m_pixelPos.y + 80, frame.m_inset.x,
                        frame.m_inset.y, frame.m_offset.x, frame.m_offset.y, frame.m_rotation);
        // Corners 0 and 2 are opposite, so their difference is the size and their sum is twice the
        // centre.
        EXPECT_EQ(quad[2].position - quad[0].position, sf::Vector2f(c.width, c.width)) << c.inset;
        // Centred in the cell.
        EXPECT_EQ(quad[0].position + quad[2].position, sf::Vector2f(2 * 96 + 80, 2 * 160 + 80));
    }
}

TEST(AnimateRecord, AnObjectsQueueShowsAFrameOneTickMoreThanItsCountdown)
{
    TestWorld world(TestWorld::ObjectsStart());
    auto stone = world.Place(ObjType::eTrinket, 2, 2);
    struct Case {
        int countdown, ticksShown;
    };
    // A countdown of 2 is shown at 2, 1 and 0, three ticks. A negative one counts like 0 and still
    // gets its one tick.
    for (const Case& c : {Case{0, 1}, Case{2, 3}, Case{-5, 1}}) {
        Animate frame(sf::Vector2f(), sf::Vector2f(3.f, 0.f), 0.f, sf::Vector2f());
        frame.m_countdown = c.countdown;
        // The same object serves each case, so the queue must have run empty before the next frame
        // is pushed.
        stone->PushAnimate(frame, 0);
        int shown = 0;
        // The limit of 10 keeps a queue that never empties from hanging the test.
        while (!stone->IsAnimateQueueEmpty() && shown < 10) {
            // The frame is read before the update, so the tick on which it was pushed counts as
            // shown.
            EXPECT_EQ(stone->GetAnimate().m_offset, sf::Vector2f(3.f, 0.f));
            stone->Update();
            ++shown;
        }
        EXPECT_EQ(shown, c.ticksShown) << c.countdown;
        // With the queue spent, the object stands still on its tile.
        EXPECT_EQ(stone->GetAnimate().m_offset, sf::Vector2f());
    }
}

TEST(AnimateRecord, SavedFieldsInTheirOrder)
{
    // These numbers are exact in binary and differ from each other, so swapped fields are noticed
    // and the loaded values can be compared for equality.
    Animate frame(sf::Vector2f(96.f, 160.f), sf::Vector2f(1.5f, -2.f), 45.25f,
                  sf::Vector2f(3.f, 4.f));
    frame.m_image = "Hit";
    frame.m_countdown = 7;
    frame.m_setImage = true;
    const std::string text = testing_support::SaveToText(frame);
    // Format 0, the offset, rotation, inset, image, cell corner, countdown and image switch.
    const std::string fields = "0 1.500000000e+00 -2.000000000e+00 4.525000000e+01 "
                               "3.000000000e+00 4.000000000e+00 3 Hit 9.600000000e+01 "
                               "1.600000000e+02 7 1\n";
    // Only the end of the text is compared, as other text may stand before the fields. Without
    // this check a shorter text would make the unsigned subtraction wrap.
    ASSERT_GE(text.size(), fields.size());
    EXPECT_EQ(text.substr(text.size() - fields.size()), fields) << text;

    // The loaded record must match in each field, including the three that are set after
    // construction.
    const Animate loaded = testing_support::LoadedFromText<Animate>(text);
    EXPECT_EQ(loaded.m_offset, frame.m_offset);
    EXPECT_EQ(loaded.m_pixelPos, frame.m_pixelPos);
    EXPECT_EQ(loaded.m_rotation, frame.m_rotation);
    EXPECT_EQ(loaded.m_inset, frame.m_inset);
    EXPECT_EQ(loaded.m_image, frame.m_image);
    EXPECT_EQ(loaded.m_countdown, frame.m_countdown);
    EXPECT_EQ(loaded.m_setImage, frame.m_setImage);
}
