/*
 * Creatures are made through their factories in a small world and checked for what they must have
 * from the start: a place in the world's lists, a family, a brain, their stats, clothes and tools,
 * and a tribe. Each test builds its own world, so ids, random draws and log lines do not carry
 * over from one test to the next. Within a test the order counts, because log checks cover what
 * was written since the world began or the log was last cleared. The last test sends creatures
 * through a save and a load and compares them with the originals.
 */
#include "objects/ObjectRoundTrip.h"
#include "support/TestWorld.h"

#include "ai/HomoGoalThink.h"
#include "ai/HumanGoalThink.h"
#include "ai/MammalGoalThink.h"
#include "core/HexGeometry.h"
#include "creatures/FamilyUnit.h"
#include "creatures/Homo.h"
#include "creatures/Human.h"
#include "creatures/Mammal.h"
#include "tribes/HomoTribe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <string>

using namespace objects_test;
using namespace testing_support;

namespace {

// Takes any container of ids, because the world's registers do not all have to return the same
// kind.
template <class C> bool Lists(const C& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Keeps the order of the toolbox, so comparing the result with a list also checks the order of
// stowing. Each id must still name a living object, as the lookup is used without a test.
std::vector<std::string> ToolboxNames(GOM& gom, const Human& holder)
{
    std::vector<std::string> names;
    for (int id : holder.m_career.GetToolbox())
        names.push_back(gom.GetObject(id)->GetObjInfo().GetDesc());
    return names;
}

struct FactoryKit : TestWorld {
    // The path engine's grids, as a running game has them: the creatures' needs search.
    FactoryKit() : TestWorld(TestWorld::TribesStart(20, 16)) { Paths().ResizeGrids(); }
    // Passes this world's own pointers along, so the new creature registers here.
    ObjInitParams At(int x, int y, const std::string& group, const std::string& name)
    {
        return ObjInitParams(x, y, group, name, Ptrs());
    }
};

} // namespace

TEST(CreatureFactories, MammalJoinsWorldAndFamilyAndLeavesBoth)
{
    FactoryKit kit;
    // The null family asks for a new one; the other two values are the age in years and whether
    // the creature is male.
    boost::shared_ptr<Mammal> doe =
        Mammal::Create(kit.At(5, 5, "Deer", "WhiteTailed"), FamilyParams{nullptr, 2, false});
    ASSERT_TRUE(doe);
    EXPECT_TRUE(dynamic_cast<MammalGoalThink*>(doe->GetBrain()));
    EXPECT_EQ(doe->GetBrain()->GetOwner(), doe);
    // A creature is registered in three places: its cell, the list of animals and the map's
    // segments. The same three are checked again after the removal, since an id left in one of
    // them would name a creature that is no longer there.
    EXPECT_TRUE(Lists(kit.IdsOn(5, 5), doe->m_id));
    EXPECT_TRUE(Lists(kit.Gom().GetAnimalIDs(), doe->m_id));
    EXPECT_TRUE(Lists(kit.Map().m_segments.GetAnimalsNear(5, 5), doe->m_id));
    EXPECT_FLOAT_EQ(doe->m_age.GetAge(), 2.f);
    EXPECT_FLOAT_EQ(doe->m_age.GetAdultAge(), 3.f); // from the animal sheet
    EXPECT_FALSE(doe->IsMale());
    ASSERT_NE(doe->m_family, nullptr);
    EXPECT_EQ(doe->m_family->m_members, std::list<int>{doe->m_id});

    boost::shared_ptr<Mammal> fawn =
        Mammal::Create(kit.At(6, 5, "Deer", "WhiteTailed"), FamilyParams{doe->m_family, 0, true});
    ASSERT_TRUE(fawn);
    // Given an existing family, the factory adds the newborn at the end of its members and makes
    // no second family.
    EXPECT_EQ(fawn->m_family, doe->m_family);
    EXPECT_EQ(doe->m_family->m_members, (std::list<int>{doe->m_id, fawn->m_id}));
    EXPECT_EQ(kit.Gom().m_familyM.m_families.size(), 1u);

    doe->Remove();
    EXPECT_FALSE(Lists(kit.IdsOn(5, 5), doe->m_id));
    EXPECT_FALSE(Lists(kit.Gom().GetAnimalIDs(), doe->m_id));
    EXPECT_FALSE(Lists(kit.Map().m_segments.GetAnimalsNear(5, 5), doe->m_id));
    // The family is reached through the fawn, because the doe has left it by now.
    EXPECT_EQ(fawn->m_family->m_members, std::list<int>{fawn->m_id});
    // The local pointer keeps the doe itself alive for these checks. Its brain and its pointer to
    // itself must be gone, or the doe would go on holding itself after the last outside pointer is
    // dropped.
    EXPECT_EQ(doe->GetBrain(), nullptr);
    EXPECT_FALSE(doe->GetOwnPtr());
}

TEST(CreatureFactories, FactoryCreaturesLiveOnTheirStatsAndTwoLeggedOnesShowTheirBodies)
{
    FactoryKit kit;
    // The deer grazes away from the member's area: one next to a sleeping member would fight.
    boost::shared_ptr<Mammal> deer =
        Mammal::Create(kit.At(14, 11, "Deer", "WhiteTailed"), FamilyParams{nullptr, 4, true});
    boost::shared_ptr<Human> human =
        Human::Create(kit.At(3, 3, "Homo", "Human"), FamilyParams{nullptr, 20, true});
    boost::shared_ptr<Homo> nomad =
        Homo::Create(kit.At(2, 2, "Homo", "Nomad"), FamilyParams{nullptr, 20, true}, {0, 0});
    ASSERT_TRUE(deer && human && nomad);
    // The shipped sheet's numbers.
    EXPECT_EQ(deer->GetHealth(), 80);
    EXPECT_TRUE(deer->m_isHerbivore);
    EXPECT_FLOAT_EQ(deer->m_motor.m_landSpeed, 11.f);
    EXPECT_FLOAT_EQ(deer->m_fight.GetCoolDown(), 60.f);
    EXPECT_EQ(deer->m_faction, "Deer");
    EXPECT_EQ(deer->m_animalSound, "sfxDeerBleat");
    EXPECT_EQ(human->GetHealth(), 100);
    EXPECT_TRUE(human->IsPlayerTribe());
    EXPECT_FALSE(nomad->IsPlayerTribe());
    EXPECT_EQ(human->m_faction, "Radiru");
    // People have first names from the shipped list, and cover and hair for their sex and age.
    const std::vector<std::string> names =
        ReadCCCTexts(kit.Store().m_tribesSheet, "allNames", "firstNames", "name");
    EXPECT_NE(std::find(names.begin(), names.end(), human->m_firstName), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), nomad->m_firstName), names.end());
    const BodyVertex& drawing = kit.Gom().m_bodyVertex;
    // The textures are looked up by the creature's id, and the expected names are those for a
    // grown man, as the member was made male and aged 20.
    EXPECT_EQ(drawing.GetBodyPartTexture(human->m_id, BodyPart::eCover), "CoverMan");
    EXPECT_EQ(drawing.GetBodyPartTexture(human->m_id, BodyPart::eHair), "HairMan");
    EXPECT_EQ(nomad->m_faction, "Nomad");
    // Every creature has a body drawing; only the two-legged show theirs.
    kit.RunHudRequests();
    // The three pointers have different types, so each is converted to the common base to share
    // one list.
    for (const boost::shared_ptr<Animal>& creature :
         {boost::shared_ptr<Animal>(deer), boost::shared_ptr<Animal>(human),
          boost::shared_ptr<Animal>(nomad)}) {
        EXPECT_TRUE(kit.Gom().m_bodyVertex.HasBody(creature->m_id));
        EXPECT_EQ(kit.Gom().m_bodyVertex.IsBodyShown(creature->m_id),
                  IsHomoType(creature->m_category));
        EXPECT_TRUE(kit.Hud().m_miniMap.HasMarker(creature->m_id));
    }
    // A day on: alive and a day older, with nothing in the log. The member lives in its
    // tribe's area, where it finds a cell to sleep on.
    kit.Tribe().ResizeInfluence(kit.Width(), kit.Height());
    // The area is every cell within three steps of the member's own cell at 3, 3. The deer at 14,
    // 11 stays outside it.
    for (int x = 0; x < kit.Width(); ++x)
        for (int y = 0; y < kit.Height(); ++y)
            kit.Tribe().SetInfluence(x, y, HexDistance(x, y, 3, 3) <= 3 ? 1 : 0);
    // It has no water supply to drink at: it sets out with its fill.
    human->m_needs.m_water = 100.f;
    // Clearing the log here leaves only the lines of the simulated day for the check at the end.
    kit.ClearLog();
    for (int tick = 0; tick < kit.Clock().GetTicksPerDay(); ++tick)
        kit.Tick();
    EXPECT_TRUE(kit.Gom().GetObject(deer->m_id) && kit.Gom().GetObject(human->m_id));
    // One day adds one year of age, so the deer made at 4 is now 5.
    EXPECT_FLOAT_EQ(deer->m_age.GetAge(), 5.f);
    // A lone man looks for a wife now and then, with a line each time; nothing else is logged.
    std::istringstream lines(kit.Log());
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty()) {
            // Searching backwards from position 0 can only match at the start of the line, so this
            // is a test for the prefix.
            EXPECT_EQ(line.rfind("Activate GoalGetSpouse: ", 0), 0u) << line;
        }
    }
}

TEST(CreatureFactories, ExposureDrawsOnceAndBeatsImmunity)
{
    FactoryKit kit;
    boost::shared_ptr<Human> human =
        Human::Create(kit.At(3, 3, "Homo", "Human"), FamilyParams{nullptr, 20, true});
    struct Case {
        // Immunity is the value that the draw's remainder must exceed, and n is the divisor.
        float immunity;
        int n;
        bool sick;
    };
    // A remainder mod 90 is at most 89; every remainder beats a negative chance.
    const Case cases[] = {
        {100.f, 90, false}, {89.f, 90, false}, {-1.f, 90, true}, {-1.f, 0, false}};
    // The case with 89 fixes the comparison as a strict one: the highest remainder, 89, does not
    // beat an immunity of 89. With n at 0 there is no remainder to take, and the creature stays
    // well even at an immunity of -1.
    for (const Case& c : cases) {
        human->m_diseaseM.m_immunity = c.immunity;
        // Every roll must use exactly one draw, also where the outcome is certain or n is 0.
        // Otherwise the later draws of the same unit would shift with a creature's immunity.
        const int before = kit.Rand().m_objRand.GetCalls();
        EXPECT_EQ(human->m_diseaseM.RollExposure(c.n), c.sick) << c.immunity << " " << c.n;
        EXPECT_EQ(kit.Rand().m_objRand.GetCalls(), before + 1);
    }
    // Bad air's one sickness in the shipped rules.
    human->m_diseaseM.CatchSickness(1);
    EXPECT_EQ(human->m_diseaseM.GetSicknessNames(), std::vector<std::string>{"Ague"});
}

TEST(CreatureFactories, FoundersCarryTheirKitInDrawOrder)
{
    FactoryKit kit;
    // A member made the plain way is the counterpart to the founders: it joins the player's tribe
    // but carries nothing.
    boost::shared_ptr<Human> plain =
        Human::Create(kit.At(3, 3, "Homo", "Human"), FamilyParams{nullptr, 20, true});
    ASSERT_TRUE(plain);
    EXPECT_TRUE(dynamic_cast<HumanGoalThink*>(plain->GetBrain()));
    EXPECT_TRUE(plain->m_contents.empty());
    EXPECT_TRUE(Lists(kit.Tribe().GetMembers(), plain->m_id));

    // One call makes both founders, the man first and the woman second, although the parameters
    // ask for a male. They share the age, the cell and one new family.
    const std::list<boost::shared_ptr<Human>> couple =
        Human::CreateStartingTribe(kit.At(4, 3, "Homo", "Human"), FamilyParams{nullptr, 21, true});
    ASSERT_EQ(couple.size(), 2u);
    const Human& man = *couple.front();
    const Human& woman = *couple.back();
    EXPECT_TRUE(man.IsMale());
    EXPECT_FALSE(woman.IsMale());
    EXPECT_FLOAT_EQ(woman.m_age.GetAge(), 21.f);
    EXPECT_EQ(man.m_family, woman.m_family);
    EXPECT_EQ(man.m_family->m_members, (std::list<int>{man.m_id, woman.m_id}));
    EXPECT_EQ(woman.GetPos(), sf::Vector2i(4, 3));

    // The tools allowed and stowed, in order, each stowed by the founder that holds it; then one
    // piece of clothing worn on head, torso and the two legs.
    EXPECT_EQ(ToolboxNames(kit.Gom(), man),
              (std::vector<std::string>{"Stone Knife", "Spear Weapon", "Waterskin Bag"}));
    EXPECT_EQ(ToolboxNames(kit.Gom(), woman),
              (std::vector<std::string>{"Stone Knife", "Axe Weapon", "Waterskin Bag"}));
    for (const Human* founder : {&man, &woman}) {
        // Stowed tools and worn clothes name the founder as their container, yet they are not
        // listed among its contents, and no tool may be left in a hand.
        EXPECT_TRUE(founder->m_contents.empty());
        EXPECT_FALSE(founder->m_body.IsRightHandFull() || founder->m_body.IsLeftHandFull());
        for (int id : founder->m_career.GetToolbox()) {
            const boost::shared_ptr<VGO> tool = kit.Gom().GetObject(id);
            EXPECT_EQ(tool->GetContainerID(), founder->m_id);
            EXPECT_TRUE(founder->m_career.HasTool(tool->GetObjInfo()));
        }
    }
    for (Human* founder : {couple.front().get(), couple.back().get()}) {
        for (BodyPart::Part part :
             {BodyPart::eHead, BodyPart::eTorso, BodyPart::eRightLeg, BodyPart::eLeftLeg}) {
            // Which garment is drawn is left open; it only has to be one of the kinds that the
            // world offers for this part of the body.
            const std::vector<ObjInfo> kinds = kit.Gom().GetWearablesForBodyPart(part);
            const boost::shared_ptr<VGO> worn = founder->m_body.GetWornOnPart(part);
            ASSERT_TRUE(worn) << part;
            EXPECT_EQ(worn->GetContainerID(), founder->m_id);
            EXPECT_TRUE(std::any_of(kinds.begin(), kinds.end(), [&](const ObjInfo& kind) {
                return kind.GetDesc() == worn->GetObjInfo().GetDesc();
            })) << worn->GetObjInfo().GetDesc();
        }
    }
    // Two founders with four garments each make eight lines. The plain member's creation is in the
    // same log, so the count also shows that it was given no clothes.
    EXPECT_EQ(CountLines(kit.Log(), "BUGTRACKER: Creating wearable: "), 8);
}

TEST(CreatureFactories, HomoJoinsItsTribeOrNone)
{
    FactoryKit kit;
    // The next line steps past the first tribe, so there must be at least two. Asking for the
    // second one shows that the id is followed and that the first tribe is not simply taken.
    ASSERT_GE(kit.Gom().m_tribeM.m_foreignTribes.size(), 2u);
    const int second = (*std::next(kit.Gom().m_tribeM.m_foreignTribes.begin()))->GetID();

    // The last pair of values is the id of the tribe and the role.
    boost::shared_ptr<Homo> visitor =
        Homo::Create(kit.At(2, 2, "Homo", "Nomad"), FamilyParams{nullptr, 14, true}, {second, 0});
    ASSERT_TRUE(visitor);
    EXPECT_TRUE(dynamic_cast<HomoGoalThink*>(visitor->GetBrain()));
    ASSERT_TRUE(visitor->GetTribe());
    EXPECT_EQ(visitor->GetTribe()->GetID(), second);
    EXPECT_TRUE(Lists(visitor->GetTribe()->GetMembers(), visitor->m_id));
    EXPECT_TRUE(visitor->m_contents.empty());

    // Id 0: a random foreign tribe, which lists it too.
    boost::shared_ptr<Homo> stranger =
        Homo::CreateGroup(kit.At(2, 3, "Homo", "Nomad"), FamilyParams{nullptr, 15, false}, {0, 1});
    ASSERT_TRUE(stranger && stranger->GetTribe());
    EXPECT_TRUE(Lists(stranger->GetTribe()->GetMembers(), stranger->m_id));
    EXPECT_EQ(stranger->m_role, 1);
    // Clothed on head and torso, a weapon in hand.
    EXPECT_TRUE(stranger->m_contents.empty());
    EXPECT_TRUE(stranger->m_body.GetWornOnPart(BodyPart::eHead));
    EXPECT_TRUE(stranger->m_body.GetWornOnPart(BodyPart::eTorso));
    EXPECT_TRUE(stranger->m_body.GetHeldOfCategory(ObjType::eWeapon));

    // An id that no tribe has does not stop the creation: the creature lives without a tribe, and
    // the log says so once. This differs from id 0, which picks a tribe.
    boost::shared_ptr<Homo> lost =
        Homo::Create(kit.At(2, 4, "Homo", "Nomad"), FamilyParams{nullptr, 15, false}, {999, 0});
    ASSERT_TRUE(lost);
    EXPECT_FALSE(lost->GetTribe());
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: No foreign tribe with this id: 999"), 1);
}

TEST(CreatureFactories, RecordsKeepAgeFamilyBrainAndTribe)
{
    FactoryKit kit;
    const int tribe = kit.Gom().m_tribeM.m_foreignTribes.front()->GetID();
    // The role is 1 here, so that a role lost in the record would show up as a difference.
    boost::shared_ptr<Homo> homo =
        Homo::Create(kit.At(2, 2, "Homo", "Nomad"), FamilyParams{nullptr, 13, true}, {tribe, 1});
    boost::shared_ptr<Mammal> hare =
        Mammal::Create(kit.At(3, 2, "Rabbit", "Hare"), FamilyParams{nullptr, 1, false});
    boost::shared_ptr<Human> human =
        Human::Create(kit.At(4, 2, "Homo", "Human"), FamilyParams{nullptr, 30, true});

    // The cast also checks that the record brings back the same class of creature, not just some
    // object.
    auto homoBack = boost::dynamic_pointer_cast<Homo>(SaveAndLoad(homo));
    ASSERT_TRUE(homoBack);
    EXPECT_FLOAT_EQ(homoBack->m_age.GetAge(), 13.f);
    EXPECT_TRUE(homoBack->IsMale());
    ASSERT_NE(homoBack->m_family, nullptr);
    // The members are compared as ids, so the loaded creature must have kept its own id as well as
    // its place in the family.
    EXPECT_EQ(homoBack->m_family->m_members, homo->m_family->m_members);
    EXPECT_TRUE(dynamic_cast<HomoGoalThink*>(homoBack->GetBrain()));
    ASSERT_TRUE(homoBack->m_tribe);
    EXPECT_EQ(homoBack->m_tribe->GetID(), tribe);
    EXPECT_EQ(homoBack->m_role, 1);

    auto hareBack = boost::dynamic_pointer_cast<Mammal>(SaveAndLoad(hare));
    ASSERT_TRUE(hareBack);
    EXPECT_TRUE(dynamic_cast<MammalGoalThink*>(hareBack->GetBrain()));
    // Compared with the original instead of a fixed number, so the check holds whatever the animal
    // sheet says.
    EXPECT_FLOAT_EQ(hareBack->m_age.GetAdultAge(), hare->m_age.GetAdultAge());
    auto humanBack = boost::dynamic_pointer_cast<Human>(SaveAndLoad(human));
    ASSERT_TRUE(humanBack);
    EXPECT_TRUE(dynamic_cast<HumanGoalThink*>(humanBack->GetBrain()));
    EXPECT_FLOAT_EQ(humanBack->m_age.GetAge(), 30.f);
    // Loaded outside a world, each still holds itself and nobody owns its family: removing it
    // and deleting the family, as a world's managers would, lets both go.
    for (const boost::shared_ptr<Animal>& loaded :
         std::initializer_list<boost::shared_ptr<Animal>>{homoBack, hareBack, humanBack}) {
        // The family must be noted before the removal, which takes the creature out of it and
        // clears the pointer. Each of the three was created with a family of its own, so none is
        // deleted twice.
        FamilyUnit* family = loaded->m_family;
        loaded->Remove();
        delete family;
    }
}
