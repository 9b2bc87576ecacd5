// The tutorial's step checker: its time gates, the rows opened by completing their gates (several
// in one pass), the objectives and targets they take when they open, and a gate already archived
// or completed before a save.

#include "shell/EngineKit.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <map>
#include <optional>

using namespace engine_test;
using testing_support::CountLines;

namespace {

MapData TutorialMap()
{
    MapData map = TestMap();
    map.m_isTutorial = true;
    return map;
}

struct CheckerKit : EngineKit {
    std::size_t seen = 0; // events looked at so far

    CheckerKit() { NewGame(TutorialMap()); }

    // One pass of the checker, its panels finished as a player would; the tutorial steps it
    // showed, in order.
    std::vector<std::string> CheckPass()
    {
        engine->CheckTutorials();
        testing_support::HudPass(Hud());
        return NewSteps();
    }

    std::vector<std::string> NewSteps()
    {
        std::vector<std::string> keys;
        const std::list<EventGeneric> events = Ptrs().m_eventsM->GetEvents();
        std::size_t index = 0;
        for (const EventGeneric& event : events) {
            if (index++ >= seen && event.m_key.rfind("Tut", 0) == 0)
                keys.push_back(event.m_key);
        }
        seen = events.size();
        return keys;
    }

    std::optional<Achievement> Objective(const std::string& name) const
    {
        for (const ::Objective& o : Ptrs().m_achieveMg->GetObjectives())
            if (o.m_achievement.GetName() == name)
                return o.m_achievement;
        return std::nullopt;
    }

    void Complete(const std::string& name)
    {
        const std::optional<Achievement> objective = Objective(name);
        ASSERT_TRUE(objective) << name;
        Ptrs().m_achieveMg->CompleteObjective(objective->GetID());
    }
};

} // namespace

TEST(TutorialChecker, TheTimeGatedStepsShowOnceAfterTheirTicks)
{
    CheckerKit kit;
    kit.NewSteps();
    EXPECT_TRUE(kit.CheckPass().empty());
    kit.Clock().Advance(60);
    EXPECT_TRUE(kit.CheckPass().empty());
    kit.Clock().Advance(1);
    EXPECT_EQ(kit.CheckPass(), std::vector<std::string>{"TutGameSpeed"});
    kit.Clock().Advance(239);
    EXPECT_TRUE(kit.CheckPass().empty());
    kit.Clock().Advance(1);
    EXPECT_EQ(kit.CheckPass(), (std::vector<std::string>{"TutWater", "TutToolTips"}));
    const std::optional<Achievement> water = kit.Objective("TutWater");
    ASSERT_TRUE(water);
    EXPECT_EQ(water->GetType(), AchievementType::eWaterSupply);
    EXPECT_EQ(water->GetTarget(), 20);
    kit.Clock().Advance(500);
    EXPECT_TRUE(kit.CheckPass().empty()); // and with "TutWater" open, nothing further
}

// A step and the message that follows it open in one pass, and the step the player must act on
// is read first: the message waits behind it, whichever panel is read as the first.
TEST(TutorialChecker, AStepIsReadBeforeTheMessageThatFollowsIt)
{
    CheckerKit kit;
    kit.CheckPass(); // the new game's own panels read
    kit.Clock().Advance(301);
    const auto read = [&] {
        kit.engine->CheckTutorials();
        UI& ui = kit.Hud();
        ui.Update(0.f);
        std::vector<std::string> keys;
        for (int round = 0; round < 8 && ui.GetEventsPanel() != nullptr; ++round) {
            keys.push_back(ui.GetEventsPanel()->GetEvent().m_key);
            ui.GetEventsPanel()->Press(BasicPanel::kButton1);
            if (!ui.UpdateTutorial())
                ui.CreateNextEventsPanel();
        }
        kit.NewSteps();
        return keys;
    };
    // "TutGameSpeed" opened in the same pass, ahead of both.
    EXPECT_EQ(read(), (std::vector<std::string>{"TutWater", "TutGameSpeed", "TutToolTips"}));
    for (const char* gate : {"TutWater", "TutHarvest", "TutBuild", "TutStockpile"}) {
        kit.Complete(gate);
        read();
    }
    kit.Complete("TutWood");
    EXPECT_EQ(read(), (std::vector<std::string>{"TutFire", "TutTools"}));
}

// The chain, each gate completed in turn: the steps each completion opens, in the table's order,
// and the objective each step takes.
TEST(TutorialChecker, CompletedGatesOpenTheirRowsInOrder)
{
    CheckerKit kit;
    kit.Clock().Advance(301);
    kit.CheckPass();
    UserTribe& tribe = kit.Tribe();
    TaskManager& tasks = *kit.Ptrs().m_taskManager;
    const struct {
        const char* gate;
        std::vector<std::string> opened;
    } rows[] = {
        {"TutWater", {"TutHarvest"}},
        {"TutHarvest", {"TutBuild"}},
        {"TutBuild", {"TutStockpile"}},
        {"TutStockpile", {"TutWood"}},
        {"TutWood", {"TutFire", "TutTools"}},
        {"TutFire", {"TutStokeFire", "TutEnterCombat"}},
        {"TutEnterCombat", {"TutCombatAttack"}},
        {"TutCombatAttack", {"TutExitCombat"}},
        {"TutExitCombat", {"TutStoreObjs"}},
        {"TutStoreObjs", {"TutButcher", "TutOnlyNearbyObjs"}},
        {"TutButcher", {"TutStone1"}},
        {"TutStone1", {"TutStone2"}},
        {"TutStone2", {"TutCraft"}},
        {"TutCraft", {"TutTasks", "TutProsperity"}},
        {"TutProsperity", {"TutClothing"}},
        {"TutClothing", {"TutInfluence"}},
        {"TutInfluence", {"TutAdvBuilding"}},
        {"TutAdvBuilding", {"TutTaskMapMenu"}},
        // Closing "TutTaskQuery" shows "TutEnd"; closing that installs the first win step.
        {"TutTaskMapMenu", {"TutTaskQuery", "TutEnd"}},
        {"AchieveFirstToWin", {"TutForeigners"}},
        {"TutForeigners", {"TutDiplomacyPanel"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.gate);
        const std::string gate = row.gate;
        // Targets are taken when the step opens: the influence area and the building
        // designations of that moment.
        const int area = tribe.GetInfluenceArea();
        const int buildings = tasks.GetDesignationCount(9);
        kit.Complete(row.gate);
        EXPECT_EQ(kit.CheckPass(), row.opened);
        EXPECT_TRUE(kit.CheckPass().empty()); // each only once
        if (gate == "TutClothing") {
            EXPECT_EQ(kit.Objective("TutInfluence")->GetTarget(), area + 8);
        }
        if (gate == "TutInfluence") {
            EXPECT_EQ(kit.Objective("TutAdvBuilding")->GetTarget(), buildings + 1);
        }
        if (gate == "TutProsperity") { // the newcomers come with their event
            EXPECT_EQ(kit.Ptrs().m_eventsM->GetEvents().back().m_key, "MorePeople");
        }
    }
    // The objectives the steps took, with their built-in descriptions.
    const struct {
        const char* step;
        AchievementType::Type type;
        int target;
        const char* description;
    } objectives[] = {
        {"TutHarvest", AchievementType::eOwnedItems, 6, "Collect Edible"},
        {"TutBuild", AchievementType::eConstructed, 1, "Construct Pit"},
        {"TutStockpile", AchievementType::eStockpileCells, 8, ""},
        {"TutWood", AchievementType::eProduced, 4, "Collect Twig Wood"},
        {"TutFire", AchievementType::eBuildings, 1, "Ignite Camp Fire"},
        {"TutEnterCombat", AchievementType::eCombatAction, 0, ""},
        {"TutStoreObjs", AchievementType::eDesignations, 1, ""},
        {"TutStone1", AchievementType::eProduced, 1, " Flint Chunk"},
        {"TutStone2", AchievementType::eBuildings, 1, " Flint Chunk"},
        {"TutCraft", AchievementType::eProduced, 1, "Craft Stone Knife"},
        {"TutProsperity", AchievementType::eProsperity, 500, ""},
        {"TutClothing", AchievementType::eProduced, 2, ""},
        {"TutTaskMapMenu", AchievementType::eTaskQuery, 0, ""},
        {"TutForeigners", AchievementType::ePanelOpened, 0, ""},
    };
    for (const auto& o : objectives) {
        const std::optional<Achievement> a = kit.Objective(o.step);
        ASSERT_TRUE(a) << o.step;
        EXPECT_EQ(a->GetType(), o.type) << o.step;
        EXPECT_EQ(a->GetTarget(), o.target) << o.step;
        EXPECT_EQ(a->GetDescription(), o.description) << o.step;
    }
    for (const char* message : {"TutStokeFire", "TutOnlyNearbyObjs", "TutTasks", "TutTaskQuery",
                                "TutDiplomacyPanel", "TutTools"})
        EXPECT_FALSE(kit.Objective(message)) << message;
}

// The gate test reads the archive, and a loaded game goes on from the first pending step whose
// gate is complete.
TEST(TutorialChecker, ArchivedAndLoadedGatesStillOpenTheirSteps)
{
    CheckerKit kit;
    kit.Clock().Advance(301);
    kit.CheckPass();
    kit.Complete("TutWater");
    for (int check = 0; check < 11; ++check)
        kit.Ptrs().m_achieveMg->AgeObjectives();
    ASSERT_FALSE(kit.Objective("TutWater"));
    EXPECT_EQ(kit.CheckPass(), std::vector<std::string>{"TutHarvest"});

    kit.Complete("TutHarvest");
    kit.engine->SaveGame("Gate");
    kit.LoadGame("Gate");
    kit.seen = kit.Ptrs().m_eventsM->GetEvents().size();
    EXPECT_EQ(kit.CheckPass(), std::vector<std::string>{"TutBuild"});
    EXPECT_TRUE(kit.CheckPass().empty());
}

TEST(TutorialChecker, ATutorialWithoutItsClosingStepSaysSoOnceAtItsStart)
{
    const std::string line =
        "WARNING: No tutorial step TutEnd: this tutorial never reaches the win chain";
    for (const bool tutorial : {true, false}) {
        SCOPED_TRACE(tutorial ? "tutorial" : "normal game");
        EngineKit kit;
        tinyxml2::XMLElement* steps =
            kit.store->m_uiSheet->RootElement()->FirstChildElement("Tutorial");
        ASSERT_NE(steps, nullptr);
        steps->DeleteChild(steps->FirstChildElement("TutEnd"));
        MapData map = TutorialMap();
        map.m_isTutorial = tutorial;
        kit.NewGame(map);
        kit.Clock().Advance(301);
        kit.engine->CheckTutorials();
        EXPECT_EQ(CountLines(kit.Log(), line), tutorial ? 1 : 0);
    }
}
