// Rewards: definitions read from the data, the choice a seed offers, the pick, the count-down,
// the summed amounts, and their save.

#include "support/ArchiveText.h"
#include "support/LogLines.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testing_support;

namespace {

std::string Definition(const std::string& name, const std::string& type, float tier, float amount,
                       float hours)
{
    return "<" + name + "><type>" + type + "</type><tier>" + std::to_string(tier) +
           "</tier><amount>" + std::to_string(amount) + "</amount><duration>" +
           std::to_string(hours) + "</duration></" + name + ">";
}

// R1..R4 of tier 1 (R4's tier written 1.9), a tier-2 pair with one name twice (the data's
// path readers read the first of them for both), a bad type.
const std::string kUI =
    "<ui><Rewards><Good>" + Definition("R1", "HungerMod", 1, 0.2f, 24) +
    Definition("R2", "MoveMod", 1, 0.15f, 1) + Definition("R3", "RainMod", 1, 0.3f, 0) +
    Definition("R4", "StrengthMod", 1.9f, 0.5f, 2) + Definition("D", "CraftMod", 2, 0.1f, 24) +
    Definition("D", "BuildMod", 2, 0.4f, 24) + Definition("Odd", "Wobble", 3, 1, 24) +
    "</Good></Rewards></ui>";

struct RewardsKit : TestWorld {
    RewardsKit()
    {
        LoadText(Store().m_uiSheet, kUI);
        Achievements().LoadRewards();
    }
    std::vector<std::string> Choose(int tier, int count, unsigned seed)
    {
        std::list<Reward> offered;
        Achievements().ChooseRewards(offered, tier, count, seed);
        std::vector<std::string> names;
        for (const Reward& r : offered)
            names.push_back(r.GetName());
        return names;
    }
};

} // namespace

TEST(Rewards, TheSeedAloneChoosesNeverTwoOfOneName)
{
    RewardsKit kit;
    struct Row {
        int tier, count;
        unsigned seed;
        std::vector<std::string> offered;
    };
    const std::vector<Row> rows = {
        {1, 3, 7, {"R4", "R2", "R3"}}, // 7 % 4, then 7 % 3 of R1 R2 R3, then 7 % 2 of R1 R3
        {1, 3, 8, {"R1", "R4", "R2"}},
        {1, 0, 7, {}},
        {2, 3, 5, {"D"}}, // two of one name: one offer
        {9, 3, 7, {}},
        {1, 6, 0, {"R1", "R2", "R3", "R4"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.tier) + "/" + std::to_string(row.seed));
        EXPECT_EQ(kit.Choose(row.tier, row.count, row.seed), row.offered);
        EXPECT_EQ(kit.Choose(row.tier, row.count, row.seed), row.offered); // reopened: same
    }
}

TEST(Rewards, DefinitionsPicksAndTheirSums)
{
    RewardsKit kit;
    EXPECT_EQ(CountLines(kit.Log(), "WARNING: Reward string to enum not considered"), 1);
    kit.Achievements().AddRewardByText("R4");
    kit.Achievements().AddRewardByText("R4");
    kit.Achievements().AddRewardByText("D"); // two of the name read as the first
    kit.ClearLog();
    kit.Achievements().AddRewardByText("Nothing");
    EXPECT_EQ(CountLines(kit.Log(), "ERROR: No reward string to add"), 1);

    const std::list<Reward> active = kit.Achievements().GetRewards();
    ASSERT_EQ(active.size(), 3u);
    EXPECT_EQ(active.front().GetID(), 1);
    EXPECT_EQ(active.back().GetID(), 3);
    EXPECT_EQ(active.front().GetTier(), 1);       // 1.9 is tier 1
    EXPECT_EQ(active.front().GetDuration(), 600); // 2 hours of 300 ticks
    EXPECT_EQ(active.back().GetType(), RewardType::eCraftMod);
    EXPECT_FLOAT_EQ(kit.Achievements().GetRewardMod(RewardType::eStrengthMod), 1.f);
    EXPECT_FLOAT_EQ(kit.Achievements().GetRewardMod(RewardType::eCraftMod), 0.1f);
    EXPECT_FLOAT_EQ(kit.Achievements().GetRewardMod(RewardType::eBuildMod), 0.f);
    kit.RunHudRequests();
    EXPECT_EQ(kit.Hud().m_newsPanel.GetRewardIDs(), (std::vector<int>{1, 2, 3}));
    kit.ClearLog();
    EXPECT_EQ(kit.Achievements().GetRewardByID(7).GetID(), 0);
    EXPECT_EQ(CountLines(kit.Log(), "WARNING: No achieveEffect with ID"), 1);
}

// A reward of D ticks goes on the (D + 1)-th update after it was picked.
TEST(Rewards, ARewardLastsItsTicksAndGoesWithItsLine)
{
    RewardsKit kit;
    kit.Achievements().AddRewardByText("R2"); // 1 hour: 300 ticks
    kit.Achievements().AddRewardByText("R3"); // 0 hours
    kit.Achievements().UpdateRewards();
    EXPECT_FLOAT_EQ(kit.Achievements().GetRewardMod(RewardType::eRainMod), 0.f);
    for (int tick = 2; tick <= 300; ++tick)
        kit.Achievements().UpdateRewards();
    EXPECT_FLOAT_EQ(kit.Achievements().GetRewardMod(RewardType::eMoveMod), 0.15f);
    kit.Achievements().UpdateRewards();
    EXPECT_FLOAT_EQ(kit.Achievements().GetRewardMod(RewardType::eMoveMod), 0.f);
    kit.RunHudRequests();
    EXPECT_TRUE(kit.Hud().m_newsPanel.GetRewardIDs().empty());
}

TEST(Rewards, ActiveRewardsSurviveASaveAndTheirLinesComeBack)
{
    RewardsKit kit;
    kit.Achievements().AddRewardByText("R1");
    kit.Achievements().AddRewardByText("R4");
    for (int tick = 0; tick < 17; ++tick)
        kit.Achievements().UpdateRewards();
    const std::string saved = SaveToText(kit.Achievements());

    RewardsKit other;
    LoadFromText(saved, other.Achievements());
    other.Achievements().LoadRewards();
    const std::list<Reward> before = kit.Achievements().GetRewards();
    const std::list<Reward> after = other.Achievements().GetRewards();
    ASSERT_EQ(after.size(), before.size());
    for (auto b = before.begin(), a = after.begin(); b != before.end(); ++a, ++b) {
        EXPECT_EQ(a->GetID(), b->GetID());
        EXPECT_EQ(a->GetName(), b->GetName());
        EXPECT_FLOAT_EQ(a->GetAmount(), b->GetAmount());
        EXPECT_EQ(a->GetTier(), b->GetTier());
        EXPECT_EQ(a->GetType(), b->GetType());
        EXPECT_EQ(a->GetDuration(), b->GetDuration());
    }
    other.RunHudRequests();
    EXPECT_EQ(other.Hud().m_newsPanel.GetRewardIDs(), (std::vector<int>{1, 2}));
    // The definitions are read again, and the next pick goes on from the saved count.
    other.Achievements().AddRewardByText("R2");
    EXPECT_EQ(other.Achievements().GetRewards().back().GetID(), 3);
}
