// A sickness as a value: its defaults, its signs shown one draw at a time, what it reads from
// the rules and what its save record keeps.

#include "DiseaseKit.h"

#include "support/ArchiveText.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace creatures_test;

using Texts = std::vector<std::string>;

TEST(SicknessRecord, StartsEmptyAndSetKeepsSymptomsFlagsAndRemedy)
{
    Sickness plain;
    EXPECT_EQ(plain.GetName(), "Undefined Sick");
    EXPECT_EQ(plain.GetDuration(), 100);
    EXPECT_EQ(plain.GetRemedy(), 0);
    EXPECT_FALSE(plain.GetImmunityFlag());
    EXPECT_FALSE(plain.IsShamanHelped());
    EXPECT_TRUE(plain.GetSigns().empty() && plain.GetSymptoms().empty());

    DiseaseKit kit;
    Sickness flu = kit.Of("Flu", 10, 3);
    ASSERT_EQ(flu.RevealSign(1), "Fever");
    Sickness copy = flu;
    flu.Set("Other", {"Limp"}, 5);
    EXPECT_EQ(flu.GetName(), "Other");
    EXPECT_EQ(flu.GetSigns(), Texts{"Limp"});
    EXPECT_EQ(flu.GetDuration(), 5);
    EXPECT_EQ(flu.GetSymptoms(), Texts{"Fever"});
    EXPECT_EQ(flu.GetRemedy(), 3);
    EXPECT_TRUE(flu.GetImmunityFlag() && flu.IsShamanHelped());
    // The copy is its own.
    copy.RevealSign(0);
    EXPECT_EQ(copy.GetSigns(), (Texts{"Cough", "Fever", "Limp"}));
    EXPECT_EQ(copy.GetSymptoms(), (Texts{"Fever", "Cough"}));
    EXPECT_EQ(flu.GetSymptoms(), Texts{"Fever"});
}

TEST(SicknessRecord, ASignShowsAtTheDrawModTheSignsOrNotAtAll)
{
    struct Case {
        Texts signs;
        Texts shownBefore;
        int r;
        std::string revealed;
        Texts shownAfter;
    };
    const Texts three{"s1", "s2", "s3"};
    const Case cases[] = {
        {three, {"s1"}, 3, "", {"s1"}},            // lands on s1, already shown: spent
        {three, {"s1"}, 4, "s2", {"s1", "s2"}},    // 4 mod 3 is 1
        {three, {}, 120000, "s1", {"s1"}},         // the largest draw
        {three, {"s1", "s2", "s3"}, 1, "", three}, // all shown
        {{}, {}, 7, "", {}},                       // nothing to show
    };
    for (const Case& c : cases) {
        Sickness sickness;
        sickness.Set("Test", c.signs, 10);
        for (const std::string& shown : c.shownBefore) {
            const auto at = std::find(c.signs.begin(), c.signs.end(), shown) - c.signs.begin();
            ASSERT_EQ(sickness.RevealSign(static_cast<int>(at)), shown);
        }
        EXPECT_EQ(sickness.RevealSign(c.r), c.revealed) << c.r;
        EXPECT_EQ(sickness.GetSymptoms(), c.shownAfter) << c.r;
        EXPECT_EQ(sickness.HasSymptom(c.revealed), !c.revealed.empty()) << c.r;
    }
}

TEST(SicknessRecord, ReadsTheRulesWithTheirGroupDefaults)
{
    DiseaseKit kit;
    // Each mode of the fixture has one entry, so every catch picks it.
    kit.Diseases().CatchSickness(DiseaseM::eHungry);
    EXPECT_EQ(kit.Held("Chill").GetDuration(), 7); // "duration" 7.9
    kit.Diseases().CatchSickness(DiseaseM::eInfection);
    EXPECT_EQ(kit.Held("Flu").GetSigns(), (Texts{"Cough", "Fever", "Limp"}));
    EXPECT_TRUE(kit.Held("Flu").GetSymptoms().empty());

    struct Case {
        const char* name;
        bool immunity;
        bool shaman;
    };
    const Case cases[] = {
        {"Flu", true, true},     // 0.5 and 1
        {"Chill", false, false}, // 0 and 0
        {"Stray", false, true},  // neither stated: none, and the group's "shamanHelp" 1
        {"Gone", false, true},   // no entry: the group's alone
    };
    for (const Case& c : cases) {
        Sickness sickness;
        sickness.Set(c.name, {}, 1);
        sickness.LoadFlags(kit.Ptrs());
        EXPECT_EQ(sickness.GetImmunityFlag(), c.immunity) << c.name;
        EXPECT_EQ(sickness.IsShamanHelped(), c.shaman) << c.name;
    }
}

TEST(SicknessRecord, TheRecordKeepsAllButTheFlagsWhichComeBackFromTheRules)
{
    DiseaseKit kit;
    Sickness flu = kit.Of("Flu", 9, 2);
    flu.RevealSign(2);
    kit.Diseases().AddSickness(flu);
    kit.Diseases().AddFoodVariety("Red");
    kit.Diseases().m_immunity = 73.5f;
    kit.Diseases().m_immunityMod = -5.f;

    DiseaseM loaded;
    testing_support::SaveAndLoad(kit.Diseases(), loaded);
    ASSERT_EQ(loaded.GetSicknesses().size(), 1u);
    const Sickness back = loaded.GetSicknesses().front();
    EXPECT_EQ(back.GetName(), "Flu");
    EXPECT_EQ(back.GetSigns(), flu.GetSigns());
    EXPECT_EQ(back.GetSymptoms(), Texts{"Limp"});
    EXPECT_EQ(back.GetDuration(), 9);
    EXPECT_EQ(back.GetRemedy(), 2);
    EXPECT_FALSE(back.GetImmunityFlag() || back.IsShamanHelped());
    EXPECT_EQ(loaded.GetFoodVariety(), kit.Diseases().GetFoodVariety());
    EXPECT_FLOAT_EQ(loaded.m_immunity, 73.5f);
    EXPECT_FLOAT_EQ(loaded.m_immunityMod, -5.f);

    loaded.InitPtrs(kit.person, kit.Ptrs());
    loaded.ReloadFlags();
    EXPECT_TRUE(loaded.GetSicknesses().front().GetImmunityFlag());
    EXPECT_TRUE(loaded.GetSicknesses().front().IsShamanHelped());

    // The record as the archive writes it: format, name, symptoms, signs (each list after the
    // archive's class header of its first list), duration, remedy.
    const std::string text = testing_support::SaveToText(flu);
    EXPECT_NE(text.find(" 0 3 Flu 0 0 1 0 4 Limp 3 0 5 Cough 5 Fever 4 Limp 9 2"),
              std::string::npos)
        << text;
}

TEST(SicknessRecord, ASicknessGoneFromTheRulesLoadsWithoutFlagsAndEndsByItsDuration)
{
    CreatureKit kit; // the shipped rules, which have no group defaults
    boost::shared_ptr<Human> person = kit.Member(3, 3);
    Sickness gone;
    gone.Set("Plague", {"Boils"}, 6);
    person->m_diseaseM.AddSickness(gone);
    DiseaseM loaded;
    testing_support::SaveAndLoad(person->m_diseaseM, loaded);
    person->m_diseaseM = loaded;
    person->m_diseaseM.InitPtrs(person, kit.Ptrs());
    person->m_diseaseM.ReloadFlags();
    const Sickness back = person->m_diseaseM.GetSicknesses().front();
    EXPECT_FALSE(back.GetImmunityFlag() || back.IsShamanHelped());
    // A sign that names no symptom shows and does nothing.
    for (int i = 0; i < 3 * kit.Clock().GetTicksPerDay() / 12; ++i)
        kit.Tick();
    EXPECT_FALSE(person->m_diseaseM.HasSickness("Plague"));
    EXPECT_EQ(person->m_motor.m_mobility, 1.f);
    // The member lives on its own needs meanwhile, so other lines may follow the recovery.
    const auto& events = kit.Events().m_timeline.GetEvents();
    const std::string recovered = person->GetName() + " recovered from Plague";
    EXPECT_TRUE(std::any_of(events.begin(), events.end(),
                            [&](const auto& event) { return event.m_text == recovered; }));
}
