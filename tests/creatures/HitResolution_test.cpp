// Attacks and the resolution of a hit on a seeded world: the draws a hit takes, what it does to
// the body, the lines both sides say, the attack telegram, weapons' wear and kills counted once.

#include "CreatureKit.h"

#include "core/Conversions.h"
#include "events/Objective.h"
#include "objects/items/Weapon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

using namespace creatures_test;

namespace {

// What a hit on the body does, drawn from a copy of the object unit by the rule itself: the part
// from a draw mod 6, the attack from a normal draw around the power (a fifth of it as deviation)
// times the efficiency, the defence taking 1 % a point up to 80 %, and two independent shares of
// mean and deviation 0.5 for the bruise and the cut, never below 0.
struct Predicted {
    // The attack already includes the efficiency but not the defence. The damage is cut to a whole
    // number, and the bruise share is kept as drawn, before the limit at 0, so that a test can
    // look for a negative one.
    BodyPart::Part part;
    float defence;
    float attack;
    int damage;
    int bruise;
    int cut;
    float bruiseShare;
};

// The unit comes by value, so predicting leaves the world's generator where it was and the hit
// that follows makes the same draws. Predict must therefore run before the hit. drawsBefore skips
// what an attack draws ahead of the hit, such as the dodge roll.
Predicted Predict(RandUnit unit, const AttackPower& blow, Body& body, int drawsBefore = 0)
{
    for (int i = 0; i < drawsBefore; ++i)
        unit.Next();
    Predicted p;
    // The order is fixed: part, attack, bruise, cut. Swapping two of these lines would give each
    // quantity another's draw.
    p.part = Body::HitLocation(unit.Next() % 6);
    p.defence = body.GetDefense(p.part);
    p.attack = blow.efficiency * unit.Normal(blow.power, blow.power / 5.f);
    // A defence of 30 keeps 0.7 of the attack. From 80 on it stays at 0.2, so 90 lets through as
    // much as 80.
    const float kept = p.defence >= 80.f ? 0.2f : (100.f - p.defence) / 100.f;
    // Both shares are taken from this unrounded value and not from the whole number stored beside
    // it, which can make a difference of one.
    const float damage = std::max(0.f, p.attack * kept);
    p.damage = static_cast<int>(damage);
    p.bruiseShare = unit.Normal(0.5f, 0.5f);
    p.bruise = std::max(0, static_cast<int>(p.bruiseShare * damage));
    p.cut = std::max(0, static_cast<int>(unit.Normal(0.5f, 0.5f) * damage));
    return p;
}

AttackPower Blow(float power, float efficiency, int attackerID)
{
    AttackPower blow;
    blow.power = power;
    blow.efficiency = efficiency;
    // A blow without a weapon names the attacker as its source too.
    blow.sourceId = blow.attackerId = attackerID;
    return blow;
}

// The thoughts the person had since the serial.
std::vector<Thought> ThoughtsSince(const Bipedal& person, int serial)
{
    // A copy, so filtering and sorting leave the person's own thoughts alone. Sorting by serial
    // puts the oldest first, whatever order GetThoughts gives, and the tests compare whole lists
    // in that order.
    std::vector<Thought> all = person.GetThoughts();
    // The thought with the given serial goes too, so a serial read before an action leaves just
    // what came after it.
    all.erase(std::remove_if(all.begin(), all.end(),
                             [&](const Thought& t) { return t.GetSerial() <= serial; }),
              all.end());
    std::sort(all.begin(), all.end(),
              [](const Thought& a, const Thought& b) { return a.GetSerial() < b.GetSerial(); });
    return all;
}

// Reduces thoughts to pairs of text and detail, so that one comparison checks wording, number and
// order together.
std::vector<std::pair<std::string, std::string>> Lines(const std::vector<Thought>& thoughts)
{
    std::vector<std::pair<std::string, std::string>> lines;
    for (const Thought& t : thoughts)
        lines.emplace_back(t.GetText(), t.GetDetail());
    return lines;
}

using LineList = std::vector<std::pair<std::string, std::string>>;

struct HitKit : CreatureKit {
    // Seeding after the base is built gives the tests a known run of draws from here on. Creating
    // creatures or items in another order may shift it.
    HitKit() { Rand().Seed(20261216); }
    // Returned by reference: a test that seeds or reads it works on the world's own generator,
    // while Predict gets a copy.
    RandUnit& Unit() { return Rand().m_objRand; }
};

} // namespace

TEST(HitResolution, AHitTakesFourDrawsAndAppliesWhatTheyGive)
{
    struct Case {
        const char* what;
        float power;
        float efficiency;
        float defence;
    };
    const Case cases[] = {
        {"a whole blow", 10.f, 1.f, 0.f},
        {"half-fit paws halve the attack", 10.f, 0.5f, 0.f},
        {"defence 90 lets a fifth through", 60.f, 1.f, 90.f},
        {"defence 30", 40.f, 1.f, 30.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HitKit kit;
        boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 2, 2);
        boost::shared_ptr<Human> person = kit.Member(3, 2);
        person->m_body.m_baseDefense = c.defence;
        // Far more health than these blows can take, so the person survives and the loss can be
        // read off exactly.
        person->m_health = 1000;
        const AttackPower blow = Blow(c.power, c.efficiency, bear->m_id);
        const Predicted p = Predict(kit.Unit(), blow, person->m_body);
        // What is already there is read before the blow, so the checks measure the difference it
        // makes.
        const int bleeding = person->GetBleeding();
        const int calls = kit.Unit().GetCalls();
        const int serial = person->GetThoughtSerial();

        const DamageInfo hit = person->m_fight.ApplyHit(blow);
        EXPECT_EQ(kit.Unit().GetCalls() - calls, 4);
        // A second check on the limit, apart from the formula in Predict: at defence 90 a fifth of
        // the attack arrives, not the tenth that 100 - 90 would leave.
        if (c.defence >= 80.f) {
            EXPECT_EQ(p.damage, static_cast<int>(p.attack / 5.f));
        }
        EXPECT_EQ(person->GetHealth(), 1000 - p.damage);
        EXPECT_EQ(person->m_body.GetPartBruise(p.part), p.bruise);
        EXPECT_EQ(person->m_body.GetPartCut(p.part), p.cut);
        // A cut bleeds twice: a fifth through the body, then whole.
        EXPECT_EQ(person->GetBleeding(), bleeding + p.cut / 5 + p.cut);
        // The hit reports the attack before the efficiency is applied, while the prediction holds
        // the product.
        EXPECT_FLOAT_EQ(hit.m_attack * hit.m_efficiency, p.attack);
        EXPECT_FLOAT_EQ(hit.m_defense, p.defence);
        EXPECT_FLOAT_EQ(hit.m_efficiency, c.efficiency);
        EXPECT_EQ(hit.m_part, p.part);
        EXPECT_FALSE(hit.m_fourLegged);
        // The blow leaves a single new thought, and its detail is the text of the returned hit.
        EXPECT_EQ(Lines(ThoughtsSince(*person, serial)),
                  (LineList{{bear->GetName() + " hits me", hit.GetText()}}));
    }
}

TEST(HitResolution, ANegativeShareAddsNoBruise)
{
    // A seed whose bruise share comes out negative, found through the draws themselves.
    HitKit kit;
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 2, 2);
    boost::shared_ptr<Mammal> prey = kit.Make("Bear", "Black", 3, 2);
    const AttackPower blow = Blow(30.f, 1.f, bear->m_id);
    Predicted p{};
    // Predict works on a copy, so when the loop stops the unit still stands at the start of the
    // seed found, and ApplyHit repeats the same draws. A share below 0 is one deviation under the
    // mean, about one draw in six, so the search is short.
    for (int seed = 1; seed < 1000; ++seed) {
        kit.Unit().Seed(seed);
        p = Predict(kit.Unit(), blow, prey->m_body);
        // With no damage the product would be 0 anyway and the limit would not be put to the test.
        if (p.bruiseShare < 0.f && p.damage > 0)
            break;
    }
    // Stops the test here if no seed was found, since the checks below would then show nothing.
    ASSERT_LT(p.bruiseShare, 0.f);
    const int before = prey->m_body.GetPartBruise(p.part);
    const DamageInfo hit = prey->m_fight.ApplyHit(blow);
    EXPECT_EQ(hit.m_bruiseDealt, 0);
    EXPECT_EQ(prey->m_body.GetPartBruise(p.part), before);
    EXPECT_TRUE(hit.m_fourLegged);
}

TEST(HitResolution, ADodgedSwingCostsStaminaAndAnimatesButHurtsNothing)
{
    HitKit kit;
    boost::shared_ptr<Human> attacker = kit.Member(2, 2);
    boost::shared_ptr<Human> target = kit.Member(3, 2);
    attacker->CreateAndHold(ObjInfo("Weapon", "Axe"));
    const boost::shared_ptr<VGO> axe = attacker->m_body.GetHeldOfCategory(ObjType::eWeapon);
    ASSERT_TRUE(axe);
    // The chance is 100 and the stamina full, because exhaustion would lower the chance and leave
    // the dodge to the draw.
    target->m_fight.m_dodgeChance = 100;
    target->m_motor.m_stamina = target->m_motor.GetMaxStamina();
    const float durability = axe->m_durability;
    const int health = target->GetHealth();
    const float stamina = attacker->m_motor.m_stamina;
    const int mine = attacker->GetThoughtSerial();
    const int theirs = target->GetThoughtSerial();
    // Emptied first, so that an entry found afterwards comes from the swing.
    attacker->ClearAnimateQueue();

    // The call returns true although the blow is dodged: it tells that the attack was made, not
    // that it hit. The stamina is spent, while the axe keeps its durability and the target its
    // health.
    EXPECT_TRUE(attacker->m_fight.AttackSwing(target, axe));
    const std::string a = attacker->GetName();
    const std::string t = target->GetName();
    const std::string w = axe->GetName();
    EXPECT_EQ(Lines(ThoughtsSince(*attacker, mine)),
              (LineList{{"I swing my " + w, "At " + t},
                        {t + " dodges my attack!", "And looks at me menacingly"}}));
    EXPECT_EQ(Lines(ThoughtsSince(*target, theirs)),
              (LineList{{a + " attacks!", "Swings " + w + " at me"},
                        {"I dodge the attack by " + a, "Dodge Chance: 100%"}}));
    EXPECT_FLOAT_EQ(axe->m_durability, durability);
    EXPECT_EQ(target->GetHealth(), health);
    EXPECT_FLOAT_EQ(attacker->m_motor.m_stamina, stamina - 1.f);
    EXPECT_FALSE(attacker->GetAnimateQueue().empty());
    EXPECT_EQ(target->m_fight.GetTargetID(), attacker->m_id); // the telegram came at once
}

TEST(HitResolution, StrengthRaisesSwingsOnlyAndTheWeaponWearsAndTells)
{
    HitKit kit;
    kit.Gom().m_tribeData.AddTrait("TRAITSTRONG", 0.5f);
    boost::shared_ptr<Human> attacker = kit.Member(2, 2);
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 3, 2);
    // Enough health to survive the blow, so the loss equals the predicted damage.
    bear->m_health = 10000;
    attacker->CreateAndHold(ObjInfo("Weapon", "Axe"));
    const boost::shared_ptr<VGO> axe = attacker->m_body.GetHeldOfCategory(ObjType::eWeapon);
    ASSERT_TRUE(axe);
    // The cast to a reference throws if the object is not a Weapon, so a wrong kind of item ends
    // the test at once.
    AttackPower blow = dynamic_cast<Weapon&>(*axe).GetAttackPower();
    // The trait of 0.5 raises the power by half, and the prediction has to include this before its
    // draws, since the deviation is a fifth of the power.
    blow.power *= 1.5f;
    // The checks below rely on this first draw not giving the bear a dodge. Another seed, or
    // creatures made in another order, could change that.
    const Predicted p = Predict(kit.Unit(), blow, bear->m_body, 1); // the dodge draw first
    const float wear = axe->ReadStat("decay", "default");
    // With no wear the durability check would pass without showing anything.
    ASSERT_GT(wear, 0.f);
    const float durability = axe->m_durability;
    const int serial = attacker->GetThoughtSerial();
    kit.ClearLog();

    EXPECT_TRUE(attacker->m_fight.AttackSwing(bear, axe));
    EXPECT_EQ(CountLines(kit.Log(),
                         "Adding effect of strong to weapon damage: " + attacker->GetPosText()),
              1);
    EXPECT_EQ(bear->GetHealth(), 10000 - p.damage);
    EXPECT_FLOAT_EQ(axe->m_durability, durability - wear);
    const std::vector<Thought> said = ThoughtsSince(*attacker, serial);
    // The swing comes first and the hit second. The second one's detail ends with the weapon and
    // its durability after the wear, and only that ending is compared.
    ASSERT_EQ(said.size(), 2u);
    EXPECT_EQ(said[1].GetText(), "The attack hits!");
    const std::string tail =
        "\n" + axe->GetName() + "\nDurability = " + FloatToString(axe->m_durability, 0) + "\n";
    const std::string detail = said[1].GetDetail();
    // substr throws when its start lies beyond the end, and the unsigned subtraction would wrap to
    // such a start if the detail were shorter than the tail.
    ASSERT_GE(detail.size(), tail.size());
    EXPECT_EQ(detail.substr(detail.size() - tail.size()), tail);

    // The fists and the same tribe: no bonus.
    attacker->m_body.DropAll(attacker->GetPos());
    kit.ClearLog();
    EXPECT_TRUE(attacker->m_fight.AttackFists(bear));
    EXPECT_EQ(CountLines(kit.Log(), "Adding effect of strong"), 0);
}

TEST(HitResolution, AThrowArrivesFiveTicksOnAndAShotAtOnceWithoutAnimation)
{
    HitKit kit;
    boost::shared_ptr<Human> thrower = kit.Member(2, 2);
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 4, 2);
    bear->m_health = 10000;
    bear->m_fight.m_aggression = 0; // it engages the thrower only when the spear strikes
    thrower->CreateAndHold(ObjInfo("Weapon", "Spear"));
    const boost::shared_ptr<VGO> spear = thrower->m_body.GetHeldOfCategory(ObjType::eWeapon);
    ASSERT_TRUE(spear);
    const int serial = thrower->GetThoughtSerial();

    EXPECT_TRUE(thrower->m_fight.AttackThrow(bear, spear));
    // The throw is told at once, but nothing about a hit yet, because the blow is still on its
    // way.
    EXPECT_EQ(Lines(ThoughtsSince(*thrower, serial)),
              (LineList{{"I throw my " + spear->GetName(), "At " + bear->GetName()}}));
    // The spear has left both the contents and the hand while it flies.
    const std::vector<int> held = thrower->GetContents();
    EXPECT_EQ(std::count(held.begin(), held.end(), spear->m_id), 0);
    EXPECT_FALSE(thrower->m_body.IsInRightHand(spear->m_id));
    EXPECT_TRUE(dynamic_cast<Weapon&>(*spear).IsInFlight());
    int ticks = 0;
    // The bear's target turning to the thrower is the sign that the blow has arrived. The limit of
    // 20 ends the loop if it never does.
    while (bear->m_fight.GetTargetID() != thrower->m_id && ticks < 20) {
        kit.Tick();
        ++ticks;
    }
    // Stamped five ticks ahead, it comes with the first walk after that tick has passed.
    EXPECT_EQ(ticks, 7);

    boost::shared_ptr<Human> archer = kit.Member(2, 4);
    boost::shared_ptr<Mammal> deer = kit.Make("Bear", "Black", 5, 4);
    archer->CreateAndHold(ObjInfo("Weapon", "Bow"));
    const boost::shared_ptr<VGO> bow = archer->m_body.GetHeldOfCategory(ObjType::eWeapon);
    ASSERT_TRUE(bow);
    const float durability = bow->m_durability;
    archer->ClearAnimateQueue();
    const int mine = archer->GetThoughtSerial();
    EXPECT_TRUE(archer->m_fight.AttackShoot(deer, bow));
    // The bow wears as the shot is made, by the same stat that the axe loses on a hit.
    EXPECT_FLOAT_EQ(bow->m_durability, durability - bow->ReadStat("decay", "default"));
    EXPECT_EQ(Lines(ThoughtsSince(*archer, mine)),
              (LineList{{"I shoot my " + bow->GetName(), "At " + deer->GetName()}}));
    // No tick has run since the shot, so the blow reached its target within the call. The spear
    // above needed seven ticks.
    EXPECT_EQ(deer->m_fight.GetTargetID(), archer->m_id);
    EXPECT_TRUE(archer->GetAnimateQueue().empty());
    EXPECT_EQ(kit.Gom().GetProjectiles().size(), 1u); // the arrow; the spear has landed
}

TEST(HitResolution, AnAttackOnATargetThatHasGoneOnlyCostsStamina)
{
    using Attack = std::function<bool(Human&, const boost::shared_ptr<VGO>&)>;
    struct Case {
        const char* what;
        const char* weapon;
        Attack attack;
    };
    const Case cases[] = {
        {"fists", "",
         [](Human& h, const boost::shared_ptr<VGO>& t) { return h.m_fight.AttackFists(t); }},
        {"swing", "Axe",
         [](Human& h, const boost::shared_ptr<VGO>& t) {
             // The weapon is looked up as the attack is made, because the table is built before
             // the attacker exists.
             return h.m_fight.AttackSwing(t, h.m_body.GetHeldOfCategory(ObjType::eWeapon));
         }},
        {"throw", "Spear",
         [](Human& h, const boost::shared_ptr<VGO>& t) {
             return h.m_fight.AttackThrow(t, h.m_body.GetHeldOfCategory(ObjType::eWeapon));
         }},
        {"shot", "Bow",
         [](Human& h, const boost::shared_ptr<VGO>& t) {
             return h.m_fight.AttackShoot(t, h.m_body.GetHeldOfCategory(ObjType::eWeapon));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HitKit kit;
        boost::shared_ptr<Human> attacker = kit.Member(2, 2);
        if (*c.weapon != '\0')
            attacker->CreateAndHold(ObjInfo("Weapon", c.weapon));
        // This pointer keeps the bear alive after its removal, so the attacks get a valid object
        // that is no longer registered in the world.
        boost::shared_ptr<VGO> gone = kit.Make("Bear", "Brown", 3, 2);
        kit.Gom().RemoveObject(gone->m_id);
        kit.Gom().ProcessRemovals();
        const float stamina = attacker->m_motor.m_stamina;
        const int serial = attacker->GetThoughtSerial();
        const std::size_t projectiles = kit.Gom().GetProjectiles().size();
        // All four attacks still return true and cost one stamina, but leave no thought and no
        // projectile.
        EXPECT_TRUE(c.attack(*attacker, gone));
        EXPECT_FLOAT_EQ(attacker->m_motor.m_stamina, stamina - 1.f);
        EXPECT_TRUE(ThoughtsSince(*attacker, serial).empty());
        EXPECT_EQ(kit.Gom().GetProjectiles().size(), projectiles);
        if (*c.weapon != '\0') {
            // This matters most for the throw: the spear stays in the hand when its target is
            // gone.
            EXPECT_TRUE(attacker->m_body.GetHeldOfCategory(ObjType::eWeapon));
        }
    }
}

TEST(HitResolution, AKillIsCountedOnceAndAnUnknownAttackerHurtsWithoutOne)
{
    HitKit kit;
    boost::shared_ptr<Human> hunter = kit.Member(2, 2);
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 3, 2);
    Achievement kills;
    kills.m_type = AchievementType::eKilled;
    kills.m_category = bear->m_category;
    // The objective has to be in place before the kill, so that its progress can show how often
    // the kill was counted.
    kit.Achievements().AddObjective(kills, EventGeneric());
    // Counted beforehand, since the timeline may already hold lines; the kill must add exactly
    // one.
    const std::size_t lines = kit.Events().m_timeline.GetEvents().size();
    // With 1 health left a blow of power 400 is fatal. The second one strikes a bear whose health
    // is already gone and must add neither progress nor a line.
    bear->m_health = 1;

    bear->m_fight.ApplyHit(Blow(400.f, 1.f, hunter->m_id));
    bear->m_fight.ApplyHit(Blow(400.f, 1.f, hunter->m_id)); // already down
    EXPECT_TRUE(bear->IsHealthGone());
    EXPECT_EQ(bear->GetCauseOfDeath(), "Killed by " + hunter->GetName());
    EXPECT_EQ(kit.Achievements().GetObjectives().front().m_achievement.GetProgress(), 1);
    const auto& timeline = kit.Events().m_timeline.GetEvents();
    ASSERT_EQ(timeline.size(), lines + 1);
    EXPECT_EQ(timeline.back().m_text, hunter->GetName() + " killed " + bear->GetName());
    EXPECT_EQ(timeline.back().m_day, kit.Clock().GetDay());

    // A wild killer names itself only; a cause already set stays.
    boost::shared_ptr<Mammal> wolf = kit.Make("Bear", "Black", 4, 2);
    boost::shared_ptr<Mammal> deer = kit.Make("Bear", "Black", 5, 2);
    deer->m_health = 1;
    // Set before the blow, so the fatal hit finds a cause and leaves it as it is. The kill between
    // two wild animals adds no line to the timeline either.
    deer->SetCauseOfDeath("Thirst");
    deer->m_fight.ApplyHit(Blow(400.f, 1.f, wolf->m_id));
    EXPECT_EQ(deer->GetCauseOfDeath(), "Thirst");
    EXPECT_EQ(kit.Events().m_timeline.GetEvents().size(), lines + 1);

    boost::shared_ptr<Human> person = kit.Member(6, 2);
    const int health = person->GetHealth();
    const int serial = person->GetThoughtSerial();
    kit.ClearLog();
    // An attacker id that names nothing still costs the person health. The log gets a warning, and
    // no thought arises, as there is nobody to name.
    person->m_fight.ApplyHit(Blow(50.f, 1.f, 99999));
    EXPECT_LT(person->GetHealth(), health);
    EXPECT_EQ(CountLines(kit.Log(), "WARNING: Attacker in damageInfo does not exist"), 1);
    EXPECT_TRUE(ThoughtsSince(*person, serial).empty());
}

TEST(HitResolution, HitsAtTheIntRangesEndNeverWrapTheWoundsBack)
{
    // A broken weapon sheet's damage: every hit truncates to the int range's end.
    HitKit kit;
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 2, 2);
    boost::shared_ptr<Human> person = kit.Member(3, 2);
    person->m_body.m_baseDefense = 0.f;
    // One hit takes the health close to the lower end of int, and the next would pass it: 100 -
    // 2147483647 = -2147483547, and the same again does not fit. The further hits show that the
    // value stays at the end instead of turning positive.
    for (int hit = 0; hit < 3; ++hit)
        person->m_fight.ApplyHit(Blow(1e12f, 1.f, bear->m_id));
    EXPECT_EQ(person->GetHealth(), std::numeric_limits<int>::min());
    // A single cut at the upper end would already overflow, since the bleeding takes a fifth of it
    // and then the whole. The sum has to stop at the largest int.
    EXPECT_EQ(person->GetBleeding(), std::numeric_limits<int>::max());
    EXPECT_EQ(person->m_body.GetTotalPain(), std::numeric_limits<int>::max());
    EXPECT_TRUE(person->IsHealthGone());
}
