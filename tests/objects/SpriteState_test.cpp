#include "objects/core/SpriteFrames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>

namespace {

// How many object ticks a queue lasts: each record stays countdown + 1 ticks.
int TicksToEmpty(const std::vector<Animate>& frames)
{
    int ticks = 0;
    for (const Animate& frame : frames)
        ticks += frame.m_countdown + 1;
    return ticks;
}

} // namespace

TEST(SpriteState, FallOverWobblesFallsLiesAndShrinks)
{
    const sf::Vector2f own(160.f, 80.f);
    const std::vector<Animate> frames = FallOverFrames(own);
    ASSERT_EQ(frames.size(), 81u);
    const float wobble[] = {-3, -1, 0,  1,  2,  2,  2,  2,  2,  1,  0,  0,
                            -2, -3, -5, -6, -7, -8, -8, -8, -8, -8, -7, -6};
    for (int i = 0; i < 24; ++i)
        EXPECT_FLOAT_EQ(frames[i].m_rotation, wobble[i]) << i;
    EXPECT_FLOAT_EQ(frames[24].m_rotation, 0.f);
    EXPECT_FLOAT_EQ(frames[35].m_rotation, 88.f);
    EXPECT_FLOAT_EQ(frames[36].m_rotation, 90.f);
    EXPECT_EQ(frames[40].m_countdown, 60);
    EXPECT_EQ(frames[41].m_inset, sf::Vector2f(0.f, 0.f));
    EXPECT_EQ(frames[80].m_inset, sf::Vector2f(39.f, 39.f));
    EXPECT_FLOAT_EQ(frames[80].m_rotation, 90.f);
    EXPECT_EQ(TicksToEmpty(frames), 141);
    for (const Animate& frame : frames) {
        EXPECT_EQ(frame.m_pixelPos, own);
        EXPECT_FALSE(frame.m_setImage);
    }
}

TEST(SpriteState, SinkShrinksOverHalfTheTexture)
{
    const std::vector<Animate> frames = SinkFrames({0.f, 0.f}, 80);
    ASSERT_EQ(frames.size(), 80u);
    for (int i = 0; i <= 24; ++i)
        EXPECT_FLOAT_EQ(frames[i].m_inset.x, 0.f) << i;
    for (int i = 25; i <= 63; ++i)
        EXPECT_FLOAT_EQ(frames[i].m_inset.x, static_cast<float>(i - 24)) << i;
    for (int i = 64; i < 80; ++i)
        EXPECT_FLOAT_EQ(frames[i].m_inset.y, 39.f) << i;
    EXPECT_FLOAT_EQ(frames[23].m_rotation, -6.f);
    EXPECT_FLOAT_EQ(frames[79].m_rotation, -6.f);
    EXPECT_TRUE(SinkFrames({0.f, 0.f}, 0).empty());
}

TEST(SpriteState, AttackAndHitMergeFrameByFrame)
{
    const sf::Vector2f own(100.f, 100.f);
    const std::vector<Animate> attack = AttackFrames(own, own);
    ASSERT_EQ(attack.size(), 15u);
    for (const Animate& frame : attack)
        EXPECT_EQ(frame.m_offset, sf::Vector2f(0.f, 0.f));

    const sf::Vector2f other(0.f, 100.f); // to the left: pushed to the right
    const std::vector<Animate> lunge = AttackFrames(own, other);
    const std::vector<Animate> hit = HitFrames(own, other);
    ASSERT_EQ(hit.size(), 40u);
    EXPECT_FLOAT_EQ(lunge[9].m_offset.x, 4.5f);
    EXPECT_FLOAT_EQ(lunge[10].m_offset.x, 5.f);
    EXPECT_FLOAT_EQ(lunge[14].m_offset.x, 1.f);
    EXPECT_FLOAT_EQ(hit[20].m_offset.x, 10.f);
    EXPECT_FLOAT_EQ(hit[39].m_offset.x, 0.5f);
    EXPECT_FLOAT_EQ(hit[5].m_offset.y, -10.f * std::abs(std::sin(5 * 3.142f / 10.f)));

    std::deque<Animate> queue;
    for (std::size_t i = 0; i < lunge.size(); ++i)
        PushAnimateInto(queue, lunge[i], i);
    for (std::size_t i = 0; i < hit.size(); ++i)
        PushAnimateInto(queue, hit[i], i);
    ASSERT_EQ(queue.size(), 40u);
    for (std::size_t i = 0; i < 15; ++i)
        EXPECT_FLOAT_EQ(queue[i].m_offset.x, lunge[i].m_offset.x + hit[i].m_offset.x) << i;
    for (std::size_t i = 15; i < 40; ++i)
        EXPECT_EQ(queue[i].m_offset, hit[i].m_offset) << i;
}

TEST(SpriteState, AppearSwirlAndShiver)
{
    const std::vector<Animate> appear = AppearFrames({0.f, 0.f});
    ASSERT_EQ(appear.size(), 40u);
    EXPECT_EQ(appear[0].m_inset, sf::Vector2f(40.f, 40.f));
    EXPECT_EQ(appear[39].m_inset, sf::Vector2f(1.f, 1.f));

    const std::vector<Animate> swirl = SwirlFrames({0.f, 0.f});
    ASSERT_EQ(swirl.size(), 40u);
    EXPECT_EQ(TicksToEmpty(swirl), 160);
    EXPECT_NEAR(swirl[0].m_offset.x, 0.f, 1e-5);
    EXPECT_NEAR(swirl[20].m_offset.x, -10.f, 1e-3);

    const std::vector<Animate> shiver = ShiverFrames({0.f, 0.f});
    ASSERT_EQ(shiver.size(), 40u);
    EXPECT_NEAR(shiver[1].m_offset.x, 1.f, 1e-5);
    EXPECT_NEAR(shiver[3].m_offset.x, -1.f, 1e-3);
}
