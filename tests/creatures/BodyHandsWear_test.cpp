// A creature's body: its hands, the clothing it wears and may wear, its drawing layers, what it
// leaves when it goes and its saved record.

#include "CreatureKit.h"
#include "objects/ItemsKit.h"
#include "tribes/UserTribe.h"

#include "core/HexGeometry.h"
#include "objects/items/Wearable.h"

#include <gtest/gtest.h>

using namespace creatures_test;
using objects_test::Receiver;

namespace {

// A carried object: inside the creature, off the cell.
boost::shared_ptr<VGO> Carried(CreatureKit& kit, Animal& owner, const std::string& type,
                               const std::string& name)
{
    // The owner's id as the last argument puts the object inside the creature but in no hand; a
    // test does that itself.
    boost::shared_ptr<VGO> object =
        kit.Create(type, name, owner.m_pos.x, owner.m_pos.y, owner.m_id);
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that returns one. On failure the null pointer goes back to the test.
    EXPECT_TRUE(object) << type << " " << name;
    return object;
}

// A piece of clothing taken up from its cell.
boost::shared_ptr<VGO> Clothing(CreatureKit& kit, const std::string& type, const std::string& name,
                                int x, int y)
{
    // The object is created on the cell and then taken off its list, so a test that later finds it
    // there once knows that the body put it down.
    boost::shared_ptr<VGO> object = kit.Create(type, name, x, y);
    kit.Cell(x, y).UnaddObject(object->m_id);
    return object;
}

// Reads the drawing and not the body, which shows whether the body passed its change on.
std::string Layer(CreatureKit& kit, const Animal& creature, int layer)
{
    return kit.Gom().m_bodyVertex.GetBodyPartTexture(creature.m_id, layer);
}

} // namespace

TEST(BodyHandsWear, HandsHoldFindAndUseTheirObjects)
{
    CreatureKit kit;
    boost::shared_ptr<Human> member = kit.Member(4, 4);
    Body& body = member->m_body;
    EXPECT_FALSE(body.IsRightHandFull());
    EXPECT_FALSE(body.IsLeftHandFull());

    boost::shared_ptr<VGO> spear = Carried(kit, *member, "Weapon", "Spear");
    boost::shared_ptr<VGO> axe = Carried(kit, *member, "Weapon", "Axe");
    boost::shared_ptr<VGO> skin = Carried(kit, *member, "Bag", "Waterskin");
    body.SetRightHand(spear->m_id);
    EXPECT_EQ(Layer(kit, *member, BodyPart::eRightHeld), spear->m_sprite.GetImage());
    EXPECT_EQ(body.GetHeldOfCategory(ObjType::eWeapon), spear);
    body.SetLeftHand(axe->m_id);
    EXPECT_EQ(body.GetHeldOfCategory(ObjType::eWeapon), axe); // the left hand first
    EXPECT_TRUE(body.IsHeld(spear->m_id) && body.IsHeld(axe->m_id));

    // Both hands are searched, the right one first.
    EXPECT_EQ(body.FindHeld("Weapon", ""), spear);
    // The axe's name passes over the spear in the right hand, which an empty name had matched.
    EXPECT_EQ(body.FindHeld("Weapon", "Axe"), axe);
    // The waterskin takes the axe's place in the left hand, so the axe is in neither hand when it
    // is dropped below.
    body.SetLeftHand(skin->m_id);
    EXPECT_EQ(body.FindHeld("Bag", "Waterskin"), skin);
    EXPECT_EQ(body.FindHeld("", "Waterskin"), skin);
    EXPECT_FALSE(body.FindHeld("Knife", ""));

    // Dropping an object held in neither hand changes nothing; an empty hand shows "Empty".
    body.DropHeldObject(axe->m_id);
    EXPECT_TRUE(body.IsInRightHand(spear->m_id));
    body.DropHeldObject(spear->m_id);
    EXPECT_FALSE(body.IsRightHandFull());
    EXPECT_EQ(Layer(kit, *member, BodyPart::eRightHeld), "Empty");
    // The dropped spear leaves the creature's contents and is listed on the cell, once and not
    // twice.
    EXPECT_FALSE(spear->IsInContainer());
    const std::vector<int> ids = kit.IdsOn(4, 4);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), spear->m_id), 1);

    // Using a held object sends it the use telegram at once; a vanished one is refused.
    boost::shared_ptr<Receiver> tool = kit.Place<Receiver>(ObjType::eTrinket, 4, 4);
    // UseHeld goes by the id and does not ask for the object to be in a hand: this tool lies on
    // the cell. The message is there straight after the call, with no tick in between.
    EXPECT_TRUE(body.UseHeld(tool->m_id));
    EXPECT_EQ(tool->m_msgs, std::vector<int>{2});
    EXPECT_FALSE(body.UseHeld(99999));
}

TEST(BodyHandsWear, ClothingIsReplacedTakenOffAndListed)
{
    CreatureKit kit;
    boost::shared_ptr<Homo> nomad = kit.Make<Homo>("Homo", "Nomad", 5, 3);
    Body& body = nomad->m_body;
    EXPECT_TRUE(body.GetFreeWearParts().empty()); // no part struck or dressed yet
    EXPECT_FALSE(body.GetWornOnPart(BodyPart::eHead));
    EXPECT_TRUE(body.GetFreeWearParts().empty()); // asking makes no wear place
    // Called for its side effect: asking for a part's defence makes a wear place for it, which
    // reading the worn object above did not.
    body.GetDefense(BodyPart::eHead);             // a struck part is one
    EXPECT_EQ(body.GetFreeWearParts(), std::list<BodyPart::Part>{BodyPart::eHead});

    // Two hats of one kind, so they can only be told apart by object and id, which is what the
    // checks below compare.
    boost::shared_ptr<VGO> old = Clothing(kit, "Hat", "Fur", 5, 3);
    boost::shared_ptr<VGO> hat = Clothing(kit, "Hat", "Fur", 5, 3);
    ASSERT_EQ(boost::dynamic_pointer_cast<Wearable>(hat)->GetBodyPart(), BodyPart::eHead);
    EXPECT_TRUE(body.Wear(old));
    EXPECT_TRUE(body.Wear(hat));
    // The old hat lies on the creature's cell; the head wears the new one and shows it.
    EXPECT_FALSE(old->IsInContainer());
    std::vector<int> ids = kit.IdsOn(5, 3);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), old->m_id), 1);
    EXPECT_EQ(body.m_wornIds[BodyPart::eHead], hat->m_id);
    EXPECT_EQ(hat->GetContainerID(), nomad->m_id);
    EXPECT_EQ(Layer(kit, *nomad, BodyPart::eHead), hat->m_sprite.GetImage());
    EXPECT_EQ(body.GetWornObjects(), std::list<boost::shared_ptr<VGO>>{hat});
    EXPECT_FLOAT_EQ(body.GetClothingWarmth(),
                    boost::dynamic_pointer_cast<Wearable>(hat)->GetInsulation());
    EXPECT_TRUE(body.GetFreeWearParts().empty());

    body.RemoveFromBodyWear(hat);
    // The place stays in the map with -1 for no clothing. That is why the head now counts as free,
    // while at the start, when it had no wear place yet, it did not.
    EXPECT_EQ(body.m_wornIds[BodyPart::eHead], -1);
    EXPECT_EQ(Layer(kit, *nomad, BodyPart::eHead), "Empty");
    EXPECT_FALSE(body.GetWornOnPart(BodyPart::eHead));
    EXPECT_EQ(body.GetFreeWearParts(), std::list<BodyPart::Part>{BodyPart::eHead});

    kit.ClearLog();
    // Null is accepted by both calls: Wear refuses it, and each leaves its own log line.
    EXPECT_FALSE(body.Wear(nullptr));
    body.RemoveFromBodyWear(nullptr);
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Wearable is SNULL"), 1);
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: RemoveFromBodyWear removing nothing"), 1);

    // An object leaving the creature's contents leaves its hands and clothing too.
    boost::shared_ptr<VGO> stone = Carried(kit, *nomad, "Chunk", "Stone");
    body.SetRightHand(stone->m_id);
    EXPECT_TRUE(body.Wear(hat));
    nomad->AddContent(hat->m_id);
    nomad->RemoveContent(stone->m_id);
    nomad->RemoveContent(hat->m_id);
    EXPECT_FALSE(body.IsRightHandFull());
    EXPECT_EQ(body.m_wornIds[BodyPart::eHead], -1);
}

TEST(BodyHandsWear, WearChoicesComeFromTheTribeOrTheCatalogue)
{
    CreatureKit kit;
    boost::shared_ptr<Human> member = kit.Member(2, 2);
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 3, 2);
    // Both come to the catalogue's kinds by part: the tribe's list is every kind of each part.
    for (BodyPart::Part part : BodyPart::DefaultPartList()) {
        const std::vector<ObjInfo> kinds = kit.Gom().GetWearablesForBodyPart(part);
        const std::list<ObjInfo> expected(kinds.begin(), kinds.end());
        EXPECT_EQ(bear->m_body.m_wearChoices[part], expected) << part;
        EXPECT_EQ(member->m_body.m_wearChoices[part], expected) << part;
    }
    const ObjInfo hat("Hat", "Fur");
    EXPECT_TRUE(member->m_body.IsWearChoice(hat));
    member->m_body.RemoveWearChoice(BodyPart::eHead, hat);
    // HasWearChoice looks at one part, IsWearChoice at the parts together; with the single entry
    // gone, both fail.
    EXPECT_FALSE(member->m_body.HasWearChoice(BodyPart::eHead, hat));
    EXPECT_FALSE(member->m_body.IsWearChoice(hat));
    member->m_body.AddWearChoice(BodyPart::eHead, hat);
    member->m_body.AddWearChoice(BodyPart::eHead, hat); // no test for duplicates
    EXPECT_EQ(std::count(member->m_body.m_wearChoices[BodyPart::eHead].begin(),
                         member->m_body.m_wearChoices[BodyPart::eHead].end(), hat),
              2);

    // A member's choices follow the tribe's list, each kind on the part its "bodyPart" names.
    kit.UseSheet(kit.Store().m_itemSheet, kit.Store().m_itemEntries, R"(<items>
      <Hat type="obj"><category>Clothing</category><bodyPart>Head</bodyPart>
        <Fur type="obj"/><Straw type="obj"/></Hat>
      <Belt type="obj"><category>Clothing</category><bodyPart>Waist</bodyPart>
        <Rope type="obj"/></Belt>
    </items>)");
    UserTribe& tribe = *kit.Gom().m_tribeM.m_userTribe;
    // The tribe's earlier kinds are switched off first, so its list holds just the three of the
    // new sheet.
    for (const ObjInfo& kind : tribe.GetClothingChoices())
        tribe.SetClothingChoice(kind, false);
    for (const ObjInfo& kind :
         {ObjInfo("Hat", "Fur"), ObjInfo("Hat", "Straw"), ObjInfo("Belt", "Rope")})
        tribe.SetClothingChoice(kind, true);
    kit.ClearLog();
    // The old choices are cleared so that what is found after loading can have come from the
    // tribe's list alone.
    member->m_body.m_wearChoices.clear();
    member->m_body.LoadWearChoices();
    EXPECT_EQ(member->m_body.m_wearChoices[BodyPart::eHead],
              (std::list<ObjInfo>{ObjInfo("Hat", "Fur"), ObjInfo("Hat", "Straw")}));
    EXPECT_EQ(member->m_body.m_wearChoices[BodyPart::eTorso],
              std::list<ObjInfo>{ObjInfo("Belt", "Rope")}); // an unknown part is the torso
    // Another creature keeps the choices it has and fills the parts it lacks.
    bear->m_body.m_wearChoices.erase(BodyPart::eHead);
    // An entry for the part is enough to keep it as it is, even though this cape is not in the new
    // sheet; the erased head is filled again with the two hats.
    bear->m_body.m_wearChoices[BodyPart::eTorso] = {ObjInfo("Cape", "Old")};
    bear->m_body.LoadWearChoices();
    EXPECT_EQ(bear->m_body.m_wearChoices[BodyPart::eHead].size(), 2u);
    EXPECT_EQ(bear->m_body.m_wearChoices[BodyPart::eTorso],
              std::list<ObjInfo>{ObjInfo("Cape", "Old")});
}

TEST(BodyHandsWear, LayersOfTattooCoverAndHair)
{
    CreatureKit kit;
    boost::shared_ptr<Homo> nomad = kit.Make<Homo>("Homo", "Nomad", 5, 3);
    nomad->m_body.SetTattoo("TattooSun", sf::Color(10, 20, 30));
    nomad->m_body.SetCover("CoverFur");
    nomad->m_body.SetHair("HairLong", sf::Color(255, 0, 0));
    EXPECT_EQ(Layer(kit, *nomad, BodyPart::eTattoo), "TattooSun");
    // The tattoo keeps the colour it was given, unlike the hair below.
    EXPECT_EQ(kit.Gom().m_bodyVertex.GetBodyPartColour(nomad->m_id, BodyPart::eTattoo),
              sf::Color(10, 20, 30));
    EXPECT_EQ(Layer(kit, *nomad, BodyPart::eCover), "CoverFur");
    EXPECT_EQ(Layer(kit, *nomad, BodyPart::eHair), "HairLong");
    // Pure red darkened: saturation 255 - 32, value 255 - 64, the hue kept.
    EXPECT_EQ(kit.Gom().m_bodyVertex.GetBodyPartColour(nomad->m_id, BodyPart::eHair),
              HSVToRGB(0, 223, 191));
}

TEST(BodyHandsWear, AwayFromTheMapTheCarriedThingsGoToo)
{
    CreatureKit kit;
    boost::shared_ptr<Homo> nomad = kit.Make<Homo>("Homo", "Nomad", 5, 3);
    boost::shared_ptr<VGO> stone = Carried(kit, *nomad, "Chunk", "Stone");
    nomad->m_body.SetRightHand(stone->m_id);
    nomad->SetInBuilding(true);
    // The list takes in what is in the hands, not just clothing, and the hand is emptied.
    const std::list<boost::shared_ptr<VGO>> dropped = nomad->m_body.DropWornOnDeath();
    EXPECT_EQ(dropped, std::list<boost::shared_ptr<VGO>>{stone});
    EXPECT_FALSE(nomad->m_body.IsRightHandFull());

    boost::shared_ptr<VGO> second = Carried(kit, *nomad, "Chunk", "Stone");
    nomad->m_body.SetLeftHand(second->m_id);
    nomad->m_body.RemoveFromWorld();
    // Only the second stone is queued: the first left the hand when it was dropped and is not
    // removed with the creature. The queue is not yet worked off, while the drawing has gone at
    // once.
    EXPECT_EQ(kit.Gom().m_removeQueue, std::list<int>{second->m_id});
    EXPECT_FALSE(kit.Gom().m_bodyVertex.HasBody(nomad->m_id));
}

TEST(BodyHandsWear, RecordKeepsHandsClothingChoicesAndParts)
{
    CreatureKit kit;
    boost::shared_ptr<Homo> nomad = kit.Make<Homo>("Homo", "Nomad", 5, 3);
    boost::shared_ptr<VGO> stone = Carried(kit, *nomad, "Chunk", "Stone");
    boost::shared_ptr<VGO> hat = Clothing(kit, "Hat", "Fur", 5, 3);
    nomad->m_body.SetLeftHand(stone->m_id);
    nomad->m_body.Wear(hat);
    nomad->m_body.AddPartBruise(BodyPart::eTorso, 9);
    // A kind beyond the loaded ones makes the list differ from the default, so a record that lost
    // the choices could not pass by filling them again.
    nomad->m_body.AddWearChoice(BodyPart::eHead, ObjInfo("Cape", "Old"));
    const int id = nomad->m_id;
    const std::map<BodyPart::Part, std::list<ObjInfo>> choices = nomad->m_body.m_wearChoices;
    // The id and choices are copied first; from here on the old creature is not used, and the
    // test's own hold on it is given up before the world is loaded anew.
    nomad.reset();
    ASSERT_TRUE(kit.ReloadObjects(&kit.Gom()));
    auto back = boost::dynamic_pointer_cast<Homo>(kit.Gom().GetObject(id));
    ASSERT_TRUE(back);
    const Body& body = back->m_body;
    EXPECT_EQ(body.m_leftHand, stone->m_id);
    EXPECT_EQ(body.m_rightHand, -1);
    // The body is const here, so at() is used: it throws on a missing part, where the [] of a map
    // would add one.
    EXPECT_EQ(body.m_wornIds.at(BodyPart::eHead), hat->m_id);
    EXPECT_EQ(body.m_wearChoices, choices);
    EXPECT_EQ(body.m_parts.at(BodyPart::eTorso).GetBruise(), 9);
    EXPECT_FLOAT_EQ(body.m_parts.at(BodyPart::eHead).GetFactor(), 0.9f);
    // The worn hat shows again after the load.
    EXPECT_EQ(Layer(kit, *back, BodyPart::eHead),
              kit.Gom().GetObject(hat->m_id)->m_sprite.GetImage());
}

TEST(BodyHandsWear, ADamagedRecordsKeysOutsideTheLayersAreDropped)
{
    CreatureKit kit;
    boost::shared_ptr<Homo> nomad = kit.Make<Homo>("Homo", "Nomad", 5, 3);
    // One bad key in each of the three maps, two above the layers 0 to 10 and one below; these are
    // the three log lines expected at the end.
    nomad->m_body.m_wornIds[static_cast<BodyPart::Part>(14)] = 3;
    nomad->m_body.m_parts[static_cast<BodyPart::Part>(-2)].AddCut(5);
    nomad->m_body.m_wearChoices[static_cast<BodyPart::Part>(11)] = {ObjInfo("Hat", "Fur")};
    const int id = nomad->m_id;
    nomad.reset();
    kit.ClearLog();
    ASSERT_TRUE(kit.ReloadObjects(&kit.Gom()));
    auto back = boost::dynamic_pointer_cast<Homo>(kit.Gom().GetObject(id));
    ASSERT_TRUE(back);
    for (const auto& entry : back->m_body.m_wornIds)
        EXPECT_TRUE(entry.first >= 0 && entry.first <= 10);
    // Uses count() and not [], which would create the very key it looks for.
    EXPECT_EQ(back->m_body.m_parts.count(static_cast<BodyPart::Part>(-2)), 0u);
    EXPECT_EQ(back->m_body.m_wearChoices.count(static_cast<BodyPart::Part>(11)), 0u);
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Loaded body part out of range dropped"), 3);
}
