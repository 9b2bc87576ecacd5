// Families: ids, the remembrance clock, the record that keeps a family shared between its
// manager and its members across a save, and the members leaving it.

#include "CreatureKit.h"

#include "core/Archive.h"
#include "creatures/FamilyM.h"
#include "objects/core/VGO.h"

#include "support/ArchiveText.h"
#include "support/TempWorkDir.h"

#include <boost/make_shared.hpp>
#include <gtest/gtest.h>

#include <sstream>

namespace {

// Stands in for a creature: an id and a family pointer, saved as a tracked pointer.
struct Member {
    int m_id = 0;
    FamilyUnit* m_family = nullptr;

    // The id goes before the pointer, and loading reads them in the same order. Because the
    // pointer is tracked, the unit is written once and the manager's own pointer to it refers back
    // to that record.
    template <class Archive> void serialize(Archive& ar, unsigned) { ar& m_id& m_family; }
};

boost::shared_ptr<VGO> ObjectWithId(int id)
{
    auto object = boost::make_shared<VGO>();
    object->m_id = id;
    return object;
}

} // namespace

TEST(Families, NewFamiliesNumberFromOneAndListTheirFounder)
{
    FamilyM families;
    FamilyUnit* first = families.NewFamily(ObjectWithId(7));
    FamilyUnit* second = families.NewFamily(ObjectWithId(9));
    EXPECT_EQ(first->m_id, 1);
    EXPECT_EQ(second->m_id, 2);
    EXPECT_EQ(first->m_members, std::list<int>({7}));

    Member partner{12};
    first->AddMember(partner);
    EXPECT_EQ(partner.m_family, first);
    EXPECT_EQ(first->m_members, std::list<int>({7, 12}));

    families.RemoveFamily(first);
    families.RemoveFamily(first); // already gone: nothing is deleted twice
    ASSERT_EQ(families.m_families.size(), 1u);
    EXPECT_EQ(families.m_families.front(), second);
}

// Each death is a name with a counter that IncrementCounters() raises by one, and
// GetNameBefore(12) gives the first name whose counter is below 12. After 11 steps both stand at
// 11 and Ada is found; the twelfth step makes them 12 and the name is empty.
TEST(Families, RecentDeathsAreRememberedForTwelveSteps)
{
    FamilyM families;
    FamilyUnit* family = families.NewFamily(ObjectWithId(3));
    EXPECT_EQ(family->GetNameBefore(12), "");
    family->m_deaths.emplace_back("Ada Human", 0);
    family->m_deaths.emplace_back("Bo Human", 0);
    for (int step = 0; step < 11; ++step)
        families.IncrementCounters();
    EXPECT_EQ(family->GetNameBefore(12), "Ada Human"); // the earlier of two
    families.IncrementCounters();
    EXPECT_EQ(family->GetNameBefore(12), "");
}

TEST(Families, SavedFamiliesComeBackSharedAndNumberingGoesOn)
{
    testing_support::TempWorkDir dir; // the log of the archive code
    std::string text;
    {
        // The saved manager and member live in this inner scope only, so everything checked after
        // loading comes from the text.
        FamilyM families;
        families.NewFamily(ObjectWithId(1));
        Member member{2};
        families.NewFamily(ObjectWithId(2))->AddMember(member);
        member.m_family->m_deaths.emplace_back("Cy Human", 4);
        // Members come before the manager in the object manager's record.
        text = testing_support::SaveToText(member, families);
    }
    FamilyM loaded;
    Member member;
    // The order must match the saving: the member first, then the manager. The member's pointer
    // creates the unit, and the manager must then list that same unit and not a second copy.
    testing_support::LoadFromText(text, member, loaded);
    ASSERT_EQ(loaded.m_families.size(), 2u);
    EXPECT_EQ(member.m_family, loaded.m_families.back());
    EXPECT_EQ(member.m_family->m_id, 2);
    // The family was founded by id 2 and then the member with id 2 was added, so the id stands
    // twice. AddMember() does not look for duplicates, and the record keeps the list as it is.
    EXPECT_EQ(member.m_family->m_members, std::list<int>({2, 2}));
    EXPECT_EQ(member.m_family->GetNameBefore(5), "Cy Human");
    // Two families were loaded, with ids 1 and 2, so the next one has to be 3 and not start from 1
    // again.
    EXPECT_EQ(loaded.NewFamily(ObjectWithId(5))->m_id, 3);
}

TEST(Families, MembersLeaveOneByOneAndTheLastTakesTheFamily)
{
    creatures_test::CreatureKit kit;
    // A null family makes the creature found its own. The two after it are given that family and
    // join it in order of creation, which is the order of the list checked below.
    boost::shared_ptr<Mammal> p = kit.Make("Bear", "Brown", 2, 2, FamilyParams{nullptr, 10, true});
    boost::shared_ptr<Mammal> q =
        kit.Make("Bear", "Brown", 2, 3, FamilyParams{p->m_family, 9, false});
    boost::shared_ptr<Mammal> r =
        kit.Make("Bear", "Brown", 3, 2, FamilyParams{p->m_family, 1, true});
    FamilyUnit* family = p->m_family;
    ASSERT_EQ(family->m_members, (std::list<int>{p->m_id, q->m_id, r->m_id}));
    struct Step {
        boost::shared_ptr<Mammal> leaving;
        std::list<int> left;
    };
    // The child goes first and then the founder, so the family is seen to outlive the one who
    // started it. Each step holds its creature by shared pointer, which keeps it readable after
    // the object manager has let it go.
    for (const Step& step : {Step{r, {p->m_id, q->m_id}}, Step{p, {q->m_id}}}) {
        kit.Gom().RemoveObject(step.leaving->m_id);
        kit.Gom().ProcessRemovals();
        EXPECT_EQ(step.leaving->m_family, nullptr); // not left pointing at the unit
        ASSERT_EQ(kit.Gom().m_familyM.m_families.size(), 1u);
        EXPECT_EQ(family->m_members, step.left);
        EXPECT_EQ(family->m_deaths.back(), std::make_pair(step.leaving->GetName(), 0));
    }
    // From here on the family pointer must not be read: the last member's removal takes the unit
    // with it.
    kit.Gom().RemoveObject(q->m_id);
    kit.Gom().ProcessRemovals();
    EXPECT_TRUE(kit.Gom().m_familyM.m_families.empty());
    EXPECT_EQ(q->m_family, nullptr);
}
