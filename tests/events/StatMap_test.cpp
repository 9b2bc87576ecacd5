// The stat counters: each threshold just below and at it, with Steam up, down, and up without a
// user-statistics interface; unknown keys; the counters' save.

#include "events/AchieveKit.h"
#include "support/ArchiveText.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Each stat at the value below its threshold and at the threshold; raised stats go up one by
// one from below, the rest are set.
struct Threshold {
    const char* key;
    int at; // the least value that unlocks
    bool raised;
};
const Threshold kThresholds[] = {
    {"ach_huts", 6, true},       {"ach_bed", 12, true},         {"ach_monuments", 12, true},
    {"ach_sacrifice", 20, true}, {"ach_population", 20, false}, {"ach_food", 100, false},
    {"ach_enemies", 3, false}, // the number of foreign tribes
};

void Reach(AchieveKit& kit, const Threshold& t, int value)
{
    if (!t.raised) {
        kit.Achievements().SetStat(t.key, value);
        return;
    }
    while (kit.Achievements().GetStat(t.key) < value)
        kit.Achievements().IncrementStat(t.key);
}

} // namespace

TEST(StatMap, EachStatUnlocksAtItsThresholdEveryTimeItHolds)
{
    for (const Threshold& t : kThresholds) {
        SCOPED_TRACE(t.key);
        const std::string unlock = std::string("SetAchievement ") + t.key;
        AchieveKit kit;
        Reach(kit, t, t.at - 1);
        EXPECT_EQ(kit.steam.Count(unlock), 0);
        EXPECT_EQ(kit.Achievements().GetStat(t.key), t.at - 1);
        Reach(kit, t, t.at);
        EXPECT_EQ(kit.steam.Count(unlock), 1);
        EXPECT_EQ(kit.steam.Count("StoreStats"), 1);
        // Still holding: unlocked again, one pair of calls each time.
        Reach(kit, t, t.at + 1);
        EXPECT_EQ(kit.steam.Count(unlock), 2);
        EXPECT_EQ(kit.steam.Count("StoreStats"), 2);
    }
}

TEST(StatMap, EnemiesUnlockAtNoneOfNone)
{
    AchieveKit kit(true, 0);
    kit.Achievements().SetStat("ach_enemies", 0);
    EXPECT_EQ(kit.steam.Count("SetAchievement ach_enemies"), 1);
}

TEST(StatMap, IncrementingLogsTheKeyAndANewKeyStartsAtOne)
{
    AchieveKit kit;
    kit.ClearLog();
    kit.Achievements().IncrementStat("ach_huts");
    EXPECT_EQ(kit.Achievements().GetStat("ach_huts"), 1);
    EXPECT_EQ(CountLines(kit.Log(), "Incrementing stat: ach_huts"), 1);
    // A key outside the table is kept and saved, and unlocks nothing.
    kit.Achievements().SetStat("ach_other", 1000);
    EXPECT_EQ(kit.steam.Count("SetAchievement ach_other"), 0);
    EXPECT_EQ(kit.steam.Count("SetAchievement ach_other refused"), 0);
    AchieveMg loaded;
    SaveAndLoad(kit.Achievements(), loaded);
    EXPECT_EQ(loaded.GetStat("ach_other"), 1000);
    EXPECT_EQ(loaded.GetStat("ach_huts"), 1);
}

TEST(StatMap, WithoutSteamNothingChangesNothingIsLoggedAndNothingIsSent)
{
    for (const Threshold& t : kThresholds) {
        SCOPED_TRACE(t.key);
        AchieveKit kit(false);
        kit.ClearLog();
        kit.Achievements().IncrementStat(t.key);
        kit.Achievements().SetStat(t.key, t.at);
        kit.Achievements().UnlockAchievement(t.key);
        EXPECT_EQ(kit.Achievements().GetStat(t.key), 0);
        EXPECT_EQ(kit.Log(), "");
        EXPECT_TRUE(kit.steam.Calls().empty());
    }
}

// Steam up but no user-statistics interface: the stat still counts, nothing is sent, and the
// missing interface is logged once.
TEST(StatMap, AMissingStatsInterfaceIsLoggedOnceAndSkipped)
{
    AchieveKit kit;
    kit.steam.m_hasUserStats = false;
    kit.Achievements().SetStat("ach_food", 100);
    kit.Achievements().SetStat("ach_food", 101);
    kit.Achievements().UnlockAchievement("ach_finish_tutorial");
    EXPECT_EQ(kit.Achievements().GetStat("ach_food"), 101);
    EXPECT_EQ(kit.steam.Count("StoreStats"), 0);
    EXPECT_EQ(kit.steam.Count("SetAchievement ach_food"), 0);
    EXPECT_EQ(CountLines(kit.Log(), "ERROR: Steam user stats not available"), 1);
}
