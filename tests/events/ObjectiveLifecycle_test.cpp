// The life of an objective: ids, completion once with its sound and reward choice, completion by
// type and name, ageing into the archive, and the lookups and counts by category, kind and
// gift tribe.

#include "support/LogLines.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

// Drives a TestWorld's achievement manager through the states of an objective and checks what each
// step leaves in the manager, the log, the sound list and the HUD. LifeKit starts the world with
// sounds on, Add files an active objective and hands back its id, and the tests then follow that
// id through completion, ageing and lookup. HUD effects are queued, so a test has to call
// RunHudRequests before it looks at a panel. Log checks count lines since the last ClearLog.
TestWorld::Start WithSounds()
{
    TestWorld::Start start;
    start.sounds = true;
    return start;
}

// A world whose HUD and sounds are watched.
struct LifeKit : TestWorld {
    LifeKit() : TestWorld(WithSounds()) {}
    // An active objective of the type, name and tier; its id.
    int Add(AchievementType::Type type, const std::string& name = "", int tier = 0,
            ObjType::Type category = ObjType::eUndefined, int target = 0)
    {
        // The id exists only after the insertion: InsertObjective writes it into the achievement
        // it is given, so GetID has to be read last.
        Achievement achievement = Achievement::MakeCategoryCount(category, type, target, "");
        achievement.SetName(name);
        Achievements().InsertObjective(achievement, EventGeneric(), tier);
        return achievement.GetID();
    }
    int Count(const std::string& sound)
    {
        // The tests read this as the sounds since the previous call: the first test expects 1
        // after each of three completions, not 1, 2, 3.
        const std::vector<std::string> sounds = UISounds();
        return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
    }
    // Returns a copy, so a result held across a later call goes stale; the tests ask again after
    // each change.
    Achievement Of(int id) const { return Achievements().GetAchievementByID(id); }
};

} // namespace

TEST(ObjectiveLifecycle, ACompletionHappensOncePayingItsTier)
{
    LifeKit kit;
    const int plain = kit.Add(AchievementType::eProsperity);
    kit.Achievements().CompleteObjective(plain);
    // The repeat must change nothing: the completion age stays at 1 and the sound is not played
    // again.
    kit.Achievements().CompleteObjective(plain);
    EXPECT_EQ(kit.Of(plain).GetCompleted(), 1);
    EXPECT_EQ(kit.Count("sfxNotification"), 1);
    EXPECT_TRUE(kit.Events().GetEvents().empty()); // tier 0: the sound alone

    const int paying = kit.Add(AchievementType::eProsperity, "", 1);
    kit.Achievements().CompleteObjective(paying);
    kit.Achievements().CompleteObjective(paying);
    EXPECT_EQ(kit.Count("sfxNotification"), 1);
    // Fatal on failure, because front() on an empty container is undefined.
    ASSERT_EQ(kit.Events().GetEvents().size(), 1u);
    const EventGeneric choice = kit.Events().GetEvents().front();
    EXPECT_EQ(choice.m_title, "Objective Completed!");
    EXPECT_EQ(choice.m_mainText,
              "You have completed an objective and motivated everyone! Select an effect:");
    EXPECT_EQ(choice.GetKind(), 2);
    EXPECT_EQ(choice.GetRewardTier(), 1);
    EXPECT_GE(choice.m_ranSeed, 1);
    EXPECT_LE(choice.m_ranSeed, 120000);
    // One draw in all: neither the tier 0 completion nor the repeated one takes a number from the
    // generator.
    EXPECT_EQ(kit.Draws().base, 1);
    kit.RunHudRequests();
    // Checked fatally before the next line goes through the panel pointer.
    ASSERT_TRUE(kit.Hud().IsEventsPanelOpen());
    EXPECT_EQ(kit.Hud().GetEventsPanel()->GetEvent().GetKind(), 2);

    // Progress alone never completes; setting it to the target does.
    const int counted = kit.Add(AchievementType::eKilled, "", 0, ObjType::eMammal, 3);
    // Progress 5 is already past the target of 3, yet the objective stays open, since AddProgress
    // does not test the target.
    kit.Achievements().AddProgress(counted, 5);
    EXPECT_FALSE(kit.Of(counted).IsCompleted());
    // Overwrites the 5 with 2, which is below 3, so the answer is false.
    EXPECT_FALSE(kit.Achievements().SetProgress(counted, 2));
    EXPECT_FALSE(kit.Of(counted).IsCompleted());
    EXPECT_TRUE(kit.Achievements().SetProgress(counted, 3));
    EXPECT_TRUE(kit.Of(counted).IsCompleted());
    // True means that the target is reached, not that this call completed the objective; the
    // single sound below shows that nothing was completed twice.
    EXPECT_TRUE(kit.Achievements().SetProgress(counted, 3));
    EXPECT_EQ(kit.Count("sfxNotification"), 1);
}

TEST(ObjectiveLifecycle, CompletionByTypeAndName)
{
    LifeKit kit;
    const int enter = kit.Add(AchievementType::eCombatAction, "TutEnterCombat");
    const int attack = kit.Add(AchievementType::eCombatAction, "TutCombatAttack");
    const int panel = kit.Add(AchievementType::ePanelOpened, "TutForeigners");
    // Drops the lines logged while adding, so that the count below covers one call.
    kit.ClearLog();
    // Type and name must both match. The log still gets two lines, since both combat objectives
    // are looked at before the name decides.
    kit.Achievements().CompleteObjectivesOfType(AchievementType::eCombatAction, "TutCombatAttack");
    EXPECT_FALSE(kit.Of(enter).IsCompleted());
    EXPECT_TRUE(kit.Of(attack).IsCompleted());
    EXPECT_EQ(CountLines(kit.Log(), "AchivementID"), 2); // each of the type it looked at
    kit.Achievements().CompleteObjectivesOfType(AchievementType::eCombatAction, "Other");
    EXPECT_FALSE(kit.Of(enter).IsCompleted());
    // An empty name matches whatever name the objective has, here TutForeigners.
    kit.Achievements().CompleteObjectivesOfType(AchievementType::ePanelOpened, "");
    EXPECT_TRUE(kit.Of(panel).IsCompleted());
    kit.Achievements().CompleteAllObjectives();
    EXPECT_TRUE(kit.Of(enter).IsCompleted());
}

// Ageing by a literal version of the rule: each pass ages front to back and stops at the first
// that reaches 11, which is archived.
TEST(ObjectiveLifecycle, AgeingArchivesOneObjectivePerPass)
{
    struct Row {
        const char* what;
        std::vector<int> completedBefore; // positions completed before the first pass
        std::vector<int> completedAtPass; // completed just before pass 5
    };
    // With ages starting at 1, row two reaches 10 for both after pass 9. Pass 10 archives O0 and
    // stops before O2, which goes in pass 11. A completion just before pass 5 is archived in pass
    // 15 if it stands behind the other, having missed pass 10, but in pass 14 if it stands in
    // front.
    const std::vector<Row> rows = {
        {"one", {1}, {}},
        {"two completed together", {0, 2}, {}},
        {"one later, behind", {0}, {1}},
        {"one later, in front", {2}, {0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        LifeKit kit;
        std::vector<int> ids;
        for (int i = 0; i < 3; ++i)
            ids.push_back(kit.Add(AchievementType::eProsperity, "O" + std::to_string(i)));
        // -1 stands for not completed, the same value a new achievement carries, and such entries
        // never age.
        std::vector<int> age(3, -1);
        std::vector<bool> archived(3, false);
        for (int i : row.completedBefore) {
            kit.Achievements().CompleteObjective(ids[i]);
            age[i] = 1;
        }
        // The latest archiving in the rows falls in pass 15, so the remaining passes show that
        // uncompleted objectives stay listed.
        for (int pass = 1; pass <= 30; ++pass) {
            if (pass == 5) {
                for (int i : row.completedAtPass) {
                    kit.Achievements().CompleteObjective(ids[i]);
                    age[i] = 1;
                }
            }
            kit.Achievements().AgeObjectives();
            for (int i = 0; i < 3; ++i) {
                if (archived[i])
                    continue;
                if (age[i] > 0)
                    ++age[i];
                if (age[i] >= 11) {
                    archived[i] = true;
                    // Leaves the objectives behind this one a pass younger than they would
                    // otherwise be.
                    break;
                }
            }
            const std::list<Objective> active = kit.Achievements().GetObjectives();
            for (int i = 0; i < 3; ++i) {
                const bool listed =
                    std::any_of(active.begin(), active.end(), [&](const Objective& o) {
                        return o.m_achievement.GetID() == ids[i];
                    });
                EXPECT_EQ(listed, !archived[i]) << "pass " << pass << " objective " << i;
            }
        }
        // Archived ones stay complete by name, are no longer pending, and are found by id.
        for (int i = 0; i < 3; ++i) {
            if (!archived[i])
                continue;
            const std::string name = "O" + std::to_string(i);
            EXPECT_TRUE(kit.Achievements().IsNamedObjectiveComplete(name));
            EXPECT_FALSE(kit.Achievements().IsObjectivePending(name));
            EXPECT_EQ(kit.Of(ids[i]).GetName(), name);
            // Needed in each round, or the second archived objective would find two warnings.
            kit.ClearLog();
            // Archiving keeps the achievement but not its event: the lookup answers with an event
            // whose id is -1 and logs a warning.
            EXPECT_EQ(kit.Achievements().GetEventByID(ids[i]).m_id, -1);
            EXPECT_EQ(CountLines(kit.Log(), "WARNING: No eventinfo with ID"), 1);
        }
        kit.RunHudRequests();
        EXPECT_EQ(kit.Hud().m_newsPanel.GetObjectiveIDs().size(),
                  static_cast<std::size_t>(std::count(archived.begin(), archived.end(), false)));
    }
}

TEST(ObjectiveLifecycle, IdsComeFromOneCounterAndAreKept)
{
    LifeKit kit;
    Achievement kept;
    // An id set beforehand survives insertion and does not move the counter, so the next fresh
    // objective gets 1, not 6.
    kept.SetID(5);
    kit.Achievements().InsertObjective(kept, EventGeneric(), 0);
    EXPECT_EQ(kept.GetID(), 5);
    Achievement fresh;
    kit.Achievements().InsertObjective(fresh, EventGeneric(), 0);
    EXPECT_EQ(fresh.GetID(), 1);
    kit.Achievements().OfferBuildHutMission("MissionBuildHut", 1);
    ASSERT_EQ(kit.Achievements().GetOffers().size(), 1u);
    // Offers draw from the same counter as active objectives, which is why the objective added
    // next gets 3.
    EXPECT_EQ(kit.Achievements().GetOffers().front().m_achievement.GetID(), 2);
    Achievement next;
    kit.Achievements().AddObjective(next, EventGeneric());
    EXPECT_EQ(next.GetID(), 3);
    kit.ClearLog();
    // An unknown id yields an achievement of the default type and a warning rather than a failure.
    EXPECT_EQ(kit.Of(99).GetType(), AchievementType::eMostProsperous);
    EXPECT_EQ(CountLines(kit.Log(), "WARNING: No achievement with ID"), 1);
}

TEST(ObjectiveLifecycle, CountsFindTheirObjectiveByCategoryKindOrTribe)
{
    LifeKit kit;
    // An offered hunt is not counted until accepted.
    kit.Achievements().OfferGreatHuntMission("MissionGreatHunt", 3);
    kit.Achievements().CountTarget(ObjType::eMammal, AchievementType::eKilled);
    EXPECT_EQ(
        kit.Achievements().FindAchievementByTarget(ObjType::eMammal, AchievementType::eKilled), -1);
    const int kills = kit.Add(AchievementType::eKilled, "", 0, ObjType::eMammal, 3);
    kit.Add(AchievementType::eSacrificed, "", 0, ObjType::eMammal, 3);
    kit.Achievements().CountTarget(ObjType::eMammal, AchievementType::eKilled);
    // The type fits but the category does not, so progress stays at 1.
    kit.Achievements().CountTarget(ObjType::eWood, AchievementType::eKilled);
    EXPECT_EQ(kit.Of(kills).GetProgress(), 1);

    Achievement byKind = Achievement::MakeObjInfoCount(ObjInfo("Knife", "Stone"),
                                                       AchievementType::eProduced, 2, "Craft");
    kit.Achievements().AddObjective(byKind, EventGeneric());
    // Both parts of the kind have to match: the flint knife is ignored and the stone one counts.
    kit.Achievements().CountObjInfo(ObjInfo("Knife", "Flint"), AchievementType::eProduced);
    kit.Achievements().CountObjInfo(ObjInfo("Knife", "Stone"), AchievementType::eProduced);
    EXPECT_EQ(kit.Of(byKind.GetID()).GetProgress(), 1);

    // The first argument is the tribe and the second the target, so the lookups below go by 4 and
    // not by 50.
    Achievement gift = Achievement::MakeGift(4, 50, "Oak gift");
    kit.Achievements().AddObjective(gift, EventGeneric());
    EXPECT_EQ(kit.Achievements().FindGiftObjective(3), -1);
    EXPECT_EQ(kit.Achievements().FindGiftObjective(4), gift.GetID());
}
