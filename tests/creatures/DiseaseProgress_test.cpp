// Catching sicknesses, their two-hourly progress to recovery and the order of the phases; the
// hourly body-temperature and infection steps.

#include "DiseaseKit.h"

#include "creatures/Career.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

using namespace creatures_test;
using testing_support::CountLines;

using Texts = std::vector<std::string>;

// Every row starts from a duration of 10. A plain step takes 4, a remedy above zero takes 4 more
// and loses 4 itself, and a shaman takes 1 more if the sickness allows it. With remedy 5 and a
// shaman, 10 - 4 - 4 - 1 leaves 1 and the remedy 1; the next step takes 9 again and ends at -8.
// Reaching exactly 0 ends a sickness too, as 10, 5, 0 shows.
TEST(DiseaseProgress, EachStepTakesFourMoreWithRemedyAndOneMoreWithAShaman)
{
    struct Case {
        const char* name; // Flu allows a shaman's help, Chill does not
        int remedy;
        bool shaman;
        std::vector<int> durations; // after each step until the last
        std::vector<int> remedies;
        // Read only by the failure message. The steps really run come from durations: one for each
        // entry and then the recovering one, so this must stay durations.size() + 1.
        int endStep;
    };
    const Case cases[] = {
        {"Flu", 0, false, {6, 2}, {0, 0}, 3},
        {"Flu", 5, false, {2}, {1}, 2}, // then -6 with remedy -3
        {"Flu", 0, true, {5}, {0}, 2},  // then 0
        {"Flu", 5, true, {1}, {1}, 2},  // then -8
        {"Chill", 0, true, {6, 2}, {0, 0}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " remedy " + std::to_string(c.remedy) +
                     (c.shaman ? " with a shaman" : ""));
        DiseaseKit kit;
        if (c.shaman) {
            boost::shared_ptr<Human> shaman = kit.Member(6, 6);
            shaman->m_career.AddProfession(Profession::eShaman);
        }
        kit.Give(c.name, 10, c.remedy);
        for (std::size_t step = 0; step < c.durations.size(); ++step) {
            kit.Phase(12);
            EXPECT_EQ(kit.Held(c.name).GetDuration(), c.durations[step]) << step;
            EXPECT_EQ(kit.Held(c.name).GetRemedy(), c.remedies[step]) << step;
        }
        // The step that takes the duration to zero or below removes the sickness, so its last
        // numbers can't be read back and stand only in the comments on the rows.
        kit.Phase(12);
        EXPECT_FALSE(kit.Diseases().HasSickness(c.name)) << "at step " << c.endStep;
        EXPECT_EQ(kit.LastTimeline(), kit.person->GetName() + " recovered from " + c.name);
        // Nothing is left behind: it can be caught again at once.
        kit.Give(c.name, 10);
        EXPECT_TRUE(kit.Diseases().HasSickness(c.name));
    }
}

TEST(DiseaseProgress, AShamanHelpsCreaturesOfAnyTribeButOnlyALivingOne)
{
    DiseaseKit kit;
    boost::shared_ptr<Homo> stranger = kit.Make<Homo>("Homo", "Nomad", 5, 3);
    boost::shared_ptr<Human> shaman = kit.Member(6, 6);
    shaman->m_career.AddProfession(Profession::eShaman);
    DiseaseM& theirs = stranger->m_diseaseM;
    Sickness flu = kit.Of("Flu", 20);
    theirs.AddSickness(flu);
    const int day = kit.Clock().GetTicksPerDay();
    // Phase() sets the seed of the kit's own person only, so its sum is repeated here for the
    // stranger: the tick plus the seed comes to day / 12 within the day. That is a multiple of day
    // / 24 too, so the hourly phase runs as well.
    stranger->SetRandSeed((day / 12 - kit.Clock().GetTick() % day + day) % day + day);
    theirs.Update();
    EXPECT_EQ(theirs.GetSicknesses().front().GetDuration(), 15);
    // The flag alone ends the help, although the shaman is still in the world: 20 now goes to 16,
    // where the stranger's went to 15.
    shaman->SetDead(true);
    kit.Give("Flu", 20);
    kit.Phase(12);
    EXPECT_EQ(kit.Held("Flu").GetDuration(), 16);
}

// Sicknesses advance in the order they were added, and the step stops at the first one that ends.
// Flu goes from 4 to 0 and leaves, so Chill and Stray keep their numbers. On the next step Chill
// goes from 3 to -1 and leaves, and Stray waits at 9 once more.
TEST(DiseaseProgress, OfTwoEndingOnOneStepOnlyTheFirstGoes)
{
    DiseaseKit kit;
    kit.Give("Flu", 4);
    kit.Give("Chill", 3);
    kit.Give("Stray", 9);
    kit.Phase(12);
    EXPECT_EQ(kit.Diseases().GetSicknessNames(), (Texts{"Chill", "Stray"}));
    EXPECT_EQ(kit.Held("Chill").GetDuration(), 3); // not advanced on that step
    EXPECT_EQ(kit.Held("Stray").GetDuration(), 9);
    kit.Phase(12);
    EXPECT_EQ(kit.Diseases().GetSicknessNames(), Texts{"Stray"});
    EXPECT_EQ(kit.Held("Stray").GetDuration(), 9);
}

TEST(DiseaseProgress, CatchingDrawsOnceAndWritesTheTimelineAndTutorialOnlyForANewSickness)
{
    DiseaseKit kit;
    UI& hud = kit.Hud();
    hud.SetTutorial(true);
    hud.LoadTutorial();
    hud.GetTutorial().SetStep("TutEnd", false); // its end shown: late steps wait for the ticks
    const std::string became = kit.person->GetName() + " became sick with Hypothermia";

    // Before the tutorial has run its 450 ticks the step waits.
    int draws = kit.Draws();
    // Cold has a single sickness in these rules, yet choosing it still costs a draw. Tests that
    // predict draws have to count this one.
    kit.Diseases().CatchSickness(DiseaseM::eCold);
    EXPECT_EQ(kit.Draws(), draws + 1);
    EXPECT_EQ(kit.Diseases().GetSicknessNames(), Texts{"Hypothermia"});
    EXPECT_TRUE(kit.Held("Hypothermia").GetSymptoms().empty());
    EXPECT_EQ(kit.LastTimeline(), became);
    EXPECT_EQ(kit.Events().m_timeline.GetEvents().back().m_day, kit.Clock().GetDay());
    kit.RunHudRequests();
    EXPECT_TRUE(kit.EventTexts().empty());

    // The bound is inclusive, so 451 ticks run, one more than the 450 the step waits for.
    for (int i = 0; i <= 450; ++i)
        hud.LogicTick();
    // Held already: the draw is spent, nothing else happens.
    const std::size_t lines = kit.TimelineSize();
    kit.Diseases().CatchSickness(DiseaseM::eCold);
    EXPECT_EQ(kit.Draws(), draws + 2);
    EXPECT_EQ(kit.TimelineSize(), lines);
    kit.RunHudRequests();
    EXPECT_TRUE(kit.EventTexts().empty());

    // Recovery has to come first: a catch of a sickness still held changes nothing, so it would
    // not bring up the tutorial step now that the wait is over.
    kit.Diseases().Recover("Hypothermia");
    kit.Diseases().CatchSickness(DiseaseM::eCold);
    kit.RunHudRequests();
    const std::string tutorial =
        ReadCCCString(kit.Store().m_uiSheet, "Tutorial", "TutDisease", "mainText");
    ASSERT_EQ(kit.EventTexts().size(), 1u);
    // The first seven characters are enough to tell that this step was shown, without tying the
    // test to how the rest of the text appears.
    EXPECT_EQ(kit.EventTexts().front().substr(0, 7), tutorial.substr(0, 7));
}

TEST(DiseaseProgress, NothingIsCaughtWithoutEntriesOrWithDiseasesSwitchedOff)
{
    DiseaseKit kit;
    const int draws = kit.Draws();
    // Neither call finds an entry to choose from, so both log an alert and spend no draw.
    kit.Diseases().CatchSickness(DiseaseM::eThirsty);
    kit.Diseases().CatchSickness(99);
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: SickList is empty: thirsty"), 1);
    // This shorter text also matches the thirsty line counted above, so 2 means that line and the
    // one for cause 99.
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: SickList is empty: "), 2);
    EXPECT_EQ(kit.Draws(), draws);

    kit.Give("Flu", 10);
    kit.Gom().m_tribeData.SetFlag(false);
    // The draw count is the stronger check here. A catch that found Flu already held would leave
    // the names unchanged too, but it would have spent a draw.
    for (int cause = 0; cause < 8; ++cause)
        kit.Diseases().CatchSickness(cause);
    EXPECT_EQ(kit.Draws(), draws);
    EXPECT_EQ(kit.Diseases().GetSicknessNames(), Texts{"Flu"});
    // What is held still runs its course.
    kit.Phase(12);
    EXPECT_EQ(kit.Held("Flu").GetDuration(), 6);

    // No rules at all.
    testing_support::LoadText(kit.Store().m_localMapSheet, "<localMap/>");
    // The log starts afresh so that the counts below belong to the one catch made without rules.
    kit.ClearLog();
    kit.Gom().m_tribeData.SetFlag(true);
    kit.Diseases().CatchSickness(DiseaseM::eInfection);
    EXPECT_EQ(CountLines(kit.Log(), "ERROR: ReadCCValuesGivenAtt does not exist: sickness"), 1);
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: SickList is empty: infection"), 1);
}

// Chill is among the sicknesses of hunger and Flu is not, so only Chill goes. Thirst has no
// sicknesses in these rules, and curing it must leave the rest alone.
TEST(DiseaseProgress, CureByCauseRecoversTheCausesSicknessesAlone)
{
    DiseaseKit kit;
    kit.Give("Chill", 50);
    kit.Give("Flu", 50);
    kit.Diseases().CureByCause(DiseaseM::eHungry);
    EXPECT_EQ(kit.Diseases().GetSicknessNames(), Texts{"Flu"});
    kit.Diseases().CureByCause(DiseaseM::eThirsty);
    EXPECT_EQ(kit.Diseases().GetSicknessNames(), Texts{"Flu"});
}

TEST(DiseaseProgress, ATickOfAllThreePhasesRunsHourlyThenProgressThenNewSymptoms)
{
    DiseaseKit kit;
    kit.Give("Hypothermia", 4);
    kit.Give("Flu", 10);
    kit.person->m_bodyTemp = 37.f;
    // Copied before the update, so that its first draw is the one the update will make.
    RandUnit next = kit.NextDraws();
    const int draws = kit.Draws();
    kit.Phase(4);
    // The hourly step recovered from hypothermia first, so progress advanced the flu (had it
    // run first, hypothermia would have ended the step before the flu), and only the flu drew
    // for a new symptom.
    EXPECT_EQ(kit.Diseases().GetSicknessNames(), Texts{"Flu"});
    EXPECT_EQ(kit.Held("Flu").GetDuration(), 6);
    EXPECT_EQ(kit.Draws(), draws + 1);
    const Texts signs{"Cough", "Fever", "Limp"};
    // Taken as unsigned, the remainder by 3 is 0, 1 or 2, a valid index into the three signs.
    EXPECT_EQ(kit.Held("Flu").GetSymptoms(), Texts{signs[unsigned(next.Next()) % 3]});
}

TEST(DiseaseTemperature, ColdAndHeatDrawOnlyWhenTheirTestHoldsAndAFailedDrawRecovers)
{
    DiseaseKit kit;
    int both[2] = {0, 0};
    // Below 35 each hour makes one draw at 5%. Success goes on to catch a cold sickness, which
    // spends a second draw; failure recovers from hypothermia. Of 200 hours about 10 should
    // succeed, so the loose bounds after the loop only make sure that both branches were run.
    for (int hour = 0; hour < 200; ++hour) {
        kit.Give("Hypothermia", 100);
        kit.person->m_bodyTemp = 34.f;
        RandUnit next = kit.NextDraws();
        const bool caught = next.Chance(0.05f);
        const int draws = kit.Draws();
        kit.Phase(24);
        // A catch finds hypothermia, cold's only sickness, held already.
        EXPECT_EQ(kit.Draws(), draws + (caught ? 2 : 1));
        EXPECT_EQ(kit.Diseases().HasSickness("Hypothermia"), caught);
        ++both[caught ? 1 : 0];
    }
    EXPECT_GT(both[0], 150);
    EXPECT_GT(both[1], 0);

    struct Case {
        float t;
        const char* held;
        int draws;
        Texts after;
    };
    // Exactly 35 and exactly 38 do not count as cold or heat. There, as at 36, the matching
    // sickness is recovered from without a draw, while Flu, which has nothing to do with
    // temperature, stays.
    const Case cases[] = {
        {36.f, "Hypothermia", 0, {}}, {36.f, "Hyperthermia", 0, {}}, {38.f, "Hyperthermia", 0, {}},
        {35.f, "Hypothermia", 0, {}}, {36.f, "Flu", 0, {"Flu"}},
    };
    for (const Case& c : cases) {
        kit.Give(c.held, 100);
        kit.person->m_bodyTemp = c.t;
        const int draws = kit.Draws();
        kit.Phase(24);
        EXPECT_EQ(kit.Draws(), draws + c.draws) << c.t << " " << c.held;
        EXPECT_EQ(kit.Diseases().GetSicknessNames(), c.after) << c.t << " " << c.held;
        kit.Diseases().Recover(c.held);
    }

    // Above 38 a successful draw catches heat's sickness; a failed one recovers from it.
    int caughtHours = 0;
    // Nothing is given beforehand in this loop, so hyperthermia comes only from a successful draw.
    // It may last from one hour into the next, but a failed draw removes it, so after each step it
    // is held exactly when that hour's draw succeeded.
    for (int hour = 0; hour < 200; ++hour) {
        kit.person->m_bodyTemp = 39.f;
        RandUnit next = kit.NextDraws();
        const bool caught = next.Chance(0.05f);
        const bool held = kit.Diseases().HasSickness("Hyperthermia");
        kit.Phase(24);
        EXPECT_EQ(kit.Diseases().HasSickness("Hyperthermia"), caught || (held && caught));
        caughtHours += caught ? 1 : 0;
    }
    EXPECT_GT(caughtHours, 0);
}

TEST(DiseaseTemperature, ABruiseOfOneHundredAndFiftyInfectsAboveTheImmunity)
{
    DiseaseKit kit;
    kit.person->m_age.SetAge(60.f); // immunity 40 after the hourly update
    kit.person->m_body.AddPartBruise(BodyPart::eLeftLeg, 150);
    int infected = 0;
    for (int hour = 0; hour < 100; ++hour) {
        RandUnit next = kit.NextDraws();
        // The remainder runs from 0 to 149 and must be above the immunity: 40 stays healthy, 41
        // falls ill. The infected hour spends a second draw on choosing the sickness.
        const bool sick = next.Next() % 150 > 40;
        const int draws = kit.Draws();
        kit.Phase(24);
        EXPECT_FLOAT_EQ(kit.Diseases().GetImmunityChance(), 40.f);
        EXPECT_EQ(kit.Diseases().HasSickness("Flu"), sick);
        EXPECT_EQ(kit.Draws(), draws + (sick ? 2 : 1));
        infected += sick ? 1 : 0;
        // Each hour has to start without Flu, or one left from an earlier hour would make a failed
        // draw look like an infection.
        kit.Diseases().Recover("Flu");
    }
    EXPECT_GT(infected, 50); // 109 of 150 remainders
}
