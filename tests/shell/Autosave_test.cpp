/*
 * Checks when a game is autosaved, and under which of two names. The first test feeds the schedule
 * function plain numbers; the others advance a test clock and run logic passes on a real engine,
 * then read the log, the HUD, the slot and the save folder. Each save moves the slot on, so it
 * names the next file rather than the one just written.
 */
#include "EngineKit.h"

#include "shell/LoopRules.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace engine_test;
namespace fs = std::filesystem;

TEST(Autosave, TheScheduleAlternatesTwoNames)
{
    EXPECT_FALSE(AutosaveStep(300, 300.f, 0).due); // strictly more seconds
    const AutosaveDecision first = AutosaveStep(300, 300.5f, 0);
    EXPECT_TRUE(first.due);
    EXPECT_EQ(first.name, "Autosave0");
    EXPECT_EQ(first.nextSlot, 1);
    // The slot passed in is the nextSlot of the decision before, so 0 leads to 1 and 1 back to 0.
    const AutosaveDecision second = AutosaveStep(300, 301.f, 1);
    EXPECT_EQ(second.name, "Autosave1");
    EXPECT_EQ(second.nextSlot, 0);
    for (const int option : {0, -1}) {
        EXPECT_FALSE(AutosaveStep(option, 1e9f, 0).due);
    }
}

TEST(Autosave, SavesFromTheLogicPassAlsoWhilePaused)
{
    EngineKit kit;
    kit.options->autosave = 300;
    TileEngine& engine = kit.NewGame(); // no meeting point: the game pauses itself
    engine.SetUpdateFPSTarget(0);

    ASSERT_TRUE(engine.LogicPass());
    EXPECT_FALSE(fs::exists(kit.dir.Path() + "/saves"));

    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        kit.Advance(300.5f);
        // Emptied each round, so that the first line and the counts below belong to this round's
        // passes alone.
        kit.ClearLog();
        ASSERT_TRUE(engine.LogicPass());
        EXPECT_TRUE(engine.IsPaused());
        const std::vector<std::string> log = Lines(kit.Log());
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front(), "TE: Autosaving game");
        EXPECT_FLOAT_EQ(kit.Hud().GetSaveAlertSeconds(), 2.5f);
        EXPECT_EQ(Count(kit.Log(), "TE: Finished saving game"), 1);
        // Read after the save: slot 1 now means that Autosave0 was just written.
        names.push_back(engine.GetAutosaveSlot() == 1 ? "Autosave0" : "Autosave1");
        ASSERT_TRUE(engine.LogicPass()); // the clock restarted: not again at once
        EXPECT_EQ(Count(kit.Log(), "TE: Autosaving game"), 1);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Autosave0", "Autosave1", "Autosave0"}));
    EXPECT_TRUE(fs::exists(kit.dir.Path() + "/saves/Autosave0/miscfile.txt"));
    EXPECT_TRUE(fs::exists(kit.dir.Path() + "/saves/Autosave1/miscfile.txt"));
}

TEST(Autosave, EveryGameStartsWithSlotZeroAndOffMeansNever)
{
    for (const int option : {0, -1}) {
        EngineKit kit;
        kit.options->autosave = option;
        TileEngine& engine = kit.NewGame();
        engine.SetUpdateFPSTarget(0);
        kit.Advance(1e6f);
        ASSERT_TRUE(engine.LogicPass());
        EXPECT_EQ(Count(kit.Log(), "TE: Autosaving game"), 0);
        EXPECT_FALSE(fs::exists(kit.dir.Path() + "/saves"));
        EXPECT_EQ(engine.GetAutosaveSlot(), 0);
    }
}

TEST(Autosave, AFailedAutosaveTellsThePlayerAndTheGameGoesOn)
{
    EngineKit kit;
    kit.options->autosave = 10;
    TileEngine& engine = kit.NewGame();
    // With a meeting point the game does not pause itself, which lets the tick count below reach
    // 1.
    kit.Tribe().SetMeetingPoint(2, 2);
    engine.SetUpdateFPSTarget(0);
    // A file of this name keeps the save folder from being created, so the save due at 11 s (limit
    // 10) fails.
    kit.dir.WriteFile("saves", "a plain file where the folder should be");
    kit.Advance(11.f);
    ASSERT_TRUE(engine.LogicPass());
    EXPECT_EQ(kit.Hud().GetMessage(), "Save failed: Autosave0");
    EXPECT_GT(kit.Hud().GetMessageSeconds(), 0.f);
    EXPECT_EQ(Count(kit.Log(), "TE: Finished saving game"), 0);
    EXPECT_NE(kit.Log().find("\nERROR: Saving game failed: "), std::string::npos);
    EXPECT_EQ(kit.Clock().GetTick(), 1); // the tick after the failed save ran
    // The slot moves on after a failure too: the next attempt goes to Autosave1.
    EXPECT_EQ(engine.GetAutosaveSlot(), 1);
}
