// The measures of the timed check: what each type takes from the world, the targets two types
// take, where the walk stops, and a stored type the game does not know.

#include "events/AchieveKit.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <functional>

using namespace testing_support;

namespace {

// Prosperities of the three foreign tribes.
void SetForeignProsperity(AchieveKit& kit, std::vector<int> values)
{
    // Values are handed out from the front, one per tribe in list order: {40, 71, 55} gives the
    // second tribe 71. The list must hold at least as many values as there are tribes, since
    // front() on an empty vector is undefined. It is a copy, so the caller's list stays whole.
    for (const auto& tribe : kit.Foreign()) {
        tribe->SetProsperity(values.front());
        values.erase(values.begin());
    }
}

// A count objective that already holds its progress, so a case can start at, say, 2 of 3 without
// counting any targets first.
Achievement Counted(AchievementType::Type type, int target, int progress)
{
    Achievement a = Achievement::MakeCategoryCount(ObjType::Type(15), type, target, "");
    a.SetProgress(progress);
    return a;
}

} // namespace

// Each case puts the measured objective first and a second one, which completes when reached,
// behind it. One check then shows both the measured result and, by whether the second completed,
// if the walk went on.
TEST(Measures, EachTypeTakesItsValueAndTheWalkStopsAtAReachedMeasure)
{
    // The numbers and flags are the state after one check. A null line means that the log is not
    // looked at.
    struct Case {
        const char* what;
        std::function<Achievement()> make;
        std::function<void(AchieveKit&)> world;
        int progress, target;
        bool completed, stops;
        const char* line; // a log line the check writes
    };
    const auto nothing = [](AchieveKit&) {};
    // Completing and stopping are separate answers. Prosperity, construction and production stop
    // the walk when reached, while a reached kill count completes and lets it go on.
    const Case cases[] = {
        {"prosperity reached", [] { return Achievement::MakeProsperity(5); },
         [](AchieveKit& k) { k.Tribe().SetProsperity(7); }, 7, 5, true, true, nullptr},
        {"prosperity short", [] { return Achievement::MakeProsperity(10); },
         [](AchieveKit& k) { k.Tribe().SetProsperity(7); }, 7, 10, false, false, nullptr},
        {"constructed, from the tally",
         [] { return Achievement::MakeConstruct(ObjType::Type(15), 2, "Pit"); },
         [](AchieveKit& k) { k.Tribe().m_tracker.AddCount(ObjType::Type(15), 3); }, 3, 2, true,
         true, nullptr},
        {"most prosperous: a tie counts", [] { return Achievement::MakeMostProsperous(); },
         [](AchieveKit& k) {
             // The highest foreign value, 70, becomes the target, and the tribe's own 70 reaches
             // it.
             SetForeignProsperity(k, {40, 70, 55});
             k.Tribe().SetProsperity(70);
         },
         70, 70, true, true, nullptr},
        {"most prosperous: one above", [] { return Achievement::MakeMostProsperous(); },
         [](AchieveKit& k) {
             // One foreign tribe at 71 sets the target to 71, so 70 falls short and the walk
             // continues.
             SetForeignProsperity(k, {40, 71, 55});
             k.Tribe().SetProsperity(70);
         },
         70, 71, false, false, nullptr},
        {"most prosperous: no foreign prosperity", [] { return Achievement::MakeMostProsperous(); },
         [](AchieveKit& k) {
             // With every value at zero no leading tribe is found, which is logged. The target
             // stays 0, and a progress of 0 reaches it, so the measure still completes.
             SetForeignProsperity(k, {0, 0, 0});
             k.Tribe().SetProsperity(0);
         },
         0, 0, true, true, "ERROR: No tribe found with highest prosperity"},
        {"all known: two of three", [] { return Achievement::MakeAllTribesKnown(); },
         [](AchieveKit& k) {
             // Two tribes are given 1 and the last 0.99. That one does not count as known, which
             // leaves 2 of 3.
             int n = 0;
             for (const auto& tribe : k.Foreign())
                 tribe->AddKnowledge(n++ < 2 ? 1.f : 0.99f);
         },
         2, 3, false, false, nullptr},
        {"killed: counted, compared", [] { return Counted(AchievementType::eKilled, 3, 3); },
         nothing, 3, 3, true, false, nullptr},
        {"sacrificed: short", [] { return Counted(AchievementType::eSacrificed, 3, 2); }, nothing,
         2, 3, false, false, nullptr},
        {"produced: its own progress", [] { return Counted(AchievementType::eProduced, 2, 2); },
         nothing, 2, 2, true, true, nullptr},
        {"combat action: by name only",
         [] {
             // Progress 5 is above target 0, yet it stays open: the timed check does not judge
             // combat actions by their numbers.
             Achievement a = Achievement::MakeCombatAction("Attack");
             a.SetProgress(5);
             return a;
         },
         nothing, 5, 0, false, false, nullptr},
        {"a type the game does not know",
         [] {
             // Built as a kill count and then given type 18. Its 4 against 0 would complete under
             // a plain comparison, so staying open shows that the unknown type is not compared.
             Achievement a = Counted(AchievementType::eKilled, 0, 4);
             a.m_type = AchievementType::Type(18);
             return a;
         },
         nothing, 4, 0, false, false, "WARNING: Achievement type not accounted for: 18"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AchieveKit kit;
        c.world(kit);
        Achievement measured = c.make();
        measured.SetName("Measured");
        kit.Achievements().AddObjective(measured, EventGeneric());
        // Behind it, an objective that completes whenever the walk reaches it.
        Achievement behind = Counted(AchievementType::eProduced, 0, 0);
        // Target 0 is met from the start. It must be added after the measured one, or it could not
        // show where the walk stopped.
        behind.SetName("Behind");
        kit.Achievements().AddObjective(behind, EventGeneric());
        // Cleared after both objectives are added, so the count of one covers this single check
        // alone.
        kit.ClearLog();
        kit.Check();
        const Achievement after = kit.Named("Measured");
        EXPECT_EQ(after.GetProgress(), c.progress);
        EXPECT_EQ(after.GetTarget(), c.target);
        EXPECT_EQ(after.IsCompleted(), c.completed);
        EXPECT_EQ(kit.Named("Behind").IsCompleted(), !c.stops);
        if (c.line != nullptr) {
            EXPECT_EQ(CountLines(kit.Log(), c.line), 1) << kit.Log();
        }
    }
}

// Progress is taken anew from the world on each check, so it falls from 8 to 3. The completed flag
// is kept once set: reached at 10, it holds when progress drops to 2.
TEST(Measures, ProgressFollowsTheWorldDownButACompletionStays)
{
    AchieveKit kit;
    Achievement goal = Achievement::MakeProsperity(10);
    kit.Achievements().AddObjective(goal, EventGeneric());
    kit.Tribe().SetProsperity(8);
    kit.Check();
    kit.Tribe().SetProsperity(3);
    kit.Check();
    EXPECT_EQ(kit.Achievements().GetAchievementByID(goal.GetID()).GetProgress(), 3);
    kit.Tribe().SetProsperity(10);
    kit.Check();
    kit.Tribe().SetProsperity(2);
    kit.Check();
    const Achievement after = kit.Achievements().GetAchievementByID(goal.GetID());
    EXPECT_TRUE(after.IsCompleted());
    EXPECT_EQ(after.GetProgress(), 2);
}

// With progress and target both 0 any comparison would complete it, but it stays open. Three
// checks give three warnings, so the warning is not limited to the first time.
TEST(Measures, AnUnknownTypeWarnsOnEveryCheckAndNeverCompletes)
{
    AchieveKit kit;
    Achievement odd = Counted(AchievementType::eKilled, 0, 0);
    odd.m_type = AchievementType::Type(18);
    kit.Achievements().AddObjective(odd, EventGeneric());
    kit.ClearLog();
    kit.Check(3);
    EXPECT_EQ(CountLines(kit.Log(), "WARNING: Achievement type not accounted for: 18"), 3);
    EXPECT_FALSE(kit.Achievements().GetAchievementByID(odd.GetID()).IsCompleted());
}
