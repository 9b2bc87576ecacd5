// The tribes' value records: the settings with their traits, the time series and the tribe
// statistics, the history's sentences, the discovery and species records, and the older layouts
// of the settings and the tribe base that saves still hold.

#include "core/Archive.h"
#include "support/ArchiveText.h"
#include "tribes/GenTribe.h"
#include "tribes/Histogram.h"
#include "tribes/Species.h"
#include "tribes/TimelineEvent.h"
#include "tribes/TribeData.h"
#include "tribes/TribeDiscoverData.h"
#include "tribes/TribeTracker.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using testing_support::LoadFromText;
using testing_support::SaveToText;
using Points = std::vector<Histogram::Point>;

// Checks the tribes' small records by themselves, without a game world. Most tests change a
// record, write it to text, load the text into a fresh one and compare. The two old structs write
// the layouts of earlier formats, with the format number first, so that today's loaders take them
// for old saves. The series built here has a value of ten times its position, which lets a sampled
// point show where it came from.
Histogram Series(int count)
{
    Histogram series;
    // Add takes the value first, while a Point holds it second: i = 3 goes in as (30, 3) and is
    // read back as {3, 30}.
    for (int i = 0; i < count; ++i)
        series.Add(static_cast<float>(i) * 10.f, static_cast<float>(i));
    return series;
}

// The settings as format 1 and 2 wrote them: the items of today's list up to the format's gate.
struct OldTribeData {
    // The number written first tells the loader how many of the following items to expect, so it
    // must match what serialize really writes.
    int format = 1;
    std::string name = "Old";
    int families = 4;
    bool diseases = false;
    sf::Color colour{1, 2, 3, 255};
    sf::Color tattooColour{4, 5, 6, 255};
    sf::Color hairColour{7, 8, 9, 255};
    std::string tattoo = "TattooBand";
    std::string influenceOverlay = "BorderA";
    std::vector<std::pair<std::string, float>> traits{{"TRAITDIG", 0.3f}};
    int foreign = 5;
    float prosperity = 1200.f;
    std::string stockpileOverlay = "BorderB";

    // Items carry no names in the archive and are read back by position. Swapping two here would
    // put one setting's value into another, or break the load.
    template <class Archive> void serialize(Archive& ar, unsigned)
    {
        ar& format& name& families& diseases& colour& tattooColour& hairColour& tattoo;
        ar& influenceOverlay& traits& foreign& prosperity;
        // Format 1 ends at the prosperity. The overlay member is filled in either case, but
        // reaches the text only from format 2 on.
        if (format >= 2)
            ar& stockpileOverlay;
    }
};

// The tribe base as format 0 wrote it: the first seven items.
struct OldGenTribe {
    int format = 0;
    std::list<int> members{5, 6};
    std::string name = "Elders";
    int id = 2;
    std::map<int, float> relations{{1, -20.f}};
    sf::Color colour{40, 50, 60, 255};
    int prosperity = 700;

    template <class Archive> void serialize(Archive& ar, unsigned)
    {
        // The order is the old layout itself, with the members ahead of the name and id, and has
        // to stay as it is even if the present class is rearranged.
        ar& format& members& name& id& relations& colour& prosperity;
    }
};

} // namespace

TEST(TribeRecords, TraitsKeepTheFirstValueAndMatchExactly)
{
    TribeData data;
    data.AddTrait("TRAITSTRONG", 0.2f);
    // The second value for the same key is ignored, so 0.2 stays and not 0.5.
    data.AddTrait("TRAITSTRONG", 0.5f);
    data.AddTrait("TRAITDIG", 0.3f);
    struct Case {
        const char* key;
        bool has;
        float value;
    };
    // A missing trait has the value 0, so only HasTrait can tell it from a trait stored with 0.
    // Keys differ by case: "traitstrong" does not find "TRAITSTRONG".
    for (const Case& c : {Case{"TRAITSTRONG", true, 0.2f}, Case{"TRAITDIG", true, 0.3f},
                          Case{"traitstrong", false, 0.f}, Case{"TRAITLIKABLE", false, 0.f}}) {
        EXPECT_EQ(data.HasTrait(c.key), c.has) << c.key;
        EXPECT_FLOAT_EQ(data.GetTraitValue(c.key), c.value) << c.key;
    }
}

TEST(TribeRecords, FreshSettingsAreEmptyWithBlackColours)
{
    const TribeData data;
    EXPECT_EQ(data.GetName(), "");
    // Unlike the other settings checked here, the number of foreign tribes does not start empty or
    // at zero.
    EXPECT_EQ(data.GetNumForeignTribes(), 3);
    EXPECT_FLOAT_EQ(data.GetAvgProsperity(), 0.f);
    EXPECT_EQ(data.GetColour(), sf::Color::Black);
    EXPECT_EQ(data.GetTattooColour(), sf::Color::Black);
    EXPECT_EQ(data.GetHairColour(), sf::Color::Black);
    EXPECT_EQ(data.GetTattoo(), "");
}

TEST(TribeRecords, OlderSettingsKeepTheOverlaysTheyLacked)
{
    for (int format : {1, 2}) {
        OldTribeData old;
        old.format = format;
        TribeData loaded;
        // Both overlays are set before loading, so an item absent from the old text shows as the
        // value that was kept. Format 1 keeps both; format 2 replaces "KeptStock" by "BorderB" and
        // keeps only the work area's.
        loaded.SetStockpileOverlay("KeptStock");
        loaded.SetWorkAreaOverlay("KeptWork");
        LoadFromText(SaveToText(old), loaded);
        EXPECT_EQ(loaded.GetName(), "Old");
        // The old families item comes back as the number of starting members, and the old diseases
        // item as the flag.
        EXPECT_EQ(loaded.GetStartMembers(), 4);
        EXPECT_FALSE(loaded.GetFlag());
        EXPECT_EQ(loaded.GetColour(), old.colour);
        EXPECT_EQ(loaded.GetTattooColour(), old.tattooColour);
        EXPECT_EQ(loaded.GetHairColour(), old.hairColour);
        EXPECT_EQ(loaded.GetTattoo(), "TattooBand");
        EXPECT_EQ(loaded.GetInfluenceOverlay(), "BorderA");
        EXPECT_FLOAT_EQ(loaded.GetTraitValue("TRAITDIG"), 0.3f);
        EXPECT_EQ(loaded.GetNumForeignTribes(), 5);
        EXPECT_FLOAT_EQ(loaded.GetAvgProsperity(), 1200.f);
        EXPECT_EQ(loaded.GetStockpileOverlay(), format >= 2 ? "BorderB" : "KeptStock") << format;
        EXPECT_EQ(loaded.GetWorkAreaOverlay(), "KeptWork") << format;
    }
}

TEST(TribeRecords, SamplesTheLastPointsOfAShortSeriesAndEveryStepOfALongOne)
{
    // A literal version of the rule: below 10 points the last n, else every (count / 100)-th
    // position from that step on (all of them below 100).
    const auto expected = [](int count, int n) {
        Points points;
        if (count < 10) {
            // With 5 points and n = 3 the start is 2, giving points 2, 3 and 4. An n of 10000
            // would start below zero and is held at 0, giving all five; n = 0 gives none.
            for (int i = std::max(0, count - n); i < count; ++i)
                points.emplace_back(static_cast<float>(i), static_cast<float>(i) * 10.f);
            return points;
        }
        // The division drops the remainder: 250 points give a step of 2 and positions 2, 4 up to
        // 248, 124 in all; 150 give a step of 1 and positions 1 to 149. Below 100 the step is 0,
        // which is right as the start but would loop for ever as the increment, so that is raised
        // to 1.
        const int step = count / 100;
        for (int i = step; i < count; i += std::max(step, 1))
            points.emplace_back(static_cast<float>(i), static_cast<float>(i) * 10.f);
        return points;
    };
    struct Case {
        int count, n;
        std::size_t size;
    };
    // From ten points on, n has no say: 250 points give 124 samples for n = 1 as for n = 288.
    for (const Case& c : {Case{5, 3, 3}, Case{5, 0, 0}, Case{5, 10000, 5}, Case{50, 3, 50},
                          Case{150, 1, 149}, Case{250, 1, 124}, Case{250, 288, 124}}) {
        const Points sampled = Series(c.count).Sample(c.n);
        EXPECT_EQ(sampled.size(), c.size) << c.count << " " << c.n;
        EXPECT_EQ(sampled, expected(c.count, c.n)) << c.count << " " << c.n;
    }
    Histogram series = Series(250);
    // SumRecent adds the open accumulator to the sampled points, not to all 250. The even
    // positions 2 to 248 sum to 15500, times ten is 155000, and the open 3 makes 155003.
    series.Accumulate(3.f);
    float sum = 3.f;
    for (int i = 2; i <= 248; i += 2)
        sum += static_cast<float>(i) * 10.f;
    EXPECT_FLOAT_EQ(series.SumRecent(288), sum);
}

TEST(TribeRecords, PushingTheAccumulatorClosesAPointAndStartsAgain)
{
    Histogram hunts;
    hunts.Accumulate(2.f);
    hunts.PushAccumulated(1.5f);
    // Nothing was gathered since the last push, yet a point of 0 is still added, so a quiet span
    // shows in the series instead of leaving a gap.
    hunts.PushAccumulated(1.75f);
    EXPECT_EQ(hunts.GetPoints(), (Points{{1.5f, 2.f}, {1.75f, 0.f}}));
    EXPECT_FLOAT_EQ(hunts.GetAccumulator(), 0.f);
}

TEST(TribeRecords, AFreshTrackerAllowsDiggingAndSavesTheCountsItWasAskedFor)
{
    TribeTracker tracker;
    EXPECT_EQ(tracker.GetExtractAmount(), 5);
    EXPECT_EQ(tracker.GetGatherAmount(), 5);
    EXPECT_TRUE(tracker.GetExGroundAllowed());
    EXPECT_EQ(tracker.GetCount(ObjType::eWeapon), 0);
    tracker.AddCount2(ObjType::eEdible, 2);
    tracker.AddKill();
    // The push closes the first kill into the history; the second stays in the accumulator. The
    // total after loading is 1 + 1 = 2 only if both parts are saved.
    tracker.GetHuntHistory()->PushAccumulated(1.f);
    tracker.AddKill();
    tracker.SetGatherAmount(9);
    tracker.SetExGroundAllowed(false);
    const std::string saved = SaveToText(tracker);

    TribeTracker loaded;
    LoadFromText(saved, loaded);
    EXPECT_EQ(SaveToText(loaded), saved);
    EXPECT_EQ(loaded.GetCount2(ObjType::eEdible), 2);
    EXPECT_EQ(loaded.GetGatherAmount(), 9);
    EXPECT_FALSE(loaded.GetExGroundAllowed());
    EXPECT_EQ(loaded.GetRecentTotal(999999), 2); // one closed hour and the open one
    // The weapon count asked for before the save stands in it as (23, 0).
    TribeTracker asked;
    asked.AddCount2(ObjType::eEdible, 2);
    // Asking for a count that is not there enters it as zero. The lookup therefore alters the
    // record, and two trackers with equal counts can save different texts.
    asked.GetCount(ObjType::eWeapon);
    TribeTracker unasked;
    unasked.AddCount2(ObjType::eEdible, 2);
    EXPECT_NE(SaveToText(asked), SaveToText(unasked));
}

TEST(TribeRecords, SentencesAreComposedByKind)
{
    struct Case {
        int kind;
        const char* text;
    };
    // N, G and S show which argument lands where. Kinds 8 and -1 lie outside the known range and
    // give an empty sentence, while the kind and day are kept as passed.
    for (const Case& c :
         {Case{0, "S"}, Case{1, "N of G died of S"}, Case{2, "G suffered through S"},
          Case{3, "N has joined G"}, Case{4, "N of G has caught S"}, Case{5, "N built a S"},
          Case{6, "N crafted a S"}, Case{7, "Your tribe killed N of G"}, Case{8, ""},
          Case{-1, ""}}) {
        const TimelineEvent event(c.kind, 3, "N", "G", "S");
        EXPECT_EQ(event.m_text, c.text) << c.kind;
        EXPECT_EQ(event.m_day, 3);
        EXPECT_EQ(event.m_kind, c.kind);
    }
    // The short constructor makes an event of kind 0, whose sentence is the subject alone, so
    // subject and text agree.
    const TimelineEvent plain(12, "A long winter");
    EXPECT_EQ(plain.m_kind, 0);
    EXPECT_EQ(plain.m_subject, "A long winter");
    EXPECT_EQ(plain.m_text, "A long winter");
}

TEST(TribeRecords, TheHistoryKeepsItsOrderAndStoredTexts)
{
    Timeline timeline;
    timeline.Append(TimelineEvent(1, "First"));
    TimelineEvent changed(1, 2, "Ana", "Kin", "a fever");
    // Composed afresh from its kind and names, the event would read "Ana of Kin died of a fever",
    // so a loader that rebuilt the sentence would be caught.
    changed.m_text = "told otherwise"; // a stored text is not composed again
    timeline.Append(changed);
    Timeline loaded;
    LoadFromText(SaveToText(timeline), loaded);
    const std::list<TimelineEvent> events = loaded.GetEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events.front().m_text, "First");
    EXPECT_EQ(events.back().m_text, "told otherwise");
    EXPECT_EQ(events.back().m_name, "Ana");
}

TEST(TribeRecords, DefaultDiscoveryAndSpeciesRecordsRoundTrip)
{
    const TribeDiscoverData loaded =
        testing_support::LoadedFromText<TribeDiscoverData>(SaveToText(TribeDiscoverData()));
    EXPECT_FLOAT_EQ(loaded.m_value, 1.f);
    EXPECT_EQ(loaded.m_tribeID, -1);
    // Joining the three strings tests them together: the result is empty only if each of them is.
    EXPECT_EQ(loaded.m_type + loaded.m_measure + loaded.m_leadsTo, "");

    Species species;
    species.m_description = "Wanderers";
    species.m_info = ObjInfo("Homo", "Nomad");
    const Species back = testing_support::LoadedFromText<Species>(SaveToText(species));
    EXPECT_EQ(back.m_description, "Wanderers");
    EXPECT_EQ(back.m_info, ObjInfo("Homo", "Nomad"));
}

TEST(TribeRecords, ATribeBaseOfFormatZeroKeepsTheLaterItemsAtTheirDefaults)
{
    GenTribe loaded;
    // The text ends after the prosperity, so the loader must stop there for format 0 instead of
    // reading on for the histories, tattoo and colours.
    LoadFromText(SaveToText(OldGenTribe()), loaded);
    EXPECT_EQ(loaded.GetMembers(), (std::list<int>{5, 6}));
    EXPECT_EQ(loaded.GetName(), "Elders");
    EXPECT_EQ(loaded.GetID(), 2);
    EXPECT_FLOAT_EQ(loaded.GetRelation(1), -20.f);
    EXPECT_EQ(loaded.GetColour(), sf::Color(40, 50, 60));
    EXPECT_EQ(loaded.GetProsperity(), 700);
    EXPECT_TRUE(loaded.GetProsperityHistory()->GetPoints().empty());
    EXPECT_TRUE(loaded.GetPopulationHistory()->GetPoints().empty());
    EXPECT_EQ(loaded.GetTattoo(), "");
    EXPECT_EQ(loaded.GetTattooColour(), sf::Color::Black);
    EXPECT_EQ(loaded.GetHairColour(), sf::Color::Black);
}
