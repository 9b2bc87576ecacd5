/*
 * Checks the creature classes on their own, in a world started for objects, without the animal
 * sheet or the family parameters. Creatures are registered straight on a cell, then driven by
 * messages, by direct calls or through a save and load, and the tests read back what the creature
 * recorded in its public fields. Each test builds its own world, so no state passes from one to
 * the next.
 */
#include "objects/ObjectRoundTrip.h"
#include "support/TestWorld.h"

#include "creatures/Homo.h"
#include "creatures/Human.h"
#include "creatures/Mammal.h"
#include "objects/core/ObjectFactory.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace objects_test;
using namespace testing_support;

namespace {

const char* const kFood = R"(<items>
  <Berries type="obj">
    <category>Edible</category>
    <stats><hungerRev>8</hungerRev><thirstRev>4</thirstRev></stats>
    <Red type="obj"/>
  </Berries>
</items>)";

// Several creatures may be registered on one cell: the tests put up to four on the same one.
template <class T> boost::shared_ptr<T> Register(TestWorld& kit, int x, int y)
{
    boost::shared_ptr<T> creature = RegisterNewObject<T>(ObjInitParams(x, y, "", "", kit.Ptrs()));
    creature->SetObjPos(x, y);
    return creature;
}

// Counts the entries rather than asking whether one is there, so that a status added twice shows
// up as 2.
int CountBurning(const VGO& object)
{
    return static_cast<int>(
        std::count(object.m_status.begin(), object.m_status.end(), ObjectStatus::eBurning));
}

} // namespace

TEST(CreatureStandIns, KindsAndTribeFlag)
{
    TestWorld kit(TestWorld::ObjectsStart());
    EXPECT_EQ(Register<Mammal>(kit, 1, 1)->m_category, ObjType::eMammal);
    EXPECT_EQ(Register<Homo>(kit, 1, 1)->m_category, ObjType::eHomo);
    boost::shared_ptr<Human> human = Register<Human>(kit, 1, 1);
    EXPECT_EQ(human->m_category, ObjType::eHuman);
    EXPECT_TRUE(human->IsPlayerTribe());
    EXPECT_FALSE(Register<Homo>(kit, 1, 1)->IsPlayerTribe());
    EXPECT_TRUE(human->m_motor.m_canMove);
    EXPECT_FLOAT_EQ(human->GetPartEfficiency(BodyPart::eRightHand), 1.f);
}

TEST(CreatureStandIns, EatenFoodFeedsAndFireBurns)
{
    TestWorld kit(TestWorld::ObjectsStart());
    kit.UseSheet(kit.Store().m_itemSheet, kit.Store().m_itemEntries, kFood);
    boost::shared_ptr<VGO> berries = kit.Create("Berries", "Red", 2, 2);
    ASSERT_TRUE(berries);
    boost::shared_ptr<Mammal> deer = Register<Mammal>(kit, 2, 2);
    deer->m_needs.m_food = 95.f;

    // Each use adds the food's full values: 95 + 8 + 8 = 111 for food, and 0 + 4 + 4 = 8 for
    // water, which nothing sets beforehand.
    kit.Gom().m_messenger.Dispatch(-1, berries->m_id, deer->m_id, MsgType::eUsed);
    kit.Gom().m_messenger.Dispatch(-1, berries->m_id, deer->m_id, MsgType::eUsed);
    EXPECT_FLOAT_EQ(deer->m_needs.m_food, 111.f); // not clamped
    EXPECT_FLOAT_EQ(deer->m_needs.m_water, 8.f);
    // A sender that is gone feeds nothing but is still answered.
    EXPECT_TRUE(deer->HandleMessage(Telegram(999999, deer->m_id, MsgType::eUsed, -1)));
    EXPECT_FLOAT_EQ(deer->m_needs.m_food, 111.f);

    // The second burn must not add a second status, though the list of spoken words still grows to
    // two entries.
    kit.Gom().m_messenger.Dispatch(-1, berries->m_id, deer->m_id, MsgType::eBurn);
    kit.Gom().m_messenger.Dispatch(-1, berries->m_id, deer->m_id, MsgType::eBurn);
    EXPECT_EQ(CountBurning(*deer), 1);
    ASSERT_EQ(deer->m_said.size(), 2u);
    EXPECT_EQ(deer->m_said.front().first, "Burning!");
    EXPECT_EQ(deer->m_said.front().second, "Something is burning me");
    // A message type the creature does not handle is answered false, unlike the use with a missing
    // sender above, which is answered true.
    EXPECT_FALSE(deer->HandleMessage(Telegram(berries->m_id, deer->m_id, 7, -1)));
}

TEST(CreatureStandIns, ExposureDrawsOnceAndBeatsImmunity)
{
    TestWorld kit(TestWorld::ObjectsStart());
    boost::shared_ptr<Human> human = Register<Human>(kit, 3, 3);
    struct Case {
        float immunity;
        int n;
        bool sick;
    };
    // A remainder mod 90 is at most 89; every remainder beats a negative chance.
    const Case cases[] = {
        {100.f, 90, false}, {89.f, 90, false}, {-1.f, 90, true}, {-1.f, 0, false}};
    // The cases are chosen so that the result does not hang on the number drawn. Immunity 89
    // against 90 stays healthy even on a remainder of 89, since the remainder must exceed the
    // immunity. With n at 0 there is no remainder to take, so not even immunity -1 brings
    // sickness.
    for (const Case& c : cases) {
        human->m_diseaseM.m_immunity = c.immunity;
        const int before = kit.Rand().m_objRand.GetCalls();
        EXPECT_EQ(human->m_diseaseM.RollExposure(c.n), c.sick) << c.immunity << " " << c.n;
        // One draw is used up even when n is 0, so the later draws of the shared random unit do
        // not shift with the exposure's size.
        EXPECT_EQ(kit.Rand().m_objRand.GetCalls(), before + 1);
    }
    human->m_diseaseM.CatchSickness(1);
    // The list holds just this cause: the roll that came out sick above only gave its answer and
    // recorded nothing.
    EXPECT_EQ(human->m_diseaseM.m_caughtCauses, std::vector<int>{1});
}

TEST(CreatureStandIns, BlowsDodgesAndWordsAreKept)
{
    TestWorld kit(TestWorld::ObjectsStart());
    boost::shared_ptr<Homo> homo = Register<Homo>(kit, 4, 4);
    EXPECT_FALSE(homo->RollDodge());
    homo->m_dodges = true;
    homo->m_dodgeText = "Dodge Chance: 40%";
    // Calling through the base reference proves that the overrides are reached; a method that
    // merely hid the base one would pass on `homo` and fail here.
    VGO& object = *homo; // callers reach them through the object's slots
    EXPECT_TRUE(object.RollDodge());
    EXPECT_EQ(object.GetDodgeText(), "Dodge Chance: 40%");
    object.Say("Dodged hit", "detail");
    EXPECT_EQ(homo->m_said.back().first, "Dodged hit");

    AttackPower blow;
    blow.power = 15.f;
    blow.sourceId = 7;
    blow.attackerId = 7;
    object.ReceiveAttack(blow);
    ASSERT_EQ(homo->m_blows.size(), 1u);
    EXPECT_FLOAT_EQ(homo->m_blows.front().power, 15.f);
    EXPECT_EQ(homo->m_blows.front().sourceId, 7);
}

TEST(CreatureStandIns, SavedCreaturesLoadAsTheirKind)
{
    TestWorld kit(TestWorld::ObjectsStart());
    boost::shared_ptr<VGO> saved[] = {Register<Mammal>(kit, 1, 2), Register<Homo>(kit, 1, 2),
                                      Register<Human>(kit, 1, 2)};
    for (const boost::shared_ptr<VGO>& object : saved) {
        boost::shared_ptr<VGO> loaded = SaveAndLoad(object);
        ASSERT_TRUE(loaded);
        // On a dereferenced pointer typeid gives the dynamic type, so a Human loaded back as a
        // plain Homo or Mammal fails here even if its saved category is right.
        EXPECT_EQ(typeid(*loaded), typeid(*object));
        EXPECT_EQ(loaded->m_category, object->m_category);
        EXPECT_EQ(loaded->m_pos, object->m_pos);
        // Takes the loaded copy away before the next creature makes its round trip.
        loaded->Remove();
    }
}
