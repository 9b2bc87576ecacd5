// Families formed, left at death and searched for a spouse; a pregnancy hour by hour to its
// birth, with the player's popups and tutorial step.

#include "CreatureKit.h"

#include "creatures/FamilyM.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace creatures_test;

namespace {

// Returns a copy of the list, so a result taken earlier does not follow later changes. The units
// themselves are still the manager's.
std::list<FamilyUnit*> Families(const CreatureKit& kit)
{
    return kit.Gom().m_familyM.m_families;
}

// Compares pointers only and never reads the unit, so it may be asked about a family that has
// already been deleted.
bool IsListed(const CreatureKit& kit, FamilyUnit* family)
{
    const std::list<FamilyUnit*> all = Families(kit);
    return std::find(all.begin(), all.end(), family) != all.end();
}

// RemoveObject() is followed by ProcessRemovals() so that the creature has left its family by the
// time this returns. The caller's shared pointer keeps the creature itself alive.
void Kill(CreatureKit& kit, const Animal& creature)
{
    kit.Gom().RemoveObject(creature.m_id);
    kit.Gom().ProcessRemovals();
}

} // namespace

TEST(FamilyPregnancy, TwoFormOneNewFamilyAndTheirOldOnesGo)
{
    CreatureKit kit;
    boost::shared_ptr<Mammal> p = kit.Make("Bear", "Brown", 3, 3);
    boost::shared_ptr<Mammal> q = kit.Make("Bear", "Brown", 4, 3, FamilyParams{nullptr, 10, false});
    // By id: a deleted unit's memory may come back as the new one.
    const int oldP = p->m_family->m_id;
    const int oldQ = q->m_family->m_id;

    // Both creatures leave the families they founded, which are then empty and go. The new one
    // lists the caller first and the spouse second.
    p->FormFamily(q->m_id);
    ASSERT_NE(p->m_family, nullptr);
    EXPECT_EQ(q->m_family, p->m_family);
    EXPECT_EQ(p->m_family->m_members, (std::list<int>{p->m_id, q->m_id}));
    EXPECT_NE(p->m_family->m_id, oldP);
    EXPECT_NE(p->m_family->m_id, oldQ);
    EXPECT_EQ(Families(kit), std::list<FamilyUnit*>{p->m_family});

    // With itself: nothing changes.
    FamilyUnit* both = p->m_family;
    p->FormFamily(p->m_id);
    EXPECT_EQ(p->m_family, both);
    EXPECT_EQ(both->m_members, (std::list<int>{p->m_id, q->m_id}));
    EXPECT_EQ(Families(kit), std::list<FamilyUnit*>{both});
    EXPECT_EQ(CountLines(kit.Log(), "ERROR: Creature can't form a family with itself"), 1);

    // With a spouse that is gone: alone in a family of its own.
    q->FormFamily(999999);
    EXPECT_EQ(q->m_family->m_members, std::list<int>{q->m_id});
    EXPECT_EQ(both->m_members, std::list<int>{p->m_id});
    EXPECT_EQ(CountLines(kit.Log(), "ERROR: Spouse can't be removed from existing family"), 1);
}

TEST(FamilyPregnancy, AFamilyLastsUntilItsLastMemberDies)
{
    CreatureKit kit;
    boost::shared_ptr<Mammal> p = kit.Make("Bear", "Brown", 3, 3);
    FamilyUnit* family = p->m_family;
    boost::shared_ptr<Mammal> q = kit.Make("Bear", "Brown", 4, 3, FamilyParams{family, 10, false});
    boost::shared_ptr<Mammal> r = kit.Make("Bear", "Brown", 4, 4, FamilyParams{family, 1, true});
    Kill(kit, *r);
    // Has to be an assertion that stops the test: the members are read next, and that is only
    // allowed while the unit is still listed.
    ASSERT_TRUE(IsListed(kit, family));
    EXPECT_EQ(family->m_members, (std::list<int>{p->m_id, q->m_id}));
    Kill(kit, *p);
    ASSERT_TRUE(IsListed(kit, family));
    EXPECT_EQ(family->m_members, std::list<int>{q->m_id});
    Kill(kit, *q);
    EXPECT_TRUE(Families(kit).empty());
}

TEST(FamilyPregnancy, TheSpouseIsTheFirstAdultOfTheOtherSex)
{
    CreatureKit kit;
    boost::shared_ptr<Mammal> p = kit.Make("Bear", "Brown", 3, 3);
    FamilyUnit* family = p->m_family;
    boost::shared_ptr<Mammal> daughter =
        kit.Make("Bear", "Brown", 3, 4, FamilyParams{family, 1, false}); // not adult
    boost::shared_ptr<Mammal> q = kit.Make("Bear", "Brown", 4, 3, FamilyParams{family, 10, false});
    boost::shared_ptr<Mammal> r = kit.Make("Bear", "Brown", 4, 4, FamilyParams{family, 6, true});
    struct Case {
        const Animal* who;
        bool excludeDead;
        int spouse;
    };
    // Members are tried in the order p, daughter, q, r. For p and r the daughter is passed over as
    // too young and q is taken; for q and the daughter the first grown male is p. The age of the
    // one who asks plays no part, since the daughter gets an answer as well.
    const Case cases[] = {{q.get(), false, p->m_id},
                          {r.get(), false, q->m_id},
                          {p.get(), false, q->m_id},
                          {daughter.get(), false, p->m_id}};
    for (const Case& c : cases)
        EXPECT_EQ(c.who->GetSpouse(c.excludeDead), c.spouse) << c.who->m_id;

    // In a building the spouse counts as dead; no other is tried.
    ASSERT_TRUE(kit.Gom().GetObject(p->m_id));
    p->SetDead(true);
    // The choice falls on p before death is considered, so the answer is -1 even though r is a
    // living grown male in the same family.
    EXPECT_EQ(q->GetSpouse(true), -1);
    EXPECT_EQ(q->GetSpouse(false), p->m_id);
    p->SetDead(false);
    EXPECT_EQ(q->GetSpouse(true), p->m_id);

    q->m_family = nullptr;
    EXPECT_EQ(q->GetSpouse(false), -1);
    EXPECT_EQ(CountLines(kit.Log(), "ERROR: No family found for this animal: " + q->GetPosText()),
              1);
    // Puts the pointer back so that it agrees again with the family's list, which has named q all
    // along.
    q->m_family = family;
}

TEST(FamilyPregnancy, APregnancyCountsDownNineHoursToTheBirthWithPopups)
{
    CreatureKit kit;
    kit.Hud().SetTutorial(true);
    kit.Hud().LoadTutorial();
    boost::shared_ptr<Human> mother = Human::Create(
        ObjInitParams(5, 4, "Homo", "Human", kit.Ptrs()), FamilyParams{nullptr, 20, false});
    ASSERT_TRUE(mother);
    // The popup is found by this name, made of the mother's id and a fixed word, so each mother
    // has her own.
    const std::string key = std::to_string(mother->m_id) + "Pregnant";
    auto popup = [&]() {
        for (const News& news : kit.Popups()) {
            if (news.m_name == key)
                return news;
        }
        return News();
    };

    // Just after an hourly step.
    kit.RunPeriod(*mother, 24);
    mother->StartPregnancy();
    EXPECT_EQ(mother->GetPregnancyTime(), 1);
    ASSERT_FALSE(mother->GetThoughts().empty());
    EXPECT_EQ(mother->GetThoughts().back().GetText(), "Pregnant!");
    EXPECT_EQ(mother->GetThoughts().back().GetDetail(), "Baby contained inside");
    // A second start only warns and does not begin the count again; the 1 at the end of the
    // warning is the current pregnancy time.
    mother->StartPregnancy();
    EXPECT_EQ(mother->GetPregnancyTime(), 1);
    EXPECT_EQ(CountLines(kit.Log(), "WARNING: Activating pregnancy when already pregnant: 1"), 1);

    // The time starts at 1 and rises by one an hour, while the text counts down. After the first
    // hour it is 2 with 7 hours left, after the eighth 9 with 0 left, and the birth comes on the
    // ninth. The countdown reads 750 after each hour.
    for (int hour = 1; hour <= 8; ++hour) {
        kit.RunPeriod(*mother, 24);
        EXPECT_EQ(mother->GetPregnancyTime(), hour + 1);
        const News shown = popup();
        EXPECT_EQ(shown.m_text, mother->GetName() + " is pregnant (" + std::to_string(8 - hour) +
                                    " hours until birth)");
        EXPECT_EQ(shown.m_countdown, 750);
        EXPECT_EQ(shown.m_pos, sf::Vector2i(5, 4));
    }
    EXPECT_TRUE(kit.EventTexts().empty());
    kit.RunPeriod(*mother, 24);
    EXPECT_FALSE(mother->IsPregnant());
    // The popup is not removed at the birth but is left with a shorter countdown, 150 in place of
    // 750.
    EXPECT_EQ(popup().m_countdown, 150);
    // The baby is born in her family and told, then the child tutorial shows.
    EXPECT_EQ(mother->m_family->m_members.size(), 2u);
    const std::vector<std::string> events = kit.EventTexts();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events.front(), mother->GetName() + " gave birth to a child.");
    std::string expected = ReadCCCString(kit.Store().m_uiSheet, "Tutorial", "TutChild", "mainText");
    const std::string slot = "[tribeName]";
    // The sheet's text must contain the slot: if find() returned npos, replace() would throw
    // std::out_of_range.
    expected.replace(expected.find(slot), slot.size(), kit.Gom().m_tribeData.GetName());
    EXPECT_EQ(events.back(), expected);
}

TEST(FamilyPregnancy, AWildMotherGivesBirthWithoutPopups)
{
    CreatureKit kit;
    boost::shared_ptr<Mammal> mother =
        kit.Make("Bear", "Brown", 5, 4, FamilyParams{nullptr, 10, false});
    mother->m_needs.m_food = mother->m_needs.m_water = mother->m_needs.m_sleep = 90.f;
    mother->StartPregnancy();
    // Nine hours, as for the human mother. Her popup was still there after the birth, so finding
    // none at the end shows that no popup was made for the bear.
    for (int hour = 0; hour < 9; ++hour)
        kit.RunPeriod(*mother, 24);
    EXPECT_FALSE(mother->IsPregnant());
    EXPECT_EQ(mother->m_family->m_members.size(), 2u);
    EXPECT_TRUE(kit.Popups().empty());
}
