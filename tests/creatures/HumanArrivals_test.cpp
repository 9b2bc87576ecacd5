/*
 * Tests of how people join the user's tribe, as random newcomers, by birth or as a founding
 * couple, along with the wish for a child and the call to arms. Where chance decides, a test
 * copies the kit's object generator just before the call and draws from the copy, so it knows the
 * result beforehand without moving the real generator. That works as long as the test draws in the
 * same order as the game code.
 */
#include "CreatureKit.h"

#include "core/HexGeometry.h"
#include "core/RandGen.h"
#include "events/EventsM.h"
#include "tribes/UserTribe.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace creatures_test;

// The first draw gives the sex (odd: a man), the second the age 18 + draw mod 22.
TEST(HumanArrivals, ANewcomerDrawsItsSexThenItsAge)
{
    CreatureKit kit;
    for (int i = 0; i < 6; ++i) {
        // Copied anew in each round, because the factory moves the kit's own generator on.
        RandUnit next = kit.Rand().m_objRand; // draws as the factory will
        const int sexDraw = next.Next();
        const int ageDraw = next.Next();
        const boost::shared_ptr<Human> newcomer = Human::CreateRandom(kit.Ptrs(), 2 + i, 3);
        ASSERT_TRUE(newcomer);
        EXPECT_EQ(newcomer->IsMale(), sexDraw % 2 == 1);
        // Ages run from 18 to 39: a draw of 45 leaves 1 after mod 22 and gives 19.
        EXPECT_FLOAT_EQ(newcomer->m_age.GetAge(), static_cast<float>(18 + ageDraw % 22));
        EXPECT_EQ(newcomer->GetPos(), sf::Vector2i(2 + i, 3));
        EXPECT_EQ(newcomer->m_group + "/" + newcomer->m_name, "Homo/Human");
        EXPECT_TRUE(newcomer->m_career.HasProfession(Profession::eWarrior));
    }
}

TEST(HumanArrivals, AMotherGivesBirthInHerFamilyAndIsNamedInTheNews)
{
    CreatureKit kit;
    const boost::shared_ptr<Human> father = kit.Member(3, 3);
    // Asking a man changes nothing but the log: an alert is written and no event is raised.
    father->GiveBirth();
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Asking male to make a baby"), 1);
    EXPECT_TRUE(kit.EventTexts().empty());

    const boost::shared_ptr<Human> mother = Human::Create(
        ObjInitParams(4, 3, "Homo", "Human", kit.Ptrs()), FamilyParams{nullptr, 20, false});
    ASSERT_TRUE(mother);
    // Copied after the mother is made, so that draws spent on her do not shift it. The first unit
    // draw at the birth decides the sex, with 0.5 and above a boy.
    RandUnit next = kit.Rand().m_objRand;
    const bool boy = next.NextUnit() >= 0.5f;
    const std::list<int> before = kit.Tribe().GetMembers();
    mother->GiveBirth();
    const std::list<int> after = kit.Tribe().GetMembers();
    ASSERT_EQ(after.size(), before.size() + 1);
    // A new member joins at the end of the tribe's list, so the last id is the baby's.
    const auto baby = boost::dynamic_pointer_cast<Human>(kit.Gom().GetObject(after.back()));
    ASSERT_TRUE(baby);
    EXPECT_FLOAT_EQ(baby->m_age.GetAge(), 0.f);
    EXPECT_EQ(baby->IsMale(), boy);
    EXPECT_EQ(baby->m_family, mother->m_family);
    EXPECT_EQ(baby->GetPos(), mother->GetPos());
    // An adult made by the factory has both professions; a newborn starts with neither.
    EXPECT_FALSE(baby->m_career.HasProfession(Profession::eWarrior));
    EXPECT_FALSE(baby->m_career.HasProfession(Profession::eCommon));
    ASSERT_EQ(kit.EventTexts().size(), 1u);
    EXPECT_EQ(kit.EventTexts().front(), mother->GetName() + " gave birth to a child.");
    EXPECT_EQ(kit.Events().GetEvents().back().m_zoomCell, mother->GetPos());
}

TEST(HumanArrivals, TheWishForAChildIsTheTribesChanceDrawn)
{
    CreatureKit kit;
    const boost::shared_ptr<Human> member = kit.Member(3, 3);
    // One member: a base of 100, and over 5 hours (prosperity - 100) / 5000.
    for (const int prosperity : {0, 1600, 3600, 5100}) {
        kit.Tribe().SetProsperity(prosperity);
        // Prosperity 0 would give -0.02 and is raised to 0; 1600 gives 0.3, 3600 gives 0.7 and
        // 5100 gives 1.
        const float chance = std::max(0.f, float(prosperity - 100) / 5000.f);
        ASSERT_FLOAT_EQ(kit.Tribe().GetProcreateChance(5), chance);
        for (int i = 0; i < 20; ++i) {
            RandUnit next = kit.Rand().m_objRand;
            // At a chance of 0.3 a draw of 30000 is 0.25 and succeeds, while 48000 is 0.4 and
            // fails. The comparison is strict, so a chance of 0 fails even on a draw of 0.
            const bool expected = chance > static_cast<float>(next.Next()) / 120000.f;
            EXPECT_EQ(member->RollProcreate(5), expected) << chance;
        }
    }
}

// A member's hit calls the tribe's warriors around it with no target yet, itself too; a warrior
// seven steps away or a member who is no warrior is never called.
TEST(HumanArrivals, AHitCallsTheWarriorsWithinSixSteps)
{
    CreatureKit kit(24, 12);
    const boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 2, 6);
    const boost::shared_ptr<Human> attacker = kit.Member(3, 6);
    const boost::shared_ptr<Human> six = kit.Member(9, 6);
    const boost::shared_ptr<Human> seven = kit.Member(10, 6);
    const boost::shared_ptr<Human> peaceful = kit.Member(4, 6);
    // One step from the attacker and without a target, so the missing profession is all that keeps
    // this member out.
    peaceful->m_career.RemoveProfession(Profession::eWarrior);
    const boost::shared_ptr<Human> busy = kit.Member(5, 6);
    const boost::shared_ptr<Mammal> boar = kit.Make("Bear", "Black", 6, 7);
    // Engaged before the call: a warrior in reach that already has a target must keep it.
    busy->m_fight.Engage(boar->m_id);
    // These two distances pin the limit: six steps are still called, seven are not.
    ASSERT_EQ(HexDistance(3, 6, 9, 6), 6);
    ASSERT_EQ(HexDistance(3, 6, 10, 6), 7);

    attacker->EngageTarget(bear->m_id);
    EXPECT_EQ(attacker->m_fight.GetTargetID(), bear->m_id);
    EXPECT_EQ(six->m_fight.GetTargetID(), bear->m_id);
    EXPECT_FALSE(seven->m_fight.HasTarget());
    EXPECT_FALSE(peaceful->m_fight.HasTarget());
    EXPECT_EQ(busy->m_fight.GetTargetID(), boar->m_id);
}

// A founding couple: one family, one age, one cell; each allows and stows its kit in order.
TEST(HumanArrivals, FoundersShareAFamilyAndCarryTheirKit)
{
    CreatureKit kit;
    const std::list<boost::shared_ptr<Human>> couple = Human::CreateStartingTribe(
        ObjInitParams(4, 3, "Homo", "Human", kit.Ptrs()), FamilyParams{nullptr, 22, true});
    ASSERT_EQ(couple.size(), 2u);
    const Human& man = *couple.front();
    const Human& woman = *couple.back();
    EXPECT_EQ(man.m_family, woman.m_family);
    EXPECT_FLOAT_EQ(man.m_age.GetAge(), woman.m_age.GetAge());
    EXPECT_EQ(man.GetPos(), woman.GetPos());
    for (const auto& [founder, weapon] :
         {std::pair<const Human*, std::string>{&man, "Spear"}, {&woman, "Axe"}}) {
        // The expected order is knife, weapon, waterskin. The vectors are compared element by
        // element, so a kit stowed in another order fails.
        const std::vector<ObjInfo> kit3{ObjInfo("Knife", "Stone"), ObjInfo("Weapon", weapon),
                                        ObjInfo("Bag", "Waterskin")};
        std::vector<ObjInfo> stowed;
        for (int id : founder->m_career.GetToolbox())
            stowed.push_back(kit.Gom().GetObject(id)->GetObjInfo());
        EXPECT_EQ(stowed, kit3);
        // Being allowed a kind of tool is kept apart from having one stowed, so both are checked.
        for (const ObjInfo& kind : kit3)
            EXPECT_TRUE(founder->m_career.HasTool(kind)) << kind.GetDesc();
    }
}
