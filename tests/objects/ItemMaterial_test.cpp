// Items: materials and their value, the drawing shift, rotting, growing in, and every shipped
// item kind made without a complaint.

#include "ItemsKit.h"

#include "objects/items/Item.h"
#include "render/EffectVertex.h"

#include <gtest/gtest.h>

using namespace objects_test;
using namespace testing_support;

// The sheet value is multiplied by the material's factor and then cut to a whole number: 3 * 0.8 =
// 2.4 gives 2, 3 * 1.5 = 4.5 gives 4 and 3 * 1.2 = 3.6 gives 3.
TEST(ItemMaterial, FactorsLogsAndValues)
{
    TestWorld kit(TestWorld::ObjectsStart());
    struct Case {
        const char* material;
        float factor;
        bool alert;
        int value; // of a Chunk/Flint, whose sheet value is 3, truncated toward zero
    };
    // Both the item without a material and the unknown "Stone" keep a factor of 1, but only the
    // unknown name raises the alert.
    const Case cases[] = {
        {"Wood", 0.8f, false, 2}, {"Flint", 1.5f, false, 4}, {"Leather", 1.2f, false, 3},
        {"", 1.f, false, 3},      {"Stone", 1.f, true, 3},
    };
    for (const Case& c : cases) {
        // Emptied for each case, since the Item::Create further down may write to the log too and
        // would disturb the next count.
        kit.ClearLog();
        Matter matter;
        matter.SetMaterial(c.material);
        EXPECT_FLOAT_EQ(matter.m_factor, c.factor) << c.material;
        EXPECT_EQ(matter.m_material, c.material);
        EXPECT_EQ(CountLines(kit.Log(), "ALERT: Matter not accounted for"), c.alert ? 1 : 0)
            << c.material;

        ObjInitParams params(2, 2, "Chunk", "Flint", kit.Ptrs());
        boost::shared_ptr<Item> item = Item::Create(params, c.material);
        EXPECT_EQ(item->GetValue(), c.value) << c.material;
        EXPECT_EQ(item->m_itemInt, 10);
    }

    // The object manager makes every item of no material: the sheet's value stands.
    EXPECT_EQ(kit.Create("Trinket", "Bead", 3, 3)->GetValue(), 20);
}

// The seed sets the shift: x is seed % 32 - 16 and y is seed / 2 % 32 - 16, so seed 100 gives 4 -
// 16 = -12 and 18 - 16 = 2. The inset grows by 15 up to a cap of 40: 10 becomes 25, while 30 would
// be 45 and stops at 40. A larger inset draws the item smaller.
TEST(ItemMaterial, DrawnShiftedAndSmallerOnTheMapOnly)
{
    TestWorld kit(TestWorld::ObjectsStart());
    boost::shared_ptr<VGO> bead = kit.Create("Trinket", "Bead", 4, 4);
    boost::shared_ptr<VGO> basket = kit.Create("Bag", "Basket", 5, 5);
    // New items start with a queue of growing-in frames, which would otherwise be the ones
    // GetAnimate returns.
    bead->ClearAnimateQueue();
    basket->ClearAnimateQueue();
    struct Case {
        int seed;
        float insetIn; // of the front frame
        sf::Vector2f offset, inset;
    };
    const Case cases[] = {
        {100, 0.f, {-12.f, 2.f}, {15.f, 15.f}},   // 100 % 32 = 4, 50 % 32 = 18
        {31, 10.f, {15.f, -1.f}, {25.f, 25.f}},   // 31, 15
        {64, 30.f, {-16.f, -16.f}, {40.f, 40.f}}, // sizes capped at 40
    };
    for (const Case& c : cases) {
        bead->SetRandSeed(c.seed);
        // Drops the frame left by the case before, so that the one pushed below is at the front.
        bead->ClearAnimateQueue();
        Animate front;
        front.m_inset = sf::Vector2f(c.insetIn, c.insetIn);
        bead->PushAnimate(front, 0);
        const Animate frame = bead->GetAnimate();
        EXPECT_EQ(frame.m_offset, c.offset) << c.seed;
        EXPECT_EQ(frame.m_inset, c.inset) << c.seed;
    }

    // In a basket: the basket's own frame (shifted by its seed) without a second shift, and the
    // sizes only capped.
    kit.Create("Trinket", "Shell", 5, 5, basket->m_id);
    boost::shared_ptr<VGO> shell = basket->GetContentByInfo(ObjInfo("Trinket", "Shell"));
    ASSERT_TRUE(shell);
    // The basket's own drawing turns (50, 20) into (40, 35), by adding 15 and capping at 40. The
    // shell must keep that 35; adding 15 a second time would push it to the cap of 40.
    Animate big;
    big.m_inset = sf::Vector2f(50.f, 20.f);
    basket->PushAnimate(big, 0);
    const Animate held = shell->GetAnimate();
    EXPECT_EQ(held.m_offset, basket->GetAnimate().m_offset);
    EXPECT_EQ(held.m_inset, sf::Vector2f(40.f, 35.f));
}

// Fertility comes back only when the item is food and its durability has fallen below zero by the
// time it is removed. Each of the other rows breaks one of these two conditions.
TEST(ItemMaterial, RottenFoodGivesFertilityBackWhenRemoved)
{
    TestWorld kit(TestWorld::ObjectsStart());
    struct Case {
        const char* group;
        const char* name;
        float durability;
        int fertility; // of the cell afterwards, from 0
    };
    const Case cases[] = {
        {"Berries", "Red", -0.5f, 1}, // rotted food
        {"Berries", "Red", 3.f, 0},   // eaten or taken before it rotted
        {"Wood", "Twig", -0.5f, 0},   // not food
        {"Meat", "Raw", -0.5f, 0},    // raw food is not Edible
    };
    for (const Case& c : cases) {
        // Reset for each case because all of them use the same cell, and the point gained in the
        // first would carry over.
        kit.Map().m_groundLayer.SetFertility(6, 6, 0);
        boost::shared_ptr<VGO> item = kit.Create(c.group, c.name, 6, 6);
        item->m_durability = c.durability;
        kit.Gom().RemoveObject(item->m_id);
        // The results are read only after the removals are processed, which is when the item must
        // also be gone from the cell's list.
        kit.Gom().ProcessRemovals();
        EXPECT_EQ(kit.Map().m_groundLayer.GetFertility(6, 6), c.fertility)
            << c.group << c.durability;
        EXPECT_TRUE(kit.IdsOn(6, 6).empty());
    }
}

TEST(ItemMaterial, EveryShippedItemKindIsMadeWithoutComplaint)
{
    TestWorld kit(TestWorld::ObjectsStart());
    int made = 0;
    for (const ObjInfo& kind : kit.Store().m_itemEntries) {
        boost::shared_ptr<VGO> object = kit.Create(kind.m_type, kind.m_name, 3, 3);
        ASSERT_TRUE(object) << kind.GetDesc();
        EXPECT_TRUE(boost::dynamic_pointer_cast<Item>(object)) << kind.GetDesc();
        ++made;
    }
    // Guards against a pass with nothing tested: with an empty list of entries the loop above
    // would check no item at all.
    EXPECT_GT(made, 20);
    // Read once after the loop, so the log covers the making of every kind, and it is printed
    // whole when a complaint turns up.
    const std::string log = kit.Log();
    for (const char* complaint :
         {"Weapon cooldown is zero", "Body part not covered", "Matter not accounted for",
          "Create object type not defined", "Default sprite not found"})
        EXPECT_EQ(CountLines(log, complaint), 0) << complaint << "\n" << log;
}

TEST(ItemMaterial, ARottingItemPuffsOnTheMapOnly)
{
    TestWorld kit(TestWorld::ObjectsStart());
    EffectVertex& effects = kit.Map().m_objectEffects;
    boost::shared_ptr<VGO> basket = kit.Create("Bag", "Basket", 5, 5);
    struct Case {
        const char* where;
        bool contained;
        float bacteria; // a dry object on the open map loses a quarter of it an hour
        int puffs;
    };
    const Case cases[] = {
        {"on the map, losing 2 an hour", false, 8.f, 1}, // chance 2: always
        {"in a basket", true, 8.f, 0},
        {"not rotting", false, 0.f, 0},
    };
    for (const Case& c : cases) {
        boost::shared_ptr<VGO> meat =
            kit.Create("Meat", "Raw", 4, 4, c.contained ? basket->m_id : -1);
        // Bacteria are the only cause of decay left here. With no water share and no statuses, 8
        // loses a quarter, which is 2, and 0 loses nothing.
        meat->m_decayBacteria = c.bacteria;
        meat->m_decayWater = 0.f;
        meat->m_status.clear();
        // Making items may add effects of its own and earlier cases leave theirs behind, so only
        // the difference across Decay counts.
        const int before = effects.GetEffectCount();
        EXPECT_TRUE(meat->Decay()) << c.where;
        EXPECT_EQ(effects.GetEffectCount() - before, c.puffs) << c.where;
        if (c.puffs == 1) {
            // The effect counter serves as the key of the newest effect, which is the puff just
            // made.
            const std::list<Animate> frames = effects.GetFrames(effects.GetEffectCounter());
            ASSERT_EQ(frames.size(), 20u);
            // The puff appears where the meat is drawn, including the shift from its seed, and not
            // at the corner of the cell.
            EXPECT_EQ(frames.front().m_pixelPos, meat->GetAnimate().GetDrawPos());
            EXPECT_EQ(frames.front().m_image, "DecayEffect");
        }
    }
}

// The 40 queued frames run from an inset of 40 down to 1, so the item seems to grow from a small
// spot. GetAnimate adds its own 15 on top: the first frame stays at the cap of 40, and with the
// queue cleared only the 15 remains.
TEST(ItemMaterial, ANewItemGrowsToFullSizeOnItsCell)
{
    TestWorld kit(TestWorld::ObjectsStart());
    boost::shared_ptr<VGO> bead = kit.Create("Trinket", "Bead", 3, 3);
    ASSERT_EQ(bead->GetAnimateQueue().size(), 40u);
    EXPECT_EQ(bead->GetAnimateQueue().front().m_inset, sf::Vector2f(40.f, 40.f));
    EXPECT_EQ(bead->GetAnimateQueue().back().m_inset, sf::Vector2f(1.f, 1.f));
    // Drawn smaller than its cell all the same, once grown.
    EXPECT_EQ(bead->GetAnimate().m_inset, sf::Vector2f(40.f, 40.f));
    bead->ClearAnimateQueue();
    EXPECT_EQ(bead->GetAnimate().m_inset, sf::Vector2f(15.f, 15.f));
}
