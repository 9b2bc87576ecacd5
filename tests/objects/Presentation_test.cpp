/*
 * Checks what the player sees and hears of objects: sound volume, animation frames, labels, quads
 * in water and status texts. The first two tests call free functions on plain values and need no
 * world. Those after them put a bead into a TestWorld and read back its label, quad or frame, and
 * the last one goes through the status texts alone.
 */
#include "core/HexGeometry.h"
#include "objects/core/Condition.h"
#include "objects/core/SpriteFrames.h"
#include "render/ObjectStatusText.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <deque>

TEST(Presentation, SoundVolumeByDistanceAndZoom)
{
    // The volumes fit 100 x (1 - (distance / 1000)^3), cut to a whole number: 500 gives 87.5 and
    // so 87, 900 gives 27.1 and so 27. From 1000 on it is 0 and does not go negative.
    const std::pair<float, int> table[] = {
        {0.f, 100}, {500.f, 87}, {900.f, 27}, {1000.f, 0}, {1500.f, 0}};
    for (const auto& [distance, volume] : table)
        EXPECT_EQ(SoundVolumeAt(distance), volume) << distance;

    // At zoom 1 and 2 there is no value at all, which differs from the volume 0 that a far sound
    // has at zoom 0.5.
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
    // Index 5 lies beyond the three frames, so the record goes in at index 3, with no empty frames
    // to fill the gap.
    PushAnimateInto(queue, record, 5);
    ASSERT_EQ(queue.size(), 4u);
    EXPECT_EQ(queue[3].m_image, "New");
    EXPECT_EQ(queue[3].m_countdown, 9);

    // Inside the queue the record is merged: offsets add up, (1, 2) + (3, -1) = (4, 1), while the
    // slot keeps its own pixel position and countdown.
    PushAnimateInto(queue, record, 1);
    EXPECT_EQ(queue.size(), 4u);
    EXPECT_EQ(queue[1].m_offset, sf::Vector2f(4.f, 1.f));
    EXPECT_FLOAT_EQ(queue[1].m_rotation, 10.f);
    EXPECT_EQ(queue[1].m_inset, sf::Vector2f(2.f, 2.f));
    EXPECT_EQ(queue[1].m_pixelPos, sf::Vector2f(80.f, 160.f));
    EXPECT_EQ(queue[1].m_countdown, 4);
    EXPECT_EQ(queue[1].m_image, "New"); // its slot had none

    // An image already in the slot wins over the record's.
    PushAnimateInto(queue, record, 2);
    EXPECT_EQ(queue[2].m_image, "Kept");
}

// ---------------------------------------------------------------------------------------------
// On an object

using testing_support::CountLines;
using testing_support::TestWorld;

TEST(Presentation, LabelShowsFor180TicksAndAPinnedOneStays)
{
    TestWorld kit(TestWorld::ObjectsStart());
    boost::shared_ptr<VGO> bead = kit.Create("Trinket", "Bead", 2, 2);
    bead->SetLabel("Found", false);
    EXPECT_EQ(kit.Gom().GetLabelled().size(), 1u);
    for (int i = 0; i < 100; ++i)
        kit.Gom().PruneLabelled();
    bead->SetLabel("Found", false); // the same text: the count goes on
    for (int i = 0; i < 79; ++i)
        kit.Gom().PruneLabelled();
    // That makes 100 + 79 = 179 calls, the last at which the label still stands; the next one
    // clears both the text and the list entry. Had the second SetLabel started the count again, it
    // would be far below 180 here.
    EXPECT_EQ(bead->m_labelTicks, 180);
    EXPECT_EQ(kit.Gom().GetLabelled().size(), 1u);
    kit.Gom().PruneLabelled();
    EXPECT_EQ(bead->m_labelText, "");
    EXPECT_TRUE(kit.Gom().GetLabelled().empty());

    bead->SetLabel("Kept", true);
    // More than twice the life of an unpinned label.
    for (int i = 0; i < 400; ++i)
        kit.Gom().PruneLabelled();
    EXPECT_EQ(bead->m_labelText, "Kept");
    EXPECT_EQ(kit.Gom().GetLabelled().size(), 1u);
    // A new text replaces it and counts again.
    bead->SetLabel("Gone soon", false);
    for (int i = 0; i < 180; ++i)
        kit.Gom().PruneLabelled();
    EXPECT_TRUE(kit.Gom().GetLabelled().empty());
}

TEST(Presentation, QuadsTurnSeeThroughInWater)
{
    TestWorld kit(TestWorld::ObjectsStart());
    LayerWater& water = kit.Map().m_waterLayer;
    water.AddWater(3, 3, 1);
    water.AddWater(5, 5, 1000);
    // Without deep water here the last row would be testing shallow water.
    ASSERT_TRUE(water.IsDeepWater(5, 5));
    const std::pair<sf::Vector2i, sf::Uint8> cases[] = {
        {{1, 1}, 255}, {{3, 3}, 192}, {{5, 5}, 127}};
    for (const auto& [cell, alpha] : cases) {
        boost::shared_ptr<VGO> bead = kit.Create("Trinket", "Bead", cell.x, cell.y);
        bead->UpdateQuad();
        EXPECT_EQ(kit.Gom().m_objVertex.GetQuadColour(bead->m_id).a, alpha) << cell.x;
    }
}

TEST(Presentation, AContainedObjectWhoseContainerIsGoneShowsItsOwnStillFrame)
{
    TestWorld kit(TestWorld::ObjectsStart());
    boost::shared_ptr<VGO> bead = kit.Create("Trinket", "Bead", 4, 6);
    bead->PushAnimate(Animate({0.f, 0.f}, {3.f, 3.f}, 0.f, {}), 0);
    // No object has this id. The frame must then come from the bead's own cell, without the offset
    // (3, 3) that was pushed.
    bead->StoreContainerID(99999);
    const Animate frame = bead->GetAnimate();
    EXPECT_EQ(frame.m_pixelPos, TileToPixel(4, 6));
    EXPECT_EQ(frame.m_offset, sf::Vector2f(0.f, 0.f));
}

TEST(Presentation, StatusIconsAndTipsWithAnAlertForUnknownValues)
{
    EXPECT_EQ(ObjectStatusToImage(ObjectStatus::eWet), "Wet");
    EXPECT_EQ(ObjectStatusToTip(ObjectStatus::eBurning), "On fire!");
    EXPECT_EQ(ObjectStatusToImage(ObjectStatus::eDead), "Dead");
    // None of these is a known status; both functions answer with the same alert text and not with
    // an empty string.
    for (int value : {0, 10, -3}) {
        const auto status = static_cast<ObjectStatus::Type>(value);
        EXPECT_EQ(ObjectStatusToImage(status), "ALERT: Object status not accounted for");
        EXPECT_EQ(ObjectStatusToTip(status), "ALERT: Object status not accounted for");
    }
}
