// The age module on creatures (the plant tests pin the multiplier, the random age, the frames of
// growing up and RandomBetween): the child and adult images by sex, the coming-of-age popup of a
// tribe member and the lifespan trait.

#include "CreatureKit.h"

#include <gtest/gtest.h>

using namespace creatures_test;

namespace {

// Red deer name all four images; roe deer only a male fawn, the rest coming from the group's
// default; Pere David's deer have one image for all.
const char* const kDeerSheet = R"(<animals>
  <Deer type="obj">
    <category>Mammal</category>
    <stats>
      <weight>50</weight><health>50</health><ageAdult>3</ageAdult><ageDeath>20</ageDeath>
      <landSpeed>10</landSpeed>
    </stats>
    <combat><coolDown>20</coolDown></combat>
    <image><default>DeerDefault</default></image>
    <Red type="obj">
      <image><cm>RedFawnM</cm><cf>RedFawnF</cf><m>RedStag</m><f>RedHind</f></image>
    </Red>
    <Roe type="obj"><image><cm>RoeFawn</cm></image></Roe>
    <Pere type="obj"><image>PereDeer</image></Pere>
  </Deer>
</animals>)";

} // namespace

TEST(AgeGiverCreature, ImagesBySexWithTheDefaultAndASingleImageForAll)
{
    CreatureKit kit;
    kit.UseSheet(kit.Store().m_animalSheet, kit.Store().m_animalEntries, kDeerSheet);
    struct Case {
        const char* name;
        bool male;
        const char* child;
        const char* adult;
    };
    const Case cases[] = {
        {"Red", true, "RedFawnM", "RedStag"},    {"Red", false, "RedFawnF", "RedHind"},
        {"Roe", true, "RoeFawn", "DeerDefault"}, {"Roe", false, "DeerDefault", "DeerDefault"},
        {"Pere", true, "PereDeer", "PereDeer"},  {"Pere", false, "PereDeer", "PereDeer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.male ? " male" : " female"));
        boost::shared_ptr<Mammal> fawn =
            kit.Make("Deer", c.name, 4, 4, FamilyParams{nullptr, 2, c.male});
        EXPECT_EQ(fawn->m_age.GetChildImage(), c.child);
        EXPECT_EQ(fawn->m_age.GetAdultImage(), c.adult);
        // Growing up animates only when the two images differ.
        fawn->m_age.SetAge(2.9f);
        fawn->ClearAnimateQueue();
        fawn->m_age.Update(0.125f);
        EXPECT_EQ(fawn->GetAnimateQueue().size(), std::string(c.child) == c.adult ? 0u : 41u);
    }
}

TEST(AgeGiverCreature, ATribeMemberIsAnnouncedInTheHalfDayBeforeAdulthood)
{
    // Homo grow up at 16; each ageing step is an eighth of a day.
    struct Case {
        float ageAfter;
        bool member;
        bool popup;
    };
    const Case cases[] = {
        {15.375f, true, false}, {15.5f, true, true},   {15.875f, true, true},
        {16.f, true, false},    {15.5f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ageAfter) + (c.member ? " member" : " stranger"));
        CreatureKit kit;
        boost::shared_ptr<Animal> person =
            c.member ? boost::shared_ptr<Animal>(kit.Member(6, 3))
                     : boost::shared_ptr<Animal>(kit.Make<Homo>("Homo", "Nomad", 6, 3));
        person->m_age.SetAge(c.ageAfter - 0.125f);
        person->m_age.Update(0.125f);
        const std::list<News> popups = kit.Popups();
        ASSERT_EQ(popups.size(), c.popup ? 1u : 0u);
        if (!c.popup)
            continue;
        const News& news = popups.front();
        EXPECT_EQ(news.GetName(), std::to_string(person->m_id) + "Grownup");
        EXPECT_EQ(news.GetCountdown(), 150);
        EXPECT_EQ(news.GetText(), person->GetName() + " becomes an adult soon");
        EXPECT_EQ(news.m_pos, sf::Vector2i(6, 3));
    }
}

TEST(AgeGiverCreature, TheLifespanTraitLengthensOnlyTheTribesLives)
{
    CreatureKit kit;
    kit.Gom().m_tribeData.AddTrait("TRAITLIFESPAN", 0.5f);
    boost::shared_ptr<Human> member = kit.Member(4, 4);
    boost::shared_ptr<Homo> stranger = kit.Make<Homo>("Homo", "Nomad", 5, 4);
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 6, 4);
    EXPECT_FLOAT_EQ(member->m_age.GetDeathAge(), 105.f);
    EXPECT_FLOAT_EQ(stranger->m_age.GetDeathAge(), 70.f);
    EXPECT_FLOAT_EQ(bear->m_age.GetDeathAge(), 30.f);
    // Age 63 is past 0.8 of a stranger's life but not of a member's.
    member->m_age.SetAge(63.f);
    stranger->m_age.SetAge(63.f);
    EXPECT_FLOAT_EQ(member->m_age.GetAgeMultiplier(), 1.f);
    EXPECT_FLOAT_EQ(stranger->m_age.GetAgeMultiplier(), 0.75f);
}
