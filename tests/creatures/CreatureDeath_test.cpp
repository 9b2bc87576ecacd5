// A creature's removal: its remains, the news of a tribe member's death, its family's
// remembrance, what an away creature leaves (nothing), a torn-down game, and the end of the
// object itself.

#include "CreatureKit.h"

#include "core/XMLReaders.h"
#include "objects/remains/Remains.h"

#include <boost/weak_ptr.hpp>
#include <gtest/gtest.h>

using namespace creatures_test;

namespace {

// The remains lying on the cell, oldest first.
std::vector<boost::shared_ptr<Remains>> RemainsOn(CreatureKit& kit, int x, int y)
{
    std::vector<boost::shared_ptr<Remains>> found;
    for (int id : kit.IdsOn(x, y)) {
        if (auto body = boost::dynamic_pointer_cast<Remains>(kit.Gom().GetObject(id)))
            found.push_back(body);
    }
    return found;
}

void Kill(CreatureKit& kit, Animal& creature, const std::string& cause)
{
    creature.SetCauseOfDeath(cause);
    kit.Gom().RemoveObject(creature.m_id);
    kit.Gom().ProcessRemovals();
}

} // namespace

TEST(CreatureDeath, RemainsAreTheFirstCorpseKindOrACarcass)
{
    struct Case {
        const char* name;
        int age;
        const char* kind; // of the remains
        const char* ageClass;
    };
    const Case cases[] = {
        {"Brown", 10, "Bear Carcass", "Mature"}, // the first of its two kinds
        {"Brown", 1, "Bear Carcass", "Young"},
        {"Black", 10, "Animal Carcass", "Mature"}, // no corpse list
        {"Black", 1, "Animal Carcass", "Young"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.age));
        CreatureKit kit;
        boost::shared_ptr<Mammal> bear =
            kit.Make("Bear", c.name, 3, 3, FamilyParams{nullptr, c.age, true});
        const float weight = bear->GetWeight();
        const float volumeUsed = kit.Cell(3, 3).GetVolumeUsed();
        Kill(kit, *bear, "Old Age");
        const std::vector<boost::shared_ptr<Remains>> remains = RemainsOn(kit, 3, 3);
        ASSERT_EQ(remains.size(), 1u);
        EXPECT_EQ(remains[0]->GetObjInfo().GetDesc(), c.kind);
        EXPECT_EQ(remains[0]->m_ageClass, c.ageClass);
        EXPECT_EQ(remains[0]->GetDeceasedName(), std::string(c.name) + " Bear");
        EXPECT_EQ(remains[0]->m_causeOfDeath, "Old Age");
        EXPECT_FLOAT_EQ(remains[0]->GetWeight(), weight); // the age's weight, not the adult's
        EXPECT_FLOAT_EQ(remains[0]->GetVolume(), 6.f);
        EXPECT_TRUE(kit.EventTexts().empty()); // a wild animal's death is not told
        // The cell counts the body's own volume, and nothing once it is gone.
        EXPECT_FLOAT_EQ(kit.Cell(3, 3).GetVolumeUsed(), volumeUsed + 6.f);
        kit.Gom().RemoveObject(remains[0]->m_id);
        kit.Gom().ProcessRemovals();
        EXPECT_FLOAT_EQ(kit.Cell(3, 3).GetVolumeUsed(), volumeUsed);
    }
}

TEST(CreatureDeath, ATribeMembersDeathIsToldAndRemembered)
{
    CreatureKit kit;
    boost::shared_ptr<Human> member = kit.Member(5, 2);
    boost::shared_ptr<Human> partner =
        Human::Create(ObjInitParams(5, 2, "Homo", "Human", kit.Ptrs()),
                      FamilyParams{member->m_family, 20, false});
    FamilyUnit* family = member->m_family;
    const std::string name = member->GetName();
    Kill(kit, *member, "Bleeding");

    const std::list<EventGeneric> told = kit.Events().GetEvents();
    ASSERT_EQ(told.size(), 1u);
    const EventGeneric& event = told.front();
    EXPECT_EQ(event.m_title, "A death in the tribe");
    EXPECT_EQ(event.m_mainText, name + " has died: Bleeding. In the end: nothing.");
    EXPECT_EQ(event.m_zoomCell, sf::Vector2i(5, 2));
    EXPECT_EQ(family->m_members, std::list<int>{partner->m_id});
    EXPECT_EQ(family->GetNameBefore(12), name);
    EXPECT_EQ(member->m_family, nullptr);

    // Without its text in the data the event is still posted, empty; the family still learns.
    kit.Store().m_uiSheet->Parse("<ui/>");
    PrimeForSharedReads(kit.Store().m_uiSheet);
    kit.ClearLog();
    Kill(kit, *partner, "Unknown");
    ASSERT_EQ(kit.Events().GetEvents().size(), 2u);
    EXPECT_EQ(kit.Events().GetEvents().back().m_mainText, "");
    EXPECT_EQ(kit.Log(), "");
    // The last member leaving takes the family with it.
    EXPECT_TRUE(kit.Gom().m_familyM.m_families.empty());
}

TEST(CreatureDeath, AnAwayCreatureLeavesNothingButItsFamily)
{
    CreatureKit kit;
    boost::shared_ptr<Human> scout = kit.Member(6, 3);
    boost::shared_ptr<Human> home = Human::Create(ObjInitParams(6, 3, "Homo", "Human", kit.Ptrs()),
                                                  FamilyParams{scout->m_family, 20, false});
    boost::shared_ptr<VGO> stone = kit.Create("Chunk", "Stone", 6, 3, scout->m_id);
    boost::shared_ptr<VGO> hat = kit.Create("Hat", "Fur", 6, 3);
    ASSERT_TRUE(stone && hat);
    kit.Cell(6, 3).UnaddObject(hat->m_id); // taken up, as the wearing goal does
    scout->m_body.SetRightHand(stone->m_id);
    scout->m_body.Wear(hat);
    boost::shared_ptr<VGO> bag = kit.Create("Bag", "Basket", 6, 3, scout->m_id);
    scout->SetInBuilding(true);
    kit.Cell(6, 3).UnaddObject(scout->m_id);
    EXPECT_FALSE(kit.Gom().m_bodyVertex.IsBodyShown(scout->m_id));
    FamilyUnit* family = scout->m_family;

    Kill(kit, *scout, "Unknown");
    EXPECT_TRUE(RemainsOn(kit, 6, 3).empty());
    EXPECT_TRUE(kit.Events().GetEvents().empty());
    EXPECT_EQ(family->GetNameBefore(12), "");
    EXPECT_EQ(family->m_members, std::list<int>{home->m_id});
    // What it held, wore and carried went with it.
    for (const boost::shared_ptr<VGO>& carried : {stone, hat, bag})
        EXPECT_FALSE(kit.Gom().GetObject(carried->m_id)) << carried->GetName();
    EXPECT_EQ(kit.IdsOn(6, 3), std::vector<int>{home->m_id});
}

TEST(CreatureDeath, TheCreatureEndsAndLetsGoOfEverything)
{
    CreatureKit kit;
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 2, 2);
    boost::shared_ptr<Mammal> wolf = kit.Make("Bear", "Black", 2, 3);
    wolf->m_fight.Engage(bear->m_id);
    EXPECT_EQ(bear->m_fight.GetAttackers(), std::list<int>{wolf->m_id});
    const int id = bear->m_id;
    kit.RunHudRequests();
    EXPECT_TRUE(kit.Hud().m_miniMap.HasMarker(id));
    boost::weak_ptr<Mammal> ended = bear;
    bear.reset();
    kit.Gom().RemoveObject(id);
    kit.Gom().ProcessRemovals();
    EXPECT_TRUE(ended.expired());
    EXPECT_FALSE(wolf->m_fight.HasTarget()); // its attackers disengage
    EXPECT_FALSE(kit.Gom().m_bodyVertex.HasBody(id));
    kit.RunHudRequests();
    EXPECT_FALSE(kit.Hud().m_miniMap.HasMarker(id));
    const std::list<int> animals = kit.Gom().GetAnimalIDs();
    EXPECT_EQ(animals, std::list<int>{wolf->m_id});
}

TEST(CreatureDeath, ATornDownGameEndsEveryCreatureWithoutRemainsOrNews)
{
    std::vector<boost::weak_ptr<Animal>> creatures;
    CreatureKit kit;
    creatures.push_back(kit.Member(2, 2));
    creatures.push_back(kit.Make("Bear", "Brown", 3, 3));
    creatures.push_back(kit.Make<Homo>("Homo", "Nomad", 4, 4));
    boost::shared_ptr<VGO> hat = kit.Create("Hat", "Fur", 2, 2);
    kit.Cell(2, 2).UnaddObject(hat->m_id);
    creatures.front().lock()->m_body.Wear(hat);
    hat.reset();
    const int lastID = GOM::GetLastObjectID();
    kit.Gom().m_destroying = true; // as the object manager's teardown sets it first
    for (const auto& creature : creatures) {
        boost::shared_ptr<Animal> alive = creature.lock();
        alive->SetInBuilding(true); // refused while torn down
        EXPECT_FALSE(alive->IsInBuilding());
    }
    kit.Gom().m_destroying = false;
    kit.EndObjects();
    for (const auto& creature : creatures)
        EXPECT_TRUE(creature.expired());
    EXPECT_TRUE(kit.Events().GetEvents().empty());
    EXPECT_EQ(GOM::GetLastObjectID(), lastID); // no remains were made
}
