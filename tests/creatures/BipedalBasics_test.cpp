// Two-legged creatures: first names, cover and hair by sex and age, the body temperature, the
// build of the body, meals, enemies by tribe relations, and attacks with what is in hand.

#include "CreatureKit.h"

#include "core/HexGeometry.h"
#include "core/Telegram.h"
#include "support/ScriptedGoals.h"
#include "tribes/HomoTribe.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <algorithm>
#include <cmath>

using namespace creatures_test;
using testing_support::LoadText;

namespace {

// Adds people of either kind, a foreign tribe and a sheet of first names to the plain kit; the
// inherited constructors let a test choose the map size.
struct BipedKit : CreatureKit {
    using CreatureKit::CreatureKit;

    // Age and sex go in at creation because name, cover and hair are settled there.
    boost::shared_ptr<Human> Person(int x, int y, int age, bool male)
    {
        return Human::Create(ObjInitParams(x, y, "Homo", "Human", Ptrs()),
                             FamilyParams{nullptr, age, male});
    }
    // Makes a man of 20. The tribe id goes in unchecked: 999, which no tribe bears, gives a
    // creature whose GetTribe() is empty.
    boost::shared_ptr<Homo> Stranger(int x, int y, int tribeID)
    {
        return Homo::Create(ObjInitParams(x, y, "Homo", "Nomad", Ptrs()),
                            FamilyParams{nullptr, 20, true}, {tribeID, 0});
    }
    // The same tribe on each call, so a hair colour or relation set on it stays for the next. The
    // list must not be empty, since front() would then be undefined.
    boost::shared_ptr<HomoTribe> ForeignTribe() const
    {
        return Gom().m_tribeM.m_foreignTribes.front();
    }
    // Names go into the XML unescaped, so an ampersand or angle bracket in one would break the
    // sheet. With no names the firstNames element is left empty.
    void UseNames(const std::vector<std::string>& names)
    {
        std::string text = "<tribes><allNames><firstNames>";
        for (const std::string& name : names)
            text += "<name>" + name + "</name>";
        LoadText(Store().m_tribesSheet, text + "</firstNames></allNames></tribes>");
    }
};

} // namespace

TEST(BipedalBasics, ANameIsDrawnUntilNoOtherPersonBearsItAndAfter20TriesTakenAnyway)
{
    BipedKit kit;
    kit.UseNames({"Ana", "Bo"});
    RandUnit& draws = kit.Rand().m_objRand;
    int before = draws.GetCalls();
    boost::shared_ptr<Human> first = kit.Person(2, 2, 20, true);
    // Creation makes other draws besides the name; this baseline is for a person whose first drawn
    // name is free, so a surplus later means redrawn names.
    const int freeDraws = draws.GetCalls() - before;
    EXPECT_TRUE(first->m_firstName == "Ana" || first->m_firstName == "Bo") << first->m_firstName;
    EXPECT_EQ(first->GetName(), first->m_firstName);

    // Both names borne by others, one of them a foreign tribe's.
    first->m_firstName = "Ana";
    boost::shared_ptr<Homo> second = kit.Stranger(3, 2, kit.ForeignTribe()->GetID());
    second->m_firstName = "Bo";
    // The stranger's own creation may already have met a taken name, so the log is emptied and the
    // counter read again before the person under test is made.
    kit.ClearLog();
    before = draws.GetCalls();
    boost::shared_ptr<Human> third = kit.Person(4, 2, 20, false);
    // Twenty refusals cost twenty draws above the baseline and log a line each; then the person
    // keeps a name someone else bears.
    EXPECT_EQ(draws.GetCalls() - before, freeDraws + 20);
    EXPECT_EQ(CountLines(kit.Log(), "Name Taken, choosing another: "), 20);
    EXPECT_TRUE(third->m_firstName == "Ana" || third->m_firstName == "Bo");

    kit.UseNames({});
    EXPECT_EQ(kit.Person(5, 2, 20, true)->m_firstName, "");
}

TEST(BipedalBasics, CoverAndHairFollowSexAndAgeWithTheDefaultAsFallback)
{
    BipedKit kit;
    struct Case {
        int age;
        bool male;
        const char* cover;
        const char* hair;
    };
    // Adult at 16; the sheet has no "cfCover" text and no "mHair", "cmHair" or "cfHair".
    const Case cases[] = {{30, true, "CoverMan", "HairDefault"},
                          {30, false, "CoverWoman", "HairWoman"},
                          {8, true, "CoverBoy", "HairDefault"},
                          {8, false, "CoverDefault", "HairDefault"}};
    for (const Case& c : cases) {
        boost::shared_ptr<Human> person = kit.Person(3, 3, c.age, c.male);
        // A missing text falls back to the default and not to the grown-up image: the girl of 8
        // gets CoverDefault although CoverWoman exists.
        EXPECT_EQ(person->GetAgeImage("Cover"), c.cover) << c.age << c.male;
        EXPECT_EQ(person->GetAgeImage("Hair"), c.hair) << c.age << c.male;
        // What the body drawing shows from creation on.
        EXPECT_EQ(kit.Gom().m_bodyVertex.GetBodyPartTexture(person->m_id, BodyPart::eCover),
                  c.cover);
        EXPECT_EQ(kit.Gom().m_bodyVertex.GetBodyPartTexture(person->m_id, BodyPart::eHair), c.hair);
    }
}

TEST(BipedalBasics, HairFadesInTheLastFifthOfLifeAndIsGreyWithoutATribe)
{
    BipedKit kit;
    kit.ForeignTribe()->SetHairColour(sf::Color(255, 0, 0));
    boost::shared_ptr<Homo> stranger = kit.Stranger(3, 3, kit.ForeignTribe()->GetID());
    const float death = stranger->m_age.GetDeathAge();
    struct Case {
        float fraction;
        sf::Color hair; // saturation 255 less trunc((f - 0.8) * 1020), at full value
    };
    // At 0.9 the loss is 0.1 * 1020 = 102, so saturation is 153 and green and blue are 255 - 153 =
    // 102. At 1.0 the loss is 204, which leaves 51: the hair pales but does not turn white.
    const Case cases[] = {
        {0.5f, {255, 0, 0}}, {0.8f, {255, 0, 0}}, {0.9f, {255, 102, 102}}, {1.0f, {255, 204, 204}}};
    for (const Case& c : cases) {
        stranger->m_age.SetAge(c.fraction * death);
        const sf::Color hair = stranger->GetHairColour();
        EXPECT_NEAR(hair.r, c.hair.r, 1) << c.fraction;
        EXPECT_NEAR(hair.g, c.hair.g, 1) << c.fraction;
        EXPECT_NEAR(hair.b, c.hair.b, 1) << c.fraction;
    }
    // A colour that loses more than it has stays at no saturation.
    kit.ForeignTribe()->SetHairColour(sf::Color(200, 180, 160));
    // The age is still the full death age from the last case, so 204 is taken from a saturation of
    // 40 / 200 * 255 = 51. It stops at 0 and the three channels come out equal.
    const sf::Color old = stranger->GetHairColour();
    EXPECT_EQ(old.r, old.g);
    EXPECT_EQ(old.g, old.b);

    boost::shared_ptr<Homo> lost = kit.Stranger(4, 3, 999);
    ASSERT_FALSE(lost->GetTribe());
    EXPECT_EQ(lost->GetHairColour(), sf::Color(128, 128, 128));
}

TEST(BipedalBasics, CoverAndHairLookedUpOnlyWhenTheAgeChangesShowAsALookEveryTickWould)
{
    BipedKit kit;
    kit.ForeignTribe()->SetHairColour(sf::Color(90, 140, 200));
    // A boy about to grow up, and an old woman whose hair fades as she ages.
    boost::shared_ptr<Homo> boy = kit.Stranger(3, 3, kit.ForeignTribe()->GetID());
    boost::shared_ptr<Homo> elder = kit.Stranger(5, 3, kit.ForeignTribe()->GetID());
    // Just short of 16, so that adulthood falls within the single day the loop runs.
    boy->m_age.SetAge(15.7f);
    elder->m_age.SetAge(0.85f * elder->m_age.GetDeathAge());
    // Twins looked at every tick.
    boost::shared_ptr<Homo> boyTwin = kit.Stranger(3, 4, kit.ForeignTribe()->GetID());
    boost::shared_ptr<Homo> elderTwin = kit.Stranger(5, 4, kit.ForeignTribe()->GetID());
    for (const auto& [one, twin] : {std::pair(boy, boyTwin), std::pair(elder, elderTwin)}) {
        // Whatever could make the pair age or look apart is made equal, or a mismatch would say
        // nothing about the lookup. Needs are filled on the first and then copied whole to the
        // twin.
        twin->m_age.SetAge(one->m_age.GetAge());
        twin->SetRandSeed(one->GetRandSeed());
        twin->m_adultWeight = one->m_adultWeight;
        one->m_needs.m_food = one->m_needs.m_water = one->m_needs.m_sleep = 100.f;
        twin->m_needs = one->m_needs;
    }
    // Visitors on their way out, held there: none walks off the small map and out of sight.
    for (const auto& stranger : {boy, elder, boyTwin, elderTwin})
        testing_support::Pursue(*stranger, GoalType::eMigrate);
    const BodyVertex& drawing = kit.Gom().m_bodyVertex;
    bool grewUp = false;
    for (int tick = 0; tick < kit.Clock().GetTicksPerDay(); ++tick) {
        kit.Tick();
        for (const auto& [one, twin] : {std::pair(boy, boyTwin), std::pair(elder, elderTwin)}) {
            // The twin is refreshed after the tick has aged both, so its layers reflect the same
            // age as the other's.
            twin->UpdateCover();
            twin->UpdateHair();
            ASSERT_FLOAT_EQ(one->m_age.GetAge(), twin->m_age.GetAge());
            for (int layer : {BodyPart::eCover, BodyPart::eHair}) {
                ASSERT_EQ(drawing.GetBodyPartTexture(one->m_id, layer),
                          drawing.GetBodyPartTexture(twin->m_id, layer))
                    << tick;
                ASSERT_EQ(drawing.GetBodyPartColour(one->m_id, layer),
                          drawing.GetBodyPartColour(twin->m_id, layer))
                    << tick;
            }
        }
        grewUp = grewUp || boy->m_age.IsAdult();
    }
    // Without this the test could pass with a boy who stayed a child and whose cover never had to
    // change.
    EXPECT_TRUE(grewUp);
}

TEST(BipedalBasics, BodyTemperatureMovesAnEighthOfTheWayPushedByTheFeltHeat)
{
    BipedKit kit;
    boost::shared_ptr<Human> person = kit.Person(3, 3, 20, true);
    Weather& weather = kit.Map().m_weather;
    // Here m is 0, -0.2 when exposed and -0.6 when exposed and wet. Two rows share air at 15 and
    // differ by k: at 37 the push is -8 / 16 = -0.5, while at 36 it is -8 / 8 = -1, which cancels
    // the pull of +1 back to 37, so the body stays at 36.
    struct Case {
        float body, air;
        bool exposed, wet;
        float after;
    };
    // s = m + (37 - t) + (H - 23) k, k = 1/8 below 37 else 1/16; t += s / 8.
    const Case cases[] = {
        {37.f, 23.f, false, false, 37.f},
        {37.f, 23.f, true, true, 37.f - 0.6f / 8.f},
        {37.f, 23.f, true, false, 37.f - 0.2f / 8.f},
        {36.f, 23.f, false, false, 36.f + 1.f / 8.f},
        {37.f, 15.f, false, false, 37.f - 0.5f / 8.f},
        {36.f, 15.f, false, false, 36.f},
        {38.f, 23.f, false, false, 38.f - 1.f / 8.f},
    };
    for (const Case& c : cases) {
        weather.SetTemperature(3, 3, c.air);
        // The formula's H is the felt heat; this makes sure it equals the table's air temperature.
        ASSERT_FLOAT_EQ(weather.GetHeatIndex(c.air), c.air); // no humid heat below 27
        person->m_bodyTemp = c.body;
        // Both statuses are taken off first, so a case does not inherit what the one before it put
        // on.
        person->RemoveStatus(ObjectStatus::eExposed);
        person->RemoveStatus(ObjectStatus::eWet);
        if (c.exposed)
            person->AddStatus(ObjectStatus::eExposed);
        if (c.wet)
            person->AddStatus(ObjectStatus::eWet);
        EXPECT_TRUE(person->UpdateBodyTemperature());
        EXPECT_NEAR(person->m_bodyTemp, c.after, 1e-5) << c.body << " " << c.air;
    }
}

TEST(BipedalBasics, TheBuildOfTheBodyComesFromSexAgeSeedAndWeight)
{
    BipedKit kit;
    // The sums are cut off at 6 or -6. The seed terms fit seed % 8 - 4: 4 gives 0, 7 gives 3, and
    // -9 gives -1 - 4 = -5. The weight terms fit (50000 - weight) / 4000: 30000 gives 5 and 10000
    // gives 10.
    struct Case {
        int age;
        bool male;
        int seed, weight;
        float build, girth;
    };
    const Case cases[] = {
        {30, true, 4, 50000, -5.f, -5.f}, // -1 - 4 + 0; 0 - 5
        {0, false, 7, 30000, 3.f, 6.f},   // 1 - 1 + 3; 5 + 3 kept to 6
        // The seed's remainder keeps its sign: -1 - 4 - 5 = -10, kept to -6; the girth takes
        // the build before it is kept: 10 - 10.
        {30, true, -9, 10000, -6.f, 0.f},
    };
    for (const Case& c : cases) {
        boost::shared_ptr<Human> person = kit.Person(3, 3, c.age, c.male);
        person->SetRandSeed(c.seed);
        person->m_adultWeight = c.weight;
        // The qualified call skips the override, so the differences below are what the two-legged
        // build alone adds: the build to the y of offset and inset, the girth to the inset's x.
        const Animate plain = person->Animal::GetAnimate();
        const Animate built = person->GetAnimate();
        EXPECT_FLOAT_EQ(built.m_offset.y - plain.m_offset.y, c.build) << c.seed;
        EXPECT_FLOAT_EQ(built.m_offset.x, plain.m_offset.x) << c.seed;
        EXPECT_FLOAT_EQ(built.m_inset.x - plain.m_inset.x, c.girth) << c.seed;
        EXPECT_FLOAT_EQ(built.m_inset.y - plain.m_inset.y, c.build) << c.seed;
    }
}

TEST(BipedalBasics, AMealFeedsWithAFeelingAndTheDiseaseModuleHearsOfIt)
{
    BipedKit kit;
    boost::shared_ptr<Human> person = kit.Person(3, 3, 20, true);
    const boost::shared_ptr<VGO> berries = kit.Create("Berries", "Red", 3, 3);
    ASSERT_TRUE(berries);
    person->m_needs.m_food = person->m_needs.m_water = 40.f;
    // The food is the sender and the eater the receiver; the eater finds the food by that id,
    // which is why the unknown id at the end has no effect.
    EXPECT_TRUE(person->HandleMessage(Telegram(berries->m_id, person->m_id, MsgType::eUsed, -1)));
    EXPECT_FLOAT_EQ(person->m_needs.m_food,
                    40.f + static_cast<int>(berries->ReadStat("stats", "hungerRev")));
    EXPECT_FLOAT_EQ(person->m_needs.m_water,
                    40.f + static_cast<int>(berries->ReadStat("stats", "thirstRev")));
    ASSERT_FALSE(person->GetThoughts().empty());
    EXPECT_EQ(person->GetThoughts().back().GetText(), "I ate Red Berries");
    EXPECT_EQ(person->GetThoughts().back().GetKind(), Thought::eFeeling);
    EXPECT_EQ(person->m_diseaseM.GetFoodVariety(), (std::map<std::string, int>{{"Red", 0}}));

    // A herb's remedy goes to every part of the body, and to a sickness that takes remedies.
    person->m_diseaseM.CatchSickness(1);
    ASSERT_EQ(person->m_diseaseM.GetSicknesses().size(), 1u);
    // Remedies reach a sickness that has this flag, so the check further down would mean nothing
    // without it.
    ASSERT_TRUE(person->m_diseaseM.GetSicknesses().front().GetImmunityFlag());
    const boost::shared_ptr<VGO> yarrow = kit.Create("Herb", "Yarrow", 3, 3);
    ASSERT_TRUE(yarrow);
    // Herbs add to what the part already holds, so the level before is needed; one leg stands for
    // the other parts.
    const int herbs = person->m_body.m_parts[BodyPart::eLeftLeg].GetHerbs();
    EXPECT_TRUE(person->HandleMessage(Telegram(yarrow->m_id, person->m_id, MsgType::eUsed, -1)));
    EXPECT_EQ(person->m_body.m_parts[BodyPart::eLeftLeg].GetHerbs(),
              herbs + static_cast<int>(yarrow->ReadStat("stats", "bodyRev")));
    // With a stat of zero the comparison above would hold even if the herb did nothing.
    EXPECT_GT(yarrow->ReadStat("stats", "bodyRev"), 0.f);
    EXPECT_EQ(person->m_diseaseM.GetSicknesses().front().GetRemedy(),
              static_cast<int>(yarrow->ReadStat("stats", "diseaseRev")));
    EXPECT_GT(yarrow->ReadStat("stats", "diseaseRev"), 0.f);

    // A food that is gone: handled, and nothing changes.
    const std::size_t thoughts = person->GetThoughts().size();
    EXPECT_TRUE(person->HandleMessage(Telegram(999999, person->m_id, MsgType::eUsed, -1)));
    EXPECT_EQ(person->GetThoughts().size(), thoughts);
    EXPECT_EQ(person->m_diseaseM.GetFoodVariety().size(), 2u);
}

TEST(BipedalBasics, PeopleOfDifferentFactionsAreEnemiesOnlyWhileTheirTribesAreHostile)
{
    BipedKit kit;
    boost::shared_ptr<Human> member = kit.Person(3, 3, 20, true);
    boost::shared_ptr<Human> other = kit.Person(4, 3, 20, false);
    const boost::shared_ptr<HomoTribe> tribe = kit.ForeignTribe();
    boost::shared_ptr<Homo> stranger = kit.Stranger(5, 3, tribe->GetID());
    boost::shared_ptr<Homo> lost = kit.Stranger(6, 3, 999);
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 7, 3);
    const int own = kit.Tribe().GetID();
    // The first row shows that a shared faction is settled before the relation, here -100. Tribes
    // turn hostile strictly below -50: at -50 they are not yet enemies, at -50.5 they are.
    struct Case {
        const char* what;
        float relation; // the player's tribe towards the foreign one, and back
        const Bipedal* self;
        boost::shared_ptr<Animal> target;
        bool enemy;
    };
    const Case cases[] = {
        {"same faction", -100.f, member.get(), other, false},
        {"neutral tribes", 0.f, member.get(), stranger, false},
        {"at the threshold", -50.f, stranger.get(), member, false},
        {"hostile tribes", -50.5f, member.get(), stranger, true},
        {"hostile tribes, the other way", -50.5f, stranger.get(), member, true},
        {"no tribe: the factions decide", 0.f, member.get(), lost, true},
        {"no tribe of its own", 0.f, lost.get(), member, true},
        {"an animal", 0.f, member.get(), bear, true},
    };
    // Relations only change by steps: step each to the case's value.
    const auto setRelation = [](GenTribe& from, int to, float relation) {
        // From -100 to 0, for example, the step is +100. Working from the present value keeps the
        // rows independent of their order.
        from.ChangeRelation(to, relation - from.GetRelation(to));
    };
    for (const Case& c : cases) {
        setRelation(kit.Tribe(), tribe->GetID(), c.relation);
        setRelation(*tribe, own, c.relation);
        EXPECT_EQ(c.self->IsEnemy(c.target), c.enemy) << c.what;
    }
}

TEST(BipedalBasics, AttacksAndReachFollowTheWeaponInHand)
{
    BipedKit kit(20, 8);
    boost::shared_ptr<Human> hunter = kit.Person(2, 4, 20, true);
    struct Case {
        const char* weapon; // "" for the fists
        int range;
        const char* attack; // the attacker's first line, before the weapon's name
        float cooldown;
    };
    const Case cases[] = {
        {"", 1, "I swing my fists furiously", 40.f}, // the sheet's coolDown
        {"Spear", 4, "I throw my ", 40.f},
        {"Bow", 5, "I shoot my ", 60.f},
        {"Axe", 1, "I swing my ", 45.f},
    };
    for (const Case& c : cases) {
        // Empties the hands of the last case's weapon, or it could be taken for the weapon of this
        // one.
        hunter->m_body.DropAll(hunter->GetPos());
        std::string line = c.attack;
        if (*c.weapon != '\0') {
            hunter->CreateAndHold(ObjInfo("Weapon", c.weapon));
            line += hunter->m_body.GetHeldOfCategory(ObjType::eWeapon)->GetName();
        }
        EXPECT_EQ(hunter->GetAttackRange(), c.range) << c.weapon;
        // Distances 0 to 7 along one row, which passes the bow's 5, so both sides of the limit are
        // tried for each weapon.
        for (int column = 2; column < 10; ++column) {
            boost::shared_ptr<Mammal> prey = kit.Make("Bear", "Brown", column, 4);
            const int d = HexDistance(2, 4, column, 4);
            EXPECT_EQ(hunter->IsInRange(prey), d <= c.range) << c.weapon << " " << d;
            kit.Gom().RemoveObject(prey->m_id);
            kit.Gom().ProcessRemovals();
        }
        boost::shared_ptr<Mammal> prey = kit.Make("Bear", "Brown", 3, 4);
        const int serial = hunter->GetThoughtSerial();
        // No tick runs between the cases, so the previous cooldown is still on the timer; Attack
        // goes ahead all the same and sets it anew.
        EXPECT_TRUE(hunter->Attack(prey));
        const std::vector<Thought> thoughts = hunter->GetThoughts();
        // The attack may add more than one thought, so the first one after it is found by its
        // serial and not taken from the end.
        const auto said = std::find_if(thoughts.begin(), thoughts.end(), [&](const Thought& t) {
            return t.GetSerial() == serial + 1;
        });
        ASSERT_NE(said, thoughts.end()) << c.weapon;
        EXPECT_EQ(said->GetText(), line);
        EXPECT_FLOAT_EQ(hunter->m_fight.GetCooldownTimer(), c.cooldown) << c.weapon;
        kit.Gom().RemoveObject(prey->m_id);
        kit.Gom().ProcessRemovals();
    }
    kit.ClearLog();
    EXPECT_FALSE(hunter->IsInRange(nullptr));
    EXPECT_EQ(CountLines(kit.Log(), "Target set to NULL: " + hunter->GetName()), 1);
}
