#include "CreatureKit.h"

#include "objects/items/Weapon.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

#include <iterator>
#include <sstream>

using namespace creatures_test;

namespace {

struct CareerKit : CreatureKit {
    CareerKit() { member = Member(3, 3); }
    Career& Job() { return member->m_career; }
    // A tool of the kind made in the member's hand and stowed.
    boost::shared_ptr<VGO> Stowed(const ObjInfo& kind)
    {
        const boost::shared_ptr<VGO> tool = Gom().CreateObject(kind, 3, 3, -1);
        EXPECT_TRUE(tool && member->TakeInHand(tool->m_id));
        member->StowTool(tool->m_id);
        return tool;
    }
    std::list<Thought> Alerts(const std::string& text)
    {
        std::list<Thought> found;
        for (const Thought& thought : member->GetThoughts()) {
            if (thought.GetText() == text)
                found.push_back(thought);
        }
        return found;
    }
    boost::shared_ptr<Human> member;
};

} // namespace

// A kind no longer allowed leaves the toolbox one tool a tick, onto the member's cell; an id
// whose object is gone is skipped and kept.
TEST(CareerTools, OneDisallowedToolIsDroppedEachTick)
{
    CareerKit kit;
    const ObjInfo knife("Knife", "Stone");
    kit.Job().AddTool(knife);
    const boost::shared_ptr<VGO> first = kit.Stowed(knife);
    const boost::shared_ptr<VGO> second = kit.Stowed(knife);
    kit.Job().AddToToolbox(9999); // names nothing
    const std::vector<int> all{first->m_id, second->m_id, 9999};
    ASSERT_EQ(kit.Job().GetToolbox(), all);

    kit.Job().Update();
    EXPECT_EQ(kit.Job().GetToolbox(), all); // still allowed

    kit.Job().RemoveTool(knife);
    kit.Job().Update();
    EXPECT_EQ(kit.Job().GetToolbox(), (std::vector<int>{second->m_id, 9999}));
    EXPECT_EQ(first->GetContainerID(), -1);
    EXPECT_EQ(first->GetPos(), sf::Vector2i(3, 3));
    kit.Job().Update();
    EXPECT_EQ(kit.Job().GetToolbox(), std::vector<int>{9999});
    kit.Job().Update();
    EXPECT_EQ(kit.Job().GetToolbox(), std::vector<int>{9999});
}

TEST(CareerTools, AllowedKindsAreKeptOnceUntilRemoved)
{
    CareerKit kit;
    const ObjInfo spear("Weapon", "Spear");
    const std::size_t before = kit.Job().GetToolList().size();
    kit.Job().AddTool(spear);
    kit.Job().AddTool(spear);
    EXPECT_EQ(kit.Job().GetToolList().size(), before + 1);
    EXPECT_TRUE(kit.Job().HasTool(spear));
    kit.Job().RemoveTool(spear);
    EXPECT_EQ(kit.Job().GetToolList().size(), before);
    EXPECT_FALSE(kit.Job().HasTool(spear));
    // Professions: once each, all occurrences removed.
    kit.Job().AddProfession(Profession::eShaman);
    kit.Job().AddProfession(Profession::eShaman);
    kit.Job().RemoveProfession(Profession::eShaman);
    EXPECT_FALSE(kit.Job().HasProfession(Profession::eShaman));
}

// A shaman counts down every tick; with the land wet above 90 and the count at 0 or below it
// senses rain and waits half a day.
TEST(CareerTools, AShamanSensesRainEveryHalfDayOfWetLand)
{
    CareerKit kit;
    Weather& weather = kit.Map().m_weather;
    weather.m_geohumidity = 90.f;
    kit.Job().Update();
    EXPECT_EQ(kit.Job().GetRainCountdown(), 0); // not a shaman: no count
    kit.Job().AddProfession(Profession::eShaman);
    for (int i = 0; i < 3; ++i)
        kit.Job().Update();
    EXPECT_EQ(kit.Job().GetRainCountdown(), -3);
    EXPECT_TRUE(kit.Alerts("Rain! Rain!").empty());

    weather.m_geohumidity = 90.5f;
    kit.Job().Update();
    const int halfDay = kit.Clock().GetTicksPerDay() / 2;
    EXPECT_EQ(kit.Job().GetRainCountdown(), halfDay);
    const std::list<Thought> alerts = kit.Alerts("Rain! Rain!");
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts.front().GetDetail(), "The Shaman senses rain approaching");
    for (int i = 0; i < halfDay - 1; ++i)
        kit.Job().Update();
    EXPECT_EQ(kit.Job().GetRainCountdown(), 1);
    kit.Job().Update();
    EXPECT_EQ(kit.Job().GetRainCountdown(), halfDay);
}

TEST(CareerTools, TheToolModifierIsTheBestHeldOrStowedWeapon)
{
    CareerKit kit;
    EXPECT_FLOAT_EQ(kit.Job().GetToolModifier(""), 1.f);
    EXPECT_FLOAT_EQ(kit.Job().GetToolModifier("Chop"), 0.f);

    const auto axe = boost::dynamic_pointer_cast<Weapon>(kit.Stowed(ObjInfo("Weapon", "Axe")));
    ASSERT_TRUE(axe);
    axe->m_abilities["Chop"] = 30.f;
    const auto spear = boost::dynamic_pointer_cast<Weapon>(
        kit.Gom().CreateObject(ObjInfo("Weapon", "Spear"), 3, 3, -1));
    ASSERT_TRUE(spear && kit.member->TakeInHand(spear->m_id));
    spear->m_abilities["Chop"] = 45.f;
    EXPECT_FLOAT_EQ(kit.Job().GetToolModifier("Chop"), 45.f);
    spear->m_abilities["Chop"] = 10.f;
    EXPECT_FLOAT_EQ(kit.Job().GetToolModifier("Chop"), 30.f);
    // An ability no weapon has: 0, and the weapons now list it with 0.
    EXPECT_FLOAT_EQ(kit.Job().GetToolModifier("Weave"), 0.f);
    EXPECT_EQ(spear->GetAbilities().count("Weave"), 1u);
    EXPECT_FLOAT_EQ(spear->GetAbilities().at("Weave"), 0.f);
}

TEST(CareerTools, RecordFormatsZeroAndOne)
{
    CareerKit kit;
    Career& job = kit.Job();
    job.AddProfession(Profession::eShaman);
    job.SetFlag(true);
    job.AddToToolbox(4);
    job.AddTool(ObjInfo("Weapon", "Axe"));
    kit.Map().m_weather.m_geohumidity = 95.f;
    job.Update(); // the countdown becomes half a day

    const std::string text = testing_support::SaveToText(job);
    Career back;
    testing_support::LoadFromText(text, back);
    EXPECT_TRUE(back.HasProfession(Profession::eShaman));
    EXPECT_TRUE(back.GetFlag());
    EXPECT_EQ(back.GetToolbox(), std::vector<int>{4});
    EXPECT_EQ(back.GetToolList(), job.GetToolList());
    EXPECT_EQ(back.GetRainCountdown(), job.GetRainCountdown());
    EXPECT_EQ(testing_support::SaveToText(back), text);

    // Format 0 ends before the countdown, which keeps its constructed 0: the header's three
    // words and the class's two, then the format number, the fields, and the countdown last.
    std::istringstream words(text);
    std::vector<std::string> tokens{std::istream_iterator<std::string>(words),
                                    std::istream_iterator<std::string>()};
    ASSERT_GT(tokens.size(), 6u);
    ASSERT_EQ(tokens[5], "1");
    tokens[5] = "0";
    tokens.pop_back();
    std::string old;
    for (const std::string& token : tokens)
        old += token + " ";
    Career format0;
    testing_support::LoadFromText(old, format0);
    EXPECT_EQ(format0.GetRainCountdown(), 0);
    EXPECT_TRUE(format0.GetFlag());
}
