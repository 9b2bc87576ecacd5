// A creature's fighting figures, its threats and its links with the creatures it fights.

#include "CreatureKit.h"

#include "core/HexGeometry.h"
#include "events/Reward.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace creatures_test;

namespace {

// The player's tribe gains the trait.
void AddTrait(CreatureKit& kit, const char* trait, float value)
{
    kit.Gom().m_tribeData.AddTrait(trait, value);
}

} // namespace

// The cases share one bear and one member and run in table order, each leaving its changes for
// those after it. Moving a case, or adding one in between, can change later results.
TEST(FightState, DerivedValuesFollowTheirRules)
{
    CreatureKit kit;
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 2, 2);
    boost::shared_ptr<Human> member = kit.Member(4, 2);
    FightMod& fight = bear->m_fight;
    Motor& motor = bear->m_motor;
    const float fresh = motor.GetMaxStamina();
    ASSERT_GT(fresh, 0.f);

    struct Case {
        const char* what;
        std::function<int()> value;
        int expected;
    };
    const Case cases[] = {
        {"dodge at full stamina",
         [&] {
             fight.m_dodgeChance = 40;
             motor.m_stamina = fresh;
             return fight.GetDodgeChance();
         },
         40},
        {"dodge exhausted keeps half",
         [&] {
             // The chance of 40 is still set from the case above; with no stamina half of it
             // remains, 40 x 0.5 = 20.
             motor.m_stamina = 0.f;
             return fight.GetDodgeChance();
         },
         20},
        {"dodge of a nimble member",
         [&] {
             // The trait adds half of the member's own chance: 40 x 1.5 = 60. Full stamina keeps
             // exhaustion out of the figure.
             AddTrait(kit, "TRAITNIMBLE", 0.5f);
             member->m_fight.m_dodgeChance = 40;
             member->m_motor.m_stamina = member->m_motor.GetMaxStamina();
             return member->m_fight.GetDodgeChance();
         },
         60},
        {"a warrior's aggression",
         [&] {
             member->m_fight.m_aggression = 10;
             // The profession takes an aggression of 10 to 60. The two bravery cases below read
             // that 60 without setting anything.
             member->m_career.AddProfession(Profession::eWarrior);
             return member->m_fight.GetAggression();
         },
         60},
        {"a warrior is brave enough for 12", [&] { return member->m_fight.IsBraveEnough(12); }, 1},
        {"but not for 13", [&] { return member->m_fight.IsBraveEnough(13); }, 0},
        {"no aggression is never brave",
         [&] {
             fight.m_aggression = 0;
             return fight.IsBraveEnough(0);
         },
         0},
        {"badly hurt at a fifth of 99",
         [&] {
             // A fifth of 99 is 19.8, so 19 counts as badly hurt and 20 does not. Rounding the
             // fifth up to 20 would fail the second case.
             bear->m_maxHealth = 99;
             bear->m_health = 19;
             return fight.IsBadlyHurt();
         },
         1},
        {"not badly hurt above it",
         [&] {
             bear->m_health = 20;
             return fight.IsBadlyHurt();
         },
         0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value(), c.expected) << c.what;

    // The exhausted case left the stamina at 0, which would halve the 40 in the text and in the
    // rolls below.
    motor.m_stamina = fresh;
    EXPECT_EQ(bear->GetDodgeText(), "Dodge Chance: 40%");
    EXPECT_TRUE(fight.RollDodge(120000)); // 0 mod 100
    // A roll dodges when its remainder by 100 lies below the chance, so at 40 the roll 39 passes
    // and 40 fails.
    EXPECT_TRUE(fight.RollDodge(39));
    EXPECT_FALSE(fight.RollDodge(40));
    fight.m_dodgeChance = -5; // a damaged sheet
    EXPECT_EQ(fight.GetDodgeChance(), 0);
}

TEST(FightState, TheAttackAndTheStrengthComparison)
{
    CreatureKit kit;
    boost::shared_ptr<Human> member = kit.Member(2, 2);
    member->m_fight.m_melee = 10;
    kit.GiveReward("StrengthMod", 0.5f);
    member->m_body.AddPartBruise(BodyPart::eRightHand, 50); // 0.5 of its use left
    member->m_body.AddPartCut(BodyPart::eLeftHand, 20);     // 0.8
    // The reward acts on the power, 10 x 1.5 = 15, and the wounds on the efficiency, where the
    // hands multiply: 0.5 x 0.8 = 0.4. With no weapon the member is both source and attacker.
    const AttackPower blow = member->m_fight.GetAttackPower();
    EXPECT_FLOAT_EQ(blow.power, 15.f);
    EXPECT_FLOAT_EQ(blow.efficiency, 0.4f);
    EXPECT_EQ(blow.sourceId, member->m_id);
    EXPECT_EQ(blow.attackerId, member->m_id);

    // 5 x (60 - 0) + (100 - 100) = 300 is not more than 300.
    boost::shared_ptr<Mammal> self = kit.Make("Bear", "Brown", 4, 2);
    boost::shared_ptr<Mammal> other = kit.Make("Bear", "Black", 6, 2);
    self->m_fight.m_melee = 0;
    other->m_fight.m_melee = 60;
    self->m_health = other->m_health = 100;
    EXPECT_FALSE(self->m_fight.IsOutmatchedBy(other->m_id));
    other->m_health = 101;
    EXPECT_TRUE(self->m_fight.IsOutmatchedBy(other->m_id));
    // An id that names no object, or names a thing that is no creature, gives a plain false.
    EXPECT_FALSE(self->m_fight.IsOutmatchedBy(99999));
    EXPECT_FALSE(self->m_fight.IsOutmatchedBy(kit.Create("Wood", "Twig", 3, 3)->m_id));
}

TEST(FightState, AThreatIsTheTargetOrAHostileWithinRangeInHexSteps)
{
    CreatureKit kit;
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 2, 3);
    // From (2, 3): the odd columns 1 and 3 stand half a cell lower.
    struct Case {
        sf::Vector2i at;
        int range;
        bool found;
    };
    const Case cases[] = {
        {{3, 2}, 1, true},  {{3, 3}, 1, true}, {{1, 2}, 1, true}, {{1, 3}, 1, true},
        {{3, 4}, 1, false}, {{3, 4}, 2, true}, {{7, 3}, 5, true}, {{8, 3}, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.at.x) + " " + std::to_string(c.at.y));
        // The table is checked against HexDistance first, so a mistaken row stops the test instead
        // of blaming the scan.
        ASSERT_EQ(HexDistance(2, 3, c.at.x, c.at.y) <= c.range, c.found);
        boost::shared_ptr<Homo> nomad = kit.Make<Homo>("Homo", "Nomad", c.at.x, c.at.y);
        EXPECT_EQ(bear->m_fight.FindThreat(c.range), c.found ? nomad->m_id : -1);
        // Each nomad has to be out of the world before the next is placed, or one from an earlier
        // row could answer for it.
        kit.Gom().RemoveObject(nomad->m_id);
        kit.Gom().ProcessRemovals();
    }

    // A target is the threat however far, while it is registered.
    boost::shared_ptr<Homo> far = kit.Make<Homo>("Homo", "Nomad", 14, 7);
    // The nomad stands 12 steps away, so with a range of 1 the answer has to come from the
    // engagement.
    bear->m_fight.Engage(far->m_id);
    EXPECT_EQ(bear->m_fight.FindThreat(1), far->m_id);
    kit.Gom().RemoveObject(far->m_id);
    kit.Gom().ProcessRemovals();
    // A range of 20 would cover those 12 steps. The test still holds a pointer to the nomad, so
    // what counts is its registration and not that the object is alive.
    EXPECT_EQ(bear->m_fight.FindThreat(20), -1);
}

// The threat scan looks only at the segments within its range: over a crowd of bears and
// nomads it must name what the nearest enemy of the whole neighbourhood gives, ties included.
TEST(FightState, TheBoundedThreatScanAgreesWithTheNearestEnemy)
{
    CreatureKit kit(64, 48);
    // The standard fixes what mt19937 gives for a seed, so the crowd is the same on every
    // platform. Drawing x and y in separate statements keeps their order fixed too.
    std::mt19937 place(77);
    std::vector<boost::shared_ptr<Animal>> crowd;
    for (int i = 0; i < 120; ++i) {
        const int x = static_cast<int>(place() % 64);
        const int y = static_cast<int>(place() % 48);
        if (i % 3 == 0)
            crowd.push_back(kit.Make<Homo>("Homo", "Nomad", x, y));
        else
            crowd.push_back(kit.Make("Bear", i % 2 == 0 ? "Brown" : "Black", x, y));
    }
    int found = 0;
    for (const auto& creature : crowd) {
        // The search without a range is the reference: its answer is expected when it lies within
        // the range, and -1 when it lies beyond or there is none.
        const boost::shared_ptr<VGO> nearest = creature->IsHostileNear();
        for (int range : {1, 5, 10, 16}) {
            const sf::Vector2i from = creature->GetPos();
            const bool within = nearest && HexDistance(from.x, from.y, nearest->GetPos().x,
                                                       nearest->GetPos().y) <= range;
            const int expected = within ? nearest->m_id : -1;
            EXPECT_EQ(creature->m_fight.FindThreat(range), expected)
                << creature->m_id << " " << range;
            found += within;
        }
    }
    // 120 creatures at 4 ranges give 480 comparisons. Without this floor the test would also pass
    // if both searches found nobody.
    EXPECT_GT(found, 100); // the crowd meets enemies at every range
}

TEST(FightState, EngagementsLinkBothSidesAndEndTogether)
{
    CreatureKit kit;
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 2, 2);
    boost::shared_ptr<Mammal> first = kit.Make("Bear", "Black", 3, 2);
    boost::shared_ptr<Mammal> second = kit.Make("Bear", "Black", 4, 2);
    boost::shared_ptr<Mammal> other = kit.Make("Bear", "Black", 5, 2);
    FightMod& fight = bear->m_fight;

    fight.Engage(first->m_id);
    fight.Engage(first->m_id); // once in the list
    EXPECT_EQ(first->m_fight.GetAttackers(), std::list<int>{bear->m_id});
    // Changing the target takes the bear off the first one's list as well as putting it on the
    // second's.
    fight.Engage(second->m_id);
    EXPECT_TRUE(first->m_fight.GetAttackers().empty());
    EXPECT_EQ(second->m_fight.GetAttackers(), std::list<int>{bear->m_id});
    other->m_fight.Engage(second->m_id); // newest first
    EXPECT_EQ(second->m_fight.GetAttackers(), (std::list<int>{other->m_id, bear->m_id}));

    kit.ClearLog();
    // After both calls the bear is off the second one's list while the other attacker stays on it.
    // The unknown id is logged but still becomes the target.
    fight.Engage(-1);
    fight.Engage(777);
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Engage target is NULL"), 1);
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Engage target doesn't exist: 777"), 1);
    EXPECT_EQ(fight.GetTargetID(), 777); // kept
    EXPECT_EQ(second->m_fight.GetAttackers(), std::list<int>{other->m_id});

    // Both attackers of a creature that goes let go of it.
    fight.Engage(second->m_id);
    // The id is kept because the test gives up its own pointer before the removal, so that pointer
    // cannot hold the object in memory.
    const int id = second->m_id;
    kit.Gom().RemoveObject(id);
    second.reset();
    kit.Gom().ProcessRemovals();
    EXPECT_FALSE(fight.HasTarget());
    EXPECT_FALSE(other->m_fight.HasTarget());

    // The ordered target: set, cleared to -1.
    fight.SetOrderedTarget(other->m_id);
    EXPECT_TRUE(fight.HasOrderedTarget());
    fight.ClearOrderedTarget();
    EXPECT_EQ(fight.GetOrderedTarget(), -1);
    EXPECT_FALSE(fight.HasOrderedTarget());
}

TEST(FightState, TheCooldownIsLengthenedForADextrousTribe)
{
    CreatureKit kit;
    AddTrait(kit, "TRAITDEXTROUS", 0.5f);
    boost::shared_ptr<Human> member = kit.Member(2, 2);
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 4, 2);
    // Both ask for 20. The member's tribe has the trait, so 20 x 1.5 = 30, while the bear is
    // outside that tribe and keeps 20.
    member->m_fight.StartCooldown(20.f);
    bear->m_fight.StartCooldown(20.f);
    EXPECT_FLOAT_EQ(member->m_fight.GetCooldownTimer(), 30.f);
    EXPECT_FLOAT_EQ(bear->m_fight.GetCooldownTimer(), 20.f);
    kit.Run(5);
    EXPECT_FLOAT_EQ(bear->m_fight.GetCooldownTimer(), 15.f);
}
