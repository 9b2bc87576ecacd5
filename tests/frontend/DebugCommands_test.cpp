// The debug panel's commands on a running headless game, run by name as a click on their entry
// runs them: what each changes, its log lines, and that a world change waits for the logic
// pass's queue drain, paused or not.

#include "shell/InputKit.h"

#include "frontend/DebugCommands.h"
#include "platform/SteamFake.h"
#include "tribes/HomoTribe.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

using input_test::InputKit;

// Runs each debug command by name on a headless game and compares a reading of the state from
// before the click with one from after. The helpers turn the state into a number or a short
// string, so one table can hold commands of quite different effect. Switches and tools of the
// panel change at once, while changes to the world wait in a queue for the next logic tick, so for
// those the tests read after the click, tick once and read again.
std::vector<boost::shared_ptr<HomoTribe>> Foreign(InputKit& k)
{
    const auto tribes = k.kit.Ptrs().m_gom->m_tribeM.GetForeignTribes();
    return {tribes.begin(), tribes.end()};
}

// The animal ids take in people as well, so the same walk serves mammals, homos and humans. An id
// whose object is gone counts as zero.
int CountCreatures(InputKit& k, ObjType::Type category)
{
    GOM& gom = *k.kit.Ptrs().m_gom;
    int n = 0;
    for (int id : gom.GetAnimalIDs()) {
        const auto object = gom.GetObject(id);
        n += object && object->m_category == category ? 1 : 0;
    }
    return n;
}

// The newest offer: its event key, target and tribe.
std::string LastOffer(InputKit& k)
{
    const auto offers = k.kit.Ptrs().m_achieveMg->GetOffers();
    if (offers.empty())
        return "none";
    const Objective& offer = offers.back();
    std::ostringstream out;
    out << offer.m_event.m_key << " " << offer.m_achievement.GetTarget() << " "
        << offer.m_achievement.GetTribeID();
    return out.str();
}

// Must write the same format as LastOffer, since the two are compared as text: key, target, tribe.
// The default -1 is what an offer without a tribe reports, as in "MissionGreatHunt 2 -1".
std::string Offer(const std::string& key, int target, int tribe = -1)
{
    std::ostringstream out;
    out << key << " " << target << " " << tribe;
    return out.str();
}

// One digit per switch, in the order needs, plants, lightning, so "010" also shows that the other
// two stayed off.
std::string Switches(InputKit& k)
{
    const DebugPanel& panel = k.Hud().m_debugPanel;
    std::ostringstream out;
    out << panel.IsNeedsDebug() << panel.IsFasterPlants() << panel.IsFasterLightning();
    return out.str();
}

// Summed over the foreign tribes, so a gain shows whichever tribe the command picks.
float Knowledge(InputKit& k)
{
    float sum = 0.f;
    for (const auto& tribe : Foreign(k))
        sum += tribe->GetKnowledge();
    return sum;
}

std::string Creatures(InputKit& k)
{
    std::ostringstream out;
    out << CountCreatures(k, ObjType::eMammal) << " " << CountCreatures(k, ObjType::eHomo) << " "
        << CountCreatures(k, ObjType::eHuman);
    return out.str();
}

// One digit per objective. The text expected of CompleteAchievements has as many ones as there
// were objectives before the click, so the command may neither add nor drop one.
std::string Completed(InputKit& k)
{
    std::string flags;
    for (const Objective& objective : k.kit.Ptrs().m_achieveMg->GetObjectives())
        flags += objective.m_achievement.IsCompleted() ? '1' : '0';
    return flags;
}

// The reader in seen is called before and after the click on the same game, so it must not change
// anything itself. A case with atOnce false also has to show the old value until the tick.
struct CommandCase {
    const char* name;
    bool atOnce;                                // a switch of the main thread
    std::function<std::string(InputKit&)> seen; // what the command changes
    // Computed before the click: what `seen` reads once the command has run.
    // Null: `seen` is a count that grows.
    std::function<std::string(InputKit&)> expected;
    std::vector<std::string> lines; // in this order
};

} // namespace

TEST(DebugCommands, EachCommandChangesWhatItNamesAtTheNextQueueDrain)
{
    const auto tick = [](InputKit& k) { return std::to_string(k.kit.Ptrs().m_counter->GetTick()); };
    const auto tool = [](InputKit& k) {
        return std::to_string(k.Hud().m_debugPanel.IsToolArmed());
    };
    const auto armed = [](InputKit&) { return std::string("1"); };
    // The return type is spelled out because a lambda without it would return the tribe by value.
    const auto player = [](InputKit& k) -> UserTribe& { return k.kit.Tribe(); };
    // EnemyMaker, LaunchRaid, MissionForeignGifts and ResetSteamAch have tests of their own below,
    // as they need a set-up or checks that a row cannot hold.
    const std::vector<CommandCase> cases = {
        {"HerdRandom",
         false,
         [](InputKit& k) { return std::to_string(CountCreatures(k, ObjType::eMammal)); },
         nullptr,
         {"DBP:Entering Random Herd", "Finished enter herd"}},
        {"NeedsDebug",
         true,
         Switches,
         [](InputKit&) { return std::string("100"); },
         {"Setting needs debug: 1"}},
        {"FasterPlants",
         true,
         Switches,
         [](InputKit&) { return std::string("010"); },
         {"Setting faster plants debug: 1"}},
        {"Lightning",
         true,
         Switches,
         [](InputKit&) { return std::string("001"); },
         {"Setting faster lightning to: 1"}},
        {"RemoveWater", true, tool, armed, {}},
        {"DeleteObjects", true, tool, armed, {}},
        {"SoakInWater", true, tool, armed, {}},
        {"LowerHeight", true, tool, armed, {}},
        {"StartRain",
         false,
         [](InputKit& k) { return std::to_string(k.kit.Ptrs().m_localMap->m_weather.m_kind); },
         [](InputKit&) { return std::string("3"); },
         {"Starting rain"}},
        {"KillEnemies",
         false,
         Creatures,
         [](InputKit& k) { return "0 0 " + std::to_string(CountCreatures(k, ObjType::eHuman)); },
         {"DBP:Killing all animals"}},
        {"Discovery",
         false,
         [](InputKit& k) { return std::to_string(Knowledge(k)); },
         [](InputKit& k) { return std::to_string(Knowledge(k) + 1.f); },
         {}},
        {"EventAttackingTribe",
         false,
         [](InputKit& k) { return std::to_string(CountCreatures(k, ObjType::eHomo)); },
         nullptr,
         {}},
        {"MissionBurnCarcass",
         false,
         LastOffer,
         [](InputKit&) { return Offer("MissionBurnCarcass", 1); },
         {}},
        {"MissionFoodSecurity",
         false,
         LastOffer,
         [player](InputKit& k) {
             // The target lies two above the food the player has before the click: with 3 items
             // the offer asks for 5.
             return Offer("MissionFoodSecurity", player(k).CountFoodItems() + 2);
         },
         {}},
        {"MissionAntiNature",
         false,
         LastOffer,
         [](InputKit&) { return Offer("MissionAntiNature", 4); },
         {}},
        {"MissionExpandInfluence",
         false,
         LastOffer,
         [player](InputKit& k) {
             return Offer("MissionExpandInfluence", player(k).GetInfluenceArea() + 2);
         },
         {}},
        {"MissionGreatHunt",
         false,
         LastOffer,
         [](InputKit&) { return Offer("MissionGreatHunt", 2); },
         {}},
        {"MissionHut",
         false,
         LastOffer,
         [player](InputKit& k) {
             // The event key differs from the command's name: MissionHut offers MissionBuildHut,
             // for one home more than stand now.
             return Offer("MissionBuildHut", player(k).m_tracker.GetCount(ObjType::eHome) + 1);
         },
         {}},
        {"CompleteAchievements",
         false,
         Completed,
         [](InputKit& k) { return std::string(Completed(k).size(), '1'); },
         {}},
        {"TimeChange",
         false,
         tick,
         [](InputKit& k) { return std::to_string(k.kit.Ptrs().m_counter->GetTick() + 300); },
         {}},
    };
    for (const CommandCase& c : cases) {
        SCOPED_TRACE(c.name);
        InputKit k;
        // With the game paused the tick below adds no time of its own, so TimeChange can be held
        // to exactly 300 ticks more.
        k.kit.engine->SetUserPause(true); // the queue drains paused too
        // Discovery shows why this comes first: it reads the sum s and expects s + 1, but read
        // after the command it would ask for s + 2.
        const std::string expected = c.expected ? c.expected(k) : "";
        const std::string before = c.seen(k);
        k.kit.ClearLog();
        k.Hud().m_debugPanel.RunCommand(c.name);
        if (!c.atOnce) {
            EXPECT_EQ(c.seen(k), before) << "changed before the logic pass";
            k.Tick();
        }
        // An empty function is false here. Such a case asks only for growth, so the size of the
        // herd or of the attacking group may vary.
        if (c.expected)
            EXPECT_EQ(c.seen(k), expected);
        else
            EXPECT_GT(std::stoi(c.seen(k)), std::stoi(before));
        EXPECT_TRUE(engine_test::InOrder(engine_test::Lines(k.kit.Log()), c.lines)) << k.kit.Log();
    }
}

TEST(DebugCommands, TheCommandListHoldsTheTwentyFourCommandsInOrder)
{
    InputKit k;
    const std::vector<std::string> commands = {"HerdRandom",
                                               "NeedsDebug",
                                               "FasterPlants",
                                               "Lightning",
                                               "RemoveWater",
                                               "DeleteObjects",
                                               "SoakInWater",
                                               "StartRain",
                                               "KillEnemies",
                                               "Discovery",
                                               "EventAttackingTribe",
                                               "MissionBurnCarcass",
                                               "MissionFoodSecurity",
                                               "MissionAntiNature",
                                               "MissionExpandInfluence",
                                               "MissionForeignGifts",
                                               "MissionGreatHunt",
                                               "MissionHut",
                                               "CompleteAchievements",
                                               "TimeChange",
                                               "EnemyMaker",
                                               "LaunchRaid",
                                               "LowerHeight",
                                               "ResetSteamAch"};
    // The whole vector is compared, so a command that is added, renamed or moved has to be changed
    // here too.
    EXPECT_EQ(k.Hud().m_debugPanel.GetCommandList().GetValues(), commands);
    EXPECT_EQ(k.Hud().m_debugPanel.GetOverlayList().GetValues().size(), 26u);
    EXPECT_EQ(k.Hud().m_debugPanel.GetOverlayList().GetValues().back(), "");
}

TEST(DebugCommands, ASwitchClickedTwiceIsOffAgainAndLogsBothValues)
{
    InputKit k;
    DebugPanel& panel = k.Hud().m_debugPanel;
    k.kit.ClearLog();
    panel.RunCommand("NeedsDebug");
    // No tick is needed between the clicks, since this switch acts on the main thread.
    panel.RunCommand("NeedsDebug");
    EXPECT_FALSE(panel.IsNeedsDebug());
    EXPECT_TRUE(engine_test::InOrder(engine_test::Lines(k.kit.Log()),
                                     {"Setting needs debug: 1", "Setting needs debug: 0"}));
}

// One foreign tribe's relations, both ways, drop by 100; the others keep theirs.
TEST(DebugCommands, EnemyMakerSoursExactlyOneTribe)
{
    InputKit k;
    const int me = k.kit.Tribe().GetID();
    const auto tribes = Foreign(k);
    // With a single tribe, the check that the others keep their relations would be empty.
    ASSERT_GE(tribes.size(), 2u);
    // Room below the cap either way, so the whole drop shows.
    const auto relations = [&] {
        std::vector<std::pair<float, float>> r;
        for (const auto& tribe : tribes)
            r.emplace_back(tribe->GetRelation(me), k.kit.Tribe().GetRelation(tribe->GetID()));
        return r;
    };
    const auto before = relations();
    k.Hud().m_debugPanel.RunCommand("EnemyMaker");
    EXPECT_EQ(relations(), before);
    k.Tick();
    const auto after = relations();
    int changed = 0;
    for (std::size_t t = 0; t < tribes.size(); ++t) {
        // The pairs follow the tribe list taken at the start, so index t means the same tribe in
        // both. Which one is picked does not matter as long as just one differs.
        if (after[t] == before[t])
            continue;
        ++changed;
        EXPECT_FLOAT_EQ(after[t].first, before[t].first - 100.f);
        EXPECT_FLOAT_EQ(after[t].second, before[t].second - 100.f);
    }
    EXPECT_EQ(changed, 1);
}

TEST(DebugCommands, LaunchRaidAmongFriendsSendsOnlyTheClosingRaidOfEight)
{
    InputKit k;
    const int me = k.kit.Tribe().GetID();
    // The relation is raised before the click, so no foreign tribe is hostile when the command
    // looks for raiders and the raid count from enemies stays at 0.
    for (const auto& tribe : Foreign(k))
        tribe->ChangeRelation(me, 1000.f); // up to the cap: friendly
    const int people = CountCreatures(k, ObjType::eHomo);
    k.kit.ClearLog();
    k.Hud().m_debugPanel.RunCommand("LaunchRaid");
    k.Tick();
    const std::string log = k.kit.Log();
    EXPECT_EQ(engine_test::Count(log, "Debugpanel launching raid"), 0);
    EXPECT_EQ(engine_test::Count(log, "Debugpanel launching normal tribe"), 1);
    EXPECT_EQ(engine_test::Count(log, "Launching raid"), 1);
    EXPECT_EQ(CountCreatures(k, ObjType::eHomo), people + 8);
}

TEST(DebugCommands, MissionForeignGiftsAsksAHundredOfAForeignTribe)
{
    InputKit k;
    for (const auto& tribe : Foreign(k))
        tribe->AddKnowledge(1000.f); // well known: they trade
    k.Hud().m_debugPanel.RunCommand("MissionForeignGifts");
    EXPECT_EQ(LastOffer(k), "none");
    k.Tick();
    const auto offers = k.kit.Ptrs().m_achieveMg->GetOffers();
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers.back().m_event.m_key, "MissionForeignGifts");
    // The command picks the tribe, so the test asks only that the id belongs to a foreign one.
    EXPECT_TRUE(
        k.kit.Ptrs().m_gom->m_tribeM.GetForeignTribe(offers.back().m_achievement.GetTribeID()));
}

// The Steam client's pipe decides; a client without the statistics interface is skipped.
TEST(DebugCommands, ResetSteamAchResetsOnlyWithSteamRunning)
{
    struct Case {
        bool up;
        bool hasStats;
        int resets;
    };
    for (const Case c : {Case{true, true, 1}, Case{false, true, 0}, Case{true, false, 0}}) {
        SCOPED_TRACE(c.up);
        // The fake is made before the game and so destroyed after it, and SteamAPI_Init has to
        // find it in place.
        SteamFake steam(c.up);
        steam.m_hasUserStats = c.hasStats;
        EXPECT_EQ(SteamAPI_Init(), c.up); // as the game starts
        InputKit k;
        AchieveMg& achievements = *k.kit.Ptrs().m_achieveMg;
        // Set in the case without Steam too, so that case shows that the reset goes by the
        // client's state and not by this flag.
        achievements.SetSteamActive(true); // the stats count only with Steam
        achievements.SetStat("ach_huts", 3);
        // Drops the calls made during set-up, so the count belongs to the command.
        steam.ClearCalls();
        k.Hud().m_debugPanel.RunCommand("ResetSteamAch");
        // The 1 is the argument that has Steam clear the achievements along with the statistics.
        // The call is made at once, without a tick.
        EXPECT_EQ(steam.Count("ResetAllStats 1"), c.resets);
        // The reset concerns Steam's side; the game's own count stays at 3.
        EXPECT_EQ(achievements.GetStat("ach_huts"), 3);
        SteamAPI_Shutdown();
    }
}
