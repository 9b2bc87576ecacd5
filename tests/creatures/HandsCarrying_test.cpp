// The hands of two-legged creatures: taking into a hand, picking up from the ground and from
// homes and pits, dropping, storing on oneself and in buildings, clothing made and worn, and
// what the creature is found to have.

#include "CreatureKit.h"

#include "core/HexGeometry.h"
#include "core/XMLReaders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

using namespace creatures_test;

namespace {

// Adds a person on cell (5, 4), which the tests below treat as the own cell. The base is built
// before the person is made and destroyed after the person's pointer is released, so the world
// outlasts that pointer.
struct HandsKit : CreatureKit {
    HandsKit() : person(Member(5, 4)) {}

    boost::shared_ptr<VGO> Item(int x, int y) { return Create("Trinket", "Shell", x, y); }
    bool OnCell(int x, int y, int id) const
    {
        // Kept in a local so that both iterators come from the same vector.
        const std::vector<int> ids = IdsOn(x, y);
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }

    boost::shared_ptr<Human> person;
};

} // namespace

TEST(HandsCarrying, TheRightHandTakesFirstThenTheLeftThenNone)
{
    HandsKit kit;
    Human& person = *kit.person;
    const boost::shared_ptr<VGO> first = kit.Item(5, 4);
    const boost::shared_ptr<VGO> second = kit.Item(5, 4);
    const boost::shared_ptr<VGO> third = kit.Item(5, 4);
    // The object is held by reference, so the three pointers must outlive the table. The right and
    // left values are what the hands hold after that row's take, which makes the order of the rows
    // part of the test.
    struct Case {
        const boost::shared_ptr<VGO>& object;
        bool taken;
        int right, left;
    };
    const Case cases[] = {{first, true, first->m_id, -1},
                          {second, true, first->m_id, second->m_id},
                          {third, false, first->m_id, second->m_id}};
    for (const Case& c : cases) {
        EXPECT_EQ(person.TakeInHand(c.object->m_id), c.taken) << c.object->m_id;
        EXPECT_EQ(person.m_body.m_rightHand, c.right);
        EXPECT_EQ(person.m_body.m_leftHand, c.left);
        // An object is in one place at a time: a take moves it off the cell and makes the person
        // its container, while a refusal leaves it on the ground with container -1.
        EXPECT_EQ(kit.OnCell(5, 4, c.object->m_id), !c.taken);
        EXPECT_EQ(c.object->GetContainerID(), c.taken ? person.m_id : -1);
    }
    // The third take finds both hands full and logs their contents; the two takes that succeed add
    // no such line.
    EXPECT_EQ(CountLines(kit.Log(), "Both hands busy! Left: " + std::to_string(second->m_id) +
                                        " Right: " + std::to_string(first->m_id)),
              1);
    EXPECT_EQ(person.GetRightHandText(), first->m_name);
    EXPECT_EQ(person.GetLeftHandText(), second->m_name);
    person.m_body.SetLeftHand(-1);
    EXPECT_EQ(person.GetLeftHandText(), "Empty");
}

TEST(HandsCarrying, AFullOrDisabledHandTakesNothing)
{
    struct Case {
        bool rightFull, rightDisabled, leftFull, leftDisabled;
        int hand; // 1 right, 2 left, 0 none
    };
    const Case cases[] = {{false, false, false, false, 1}, {false, true, false, false, 2},
                          {true, false, false, false, 2},  {true, false, false, true, 0},
                          {false, true, false, true, 0},   {true, false, true, false, 0}};
    for (const Case& c : cases) {
        // Each row gets its own world, since the hands and the disabled parts would otherwise
        // carry over into the next.
        HandsKit kit;
        Body& body = kit.person->m_body;
        // One object fills whichever hands the row wants full. It lies on another cell, so it
        // cannot be confused with the object to be taken.
        const boost::shared_ptr<VGO> other = kit.Item(9, 4);
        // The fields are written directly, because going through TakeInHand could not fill the
        // left hand while the right one is free and fit.
        body.m_rightHand = c.rightFull ? other->m_id : -1;
        body.m_leftHand = c.leftFull ? other->m_id : -1;
        body.m_parts[BodyPart::eRightHand].SetDisabled(c.rightDisabled);
        body.m_parts[BodyPart::eLeftHand].SetDisabled(c.leftDisabled);
        const boost::shared_ptr<VGO> object = kit.Item(5, 4);
        // The reference points into the array, so the difference is the row's index. It serves to
        // tell the rows apart in the failure messages; the expected hand is c.hand.
        const int hand = &c - cases;
        EXPECT_EQ(kit.person->TakeInHand(object->m_id), c.hand != 0) << hand;
        EXPECT_EQ(body.IsInRightHand(object->m_id), c.hand == 1) << hand;
        EXPECT_EQ(body.IsInLeftHand(object->m_id), c.hand == 2) << hand;
        EXPECT_EQ(kit.OnCell(5, 4, object->m_id), c.hand == 0) << hand;
    }
}

TEST(HandsCarrying, OnlyAnObjectOnTheOwnCellOrInAContainerIsTaken)
{
    HandsKit kit;
    Human& person = *kit.person;
    // Three columns from the person, so the take is refused, the object stays where it lies and
    // the hand stays free.
    const boost::shared_ptr<VGO> away = kit.Item(8, 4);
    EXPECT_FALSE(person.TakeInHand(away->m_id));
    EXPECT_TRUE(kit.OnCell(8, 4, away->m_id));
    EXPECT_FALSE(person.m_body.IsRightHandFull());
    EXPECT_EQ(
        CountLines(kit.Log(), "TakeInHand: object not on own cell: " + std::to_string(away->m_id)),
        1);

    // From a basket on another cell: it leaves the basket.
    const boost::shared_ptr<VGO> basket = kit.Create("Bag", "Basket", 8, 4);
    const boost::shared_ptr<VGO> inside = kit.Item(8, 4);
    // The item was created on the ground, so it has to leave the cell before it goes into the
    // basket, or it would be in two places at once.
    kit.Cell(8, 4).UnaddObject(inside->m_id);
    basket->AddContent(inside->m_id);
    // The basket is as far off as the refused object above. For an object in a container the
    // distance does not count, and its position becomes the person's.
    EXPECT_TRUE(person.TakeInHand(inside->m_id));
    EXPECT_TRUE(basket->m_contents.empty());
    EXPECT_EQ(inside->GetContainerID(), person.m_id);
    EXPECT_EQ(inside->GetPos(), person.GetPos());

    EXPECT_FALSE(person.TakeInHand(999999));
}

TEST(HandsCarrying, PickUpFromTheOwnCellOrAHomeOrPitThere)
{
    struct Case {
        const char* where;
        ObjType::Type building; // eUndefined: none
        bool onOwnCell;
        bool taken;
    };
    const Case cases[] = {{"own cell", ObjType::eUndefined, true, true},
                          {"home", ObjType::eHome, false, true},
                          {"pit", ObjType::ePit, false, true},
                          {"another building", ObjType::eStructure, false, false},
                          {"elsewhere", ObjType::eUndefined, false, false}};
    for (const Case& c : cases) {
        HandsKit kit;
        const boost::shared_ptr<VGO> object = kit.Item(c.onOwnCell ? 5 : 9, 4);
        if (c.building != ObjType::eUndefined) {
            const boost::shared_ptr<Building> building = kit.AddBuilding(5, 4, c.building);
            // For the three building rows the item starts on (9, 4) and is moved into a building
            // on the person's cell. Home and pit give it up, while the structure does not,
            // although it stands on the same cell.
            kit.Cell(9, 4).UnaddObject(object->m_id);
            building->AddContent(object->m_id);
        }
        // PickUp hands back the object itself on success and null on refusal. The refusal is
        // logged by category and name, not by id.
        EXPECT_EQ(kit.person->PickUp(object), c.taken ? object : nullptr) << c.where;
        EXPECT_EQ(kit.person->m_body.m_rightHand, c.taken ? object->m_id : -1) << c.where;
        EXPECT_EQ(CountLines(kit.Log(), "Object unable to be picked up: Trinket Shell"),
                  c.taken ? 0 : 1)
            << c.where;
    }
}

TEST(HandsCarrying, DropsPutHeldObjectsAtTheCellAndAnythingElseOnTheOwnCell)
{
    HandsKit kit;
    Human& person = *kit.person;
    const boost::shared_ptr<VGO> held = kit.Item(5, 4);
    ASSERT_TRUE(person.TakeInHand(held->m_id));
    // An object in the hand goes to the cell asked for, unlike the carried and the worn ones
    // further down, which land on (5, 4) although (6, 4) is given.
    EXPECT_TRUE(person.DropObject(held->m_id, 6, 4));
    EXPECT_TRUE(kit.OnCell(6, 4, held->m_id));
    EXPECT_FALSE(held->IsInContainer());
    EXPECT_FALSE(person.m_body.IsRightHandFull());

    // The last argument makes the person its container from the start, so it is carried without
    // passing through a hand.
    const boost::shared_ptr<VGO> carried = kit.Create("Trinket", "Shell", 5, 4, person.m_id);
    ASSERT_EQ(carried->GetContainerID(), person.m_id);
    EXPECT_TRUE(person.DropObject(carried->m_id, 6, 4));
    EXPECT_TRUE(kit.OnCell(5, 4, carried->m_id));
    EXPECT_TRUE(person.m_contents.empty());

    // Worn clothing comes off the body as it is dropped.
    person.CreateAndWear(ObjInfo("Hat", "Fur"));
    const boost::shared_ptr<VGO> hat = person.m_body.GetWornOnPart(BodyPart::eHead);
    ASSERT_TRUE(hat);
    EXPECT_TRUE(person.DropObject(hat->m_id, 6, 4));
    EXPECT_TRUE(kit.OnCell(5, 4, hat->m_id));
    EXPECT_FALSE(hat->IsInContainer());
    EXPECT_FALSE(person.m_body.GetWornOnPart(BodyPart::eHead));
    EXPECT_EQ(kit.Gom().m_bodyVertex.GetBodyPartTexture(person.m_id, BodyPart::eHead), "Empty");

    // The log is emptied so that its whole text can be compared. The object was dropped at the top
    // of the test, so the person no longer has it and the drop fails.
    kit.ClearLog();
    EXPECT_FALSE(person.DropObject(held->m_id, 6, 4));
    EXPECT_EQ(kit.Log(), "\nDropObj no obj: " + std::to_string(held->m_id) +
                             "\nDropObj person: " + person.GetName());
}

TEST(HandsCarrying, StoringOnOneselfAndInABuildingAStepAway)
{
    HandsKit kit;
    Human& person = *kit.person;
    const boost::shared_ptr<VGO> right = kit.Item(5, 4);
    const boost::shared_ptr<VGO> left = kit.Item(5, 4);
    // The && evaluates from left to right, so the first object goes to the right hand and the
    // second to the left.
    ASSERT_TRUE(person.TakeInHand(right->m_id) && person.TakeInHand(left->m_id));
    // Storing moves the object from the hand to the carried contents. A second call finds it in
    // neither hand and fails, although the person still carries it.
    EXPECT_TRUE(person.StoreHeldObject(left));
    EXPECT_EQ(person.m_body.m_leftHand, -1);
    EXPECT_EQ(person.m_body.m_rightHand, right->m_id);
    EXPECT_EQ(person.m_contents, std::vector<int>{left->m_id});
    EXPECT_FALSE(person.StoreHeldObject(left));
    EXPECT_EQ(CountLines(kit.Log(), "Couldn't find object for storage!"), 1);

    const boost::shared_ptr<Building> far = kit.AddBuilding(7, 4, ObjType::ePit);
    const boost::shared_ptr<Building> near = kit.AddBuilding(6, 4, ObjType::ePit);
    ASSERT_EQ(HexDistance(5, 4, 7, 4), 2);
    ASSERT_EQ(HexDistance(5, 4, 6, 4), 1);
    // One step is the limit: the pit two steps away is refused and the object stays in the hand,
    // while the pit one step away takes it and becomes its container.
    EXPECT_FALSE(person.StoreInBuilding(right->m_id, far->m_id));
    EXPECT_EQ(CountLines(kit.Log(), "Bipedal and building too far away: 5 4"), 1);
    EXPECT_EQ(CountLines(kit.Log(), "BuildingPos: 7 4"), 1);
    EXPECT_EQ(person.m_body.m_rightHand, right->m_id);
    EXPECT_TRUE(person.StoreInBuilding(right->m_id, near->m_id));
    EXPECT_EQ(person.m_body.m_rightHand, -1);
    EXPECT_EQ(near->m_contents, std::vector<int>{right->m_id});
    EXPECT_EQ(right->GetContainerID(), near->m_id);

    // A building that is gone: the object lands on the creature's cell, and that counts.
    const boost::shared_ptr<VGO> third = kit.Item(5, 4);
    ASSERT_TRUE(person.TakeInHand(third->m_id));
    EXPECT_TRUE(person.StoreInBuilding(third->m_id, 999999));
    EXPECT_EQ(CountLines(kit.Log(), "Pit does not exist, dropping on ground instead"), 1);
    EXPECT_TRUE(kit.OnCell(5, 4, third->m_id));
    EXPECT_FALSE(person.m_body.IsRightHandFull());
}

TEST(HandsCarrying, ContentsListCarriedWornRightLeftAndTheWeightLeavesWornOut)
{
    HandsKit kit;
    Human& person = *kit.person;
    const boost::shared_ptr<VGO> carried = kit.Create("Trinket", "Bead", 5, 4, person.m_id);
    // The tunic goes on before the hat, yet the hat is expected first in the list, so worn things
    // are not listed in the order they were put on.
    person.CreateAndWear(ObjInfo("Tunic", "Hide"));
    person.CreateAndWear(ObjInfo("Hat", "Fur"));
    const boost::shared_ptr<VGO> right = kit.Item(5, 4);
    const boost::shared_ptr<VGO> left = kit.Create("Weapon", "Axe", 5, 4);
    ASSERT_TRUE(person.TakeInHand(right->m_id) && person.TakeInHand(left->m_id));
    const int hat = person.m_body.m_wornIds.at(BodyPart::eHead);
    const int tunic = person.m_body.m_wornIds.at(BodyPart::eTorso);
    EXPECT_EQ(person.GetContents(),
              (std::vector<int>{carried->m_id, hat, tunic, right->m_id, left->m_id}));
    EXPECT_EQ(person.GetContentByInfo(ObjInfo("Weapon", "Axe")), left);
    EXPECT_EQ(person.GetContentByInfo(ObjInfo("Hat", "Fur"))->m_id, hat);
    EXPECT_FALSE(person.GetContentByInfo(ObjInfo("Weapon", "")));
    EXPECT_EQ(person.GetContentByCategory(ObjType::eWeapon), left);
    EXPECT_EQ(person.GetContent(tunic)->m_id, tunic);
    EXPECT_FALSE(person.GetContent(999999));
    // Of the five objects listed, the hat and the tunic are left out of the sum, while what the
    // hands hold counts in full.
    EXPECT_FLOAT_EQ(person.GetContentsWeight(),
                    carried->GetWeight() + right->GetWeight() + left->GetWeight());
}

TEST(HandsCarrying, ClothingWithoutANameIsDrawnAmongItsTypesEntries)
{
    HandsKit kit;
    Human& person = *kit.person;
    const std::list<std::string> names = StringElemReaderObj(kit.Store().m_itemSheet, "Legging");
    // The choice of leg further down takes any name other than Left for the right leg, which holds
    // while the sheet has just these two entries.
    ASSERT_EQ(names.size(), 2u);
    for (int i = 0; i < 6; ++i) {
        // A copy of the generator is drawn from, so the name is predicted without advancing the
        // real one. It has to be taken anew in each round, before CreateAndWear makes its own
        // draws.
        RandUnit next = kit.Rand().m_objRand;
        const std::string name =
            *std::next(names.begin(), next.Next() % static_cast<int>(names.size()));
        // Without this, a name drawn in an earlier round would be counted again.
        kit.ClearLog();
        person.CreateAndWear(ObjInfo("Legging", ""));
        EXPECT_EQ(CountLines(kit.Log(), "BUGTRACKER: Creating wearable: " + name + " Legging"), 1);
        const BodyPart::Part part = name == "Left" ? BodyPart::eLeftLeg : BodyPart::eRightLeg;
        const boost::shared_ptr<VGO> worn = person.m_body.GetWornOnPart(part);
        ASSERT_TRUE(worn);
        EXPECT_EQ(worn->m_name, name);
        EXPECT_FALSE(kit.OnCell(5, 4, worn->m_id));
    }
}

TEST(HandsCarrying, ALoadedHandNamingNothingIsEmptied)
{
    HandsKit kit;
    const boost::shared_ptr<VGO> bead = kit.Create("Trinket", "Bead", 5, 4);
    ASSERT_TRUE(kit.person->TakeInHand(bead->m_id));
    kit.person->m_body.m_leftHand = 999999; // a damaged save's id
    // The id is what survives the reload: the old pointer is released first, and the person is
    // looked up again afterwards.
    const int id = kit.person->m_id;
    kit.person.reset();
    ASSERT_TRUE(kit.ReloadObjects(&kit.Gom()));
    auto loaded = boost::dynamic_pointer_cast<Human>(kit.Gom().GetObject(id));
    ASSERT_TRUE(loaded);
    // The check goes hand by hand: the right keeps its bead, while the left, whose id names
    // nothing, is set to -1 and adds nothing to the contents.
    EXPECT_EQ(loaded->m_body.m_rightHand, bead->m_id);
    EXPECT_EQ(loaded->m_body.m_leftHand, -1);
    EXPECT_EQ(loaded->GetContents(), std::vector<int>{bead->m_id});
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Loaded hand names no object: 999999"), 1);
}
