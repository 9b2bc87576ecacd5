// The texts of the tribe and diplomacy panels that are plain formats: chances, modifiers,
// relations, trends and the raid chance.

#include "panels/manage/DiploPanel.h"
#include "panels/manage/DiploPanelElem.h"
#include "panels/manage/TribePanel.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

TEST(ProsperityTab, ChancesReadWholePercentAndModifiersTwoDecimals)
{
    for (const auto& [chance, text] : std::vector<std::pair<float, std::string>>{
             {0.123f, "12%"}, {0.f, "0%"}, {1.f, "100%"}, {0.987f, "99%"}}) {
        EXPECT_EQ(FormatChance(chance), text) << chance;
    }
    // Only a negative modifier carries a sign; 1.5 must read "1.50" without a plus.
    for (const auto& [modifier, text] : std::vector<std::pair<float, std::string>>{
             {-0.25f, "-0.25"}, {0.f, "0.00"}, {1.5f, "1.50"}}) {
        EXPECT_EQ(FormatModifier(modifier), text) << modifier;
    }
}

TEST(DiploPanel, RelationStatesAndValues)
{
    // The state number alone picks the word, 0, 1 or 2, and the value is only printed behind it.
    // 49.99 must not be rounded up to 50.
    EXPECT_EQ(FormatRelation(0, 50.f), "Friend (50.00)");
    EXPECT_EQ(FormatRelation(2, -50.f), "Enemy (-50.00)");
    EXPECT_EQ(FormatRelation(1, 49.99f), "Neutral (49.99)");
}

// The probability is minus the relation over 200 (the hostility factor), held to 0-100 %.
TEST(DiploPanel, RaidChanceIsHeldToNoneAndCertain)
{
    // Relation -50 gives 50 / 200 = 0.25. Relation -300 gives 1.5, which is held to 100 %.
    // Relation 0 gives a negative zero, which must still print without a minus.
    for (const auto& [relation, text] : std::vector<std::pair<float, std::string>>{
             {-50.f, "25%"}, {50.f, "0%"}, {0.f, "0%"}, {-200.f, "100%"}, {-300.f, "100%"}}) {
        EXPECT_EQ(FormatRaidChance(-relation / 200.f), text) << relation;
    }
}

TEST(DiploPanel, TrendPrefixesFollowTheRate)
{
    // Both limits belong to the milder prefix: exactly -1 is still "(-)" and exactly 1 still
    // "(+)". A rate of zero counts as rising.
    for (const auto& [rate, label] :
         std::vector<std::pair<float, std::string>>{{-1.5f, "(--) x"},
                                                    {-1.f, "(-) x"},
                                                    {-0.01f, "(-) x"},
                                                    {0.f, "(+) x"},
                                                    {1.f, "(+) x"},
                                                    {1.01f, "(++) x"}}) {
        EXPECT_EQ(FormatTrend(rate, "x"), label) << rate;
    }
}
