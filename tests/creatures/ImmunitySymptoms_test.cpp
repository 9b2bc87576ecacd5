// The immunity score fed by the variety of recent food, the exposure roll against it, remedies
// from eaten food, and what symptoms do when they appear, every two hours and at recovery.

#include "DiseaseKit.h"

#include "core/RandGen.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

using namespace creatures_test;
using testing_support::CountLines;

using Texts = std::vector<std::string>;
using Effects = std::vector<std::pair<std::string, float>>;

// The score works out as 100 less the age, plus 10 for each food, plus the modifier. One food at
// age 30 with -15 gives 100 - 30 + 10 - 15 = 65. A trait of 0.2 adds 20 to the chance of a tribe
// member, 110 to 130, and leaves the stored score alone.
TEST(ImmunityFoodVariety, ImmunityIsVarietyLessAgeAndTheTraitCountsForTheTribeAlone)
{
    struct Case {
        int foods;
        float age;
        float modifier;
        float trait; // "TRAITIMMUNE"; below 0 none
        bool member; // of the player's tribe
        float immunity;
        float chance;
    };
    const Case cases[] = {
        {3, 20.f, 0.f, -1.f, true, 110.f, 110.f},  {3, 20.f, 0.f, 0.2f, true, 110.f, 130.f},
        {3, 20.f, 0.f, 0.2f, false, 110.f, 110.f}, {0, 60.f, 0.f, -1.f, true, 40.f, 40.f},
        {1, 30.f, -15.f, -1.f, false, 65.f, 65.f},
    };
    for (const Case& c : cases) {
        DiseaseKit kit;
        if (c.trait >= 0.f)
            kit.Gom().m_tribeData.AddTrait("TRAITIMMUNE", c.trait);
        boost::shared_ptr<Bipedal> who = kit.person;
        if (!c.member)
            who = kit.Make<Homo>("Homo", "Nomad", 5, 3);
        who->m_age.SetAge(c.age);
        for (int food = 0; food < c.foods; ++food)
            who->m_diseaseM.AddFoodVariety("Food" + std::to_string(food));
        who->m_diseaseM.m_immunityMod = c.modifier;
        // The score is stored, not worked out on reading, so this call has to follow the changes
        // to age, foods and modifier.
        who->m_diseaseM.UpdateImmunity();
        EXPECT_FLOAT_EQ(who->m_diseaseM.m_immunity, c.immunity) << c.foods << " " << c.age;
        EXPECT_FLOAT_EQ(who->m_diseaseM.GetImmunityChance(), c.chance) << c.trait << c.member;
    }
}

TEST(ImmunityFoodVariety, AFoodCountsForTwoHoursAfterItWasLastEaten)
{
    DiseaseKit kit;
    DiseaseM& diseases = kit.Diseases();
    kit.person->m_age.SetAge(20.f);
    diseases.AddFoodVariety("Red");
    diseases.AddFoodVariety("Red");
    // The second meal of the same food leaves one entry at 0, so variety counts kinds and not
    // meals.
    EXPECT_EQ(diseases.GetFoodVariety(), (std::map<std::string, int>{{"Red", 0}}));
    EXPECT_EQ(CountLines(kit.Log(), "Food variety exists, resetting time"), 1);

    // Hourly steps, with a meal of "Blue" before the second.
    const std::vector<std::map<std::string, int>> after = {
        {{"Red", 1}}, {{"Blue", 1}, {"Red", 2}}, {{"Blue", 2}}, {}};
    for (std::size_t hour = 0; hour < after.size(); ++hour) {
        if (hour == 1)
            diseases.AddFoodVariety("Blue");
        // Each step ages the entries by one, and an entry is dropped when it would reach 3. Red
        // goes 1, 2, gone; Blue starts one step later and is gone after the fourth. At age 20 the
        // immunity therefore runs 90, 100, 90, 80, updated by the step itself.
        kit.Phase(24);
        EXPECT_EQ(diseases.GetFoodVariety(), after[hour]) << hour;
        EXPECT_FLOAT_EQ(diseases.m_immunity, 80.f + 10.f * float(after[hour].size())) << hour;
    }
}

TEST(ImmunityFoodVariety, AnExposureSickensWhenTheDrawModNBeatsTheChance)
{
    DiseaseKit kit;
    DiseaseM& diseases = kit.Diseases();
    kit.person->m_age.SetAge(60.f);
    diseases.UpdateImmunity();
    ASSERT_FLOAT_EQ(diseases.GetImmunityChance(), 40.f);
    std::set<int> sickening;
    for (int roll = 0; roll < 3000; ++roll) {
        // The draw is read from a copy, so RollExposure then makes the same one. The comparison is
        // strict: against a chance of 40 a remainder of 40 stays healthy and 41 sickens.
        RandUnit next = kit.NextDraws();
        const int remainder = next.Next() % 90;
        const bool sick = diseases.RollExposure(90);
        EXPECT_EQ(sick, remainder > 40) << remainder;
        if (sick)
            sickening.insert(remainder);
    }
    EXPECT_EQ(sickening.size(), 49u); // 41 to 89
    EXPECT_EQ(*sickening.begin(), 41);

    // The largest remainder of a division by 90 is 89, which does not beat 89, so no roll can
    // sicken.
    diseases.m_immunity = 89.f;
    for (int roll = 0; roll < 3000; ++roll)
        EXPECT_FALSE(diseases.RollExposure(90));
}

TEST(ImmunityFoodVariety, AnEatenRemedyGoesToTheSicknessesThatTakeRemedies)
{
    DiseaseKit kit;
    kit.UseSheet(kit.Store().m_itemSheet, kit.Store().m_itemEntries,
                 R"(<items><Herb type="obj"><category>Edible</category>
                      <Test type="obj"><stats><diseaseRev>2.7</diseaseRev></stats></Test>
                      <Plain type="obj"/></Herb></items>)");
    kit.Give("Flu", 50);   // "immunity" 0.5
    kit.Give("Chill", 50); // "immunity" 0
    kit.Diseases().ApplyEatenItem(ObjInfo("Herb", "Test"));
    kit.Diseases().ApplyEatenItem(ObjInfo("Herb", "Plain"));
    // The 2.7 is cut down to 2, where rounding would give 3, and the plain herb without the stat
    // adds nothing.
    EXPECT_EQ(kit.Held("Flu").GetRemedy(), 2);
    EXPECT_EQ(kit.Held("Chill").GetRemedy(), 0);
}

TEST(SymptomEffects, ActivateEffectsAddPerSymptomAndComeBackOffAtRecovery)
{
    DiseaseKit kit;
    DiseaseM& diseases = kit.Diseases();
    Motor& motor = kit.person->m_motor;
    // Fever shown by two sicknesses, a limp by the first, each applied as it appears.
    for (const auto& [name, shown] : {std::pair<const char*, Texts>{"Flu", {"Fever", "Limp"}},
                                      std::pair<const char*, Texts>{"Stray", {"Fever"}}}) {
        // The sickness is prepared outside the creature and added once its signs are revealed.
        Sickness sickness = kit.Of(name, 50);
        const Texts signs = sickness.GetSigns();
        for (const std::string& symptom : shown) {
            // RevealSign takes a position in the sign list, so the name is looked up first. A
            // missing name gives the position past the end, which the next check would catch.
            const auto at = std::find(signs.begin(), signs.end(), symptom) - signs.begin();
            ASSERT_EQ(sickness.RevealSign(static_cast<int>(at)), symptom);
            // The effects are applied by hand here. If AddSickness applied them as well, the
            // modifier below would be 60 instead of 30.
            diseases.ApplySymptomEffects(kit.Rules(), symptom, true);
        }
        diseases.AddSickness(sickness);
    }
    EXPECT_FLOAT_EQ(diseases.m_immunityMod, 30.f);
    EXPECT_FLOAT_EQ(motor.m_mobility, 0.f);
    EXPECT_FALSE(motor.m_canMove);
    // Fever is listed once per sickness that shows it, in the order the sicknesses were added, and
    // its effect is counted twice in the same way: 15 + 15 = 30.
    EXPECT_EQ(diseases.GetAllSymptoms(), (Texts{"Fever", "Limp", "Fever"}));

    diseases.Recover("Flu");
    // Recovery takes off just the share of the sickness that ended, so Stray's fever keeps its 15
    // while the limp's loss of mobility is given back.
    EXPECT_FLOAT_EQ(diseases.m_immunityMod, 15.f);
    EXPECT_FLOAT_EQ(motor.m_mobility, 1.f);
    EXPECT_TRUE(motor.m_canMove);
    diseases.Recover("Stray");
    EXPECT_FLOAT_EQ(diseases.m_immunityMod, 0.f);
    EXPECT_TRUE(diseases.GetAllSymptoms().empty());
}

TEST(SymptomEffects, ANewSignAppliesItsEffectsAndComaShows)
{
    DiseaseKit kit;
    kit.Give("Stray", 50); // Fever (immunity 15) or Coma (mobility -1)
    for (int step = 0; step < 2; ++step) {
        RandUnit next = kit.NextDraws();
        // The pick is the coming draw modulo 2, made unsigned so that the index cannot be
        // negative.
        const std::string expected = Texts{"Fever", "Coma"}[unsigned(next.Next()) % 2];
        const bool first = kit.Held("Stray").GetSymptoms().empty();
        // The second draw may land on the sign already shown. Nothing new has to appear then, and
        // the checks below must hold with one sign or with both.
        const bool shows = first || !kit.Held("Stray").HasSymptom(expected);
        kit.Phase(4);
        if (shows) {
            EXPECT_EQ(kit.Held("Stray").GetSymptoms().back(), expected);
        }
        EXPECT_EQ(kit.Diseases().IsInComa(), kit.Held("Stray").HasSymptom("Coma"));
        EXPECT_EQ(kit.person->IsInComa(), kit.Held("Stray").HasSymptom("Coma"));
        EXPECT_FLOAT_EQ(kit.Diseases().m_immunityMod,
                        kit.Held("Stray").HasSymptom("Fever") ? 15.f : 0.f);
        EXPECT_FLOAT_EQ(kit.person->m_motor.m_mobility,
                        kit.Held("Stray").HasSymptom("Coma") ? 0.f : 1.f);
    }
}

TEST(SymptomEffects, AHeldCreatureStaysHeldWhileASymptomComesAndGoes)
{
    DiseaseKit kit;
    boost::shared_ptr<Homo> caught = kit.Make<Homo>("Homo", "Nomad", 5, 3);
    // Being held is kept apart from m_canMove. The limp's recovery turns m_canMove back on and
    // must not free the creature with it.
    caught->m_motor.SetHeld(true);
    Sickness flu = kit.Of("Flu", 4);
    ASSERT_EQ(flu.RevealSign(2), "Limp");
    caught->m_diseaseM.AddSickness(flu);
    caught->m_diseaseM.ApplySymptomEffects(kit.Rules(), "Limp", true);
    EXPECT_TRUE(caught->m_motor.IsHeld());
    caught->m_diseaseM.Recover("Flu");
    EXPECT_TRUE(caught->m_motor.m_canMove);
    EXPECT_TRUE(caught->m_motor.IsHeld());
    const sf::Vector2i at = caught->GetPos();
    // Sixty motor updates show that the held flag alone keeps the creature on its cell, though
    // m_canMove is true.
    for (int tick = 0; tick < 60; ++tick)
        caught->m_motor.Update();
    EXPECT_EQ(caught->GetPos(), at);
}

TEST(SymptomEffects, EveryTwoHoursContinuousEffectsAndShiver)
{
    DiseaseKit kit;
    Human& person = *kit.person;
    // Food starts at 1 so that Hunger -3 takes it below zero, which would expose any clamping.
    person.m_needs.m_food = 1.f;
    person.m_needs.m_water = 50.f;
    const float stamina = person.m_motor.m_stamina;
    Sickness flu = kit.Of("Flu", 50);
    flu.RevealSign(0); // Cough: Stamina 5, Hunger -3, Pain, "sfxCough", shivering
    flu.RevealSign(1); // Fever: Thirst -2
    kit.Diseases().AddSickness(flu);
    // The queue is emptied first so that the 40 entries counted below come from this phase alone.
    person.ClearAnimateQueue();
    kit.Phase(12);
    EXPECT_FLOAT_EQ(person.m_motor.m_stamina, stamina - 1.f);
    EXPECT_FLOAT_EQ(person.m_needs.m_food, -2.f); // unclamped
    EXPECT_FLOAT_EQ(person.m_needs.m_water, 48.f);
    EXPECT_EQ(person.GetAnimateQueue().size(), 40u);

    // Another text under "animate" does nothing; a sign with no entry does nothing at all.
    person.ClearAnimateQueue();
    kit.Diseases().TickSymptoms(kit.Rules(), "Limp");
    kit.Diseases().TickSymptoms(kit.Rules(), "Ghost");
    EXPECT_TRUE(person.GetAnimateQueue().empty());
    // Stamina is still just 1 below the start, so neither of the two direct calls took anything
    // more.
    EXPECT_FLOAT_EQ(person.m_motor.m_stamina, stamina - 1.f);
}

TEST(SymptomEffects, TheDisplayListsContinuousThenActivatePairs)
{
    DiseaseKit kit;
    // Blush is the activate effect and comes last, after the continuous ones. The sound and the
    // animation of the cough are not listed.
    EXPECT_EQ(kit.Diseases().GetSymptomEffects("Cough"),
              (Effects{{"Stamina", 5.f}, {"Hunger", -3.f}, {"Pain", 1.f}, {"Blush", 3.f}}));
    // The limp is shown under the name motorEffect, although what it changes on the creature is
    // mobility.
    EXPECT_EQ(kit.Diseases().GetSymptomEffects("Limp"), (Effects{{"motorEffect", -1.f}}));
    EXPECT_TRUE(kit.Diseases().GetSymptomEffects("Ghost").empty());
}
