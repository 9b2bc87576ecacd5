#include "core/Archive.h"
#include "core/RandGen.h"
#include "support/ArchiveText.h"
#include "support/TempWorkDir.h"

#include <boost/random/mersenne_twister.hpp>
#include <boost/random/normal_distribution.hpp>

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <sstream>

using testing_support::LoadFromText;
using testing_support::SaveToText;

namespace {

RandUnit Seeded(int seed)
{
    RandUnit unit;
    unit.Seed(seed);
    return unit;
}

// A unit's saved form written item by item, to build old and damaged records.
struct UnitRecord {
    int format = 1;
    int seed = 5489;
    int calls = 0;
    long long outputs = 0; // from format 1
    std::string engine;    // from format 2

    template <class Archive> void serialize(Archive& ar, unsigned)
    {
        ar& format& seed& calls;
        if (format >= 1) {
            ar& outputs;
        }
        if (format >= 2) {
            ar& engine;
        }
    }
};

// Both units give the same next draws of every kind and count the same.
void ExpectSameStream(RandUnit& a, RandUnit& b, int draws, const std::string& what)
{
    ASSERT_EQ(a.GetCalls(), b.GetCalls()) << what;
    for (int i = 0; i < draws; ++i) {
        switch (i % 4) {
        case 0:
        case 1:
            ASSERT_EQ(a.Next(), b.Next()) << what << " draw " << i;
            break;
        case 2:
            ASSERT_EQ(a.Normal(3.0f, 2.0f), b.Normal(3.0f, 2.0f)) << what << " draw " << i;
            break;
        default:
            ASSERT_EQ(a.Chance(0.5f), b.Chance(0.5f)) << what << " draw " << i;
        }
    }
    ASSERT_EQ(a.GetCalls(), b.GetCalls()) << what;
}

std::vector<RandUnit*> Units(RandGen& gen)
{
    return {&gen.m_baseRand,  &gen.m_drawRand, &gen.m_mapRand,
            &gen.m_waterRand, &gen.m_objRand,  &gen.m_extraRand};
}

// A set's saved form: its format number, then the six units in saved order.
struct SetRecord {
    int format = 0;
    UnitRecord units[6];

    template <class Archive> void serialize(Archive& ar, unsigned)
    {
        ar& format;
        for (UnitRecord& u : units) {
            ar& u;
        }
    }
};

} // namespace

TEST(RandUnitTest, DrawsFollowTheEngineExactly)
{
    RandUnit unit = Seeded(5489);
    EXPECT_EQ(unit.Next(), 97768); // 3499211612 / 35791 + 1

    // Seed 91519's first output, 4294954067, is past the last whole bucket and is redrawn.
    boost::random::mt19937 engine(91519u);
    ASSERT_EQ(engine(), 4294954067u);
    const int expected = static_cast<int>(engine() / 35791u) + 1;
    RandUnit redraw = Seeded(91519);
    EXPECT_EQ(redraw.Next(), expected);
    EXPECT_EQ(redraw.GetCalls(), 1);

    // Over many draws the values stay in 1..120000 and follow output / 35791 + 1.
    RandUnit many = Seeded(42);
    boost::random::mt19937 reference(42u);
    for (int i = 0; i < 200000; ++i) {
        std::uint32_t w;
        do {
            w = reference();
        } while (w / 35791u > 119999u);
        ASSERT_EQ(many.Next(), static_cast<int>(w / 35791u) + 1);
    }
}

TEST(RandUnitTest, EveryOperationCountsOneDraw)
{
    struct Case {
        const char* name;
        std::function<void(RandUnit&)> op;
    };
    const Case cases[] = {
        {"Next", [](RandUnit& u) { u.Next(); }},
        {"NextUnit", [](RandUnit& u) { u.NextUnit(); }},
        {"Chance(0)", [](RandUnit& u) { u.Chance(0.0f); }},
        {"Chance(-1)", [](RandUnit& u) { u.Chance(-1.0f); }},
        {"Chance(0.5)", [](RandUnit& u) { u.Chance(0.5f); }},
        {"Chance(1)", [](RandUnit& u) { u.Chance(1.0f); }},
        {"Chance(1.5)", [](RandUnit& u) { u.Chance(1.5f); }},
        {"Normal", [](RandUnit& u) { u.Normal(0.0f, 1.0f); }},
        {"Normal sigma 0", [](RandUnit& u) { u.Normal(4.0f, 0.0f); }},
    };
    for (const Case& c : cases) {
        RandUnit unit = Seeded(91519); // its first Next takes two outputs
        for (int i = 1; i <= 50; ++i) {
            c.op(unit);
            ASSERT_EQ(unit.GetCalls(), i) << c.name;
        }
    }

    RandUnit unit = Seeded(5489);
    for (int i = 0; i < 10; ++i) {
        unit.Next();
    }
    unit.Seed(7);
    EXPECT_EQ(unit.GetCalls(), 10) << "reseeding keeps the count";
    EXPECT_EQ(unit.Normal(4.0f, 0.0f), 4.0f);
}

TEST(RandUnitTest, ChanceBounds)
{
    RandUnit unit = Seeded(1);
    for (int i = 0; i < 20000; ++i) {
        EXPECT_FALSE(unit.Chance(0.0f));
        EXPECT_TRUE(unit.Chance(1.5f));
        const float u = unit.NextUnit();
        EXPECT_GT(u, 0.0f);
        EXPECT_LE(u, 1.0f);
    }
}

TEST(RandUnitTest, ChanceComparesInDouble)
{
    // Find where this stream draws exactly 12000 (0.1 of the range) and 120000, then ask a twin
    // at that position. 0.1f is a hair above 0.1, so it holds on 12000 in double; in float the
    // two would be equal and it would fail. A p of 1 fails only on the top draw.
    RandUnit scout = Seeded(5489);
    int at12000 = -1, atTop = -1;
    for (int i = 0; (at12000 < 0 || atTop < 0) && i < 5000000; ++i) {
        const int d = scout.Next();
        if (d == 12000 && at12000 < 0) {
            at12000 = i;
        }
        if (d == 120000 && atTop < 0) {
            atTop = i;
        }
    }
    ASSERT_GE(at12000, 0);
    ASSERT_GE(atTop, 0);

    RandUnit twin = Seeded(5489);
    for (int i = 0; i < at12000; ++i) {
        twin.Next();
    }
    EXPECT_TRUE(twin.Chance(0.1f));

    RandUnit top = Seeded(5489);
    for (int i = 0; i < atTop; ++i) {
        top.Next();
    }
    EXPECT_FALSE(top.Chance(1.0f));
}

TEST(RandUnitTest, UnitsOfASetAreIndependentStreams)
{
    RandGen gen;
    gen.Seed(2024);
    for (int i = 0; i < 500; ++i) {
        gen.m_objRand.Next();
        gen.m_objRand.Normal(0.0f, 1.0f);
    }
    for (RandUnit* unit : Units(gen)) {
        if (unit == &gen.m_objRand) {
            continue;
        }
        RandUnit fresh = Seeded(2024);
        EXPECT_EQ(unit->GetCalls(), 0);
        ExpectSameStream(*unit, fresh, 100, "untouched unit");
    }
    EXPECT_EQ(gen.m_objRand.GetCalls(), 1000);

    // Two units with the same seed give the same sequence, and drawing from one leaves the other.
    RandUnit a = Seeded(99), b = Seeded(99);
    for (int i = 0; i < 37; ++i) {
        a.Next();
    }
    for (int i = 0; i < 37; ++i) {
        b.Next();
    }
    ExpectSameStream(a, b, 400, "same seed");
}

TEST(RandUnitTest, SeededNormalDependsOnlyOnItsArguments)
{
    RandGen gen;
    gen.Seed(3);
    EXPECT_EQ(gen.SeededNormal(7, 10.0f, 0.0f), 10.0f);

    const float first = gen.SeededNormal(7, 2.0f, 3.0f);
    gen.m_mapRand.Next();
    gen.SeededNormal(8, 0.0f, 1.0f);
    EXPECT_EQ(gen.SeededNormal(7, 2.0f, 3.0f), first);

    boost::random::mt19937 engine(7u);
    const double z = boost::random::normal_distribution<double>(0.0, 1.0)(engine);
    EXPECT_EQ(first, static_cast<float>(z * 3.0f + 2.0f));
    for (RandUnit* unit : Units(gen)) {
        EXPECT_EQ(unit->GetCalls(), unit == &gen.m_mapRand ? 1 : 0);
    }

    // A fresh set's plain engine starts from the default seed 5489 until first reseeded; that
    // state is never observable through SeededNormal, which always reseeds first.
    RandGen other;
    EXPECT_EQ(other.SeededNormal(7, 2.0f, 3.0f), first);
}

TEST(RandUnitTest, DrawCountWrapsInsteadOfOverflowing)
{
    UnitRecord record;
    record.calls = INT_MAX;
    RandUnit unit;
    LoadFromText(SaveToText(record), unit);
    unit.Next();
    EXPECT_EQ(unit.GetCalls(), INT_MIN);
}

TEST(RandUnitTest, LogCallsWritesFiveLabelledCounts)
{
    testing_support::TempWorkDir dir;
    RandGen gen;
    gen.Seed(1);
    int n = 1;
    for (RandUnit* unit : Units(gen)) {
        for (int i = 0; i < n; ++i) {
            unit->Next();
        }
        ++n;
    }
    gen.LogCalls();
    // base 1, draw 2, map 3, water 4, obj 5, extra 6; the base unit is not logged.
    EXPECT_EQ(dir.ReadFile("log.txt"), "\nCalls since mapseed: 3"
                                       "\nCalls since objseed: 5"
                                       "\nCalls since drawseed: 2"
                                       "\nCalls since waterseed: 4"
                                       "\nCalls since extraseed: 6");
}

TEST(RandReplayTest, RestoredSetContinuesEveryStream)
{
    struct History {
        const char* name;
        int seed;
        std::function<void(RandGen&)> play;
    };
    const History histories[] = {
        {"plain draws", 5489,
         [](RandGen& g) {
             for (RandUnit* u : Units(g)) {
                 for (int i = 0; i < 100; ++i) {
                     u->Next();
                 }
             }
         }},
        {"first output redrawn", 91519,
         [](RandGen& g) {
             g.m_objRand.Next();
             g.m_mapRand.Chance(0.3f);
         }},
        {"mixed normal draws", 77,
         [](RandGen& g) {
             for (int i = 0; i < 300; ++i) {
                 g.m_mapRand.Normal(0.0f, 1.0f);
                 g.m_mapRand.Next();
                 g.m_waterRand.Chance(0.25f);
                 g.m_extraRand.Normal(5.0f, 2.0f);
             }
         }},
        {"reseeded after draws", 11,
         [](RandGen& g) {
             for (int i = 0; i < 10; ++i) {
                 g.m_objRand.Normal(0.0f, 1.0f);
             }
             g.m_objRand.Seed(12345);
             for (int i = 0; i < 5; ++i) {
                 g.m_objRand.Next();
             }
         }},
        {"each unit its own count", -5,
         [](RandGen& g) {
             int n = 1;
             for (RandUnit* u : Units(g)) {
                 for (int i = 0; i < n * 7; ++i) {
                     i % 3 == 0 ? (void)u->Normal(1.0f, 1.0f) : (void)u->Next();
                 }
                 ++n;
             }
         }},
    };
    for (const History& h : histories) {
        RandGen played;
        played.Seed(h.seed);
        h.play(played);

        RandGen loaded;
        LoadFromText(SaveToText(played), loaded);
        loaded.Restore();

        std::vector<RandUnit*> twins = Units(played);
        std::vector<RandUnit*> restored = Units(loaded);
        for (std::size_t i = 0; i < twins.size(); ++i) {
            ExpectSameStream(*restored[i], *twins[i], 1000,
                             std::string(h.name) + ", unit " + std::to_string(i));
        }
    }
}

TEST(RandReplayTest, SavedFormOrderAndFormats)
{
    RandGen gen;
    gen.Seed(8);
    int n = 1;
    for (RandUnit* u : Units(gen)) { // base, draw, map, water, obj, extra
        for (int i = 0; i < n; ++i) {
            u->Next();
        }
        ++n;
    }

    // Saved in the order base, water, draw, obj, map, extra, each format 2 with its count and
    // its engine.
    SetRecord record;
    LoadFromText(SaveToText(gen), record);
    EXPECT_EQ(record.format, 0);
    const int expectedCalls[] = {1, 4, 2, 5, 3, 6};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(record.units[i].format, 2);
        EXPECT_FALSE(record.units[i].engine.empty());
        EXPECT_EQ(record.units[i].seed, 8);
        EXPECT_EQ(record.units[i].calls, expectedCalls[i]) << i;
        EXPECT_GE(record.units[i].outputs, expectedCalls[i]);
    }
}

TEST(RandReplayTest, OldAndDamagedRecords)
{
    // A format-0 record has no output count: it restores by the draw count, which is exact for
    // plain draws.
    RandUnit twin = Seeded(5489);
    for (int i = 0; i < 10; ++i) {
        twin.Next();
    }
    UnitRecord old;
    old.format = 0;
    old.seed = 5489;
    old.calls = 10;
    RandUnit unit;
    LoadFromText(SaveToText(old), unit);
    unit.Restore();
    ExpectSameStream(unit, twin, 1000, "format 0");

    // Negative or huge counts jump ahead instead of hanging or crashing.
    for (long long outputs : {-5LL, 2000000000LL, LLONG_MAX}) {
        UnitRecord damaged;
        damaged.outputs = outputs;
        RandUnit u;
        LoadFromText(SaveToText(damaged), u);
        u.Restore();
        const int d = u.Next();
        EXPECT_GE(d, 1);
        EXPECT_LE(d, 120000);
    }
    UnitRecord negativeCalls;
    negativeCalls.format = 0;
    negativeCalls.calls = -5;
    RandUnit u;
    LoadFromText(SaveToText(negativeCalls), u);
    u.Restore();
    EXPECT_EQ(u.GetCalls(), -5);

    // A newer format is refused with a log line.
    testing_support::TempWorkDir dir;
    UnitRecord newer;
    newer.format = 3;
    RandUnit refused;
    EXPECT_THROW(LoadFromText(SaveToText(newer), refused), std::exception);
    EXPECT_NE(dir.ReadFile("log.txt").find("ERROR: "), std::string::npos);
}

// A load takes the saved engine, not a replay of its outputs, so that a long game loads at once;
// an engine that no twister could be in is replayed from the seed.
TEST(RandReplayTest, TheSavedEngineResumesAndADamagedOneIsReplayed)
{
    RandUnit played = Seeded(77);
    for (int i = 0; i < 500; ++i) {
        i % 3 == 0 ? (void)played.Normal(0.f, 1.f) : (void)played.Next();
    }
    UnitRecord saved;
    LoadFromText(SaveToText(played), saved);
    ASSERT_EQ(saved.format, 2);
    std::string zeros = "0";
    for (int i = 1; i < 624; ++i) {
        zeros += " 0";
    }
    struct Case {
        const char* what;
        std::string engine;
        long long outputs;
    };
    const Case cases[] = {
        {"the engine, not the count", saved.engine, 0}, // a replay of 0 outputs would differ
        {"no engine", "", saved.outputs},
        {"not numbers", "twister", saved.outputs},
        {"too few words", "1 2 3", saved.outputs},
        {"too many words", saved.engine + " 9", saved.outputs},
        {"all zero", zeros, saved.outputs},
    };
    for (const Case& c : cases) {
        UnitRecord record = saved;
        record.engine = c.engine;
        record.outputs = c.outputs;
        RandUnit loaded;
        LoadFromText(SaveToText(record), loaded);
        loaded.Restore(); // as a loaded game does: it keeps what the load put in place
        RandUnit twin = played;
        ExpectSameStream(loaded, twin, 1000, c.what);
    }
}
