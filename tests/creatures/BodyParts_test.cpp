// Body parts: their names for two- and four-legged creatures, the part a clothing name stands
// for, the order of the clothing loops, one healing step and the saved record.

#include "creatures/BodyPart.h"
#include "support/ArchiveText.h"

#include "support/LogLines.h"
#include "support/TempWorkDir.h"

#include <gtest/gtest.h>

using testing_support::CountLines;

TEST(BodyParts, NamesAndThePartsTheyStandFor)
{
    testing_support::TempWorkDir dir;
    struct Case {
        int part;
        const char* twoLegged;
        const char* fourLegged;
    };
    const Case cases[] = {
        {0, "Head", "Head"},
        {1, "Torso", "Torso"},
        {2, "Right Hand", "Right Front Paw"},
        {3, "Left Hand", "Left Front Paw"},
        {4, "Right Leg", "Right Back Paw"},
        {5, "Left Leg", "Left Back Paw"},
    };
    for (const Case& c : cases) {
        const auto part = static_cast<BodyPart::Part>(c.part);
        EXPECT_EQ(BodyPart::PartName(part, false), c.twoLegged);
        EXPECT_EQ(BodyPart::PartName(part, true), c.fourLegged);
        // The two-legged name leads back to the part; the paw names are not clothing names.
        EXPECT_EQ(BodyPart::PartFromName(c.twoLegged), part);
    }
    EXPECT_EQ(dir.ReadFile("log.txt"), "");

    // Drawing layers and unknown values have no name; unknown names are worn on the torso.
    for (int layer : {6, 8, 10, 11, -1})
        EXPECT_EQ(BodyPart::PartName(static_cast<BodyPart::Part>(layer), false), "") << layer;
    EXPECT_EQ(CountLines(dir.ReadFile("log.txt"), "ALERT: Body part not listed"), 5);
    for (const char* name : {"Right Front Paw", "", "head"})
        EXPECT_EQ(BodyPart::PartFromName(name), BodyPart::eTorso) << name;
    EXPECT_EQ(CountLines(dir.ReadFile("log.txt"), "ALERT: Body part not covered"), 3);

    EXPECT_EQ(
        BodyPart::DefaultPartList(),
        (std::list<BodyPart::Part>{BodyPart::eHead, BodyPart::eTorso, BodyPart::eRightLeg,
                                   BodyPart::eRightHand, BodyPart::eLeftLeg, BodyPart::eLeftHand,
                                   BodyPart::eTattoo, BodyPart::eCover, BodyPart::eHair}));
}

TEST(BodyParts, HealingStepsWithAndWithoutHerbs)
{
    struct Case {
        int bruise, cut, herbs;
        bool disabled;
        int bruiseAfter, cutAfter, herbsAfter;
    };
    const Case cases[] = {
        {0, 3, 2, false, 0, 1, 1}, // the herb heals one more of the cut
        {0, 1, 1, false, 0, 0, 0},
        {0, 0, 5, false, 0, 0, 4},    // a herb is spent on an unhurt part
        {4, 1, 0, false, 3, 0, 0},    // one point each without herbs
        {1, 2, 3, false, 0, 0, 2},    // never below 0
        {120, 7, 3, true, 120, 7, 3}, // a disabled part never heals
    };
    for (const Case& c : cases) {
        BodyPart part;
        part.AddBruise(c.bruise);
        part.AddCut(c.cut);
        part.AddHerbs(c.herbs);
        part.SetDisabled(c.disabled);
        part.Heal();
        EXPECT_EQ(part.GetBruise(), c.bruiseAfter) << c.bruise << " " << c.cut << " " << c.herbs;
        EXPECT_EQ(part.GetCut(), c.cutAfter) << c.bruise << " " << c.cut << " " << c.herbs;
        EXPECT_EQ(part.GetHerbs(), c.herbsAfter) << c.bruise << " " << c.cut << " " << c.herbs;
    }
}

TEST(BodyParts, RecordKeepsEveryField)
{
    testing_support::TempWorkDir dir;
    BodyPart saved;
    saved.AddBruise(7);
    saved.SetFactor(0.9f);
    saved.AddHerbs(3);
    saved.SetDisabled(true);
    BodyPart loaded;
    testing_support::SaveAndLoad(saved, loaded);
    EXPECT_EQ(loaded.GetBruise(), 7);
    EXPECT_EQ(loaded.GetCut(), 0);
    EXPECT_FLOAT_EQ(loaded.GetFactor(), 0.9f);
    EXPECT_EQ(loaded.GetHerbs(), 3);
    EXPECT_TRUE(loaded.IsDisabled());
}
