// A tribe member's window: its information lines with and without the filter, the thought list
// on its timer, the abilities, and a copy that is one pass old.

#include "QueryKit.h"

#include "core/Conversions.h"
#include "core/Counter.h"
#include "core/XMLReaders.h"
#include "creatures/FamilyUnit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace query_test;

namespace {

bool Has(const std::vector<std::string>& labels, const std::string& label)
{
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}

} // namespace

TEST(QueryHuman, InfoLinesFollowTheFilter)
{
    QueryKit k;
    const auto member = k.Member(5, 5);
    member->m_needs.m_food = 80.f;
    member->m_needs.m_water = 40.f;
    member->m_needs.m_sleep = 51.f;
    member->m_bodyTemp = 37.f;
    member->m_diseaseM.m_immunity = 75.75f;
    QueryHuman& window = k.OpenObject<QueryHuman>(member);
    k.Frame();
    k.PassAndFrame();
    const auto all = Labels(window);
    const std::vector<std::string> head = {"Age",      "Weight",      "Action",    "Attack Target",
                                           "Hunger",   "Thirst",      "Sleep",     "Health",
                                           "Immunity", "Temperature", "Insulation"};
    ASSERT_GE(all.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(all.begin(), all.begin() + 11), head);
    EXPECT_EQ(Value(window, "Attack Target"), "None");
    // The sheets weigh in kilograms.
    EXPECT_EQ(Value(window, "Weight"), FloatToString(member->GetWeight(), 2) + " kg");
    EXPECT_EQ(Value(window, "Age"), FloatToString(member->m_age.GetAge(), 2));
    // Immunity has no decimals: it reads rounded, not cut.
    const float immunity = member->m_diseaseM.GetImmunityChance();
    ASSERT_NE(std::lround(immunity), static_cast<long>(immunity));
    EXPECT_EQ(Value(window, "Immunity"), std::to_string(std::lround(immunity)));
    EXPECT_EQ(all.back(), "Status: ");

    // The filter: the toggle empties the list and the next copy rebuilds it.
    k.SetFilter(true);
    k.Bar().OpenObjectQuery(member->m_id);
    k.Frame();
    k.PassAndFrame();
    const auto filtered = Labels(*k.Window());
    for (const char* gone : {"Age", "Weight", "Attack Target", "Hunger", "Sleep", "Health",
                             "Temperature", "Insulation", "Damage", "Status: "})
        EXPECT_FALSE(Has(filtered, gone)) << gone;
    EXPECT_TRUE(Has(filtered, "Thirst"));
    EXPECT_TRUE(Has(filtered, "Action"));
    const bool lowImmunity = member->m_diseaseM.GetImmunityChance() < 80.f;
    EXPECT_EQ(Has(filtered, "Immunity"), lowImmunity);

    member->m_bodyTemp = 35.f; // cold
    k.PassAndFrame();
    EXPECT_TRUE(Has(Labels(*k.Window()), "Temperature"));
}

// Asking an adult without a family for its spouse is an error: the window does not ask.
TEST(QueryHuman, AnAdultWithoutAFamilyShowsNoPartnerAndLogsNothing)
{
    QueryKit k;
    const auto member = k.Member(5, 5);
    FamilyUnit* family = member->m_family;
    member->m_family = nullptr;
    k.world.ClearLog();
    QueryHuman& window = k.OpenObject<QueryHuman>(member);
    k.Frame();
    k.PassAndFrame();
    EXPECT_FALSE(Has(Labels(window), "Partner"));
    EXPECT_EQ(testing_support::CountLines(k.world.Log(), "ERROR: No family found for this animal"),
              0);
    member->m_family = family;
}

TEST(QueryHuman, ThoughtsArriveOnTheTimerOnceEachWithTheirColours)
{
    QueryKit k;
    sf::Time now = sf::milliseconds(1000);
    k.world.Clock().SetTimeSource([&now] { return now; });
    const auto member = k.Member(5, 5);
    member->AddThought("Hungry", "Needs food", false, true, false, Thought::eFeeling);
    member->AddThought("Chopping", "A tree", false, true, false, Thought::eAction);
    member->AddThought("Hello", "", false, true, false, Thought::ePlain);
    k.Bar().SetQueryTab(1);
    QueryHuman& window = k.OpenObject<QueryHuman>(member);
    k.Frame(); // creates the timer
    k.PassAndFrame();
    EXPECT_EQ(window.GetThoughts().Size(), 0u);
    now += sf::milliseconds(300);
    k.Frame();
    EXPECT_EQ(window.GetThoughts().Size(), 0u); // not more than 300 ms yet
    now += sf::milliseconds(1);
    k.Frame();
    ASSERT_EQ(window.GetThoughts().Size(), 3u);
    const auto& rows = window.GetThoughts().Rows();
    EXPECT_EQ(rows[0].colour, sf::Color(0, 255, 0));
    EXPECT_EQ(rows[0].tip, "Needs food");
    EXPECT_EQ(rows[1].colour, sf::Color(204, 119, 34));
    EXPECT_EQ(rows[2].tip, "No description");

    member->AddThought("Tired", "Needs sleep", false, true, false, Thought::eFeeling);
    k.PassAndFrame();
    now += sf::milliseconds(301);
    k.Frame();
    EXPECT_EQ(Labels(window.GetThoughts()),
              (std::vector<std::string>{"Hungry", "Chopping", "Hello", "Tired"}));
}

TEST(QueryHuman, AbilitiesShowPointsForDamageAndAFactorOtherwise)
{
    QueryKit k;
    const auto member = k.Member(5, 5);
    const auto spear = k.world.Create("Weapon", "Spear", 5, 5);
    ASSERT_TRUE(spear);
    member->m_career.AddToToolbox(spear->m_id);
    k.Bar().SetQueryTab(2);
    QueryHuman& window = k.OpenObject<QueryHuman>(member);
    k.Frame();
    k.PassAndFrame();
    const auto* damage = window.GetAbilities().Find("Damage");
    const auto* hunting = window.GetAbilities().Find("Hunting");
    ASSERT_NE(damage, nullptr);
    ASSERT_NE(hunting, nullptr);
    EXPECT_EQ(damage->value, "4.00 points");
    EXPECT_EQ(hunting->value, "2.00x");
    EXPECT_EQ(hunting->tip,
              ReadCCCString(k.world.Store().m_localMapSheet, "abilities", "Hunting", "tip"));
    EXPECT_FALSE(hunting->tip.empty());
}

// A frame that ran between the queued requests and the removal of its member asks for a capture
// the next pass runs after the member is gone: nothing is read from it.
TEST(QueryHuman, ACaptureAskedForAsTheMemberIsRemovedReadsNothing)
{
    QueryKit k;
    const auto member = k.Member(5, 5);
    QueryHuman& window = k.OpenObject<QueryHuman>(member);
    k.Frame();
    k.PassAndFrame();
    const auto before = Labels(window);
    k.world.Gom().RemoveObject(member->m_id);
    k.world.Gom().QueueRequest([&k] { k.Frame(); });
    k.world.Gom().ProcessRemovals();
    ASSERT_FALSE(k.world.Gom().ContainsObject(member));
    k.PassAndFrame();
    EXPECT_EQ(Labels(window), before);
}
