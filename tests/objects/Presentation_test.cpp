#include "objects/core/Condition.h"
#include "objects/core/SpriteFrames.h"

#include <gtest/gtest.h>

#include <deque>

TEST(Presentation, SoundVolumeByDistanceAndZoom)
{
    const std::pair<float, int> table[] = {
        {0.f, 100}, {500.f, 87}, {900.f, 27}, {1000.f, 0}, {1500.f, 0}};
    for (const auto& [distance, volume] : table)
        EXPECT_EQ(SoundVolumeAt(distance), volume) << distance;

    EXPECT_FALSE(ZoomedSoundVolumeAt(100.f, 1.f).has_value());
    EXPECT_FALSE(ZoomedSoundVolumeAt(100.f, 2.f).has_value());
    EXPECT_EQ(ZoomedSoundVolumeAt(100.f, 0.5f), 20);
    EXPECT_EQ(ZoomedSoundVolumeAt(0.f, 0.5f), 25);
    EXPECT_EQ(ZoomedSoundVolumeAt(800.f, 0.5f), 0);
}

TEST(Presentation, PushAnimateAppendsPastTheEndAndMergesInside)
{
    std::deque<Animate> queue(3);
    queue[1].m_pixelPos = {80.f, 160.f};
    queue[1].m_countdown = 4;
    queue[1].m_offset = {1.f, 2.f};
    queue[2].m_image = "Kept";

    Animate record({5.f, 5.f}, {3.f, -1.f}, 10.f, {2.f, 2.f});
    record.m_image = "New";
    record.m_countdown = 9;
    PushAnimateInto(queue, record, 5);
    ASSERT_EQ(queue.size(), 4u);
    EXPECT_EQ(queue[3].m_image, "New");
    EXPECT_EQ(queue[3].m_countdown, 9);

    PushAnimateInto(queue, record, 1);
    EXPECT_EQ(queue.size(), 4u);
    EXPECT_EQ(queue[1].m_offset, sf::Vector2f(4.f, 1.f));
    EXPECT_FLOAT_EQ(queue[1].m_rotation, 10.f);
    EXPECT_EQ(queue[1].m_inset, sf::Vector2f(2.f, 2.f));
    EXPECT_EQ(queue[1].m_pixelPos, sf::Vector2f(80.f, 160.f));
    EXPECT_EQ(queue[1].m_countdown, 4);
    EXPECT_EQ(queue[1].m_image, "New"); // its slot had none

    PushAnimateInto(queue, record, 2);
    EXPECT_EQ(queue[2].m_image, "Kept");
}
