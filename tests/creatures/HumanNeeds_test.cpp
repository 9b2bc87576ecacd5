/*
 * Tests of a person's bodily needs: the periodic fall of sleep, food and water, body temperature,
 * drinking and the list of symptoms. DiseaseKit supplies one person and a small set of sicknesses.
 * Tests set a need, a temperature or a water cell directly, make a single call and read back the
 * value, the last thought, the sickness and the number of random draws. The needs move only on the
 * person's own 48-tick step, so the clock is brought to it before UpdateNeeds is called.
 */
#include "DiseaseKit.h"

#include "events/AchieveMg.h"
#include "objects/items/Storage.h"
#include "objects/items/Wearable.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

using namespace creatures_test;

namespace {

enum class Need { eSleep, eFood, eWater };

// Returns a reference, so the same helper sets a row's need before the step and reads it
// afterwards.
float& Value(Human& member, Need need)
{
    NeedsM& needs = member.m_needs;
    return need == Need::eSleep  ? needs.m_sleep
           : need == Need::eFood ? needs.m_food
                                 : needs.m_water;
}

// The last thought, or an empty one.
Thought LastThought(const Human& member)
{
    const std::vector<Thought> thoughts = member.GetThoughts();
    return thoughts.empty() ? Thought() : thoughts.back();
}

} // namespace

// One step of the needs for every row: the value after it, the message, and the sickness of
// the need caught (at 30 or below) or cured (above). The fixture's only "hungry" sickness is
// Chill; "thirsty" has none, so catching it logs that its list is empty.
TEST(HumanNeeds, EachStepFallsByTheRewardsAndWarnsAtThirtyAndTen)
{
    // One case of a single step: the need, its reward modifier, the value on both sides of the
    // step and the thought expected from it.
    struct Row {
        Need need;
        float modifier; // of the need's reward type
        float before;
        float after;
        std::string message; // "" for none
        int kind;            // of the message's thought
    };
    const int feeling = Thought::eFeeling;
    const int alert = Thought::ePlain; // shown as the label too
    // Above 30 a step takes 1 from food or sleep and 2 from water, at 30 or below half of that,
    // times 1 minus the modifier: food at 30 with 0.25 loses 0.5 * 0.75 = 0.375. A modifier above
    // 1 stops the fall but never raises the need. The value before the step picks the message:
    // water going from 31 to 29 stays silent, and food going from 10.5 to 10 is still "Hungry!".
    const Row rows[] = {
        {Need::eFood, 0.25f, 40.f, 39.25f, "", 0},
        {Need::eFood, 0.25f, 30.f, 29.625f, "Hungry!", feeling},
        {Need::eFood, 0.25f, 10.f, 9.625f, "Starving!", alert},
        {Need::eFood, 1.5f, 30.f, 30.f, "Hungry!", feeling},
        {Need::eFood, 0.f, 10.5f, 10.f, "Hungry!", feeling},
        {Need::eWater, 0.f, 31.f, 29.f, "", 0},
        {Need::eWater, 0.f, 30.f, 29.f, "Thirsty!", feeling},
        {Need::eWater, 0.5f, 8.f, 7.5f, "Dehydrated!", alert},
        {Need::eSleep, 0.f, 40.f, 39.f, "", 0},
        {Need::eSleep, 0.f, 30.f, 29.5f, "", 0},
        {Need::eSleep, 2.f, 20.f, 20.f, "", 0},
    };
    const std::map<Need, std::string> rewardType = {
        {Need::eFood, "HungerMod"}, {Need::eWater, "ThirstMod"}, {Need::eSleep, "SleepMod"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(static_cast<int>(row.need)) + " at " +
                     std::to_string(row.before) + " with " + std::to_string(row.modifier));
        // A new kit for each row, since rewards, thoughts and sicknesses would otherwise carry
        // over.
        DiseaseKit kit;
        Human& member = *kit.person;
        kit.GiveReward(rewardType.at(row.need), row.modifier);
        // The other needs sit at 50, well above the warning line, so that a thought can come from
        // the row's need alone. The row's own value has to be set after this.
        member.m_needs.m_sleep = member.m_needs.m_food = member.m_needs.m_water = 50.f;
        Value(member, row.need) = row.before;
        if (row.need == Need::eFood && row.before > 30.f)
            kit.Give("Chill", 1000); // cured by a step above 30
        kit.PhaseNow(member, 48);
        member.UpdateNeeds();

        EXPECT_FLOAT_EQ(Value(member, row.need), row.after);
        const Thought last = LastThought(member);
        EXPECT_EQ(last.GetText(), row.message);
        if (!row.message.empty()) {
            EXPECT_EQ(last.GetKind(), row.kind);
        }
        // Judged by the value before the step, with 30 itself counting as low.
        const bool low = row.before <= 30.f;
        if (row.need == Need::eFood) {
            // One check covers both directions: a low row had no Chill and must catch it, a higher
            // one was given it and must lose it.
            EXPECT_EQ(member.m_diseaseM.HasSickness("Chill"), low);
        }
        EXPECT_EQ(CountLines(kit.Log(), "ALERT: SickList is empty: thirsty"),
                  row.need == Need::eWater && low ? 1 : 0);
    }
}

TEST(HumanNeeds, NothingHappensOffTheNeedsPeriod)
{
    DiseaseKit kit;
    Human& member = *kit.person;
    // At 20 a step would lower the food and bring a thought, so an unchanged value and no thoughts
    // prove that none ran.
    member.m_needs.m_food = 20.f;
    kit.PhaseNow(member, 48);
    kit.Clock().Tick(); // one tick past its period
    member.UpdateNeeds();
    EXPECT_FLOAT_EQ(member.m_needs.m_food, 20.f);
    EXPECT_TRUE(member.GetThoughts().empty());
}

// Exposure compares the cell's heat with the clothes' warmth; a body below 32 degrees after
// the two-legged step freezes, keeping a cause set before.
TEST(HumanNeeds, ColdExposesAndFreezesBelowThirtyTwo)
{
    // In a cell at 5 degrees a warmth of 0.5 leaves the person exposed and 0.75 does not.
    for (const float warmth : {0.5f, 0.75f}) {
        DiseaseKit kit;
        Human& member = *kit.person;
        const sf::Vector2i cell = member.GetPos();
        kit.Map().m_weather.SetTemperature(cell.x, cell.y, 5.f);
        ObjInitParams params(cell.x, cell.y, "Hat", "Fur", kit.Ptrs());
        params.m_containerID = member.m_id;
        const boost::shared_ptr<Wearable> hat = Wearable::Create(params, "");
        ASSERT_TRUE(hat);
        // Set by hand after creation, so the case does not depend on the insulation the hat is
        // made with.
        hat->m_insulation = warmth;
        member.m_body.Wear(hat);
        member.UpdateBodyTemperature();
        EXPECT_EQ(member.HasStatus(ObjectStatus::eExposed), warmth < 0.75f) << warmth;
    }

    // The starts lie on both sides of 32, two of them close to it, where the step itself may
    // decide the outcome.
    for (const float start : {20.f, 30.f, 31.5f, 32.2f, 37.f}) {
        for (const bool wounded : {false, true}) {
            DiseaseKit kit;
            Human& member = *kit.person;
            if (wounded)
                member.SetCauseOfDeath("Bleeding");
            member.m_bodyTemp = start;
            // Returns false when the person froze in this step, which must agree with IsDead.
            const bool lives = member.UpdateBodyTemperature();
            const bool frozen = member.m_bodyTemp < 32.f; // after the two-legged step
            EXPECT_EQ(lives, !frozen) << start;
            EXPECT_EQ(member.IsDead(), frozen) << start;
            if (frozen) {
                // Freezing fills in the cause just when none is set, so a person already marked as
                // bleeding keeps that cause.
                EXPECT_EQ(member.GetCauseOfDeath(), wounded ? "Bleeding" : "Frozen to death");
            }
        }
    }
}

TEST(HumanNeeds, ColdAndHotAreStrictlyBeyondTheirLimits)
{
    DiseaseKit kit;
    Human& member = *kit.person;
    const struct {
        float temperature;
        bool cold, hot;
    } rows[] = {
        {35.9f, true, false}, {36.f, false, false}, {37.5f, false, false}, {37.6f, false, true}};
    // Cold is below 36 and hot above 37.5; both limits themselves are neither.
    for (const auto& row : rows) {
        member.m_bodyTemp = row.temperature;
        EXPECT_EQ(member.IsCold(), row.cold) << row.temperature;
        EXPECT_EQ(member.IsHot(), row.hot) << row.temperature;
    }
}

// Water that is no river or coast may make one sick: one draw for the roll and, on a hit, one
// for the sickness; fresh water and a clean skin draw nothing.
TEST(HumanNeeds, DrinkingRollsOnlyForDirtyWater)
{
    {
        DiseaseKit kit;
        Human& member = *kit.person;
        const int draws = kit.Draws();
        // A cell without water gives (-1, -1) in place of the cell drunk from, and leaves no
        // thought and no draw.
        EXPECT_EQ(member.DrinkFromCell(), sf::Vector2i(-1, -1));
        EXPECT_TRUE(member.GetThoughts().empty());
        EXPECT_EQ(kit.Draws(), draws);
    }
    for (const bool source : {true, false}) {
        DiseaseKit kit;
        Human& member = *kit.person;
        const sf::Vector2i cell = member.GetPos();
        LayerWater& water = kit.Map().m_waterLayer;
        water.AddWater(cell.x, cell.y, 5);
        if (source)
            water.m_river.m_inflow.Set(cell.x, cell.y, 3); // the river ran here at its rebuild
        // Makes sure the cell really is of the kind the round is about, before the thought and the
        // draws are judged by it.
        ASSERT_EQ(water.IsWaterSource(cell.x, cell.y), source);
        const float before = member.m_needs.m_water;
        const int draws = kit.Draws();
        EXPECT_EQ(member.DrinkFromCell(), cell);
        EXPECT_FLOAT_EQ(member.m_needs.m_water, before + 50.f);
        const Thought last = LastThought(member);
        EXPECT_EQ(last.GetText(), source ? "I drank fresh water" : "I drank dirty water");
        EXPECT_EQ(last.GetDetail(), source ? "The best kind of water" : "Hope I don't get sick");
        // The count follows from the outcome: fresh water takes 0 draws, dirty water 1 for a roll
        // that misses, and 2 when the person ends up with the sickness.
        const int expected = source ? 0 : member.m_diseaseM.HasSickness("Wound") ? 2 : 1;
        EXPECT_EQ(kit.Draws() - draws, expected);
    }
    for (const bool clean : {true, false}) {
        DiseaseKit kit;
        Human& member = *kit.person;
        const auto skin = boost::dynamic_pointer_cast<Storage>(
            kit.Gom().CreateObject(ObjInfo("Bag", "Waterskin"), 3, 3, -1));
        ASSERT_TRUE(skin);
        // An empty skin is refused with false, which lets a caller tell that nothing was drunk.
        EXPECT_FALSE(member.DrinkFromContainer(skin)); // empty: no thought
        EXPECT_TRUE(member.GetThoughts().empty());
        skin->FillAqua(2, clean);
        const int draws = kit.Draws();
        EXPECT_TRUE(member.DrinkFromContainer(skin));
        EXPECT_EQ(LastThought(member).GetText(), "I drank from waterskin");
        // Equal draw counts are expected for clean water and different ones for dirty, so this
        // catches both a needless roll and a missing one.
        EXPECT_EQ(kit.Draws() == draws, clean);
    }
}

TEST(HumanNeeds, SymptomsAreListedInOrderWithCommas)
{
    DiseaseKit kit;
    Human& member = *kit.person;
    EXPECT_EQ(member.GetSymptomsText(), "");
    // Two signs of the first sickness and one of the second are revealed before they are added, so
    // the text has to join symptoms across sicknesses.
    Sickness flu = kit.Of("Flu", 1000);
    flu.RevealSign(0);
    flu.RevealSign(1);
    Sickness chill = kit.Of("Chill", 1000);
    chill.RevealSign(0);
    member.m_diseaseM.AddSickness(flu);
    member.m_diseaseM.AddSickness(chill);
    // The separator goes before each symptom but the first, so three of them read "a, b, c" with
    // no comma at the end.
    std::string joined;
    for (const std::string& symptom : member.m_diseaseM.GetAllSymptoms())
        joined += (joined.empty() ? "" : ", ") + symptom;
    // Without this, two empty texts would match and the comparison below would show nothing.
    ASSERT_FALSE(joined.empty());
    EXPECT_EQ(member.GetSymptomsText(), joined);
}
