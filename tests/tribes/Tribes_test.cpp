// The tribes of a new game: ids, foreign-tribe lookups, the player's influence area and the
// records that carry the tribes and their settings across a save.

#include "support/TestWorld.h"

#include "core/Archive.h"
#include "support/ArchiveText.h"
#include "tribes/TribeM.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using testing_support::CountLines;
using testing_support::TestWorld;

// Only the number of foreign tribes differs between the tests; the name and the three start
// members are fixed so that the record test can look for them after a load.
TribeData Settings(int foreign)
{
    TribeData data;
    data.SetName("Ours");
    data.SetStartMembers(3);
    data.SetNumForeignTribes(foreign);
    return data;
}

int AreaSize(const UserTribe& tribe)
{
    return tribe.GetInfluenceArea();
}

} // namespace

// Ids are handed out in order of creation, starting at 1. With two foreign tribes these get 1 and
// 2 and the player's tribe gets 3, so the player's id depends on how many foreign tribes were
// asked for.
TEST(Tribes, ForeignTribesComeFirstAndAreFoundById)
{
    TestWorld kit(TestWorld::ObjectsStart());
    TribeM& tribes = kit.Gom().m_tribeM;
    tribes.CreateTribes(Settings(2));
    ASSERT_EQ(tribes.m_foreignTribes.size(), 2u);
    const auto first = tribes.m_foreignTribes.front();
    const auto second = tribes.m_foreignTribes.back();
    EXPECT_EQ(first->GetID(), 1);
    EXPECT_EQ(second->GetID(), 2);
    EXPECT_EQ(tribes.m_userTribe->GetID(), 3);
    EXPECT_EQ(tribes.m_userTribe->GetName(), "Ours");
    EXPECT_NE(first->GetName(), second->GetName());
    EXPECT_GT(first->GetName().size(), 10u) << first->GetName(); // three parts from the lists
    EXPECT_EQ(tribes.GetForeignTribe(2), second);
    // The argument stands in for the random draw. Both results fit taking it modulo the number of
    // tribes as an index into the list: 5 % 2 = 1 gives the second tribe, id 2, and 4 % 2 = 0
    // gives the first, id 1.
    EXPECT_EQ(tribes.GetRandomForeignTribeID(5), 2);
    EXPECT_EQ(tribes.GetRandomForeignTribeID(4), 1);

    // The log is emptied so that the counts below cover the two failed lookups alone. Only one
    // ALERT may follow: id 0 yields null silently, while id 3 yields null and is logged.
    kit.ClearLog();
    EXPECT_FALSE(tribes.GetForeignTribe(0));
    EXPECT_FALSE(tribes.GetForeignTribe(3)); // the player's tribe is not foreign
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: No foreign tribe with this id: 3"), 1) << kit.Log();
    EXPECT_EQ(CountLines(kit.Log(), "ALERT"), 1) << kit.Log();
}

TEST(Tribes, WithoutForeignTribesThereIsNoRandomOne)
{
    TestWorld kit(TestWorld::ObjectsStart());
    TribeM& tribes = kit.Gom().m_tribeM;
    // The draw count is taken before the tribes are made, because later games depend on how many
    // numbers were taken from this generator, not only on which tribes exist.
    const int drawsBefore = kit.Rand().m_objRand.GetCalls();
    tribes.CreateTribes(Settings(0));
    EXPECT_EQ(kit.Rand().m_objRand.GetCalls(), drawsBefore); // no names drawn
    EXPECT_EQ(tribes.m_userTribe->GetID(), 1);
    // With nothing to choose from, the lookup must not use the count of tribes as a divisor; it
    // answers -1 and logs the error once.
    EXPECT_EQ(tribes.GetRandomForeignTribeID(7), -1);
    EXPECT_EQ(CountLines(kit.Log(), "ERROR: No foreign tribes"), 1) << kit.Log();
}

TEST(Tribes, InfluenceGrowsAroundAPointAndOnlyNextToItself)
{
    TestWorld kit(TestWorld::ObjectsStart(30, 30));
    TribeM& tribes = kit.Gom().m_tribeM;
    tribes.CreateTribes(Settings(0));
    tribes.DistributePointers();
    UserTribe& tribe = *tribes.m_userTribe;

    // The area is the centre plus eight rings, ring k having 6k cells: 1 + 6 x (1 + 2 + ... + 8) =
    // 1 + 6 x 36 = 217. The map is 30 x 30, so no ring is cut off by an edge.
    tribe.ExpandInfluence(15, 15, 8, false);
    EXPECT_EQ(AreaSize(tribe), 217);
    EXPECT_EQ(tribe.GetInfluenceCost(15, 15), 1); // an inner cell pays for no outside neighbour
    // The work grid reaches three cells past the area. The area's bottom cell in this column is y
    // = 23, so y = 26 is still in the grid and y = 27 is not.
    EXPECT_TRUE(tribe.IsInWorkGrid(15, 15 + 8 + 3));
    EXPECT_FALSE(tribe.IsInWorkGrid(15, 15 + 8 + 4));

    // With the last argument true, an expansion counts only where it meets the present area. This
    // one covers rows 27 to 29 at most, well below row 23 where the area ends.
    tribe.ExpandInfluence(15, 28, 1, true); // touches nothing of the area
    tribe.ExpandInfluence(15, 15, 1, true); // already inside
    EXPECT_EQ(AreaSize(tribe), 217);
    tribe.ExpandInfluence(15, 24, 1, true); // next to the area's bottom cell
    EXPECT_TRUE(tribe.IsInInfluence(15, 24));
    EXPECT_GT(AreaSize(tribe), 217);
}

TEST(Tribes, RecordsKeepTribesIdsMembersAndSettings)
{
    TestWorld kit(TestWorld::ObjectsStart(20, 16));
    TribeM& tribes = kit.Gom().m_tribeM;
    tribes.CreateTribes(Settings(2));
    tribes.DistributePointers();
    tribes.m_foreignTribes.back()->AddMember(41);
    tribes.m_userTribe->AddMember(7);
    tribes.m_userTribe->SetMeetingPoint(4, 4);
    // These settings are a separate object from the ones the tribes were made with, so the trait
    // and the overlay can reach the loaded side only through the settings record.
    TribeData settings = Settings(2);
    settings.AddTrait("TRAITSTRONG", 0.2f);
    settings.SetWorkAreaOverlay("BorderWork");
    // The relation starts at 0, so the change of -60 is also the value expected after the load.
    // Tribe 1 is left alone to show that a relation is stored for its own id.
    tribes.m_userTribe->ChangeRelation(2, -60.f);
    tribes.m_foreignTribes.back()->SetHairColour(sf::Color(10, 20, 30));

    TribeM loaded;
    TribeData loadedSettings;
    // Tribes and settings go into one text and are read back in the same order into fresh objects,
    // so a value that was not saved would show up as a default here.
    testing_support::LoadFromText(testing_support::SaveToText(tribes, settings), loaded,
                                  loadedSettings);
    ASSERT_EQ(loaded.m_foreignTribes.size(), 2u);
    EXPECT_EQ(loaded.m_foreignTribes.back()->GetID(), 2);
    EXPECT_EQ(loaded.m_foreignTribes.back()->GetName(), tribes.m_foreignTribes.back()->GetName());
    EXPECT_EQ(loaded.m_foreignTribes.back()->GetMembers(), std::list<int>({41}));
    EXPECT_EQ(loaded.m_userTribe->GetID(), 3);
    EXPECT_EQ(loaded.m_userTribe->GetName(), "Ours");
    EXPECT_EQ(loaded.m_userTribe->GetMembers(), std::list<int>({7}));
    EXPECT_EQ(loaded.m_userTribe->GetMeetingPoint(), sf::Vector2i(4, 4));
    EXPECT_FLOAT_EQ(loaded.m_userTribe->GetRelation(2), -60.f);
    EXPECT_FLOAT_EQ(loaded.m_userTribe->GetRelation(1), 0.f);
    EXPECT_EQ(loaded.m_foreignTribes.back()->GetHairColour(), sf::Color(10, 20, 30));
    // The last id given out is saved too; without it, a tribe added after a load could be given an
    // id already in use.
    EXPECT_EQ(loaded.m_lastTribeID, 3);
    EXPECT_EQ(loadedSettings.GetStartMembers(), 3);
    EXPECT_EQ(loadedSettings.GetNumForeignTribes(), 2);
    EXPECT_FLOAT_EQ(loadedSettings.GetTraitValue("TRAITSTRONG"), 0.2f);
    EXPECT_EQ(loadedSettings.GetWorkAreaOverlay(), "BorderWork");
}

TEST(Tribes, TribesFamiliesAndSettingsTravelInTheObjectArchive)
{
    TestWorld kit(TestWorld::ObjectsStart());
    TribeData settings = Settings(2);
    settings.AddTrait("TRAITLIFESPAN", 0.3f);
    kit.Gom().InitTribes(settings);
    // The family made here takes the first id. Since the loaded manager then hands out 2, the id
    // counter itself must have travelled in the archive.
    kit.Gom().m_familyM.NewFamily(boost::shared_ptr<VGO>());
    GOM loaded;
    testing_support::SaveAndLoad(kit.Gom(), loaded);
    EXPECT_EQ(loaded.m_tribeM.m_foreignTribes.size(), 2u);
    EXPECT_EQ(loaded.m_tribeM.m_userTribe->GetID(), 3);
    // The lookup works on the loaded list: 1 % 2 = 1 picks the second tribe, id 2.
    EXPECT_EQ(loaded.m_tribeM.GetRandomForeignTribeID(1), 2);
    EXPECT_FLOAT_EQ(loaded.m_tribeData.GetTraitValue("TRAITLIFESPAN"), 0.3f);
    EXPECT_EQ(loaded.m_familyM.NewFamily(boost::shared_ptr<VGO>())->m_id, 2);
}

TEST(Tribes, RelationsAtOrAboveTheThresholdAreNotHostileAndHairComesFromTheSettings)
{
    TestWorld kit(TestWorld::ObjectsStart());
    TribeData settings = Settings(1);
    settings.SetHairColour(sf::Color(40, 30, 20));
    kit.Gom().InitTribes(settings);
    TribeM& tribes = kit.Gom().m_tribeM;
    GenTribe& ours = *tribes.m_userTribe;
    EXPECT_EQ(ours.GetHairColour(), sf::Color(40, 30, 20));
    const int theirs = tribes.m_foreignTribes.front()->GetID();
    struct Case {
        float relation;
        bool notHostile;
    };
    // The border is tested from both sides: exactly -50 is still not hostile, -50.01 is. The last
    // case climbs back from -100 to show that hostility is not kept once the relation recovers.
    for (const Case& c : {Case{0.f, true}, Case{-50.f, true}, Case{-50.01f, false},
                          Case{-100.f, false}, Case{40.f, true}}) {
        // ChangeRelation adds to the present value, so the step is the target minus what the
        // previous case left. Going from -100 to 40, for example, takes a change of 140.
        ours.ChangeRelation(theirs, c.relation - ours.GetRelation(theirs));
        EXPECT_EQ(ours.IsNotHostile(theirs), c.notHostile) << c.relation;
    }
    // The threshold is the tribes manager's.
    tribes.m_hostilityThreshold = -120.f;
    EXPECT_TRUE(ours.IsNotHostile(theirs));
    // A tribe never met is at 0.
    EXPECT_TRUE(ours.IsNotHostile(theirs + 40));
}
