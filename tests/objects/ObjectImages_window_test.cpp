// Image look-ups against a real art manager, whose textures need a graphics context.

#include "support/TestWorld.h"

#include <gtest/gtest.h>

using namespace testing_support;

TEST(VgoImages, UnknownAndMissingImagesShowError)
{
    TestWorld kit(TestWorld::ObjectsStart());
    // Three kinds cover the ways a default image can turn out: Drawn names one that the art has,
    // Lost names one that it lacks, and Bare names none.
    kit.UseSheet(kit.Store().m_itemSheet, kit.Store().m_itemEntries, R"(<items>
      <Kit type="obj"><category>Piece</category>
        <Drawn type="obj"><image><default>KitDrawn</default></image></Drawn>
        <Lost type="obj"><image><default>KitLost</default></image></Lost>
        <Bare type="obj"/>
      </Kit></items>)");
    // KitOther is in the art but in no sheet entry, so it can only show up when the caller asks
    // for it.
    kit.UseArt({"KitDrawn", "KitOther"});

    EXPECT_EQ(kit.Create("Kit", "Drawn", 2, 2)->m_sprite.GetImage(), "KitDrawn");
    EXPECT_EQ(kit.Log(), "");

    boost::shared_ptr<VGO> lost = kit.Create("Kit", "Lost", 2, 2);
    EXPECT_EQ(lost->m_sprite.GetImage(), "Error");
    EXPECT_EQ(kit.Log(), "\nALERT: Could not find image when in VGO::Load for: KitLost"
                         "\nALERT for: Lost Kit");

    // The log is compared as a whole, so the alerts of the lost item have to go first.
    kit.ClearLog();
    // Without a default there are two complaints: one for the missing entry, then the failed
    // look-up with nothing after the colon.
    boost::shared_ptr<VGO> bare = kit.Create("Kit", "Bare", 2, 2);
    EXPECT_EQ(bare->m_sprite.GetImage(), "Error");
    EXPECT_EQ(kit.Log(), "\nALERT: Default sprite not found"
                         "\nALERT: Could not find image when in VGO::Load for: "
                         "\nALERT for: Bare Kit");

    // Created with an image: shown when the art knows it, else "Error".
    kit.ClearLog();
    boost::shared_ptr<VGO> other =
        kit.Gom().CreateObjectWithImage(ObjInfo("Kit", "Drawn"), 3, 3, -1, "KitOther");
    EXPECT_EQ(other->m_sprite.GetImage(), "KitOther");
    // The log is not cleared after KitOther. The comparison below therefore also proves that the
    // known image raised no alert.
    boost::shared_ptr<VGO> painted =
        kit.Gom().CreateObjectWithImage(ObjInfo("Kit", "Drawn"), 3, 3, -1, "Painted");
    EXPECT_EQ(painted->m_sprite.GetImage(), "Error");
    EXPECT_EQ(kit.Log(), "\nALERT: Could not find image when in VGO::Load for: Painted"
                         "\nALERT for: Drawn Kit");
}
