// A creature's injuries: where a hit lands, bruises and cuts and the parts they disable, the
// defence of each part, remedies, pain and treatment, and healing on the creature's phase.

#include "CreatureKit.h"

#include "objects/items/Wearable.h"

#include <gtest/gtest.h>

using namespace creatures_test;

namespace {

// Calls the body's tick at every clock tick until the part is unhurt; the number of steps that
// healed it. Each step must fall on the creature's 48-times-a-day phase, and every such tick
// must heal.
int StepsToHeal(CreatureKit& kit, Animal& creature, BodyPart::Part part)
{
    const int period = kit.Clock().GetTicksPerDay() / 48;
    int steps = 0;
    int tick = 0;
    for (; tick < 200 * period && creature.m_body.GetPartBruise(part) > 0; ++tick) {
        const int before = creature.m_body.GetPartBruise(part);
        creature.m_body.Update();
        if (creature.m_body.GetPartBruise(part) != before) {
            ++steps;
            EXPECT_EQ((kit.Clock().GetTick() + creature.GetRandSeed()) % period, 0)
                << "healed off its phase at tick " << kit.Clock().GetTick();
        }
        kit.Clock().Advance(1);
    }
    EXPECT_LE(tick, steps * period);
    return steps;
}

} // namespace

TEST(BodyInjury, HitsLandOnTheSixPartsAndNowhereElse)
{
    CreatureKit kit;
    const BodyPart::Part struck[] = {BodyPart::eTorso,    BodyPart::eRightHand, BodyPart::eLeftHand,
                                     BodyPart::eRightLeg, BodyPart::eLeftLeg,   BodyPart::eHead};
    for (int index = 0; index < 6; ++index)
        EXPECT_EQ(Body::HitLocation(index), struck[index]) << index;
    EXPECT_EQ(kit.Log(), "");
    for (int index : {6, -1, 1000})
        EXPECT_EQ(Body::HitLocation(index), BodyPart::eTorso) << index;
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Body part hit not defined, defaulting torso"), 3);
}

TEST(BodyInjury, CutsBleedAndOverAHundredAPartIsDisabledForGood)
{
    CreatureKit kit;
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 4, 4);
    Body& body = bear->m_body;
    body.AddPartCut(BodyPart::eRightHand, 12);
    EXPECT_EQ(bear->GetBleeding(), 2);
    body.AddPartCut(BodyPart::eRightHand, 4); // a fifth of 4 is nothing
    EXPECT_EQ(body.GetPartCut(BodyPart::eRightHand), 16);
    EXPECT_EQ(bear->GetBleeding(), 2);
    body.AddPartBruise(BodyPart::eRightLeg, 100);
    EXPECT_FALSE(body.m_parts[BodyPart::eRightLeg].IsDisabled());
    body.AddPartBruise(BodyPart::eRightLeg, 1);
    EXPECT_TRUE(body.m_parts[BodyPart::eRightLeg].IsDisabled());

    // A cut over 100 disables a hand as well, and only that hand.
    body.AddPartCut(BodyPart::eLeftHand, 100);
    EXPECT_FALSE(body.IsLeftHandDisabled());
    body.AddPartCut(BodyPart::eLeftHand, 1);
    EXPECT_TRUE(body.IsLeftHandDisabled());
    EXPECT_FALSE(body.IsRightHandDisabled());
    EXPECT_EQ(bear->GetBleeding(), 2 + 20);

    // The parts heal on the creature's phase only; the disabled ones never again.
    kit.PhaseTo(*bear, 48);
    bear->SetRandSeed(bear->GetRandSeed() + 1); // its next healing tick is 149 ticks away
    body.Update();
    EXPECT_EQ(body.GetPartCut(BodyPart::eRightHand), 16);
    kit.Clock().Advance(kit.Clock().GetTicksPerDay() / 48 - 1);
    for (int step = 0; step < 3; ++step) {
        body.Update();
        kit.Clock().Advance(kit.Clock().GetTicksPerDay() / 48);
    }
    EXPECT_EQ(body.GetPartCut(BodyPart::eRightHand), 13);
    EXPECT_EQ(body.GetPartBruise(BodyPart::eRightLeg), 101);
    EXPECT_EQ(body.GetPartCut(BodyPart::eLeftHand), 101);
}

TEST(BodyInjury, DefenceIsTheBaseAndTheArmourWornOnThePart)
{
    CreatureKit kit;
    boost::shared_ptr<Homo> nomad = kit.Make<Homo>("Homo", "Nomad", 5, 3);
    Body& body = nomad->m_body;
    ASSERT_EQ(body.m_parts.size(), 6u);
    boost::shared_ptr<VGO> hat = kit.Create("Hat", "Fur", 5, 3);
    kit.Cell(5, 3).UnaddObject(hat->m_id);
    boost::dynamic_pointer_cast<Wearable>(hat)->m_armor = 5.f; // a helmet
    ASSERT_TRUE(body.Wear(hat));

    body.m_baseDefense = 10.f;
    EXPECT_FLOAT_EQ(body.GetDefense(BodyPart::eHead), 15.f);
    EXPECT_FLOAT_EQ(body.GetDefense(BodyPart::eTorso), 10.f);
    EXPECT_EQ(body.GetAverageDefense(), (15 + 5 * 10) / 6);
    // The running sum is truncated at each step: with the helmet 7, 9, 11, 13, 15, 17 and
    // 17 / 6 = 2, where the sum of 20 untruncated would give 3; bare 2, 4, ..., 12 and 2.
    body.m_baseDefense = 2.5f;
    EXPECT_EQ(body.GetAverageDefense(), 2);
    body.RemoveFromBodyWear(hat);
    EXPECT_EQ(body.GetAverageDefense(), 2);

    // Blows wear down what is worn on the struck part; a bare part takes them as they are.
    ASSERT_TRUE(body.Wear(hat));
    const float durability = hat->m_durability;
    body.WearDamage(BodyPart::eHead, 3);
    EXPECT_FLOAT_EQ(hat->m_durability, durability - 3.f);
    body.WearDamage(BodyPart::eLeftLeg, 3);
    EXPECT_FLOAT_EQ(hat->m_durability, durability - 3.f);
}

TEST(BodyInjury, RemediesPainAndTreatment)
{
    CreatureKit kit;
    boost::shared_ptr<Homo> nomad = kit.Make<Homo>("Homo", "Nomad", 5, 3);
    kit.UseSheet(kit.Store().m_itemSheet, kit.Store().m_itemEntries, R"(<items>
      <Herb type="obj"><category>Food</category>
        <Yarrow type="obj"><stats><bodyRev>2.9</bodyRev></stats></Yarrow>
        <Broken type="obj"><stats><bodyRev>lots</bodyRev></stats></Broken>
        <Mint type="obj"/>
      </Herb>
    </items>)");
    Body& body = nomad->m_body;
    EXPECT_EQ(body.GetTotalPain(), 0);
    EXPECT_FALSE(body.NeedsTreatment()); // unhurt

    body.AddPartBruise(BodyPart::eTorso, 3);
    EXPECT_EQ(body.GetTotalPain(), 3);
    EXPECT_TRUE(body.NeedsTreatment());
    body.AddPartCut(BodyPart::eLeftLeg, 2);
    EXPECT_EQ(body.GetTotalPain(), 5);

    struct Case {
        const char* type;
        const char* name;
        int herbs;
        const char* logLine; // nullptr: none
    };
    const Case cases[] = {
        {"Herb", "Mint", 0, nullptr}, // no remedy at all
        {"Herb", "Broken", 0, "ERROR: ValidateFloatText not valid"},
        {"Stone", "Unknown", 0, "ALERT: GetSheetForInfo no sheet"},
        {"Herb", "Yarrow", 2, nullptr}, // truncated
    };
    int herbs = 0;
    for (const Case& c : cases) {
        kit.ClearLog();
        body.ApplyItemEffects(ObjInfo(c.type, c.name));
        herbs += c.herbs;
        for (const auto& entry : body.m_parts)
            EXPECT_EQ(entry.second.GetHerbs(), herbs) << c.name << " part " << entry.first;
        if (c.logLine != nullptr)
            EXPECT_EQ(CountLines(kit.Log(), c.logLine), 1) << c.name;
        else
            EXPECT_EQ(kit.Log(), "") << c.name;
    }
    // Hurt parts with herbs in them heal on their own; asking changes nothing.
    EXPECT_FALSE(body.NeedsTreatment());
    EXPECT_FALSE(body.NeedsTreatment());
    EXPECT_EQ(body.GetTotalPain(), 5);
}

TEST(BodyInjury, ABruiseOfFiftyHealsInFiftyStepsOrTwentyFiveWithHerbs)
{
    CreatureKit kit;
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 4, 4);
    bear->SetRandSeed(37); // any phase
    bear->m_body.AddPartBruise(BodyPart::eTorso, 50);
    EXPECT_EQ(StepsToHeal(kit, *bear, BodyPart::eTorso), 50);

    bear->m_body.AddPartBruise(BodyPart::eHead, 50);
    bear->m_body.m_parts[BodyPart::eHead].AddHerbs(25);
    EXPECT_EQ(StepsToHeal(kit, *bear, BodyPart::eHead), 25);
    EXPECT_EQ(bear->m_body.m_parts[BodyPart::eHead].GetHerbs(), 0);
}
