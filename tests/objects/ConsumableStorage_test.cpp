// Food answers the eater at once and leaves at the removal pass; containers keep their water
// within 0 and their capacity.

#include "ItemsKit.h"

#include "objects/items/Consumable.h"
#include "objects/items/Storage.h"

#include <boost/make_shared.hpp>

#include <gtest/gtest.h>

using namespace objects_test;
using namespace testing_support;

// Message 2 asks to eat. The food feeds the sender within the same call and only queues itself for
// removal, which is why a second eater in that tick still gets the full 40 food and 2 water.
TEST(ConsumableStorage, EatingIsAnsweredAtOnceAndRemovesTheFoodAtThePass)
{
    TestWorld kit(TestWorld::ObjectsStart());
    boost::shared_ptr<Mammal> deer = MakeCreature(kit, 4, 4);
    boost::shared_ptr<Mammal> elk = MakeCreature(kit, 4, 4);
    auto meat = boost::dynamic_pointer_cast<Consumable>(kit.Create("Meat", "Cooked", 4, 4));
    ASSERT_TRUE(meat);
    EXPECT_EQ(meat->GetHungerRev(), 40);
    EXPECT_EQ(meat->GetThirstRev(), 2);

    // Two eaters in one tick are both fed: the food stays until the pass.
    for (const auto& eater : {deer, elk}) {
        EXPECT_TRUE(meat->HandleMessage(Telegram(eater->m_id, meat->m_id, 2, -1)));
        EXPECT_FLOAT_EQ(eater->m_needs.m_food, 40.f);
        EXPECT_FLOAT_EQ(eater->m_needs.m_water, 2.f);
    }
    EXPECT_TRUE(kit.Gom().GetObject(meat->m_id));
    // Two meals queue the id once, not twice.
    EXPECT_EQ(kit.Gom().m_removeQueue, std::list<int>{meat->m_id});
    kit.Gom().ProcessRemovals();
    EXPECT_FALSE(kit.Gom().GetObject(meat->m_id));
    // The pass also takes the food off its cell, leaving the two eaters in the order they came.
    EXPECT_EQ(kit.IdsOn(4, 4), (std::vector<int>{deer->m_id, elk->m_id}));

    // Any other message goes to VGO's handling; one it does not know changes nothing.
    auto berries = boost::dynamic_pointer_cast<Consumable>(kit.Create("Berries", "Blue", 4, 4));
    EXPECT_FALSE(berries->HandleMessage(Telegram(deer->m_id, berries->m_id, 7, -1)));
    EXPECT_TRUE(kit.Gom().m_removeQueue.empty());
    EXPECT_FLOAT_EQ(deer->m_needs.m_food, 40.f);
}

TEST(ConsumableStorage, BurntOrDestroyedFoodIsNotEaten)
{
    TestWorld kit(TestWorld::ObjectsStart());
    auto fire = boost::make_shared<Receiver>(); // a fire's stand-in
    kit.Gom().AddObject(fire);
    fire->m_ownPtr = fire;
    fire->InitPtrs(kit.Ptrs());
    boost::shared_ptr<VGO> meat = kit.Create("Meat", "Cooked", 4, 4);
    boost::shared_ptr<VGO> fish = kit.Create("Fish", "Trout", 4, 4);

    // Message 4 burns the food, which reports back to the sender with message 5.
    EXPECT_TRUE(meat->HandleMessage(Telegram(fire->m_id, meat->m_id, 4, -1)));
    EXPECT_EQ(fire->m_msgs, std::vector<int>{5});
    EXPECT_TRUE(meat->IsDead());
    // Message 0 destroys the fish without an answer, so the list of received messages still holds
    // the single 5 from the meat.
    EXPECT_TRUE(fish->HandleMessage(Telegram(fire->m_id, fish->m_id, 0, -1)));
    EXPECT_TRUE(fish->IsDead());
    EXPECT_EQ(fire->m_msgs, std::vector<int>{5});
    EXPECT_TRUE(kit.Gom().m_removeQueue.empty()); // they go with their death animation
}

TEST(ConsumableStorage, FoodValuesComeFromTheSheetAtEveryLoad)
{
    TestWorld kit(TestWorld::ObjectsStart());
    auto yarrow = boost::dynamic_pointer_cast<Consumable>(kit.Create("Herb", "Yarrow", 2, 2));
    ASSERT_TRUE(yarrow);
    EXPECT_EQ(yarrow->GetBodyRev(), 3);
    EXPECT_EQ(yarrow->GetDiseaseRev(), 8);
    auto trout = boost::dynamic_pointer_cast<Consumable>(kit.Create("Fish", "Trout", 2, 2));
    // These false values are written before the save so that a load which trusted the saved
    // numbers would give 99 instead of the sheet's 10 and 0.
    trout->m_hungerRev = 99; // what an older sheet gave
    trout->m_thirstRev = 99;

    TestWorld loaded(TestWorld::ObjectsStart());
    // A second world loads the objects of the first, and the trout is found there under its old
    // id.
    loaded.ReloadObjects(&kit.Gom());
    auto back = boost::dynamic_pointer_cast<Consumable>(loaded.Gom().GetObject(trout->m_id));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetHungerRev(), 10);
    EXPECT_EQ(back->GetThirstRev(), 0);
}

TEST(ConsumableStorage, WaterStaysWithinZeroAndTheCapacity)
{
    TestWorld kit(TestWorld::ObjectsStart());
    auto skin = boost::dynamic_pointer_cast<Storage>(kit.Create("Bag", "Waterskin", 3, 3));
    ASSERT_TRUE(skin);
    const int cap = skin->m_maxAqua;
    EXPECT_EQ(cap, ReadCCCCFloat(kit.Store().m_itemSheet, "Bag", "Waterskin", "stats", "maxAqua"));
    // The rows below mix fixed amounts up to 7 with ones counted from the brim, so the capacity
    // must leave room for the fixed ones.
    ASSERT_GT(cap, 8);
    EXPECT_EQ(skin->m_aqua, 0);
    EXPECT_FALSE(skin->HasCleanWater(0)); // a new container's water is not clean
    EXPECT_TRUE(skin->HasDirtyWater(0));

    struct Fill {
        int before;
        bool cleanBefore;
        int amount;
        bool clean;
        int taken, after;
    };
    const Fill fills[] = {
        {cap - 2, false, 5, true, 2, cap},     // topped up to the brim
        {3, true, 4, false, 4, 7},             // dirty water spoils the clean
        {cap, true, 0, false, 0, cap},         // even none makes it dirty
        {2, false, -3, true, 0, 2},            // never a negative amount for the cell to lose
        {cap + 2, false, 5, true, 0, cap + 2}, // over the brim (as only a damaged save holds)
    };
    // Amount and cleanness are set directly for each row, so no row depends on the one before.
    // With 2 units of room and 5 offered, FillAqua() returns 2, the part really taken.
    for (const Fill& f : fills) {
        skin->m_aqua = f.before;
        skin->m_cleanWater = f.cleanBefore;
        EXPECT_EQ(skin->FillAqua(f.amount, f.clean), f.taken) << f.before << " + " << f.amount;
        EXPECT_EQ(skin->m_aqua, f.after) << f.before << " + " << f.amount;
        // In every row the flag ends up as that of the latest fill, whatever the container held
        // before.
        EXPECT_EQ(skin->m_cleanWater, f.clean);
    }

    struct Add {
        int before, delta;
        bool ok;
        int after;
        const char* alert;
    };
    const Add adds[] = {
        {5, -1, true, 4, nullptr},
        {1, -1, true, 0, nullptr},
        {0, -1, false, 0, "ALERT: aqua less than 0"},
        {cap - 1, 1, true, cap, nullptr},
        {cap, 1, false, cap, "ALERT: aqua overflowing 0"},
    };
    // Unlike FillAqua(), AddAqua() does not cut the change to fit: a step beyond 0 or the capacity
    // is refused whole, returns false, logs an alert and leaves the amount as it was.
    for (const Add& a : adds) {
        kit.ClearLog();
        skin->m_aqua = a.before;
        skin->m_cleanWater = true;
        EXPECT_EQ(skin->AddAqua(a.delta), a.ok) << a.before << " + " << a.delta;
        EXPECT_EQ(skin->m_aqua, a.after) << a.before << " + " << a.delta;
        // Counting the common beginning of both alerts proves that the other one was not logged
        // either.
        EXPECT_EQ(CountLines(kit.Log(), "ALERT: aqua"), a.alert ? 1 : 0);
        if (a.alert) {
            EXPECT_EQ(CountLines(kit.Log(), a.alert), 1);
        }
    }
    skin->m_aqua = 0;
    EXPECT_FALSE(skin->AddAqua(-1));
    // The question is whether at least that much clean water is there, so an empty container whose
    // flag is still clean says no to 1 and yes to 0.
    EXPECT_FALSE(skin->HasCleanWater(1));
    EXPECT_TRUE(skin->HasCleanWater(0));
}

TEST(ConsumableStorage, ASavedAmountAboveTheCapacityIsCutAtLoad)
{
    TestWorld kit(TestWorld::ObjectsStart());
    auto skin = boost::dynamic_pointer_cast<Storage>(kit.Create("Bag", "Waterskin", 3, 3));
    auto full = boost::dynamic_pointer_cast<Storage>(kit.Create("Bag", "Waterskin", 3, 3));
    const int cap = skin->m_maxAqua;
    skin->m_aqua = cap + 5; // the sheet's capacity shrank since, or the save is damaged
    skin->m_cleanWater = true;
    // Filled exactly to the capacity, this one must pass the load untouched; the single alert
    // expected below belongs to the other skin.
    full->FillAqua(cap, true);

    TestWorld loaded(TestWorld::ObjectsStart());
    loaded.ReloadObjects(&kit.Gom());
    auto back = boost::dynamic_pointer_cast<Storage>(loaded.Gom().GetObject(skin->m_id));
    auto backFull = boost::dynamic_pointer_cast<Storage>(loaded.Gom().GetObject(full->m_id));
    ASSERT_TRUE(back && backFull);
    EXPECT_EQ(back->m_aqua, cap);
    // Cutting the amount down leaves the cleanness as saved.
    EXPECT_TRUE(back->m_cleanWater);
    EXPECT_EQ(backFull->m_aqua, cap);
    EXPECT_EQ(CountLines(loaded.Log(), "ALERT: Saved water out of the container's range"), 1);
}

TEST(ConsumableStorage, FreeVolumeIsNeverNegative)
{
    TestWorld kit(TestWorld::ObjectsStart());
    auto basket = boost::dynamic_pointer_cast<Storage>(kit.Create("Bag", "Basket", 3, 3));
    ASSERT_TRUE(basket);
    EXPECT_FLOAT_EQ(basket->GetFreeVolume(), 3.f);
    kit.Create("Wood", "Log", 3, 3, basket->m_id); // volume 1
    // Giving the basket's id to Create() puts the log inside it, and a volume of 1 out of 3 leaves
    // 2.
    EXPECT_FLOAT_EQ(basket->GetFreeVolume(), 2.f);
    basket->m_contents.push_back(987654); // gone: skipped
    kit.Create("Wood", "Log", 3, 3, basket->m_id);
    kit.Create("Wood", "Log", 3, 3, basket->m_id);
    // Three logs fill the basket exactly. The unknown id between them counts for nothing.
    EXPECT_FLOAT_EQ(basket->GetFreeVolume(), 0.f);
    kit.Create("Wood", "Log", 3, 3, basket->m_id);
    // Four logs in a basket of 3 would give -1, which is held at 0.
    EXPECT_FLOAT_EQ(basket->GetFreeVolume(), 0.f);
}
