// Clothing: the body part it is worn on and its numbers from the sheet.

#include "support/TestWorld.h"

#include "objects/items/Wearable.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Plain names no body part and Odd names one that doesn't exist; neither gives armour or
// insulation.
const char* kCapeSheet = R"(<items>
  <Cape type="obj"><category>Clothing</category>
    <Plain type="obj"/>
    <Odd type="obj"><bodyPart>Tail</bodyPart></Odd>
  </Cape>
</items>)";

} // namespace

TEST(Wearable, BodyPartsArmourAndInsulation)
{
    TestWorld kit(TestWorld::ObjectsStart());
    struct Case {
        const char* group;
        const char* name;
        BodyPart::Part part;
        float armor, insulation;
    };
    const Case shipped[] = {
        {"Hat", "Fur", BodyPart::eHead, 2.f, 0.3f},
        {"Tunic", "Hide", BodyPart::eTorso, 4.f, 0.8f},
        {"Legging", "Left", BodyPart::eLeftLeg, 1.f, 0.3f},
        {"Legging", "Right", BodyPart::eRightLeg, 1.f, 0.3f},
    };
    for (const Case& c : shipped) {
        auto piece = boost::dynamic_pointer_cast<Wearable>(kit.Create(c.group, c.name, 2, 2));
        ASSERT_TRUE(piece) << c.group;
        EXPECT_EQ(piece->GetBodyPart(), c.part) << c.group << c.name;
        EXPECT_FLOAT_EQ(piece->GetArmor(), c.armor) << c.group;
        EXPECT_FLOAT_EQ(piece->GetInsulation(), c.insulation) << c.group;
    }
    // The log has not been cleared since the world began, so this covers all four pieces above: a
    // piece whose sheet names a real part raises no alert.
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Body part not covered"), 0);

    // No part, or one that is not a body part: worn on the torso, with the alert; no numbers.
    kit.UseSheet(kit.Store().m_itemSheet, kit.Store().m_itemEntries, kCapeSheet);
    for (const char* name : {"Plain", "Odd"}) {
        // Cleared for each cape, so that the count of 1 belongs to this one and not to the cape
        // before it.
        kit.ClearLog();
        auto cape = boost::dynamic_pointer_cast<Wearable>(kit.Create("Cape", name, 2, 2));
        ASSERT_TRUE(cape);
        // The torso is the fallback in both cases, and the missing armour reads as 0.
        EXPECT_EQ(cape->GetBodyPart(), BodyPart::eTorso) << name;
        EXPECT_FLOAT_EQ(cape->GetArmor(), 0.f);
        EXPECT_EQ(CountLines(kit.Log(), "ALERT: Body part not covered"), 1) << name;
    }
}
