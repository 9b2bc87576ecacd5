/*
 * Drives the game clock through its public calls and checks the calendar, the periodic tests, the
 * saved form and the named stopwatches. Calendar tests mostly start from a clock set up from a
 * small XML document, advance it and compare the tick within the year with the running hour, day
 * and year. Save tests go through a plain record with the same fields in the same order, so that a
 * test can read or damage a single field before the clock loads the text. Stopwatch tests pass in
 * a time source they move by hand, which makes the microsecond limits exact.
 */
#include "core/Archive.h"
#include "core/Counter.h"
#include "support/ArchiveText.h"
#include "support/TempWorkDir.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <atomic>
#include <sstream>

using testing_support::LoadFromText;
using testing_support::SaveToText;

namespace {

// Wraps the given elements in the localmap root, so a test spells out only the settings it cares
// about; an empty body stands for a map with both frequencies absent.
std::unique_ptr<tinyxml2::XMLDocument> MapDoc(const std::string& body)
{
    auto doc = std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
    doc->Parse(("<localmap>" + body + "</localmap>").c_str());
    return doc;
}

// A fresh clock at the start of a new game, water 4 and temperature 30.
std::unique_ptr<Counter> NewGameClock()
{
    auto doc = MapDoc("<temperatureUpdateFrequency>30</temperatureUpdateFrequency>"
                      "<waterUpdateFrequency>4</waterUpdateFrequency>");
    // The document is destroyed when this function returns, so the clock handed back has to work
    // from values taken during Init.
    auto counter = std::make_unique<Counter>();
    counter->Init(doc.get());
    return counter;
}

// The clock's saved form, written item by item so that a test can damage any of them.
struct ClockRecord {
    // The defaults form a valid new clock: 12 days of 7200 ticks and 4 seasons of 21600 both make
    // 86400. A test can then change one field and know that the change caused the result.
    int format = 0;
    int tick = 0, ticksPerYear = 86400, ticksPerSeason = 21600, day = 1, year = 1, hour = 0;
    int ticksPerDay = 7200, water = 4, temperature = 30;

    template <class Archive> void serialize(Archive& ar, unsigned)
    {
        // The order is the contract here: values are matched by position, so swapping two fields
        // would load one into the other. The format number goes first, ahead of the fields it
        // describes.
        ar& format& tick& ticksPerYear& ticksPerSeason& day& year& hour& ticksPerDay& water&
            temperature;
    }
};

} // namespace

TEST(CounterTest, InitSetsCalendarAndReadsFrequencies)
{
    testing_support::TempWorkDir dir;
    auto counter = NewGameClock();
    EXPECT_EQ(counter->GetTicksPerDay(), 7200);
    EXPECT_EQ(counter->GetTicksPerYear(), 86400);
    EXPECT_EQ(counter->GetTicksPerSeason(), 21600);
    // An hour is derived from the day: 7200 / 24 = 300 ticks.
    EXPECT_EQ(counter->GetTicksPerHour(), 300);
    EXPECT_EQ(counter->GetTemperatureUpdateFrequency(), 30);
    EXPECT_EQ(counter->GetWaterUpdateFrequency(), 4);
    EXPECT_EQ(counter->GetTick(), 0);
    EXPECT_EQ(counter->GetHour(), 0);
    EXPECT_EQ(counter->GetDay(), 1);
    EXPECT_EQ(counter->GetYear(), 1);
    EXPECT_EQ(dir.ReadFile("log.txt"), "");
}

TEST(CounterTest, ShippedMapDataHoldsBothFrequencies)
{
    testing_support::TempWorkDir dir;
    dir.LinkRuntime("data");
    tinyxml2::XMLDocument doc(true, tinyxml2::PRESERVE_WHITESPACE);
    ASSERT_EQ(doc.LoadFile("data/localmap.xml"), tinyxml2::XML_SUCCESS);
    Counter counter;
    counter.Init(&doc);
    EXPECT_EQ(dir.ReadFile("log.txt"), "") << "both are bare positive digits";
    EXPECT_GE(counter.GetWaterUpdateFrequency(), 1);
    EXPECT_GE(counter.GetTemperatureUpdateFrequency(), 1);
}

TEST(CounterTest, FrequencyOutOfRangeIsLoggedAndBounded)
{
    struct Case {
        std::string body;
        std::string log;
        int water = 1;
    };
    const std::string tempWarning = "\nWARNING: temperatureUpdateFrequency below 1, using 1";
    const std::string waterWarning = "\nWARNING: waterUpdateFrequency below 1, using 1";
    // The text "four" passes through both steps: the parser logs its two alerts and yields 0, then
    // the lower bound logs its warning and yields 1. A missing element gives the warning alone.
    // Temperature is handled before water, which fixes the order of the expected lines.
    const Case cases[] = {
        {"", tempWarning + waterWarning},
        {"<temperatureUpdateFrequency>0</temperatureUpdateFrequency>"
         "<waterUpdateFrequency>-3</waterUpdateFrequency>",
         tempWarning + waterWarning},
        {"<temperatureUpdateFrequency>30</temperatureUpdateFrequency>"
         "<waterUpdateFrequency>four</waterUpdateFrequency>",
         "\nALERT MYLEXICAL FAILED STRINGTOINT ID: waterUpdateFrequency"
         "\nALERT MYLEXICAL FAILED STRINGTOINT: four" +
             waterWarning},
        {"<temperatureUpdateFrequency>30</temperatureUpdateFrequency>"
         "<waterUpdateFrequency>2147483647</waterUpdateFrequency>",
         "\nWARNING: waterUpdateFrequency above 1000000, using 1000000", 1000000},
    };
    for (const Case& c : cases) {
        testing_support::TempWorkDir dir;
        auto doc = MapDoc(c.body);
        Counter counter;
        counter.Init(doc.get());
        EXPECT_GE(counter.GetTemperatureUpdateFrequency(), 1) << c.body;
        EXPECT_EQ(counter.GetWaterUpdateFrequency(), c.water) << c.body;
        EXPECT_EQ(dir.ReadFile("log.txt"), c.log) << c.body;
        // The clock stands at tick 0, a multiple of whatever period was settled on, so this holds
        // in each case.
        EXPECT_TRUE(counter.IsTemperatureTick());
    }
}

TEST(CounterTest, Rollover)
{
    struct Case {
        int ticks, tick, hour, day, year;
    };
    // The tick starts again at 0 each year while the day keeps counting. For 2 * 86400 + 301 ticks
    // the tick is 301, the hour 301 / 300 = 1, the day 1 + 24 = 25 and the year 3.
    const Case cases[] = {
        {299, 299, 0, 1, 1},
        {300, 300, 1, 1, 1},
        {7199, 7199, 23, 1, 1},
        {7200, 7200, 0, 2, 1},
        {86399, 86399, 23, 12, 1},
        {86400, 0, 0, 13, 2},
        {2 * 86400 + 301, 301, 1, 25, 3},
    };
    for (const Case& c : cases) {
        auto counter = NewGameClock();
        counter->Advance(c.ticks);
        EXPECT_EQ(counter->GetTick(), c.tick) << c.ticks;
        EXPECT_EQ(counter->GetHour(), c.hour) << c.ticks;
        EXPECT_EQ(counter->GetDay(), c.day) << c.ticks;
        EXPECT_EQ(counter->GetYear(), c.year) << c.ticks;
    }
}

TEST(CounterTest, AdvanceOfNothingAndResetKeepsConstants)
{
    auto counter = NewGameClock();
    counter->Advance(0);
    // Zero and negative amounts leave the clock where it is; it cannot be run backwards.
    counter->Advance(-5);
    EXPECT_EQ(counter->GetTick(), 0);

    // 90000 ticks pass the end of the year and reach tick 3600, hour 12, day 13 of year 2, so each
    // of the four calendar values differs from its start before Reset.
    counter->Advance(90000);
    counter->RestartTimer("kept");
    counter->Reset();
    EXPECT_EQ(counter->GetTick(), 0);
    EXPECT_EQ(counter->GetHour(), 0);
    EXPECT_EQ(counter->GetDay(), 1);
    EXPECT_EQ(counter->GetYear(), 1);
    EXPECT_EQ(counter->GetTicksPerDay(), 7200);
    EXPECT_EQ(counter->GetTicksPerYear(), 86400);
    EXPECT_EQ(counter->GetWaterUpdateFrequency(), 4);
    EXPECT_EQ(counter->GetTemperatureUpdateFrequency(), 30);
}

TEST(CounterTest, PhasesAndDarkness)
{
    enum Phase { eDay, eNightfall, eDarkness, eFirstLight };
    struct Case {
        int tickOfDay;
        Phase phase;
        float darkness;
    };
    // The rows sit on both sides of each phase change. Darkness is negative and moves in a
    // straight line over 900 ticks: at 4050 it is 450 / 900 of 50, giving -25, and at 6750 the
    // same fraction is left.
    const Case cases[] = {
        {0, eDay, 0.0f},
        {3600, eDay, 0.0f},
        {3601, eNightfall, -0.0f},
        {4050, eNightfall, -25.0f},
        {4500, eNightfall, -50.0f},
        {4501, eDarkness, -50.0f},
        {6300, eDarkness, -50.0f},
        {6301, eFirstLight, -50.0f},
        {6750, eFirstLight, -25.0f},
        {7199, eFirstLight, 0.0f},
    };
    for (int day : {0, 5}) { // the same hours on a later day
        for (const Case& c : cases) {
            auto counter = NewGameClock();
            counter->Advance(day * 7200 + c.tickOfDay);
            EXPECT_EQ(counter->IsDaytime(), c.phase == eDay) << c.tickOfDay;
            EXPECT_EQ(counter->IsNightfall(), c.phase == eNightfall) << c.tickOfDay;
            EXPECT_EQ(counter->IsDarkness(), c.phase == eDarkness) << c.tickOfDay;
            EXPECT_EQ(counter->IsFirstLight(), c.phase == eFirstLight) << c.tickOfDay;
            // One tick of the fade is 50 / 900, about 0.056, so the tolerance covers the value one
            // tick after dusk begins or before dawn ends, but not two ticks.
            EXPECT_NEAR(counter->GetDarkness(50), c.darkness, 0.06f) << c.tickOfDay;
        }
    }
}

TEST(CounterTest, PeriodicTests)
{
    auto counter = NewGameClock();
    int every30 = 0, every30at15 = 0, hourly = 0, twelfths = 0, temperature = 0;
    for (int i = 0; i < 86400; ++i) {
        // Read before the clock moves on, so the loop sees ticks 0 to 86399 once each, one whole
        // year.
        const int tick = counter->GetTick();
        EXPECT_EQ(counter->IsEvery(30, 0), tick % 30 == 0);
        EXPECT_EQ(counter->IsEvery(30, 15), tick % 30 == 15);
        EXPECT_EQ(counter->IsDayFractionTick(24), tick % 300 == 0);
        EXPECT_EQ(counter->IsDayFractionTick(24, 0), counter->IsDayFractionTick(24));
        EXPECT_EQ(counter->IsTwelfthOfYear(0), tick % 7200 == 0);
        every30 += counter->IsEvery(30, 0);
        every30at15 += counter->IsEvery(30, 15);
        hourly += counter->IsDayFractionTick(24);
        twelfths += counter->IsTwelfthOfYear(0);
        temperature += counter->IsTemperatureTick();
        // A period that works out below 1 never holds, and never divides by zero.
        EXPECT_FALSE(counter->IsEvery(0, 0));
        EXPECT_FALSE(counter->IsEvery(-30, 0));
        EXPECT_FALSE(counter->IsDayFractionTick(0));
        // 7200 / 7201 is 0 in whole numbers, so this too is a period below 1, reached by division
        // instead of being passed in.
        EXPECT_FALSE(counter->IsDayFractionTick(7201, 3));
        counter->Tick();
    }
    // The totals follow from the year length: 86400 / 30 = 2880, 86400 / 300 = 288 and 86400 /
    // 7200 = 12. An offset moves the hits without changing their number.
    EXPECT_EQ(every30, 2880);
    EXPECT_EQ(every30at15, 2880);
    EXPECT_EQ(hourly, 288);
    EXPECT_EQ(twelfths, 12);
    EXPECT_EQ(temperature, 2880);
}

TEST(CounterTest, FutureTickWrapsWithinTheYear)
{
    auto counter = NewGameClock();
    // A delay of 0 gives -1, which is not a tick of the year, so it cannot be mistaken for a time
    // to wait for.
    EXPECT_EQ(counter->FutureTick(0), -1);
    EXPECT_EQ(counter->FutureTick(5), 5);
    counter->Advance(86395);
    EXPECT_EQ(counter->FutureTick(0), -1);
    EXPECT_EQ(counter->FutureTick(4), 86399);
    // 86395 + 5 is 86400, one past the last tick, and wraps to 0; a delay of 10 lands on 5.
    EXPECT_EQ(counter->FutureTick(5), 0);
    EXPECT_EQ(counter->FutureTick(10), 5);
}

TEST(CounterTest, ArchiveRoundTripKeepsCalendarAndDropsTimers)
{
    int64_t nowUs = 0;
    auto counter = NewGameClock();
    // This is 108451 ticks: 15 whole days and 451 ticks, so day 16 and hour 1. Taking off one year
    // leaves tick 22051 of year 2.
    counter->Advance(86400 + 7200 * 3 + 451);
    counter->RestartTimer("Playtime");
    const std::string text = SaveToText(*counter);

    // Reading the clock's own text through the record pins the order and meaning of the saved
    // fields, which a round trip through Counter alone would not show.
    ClockRecord record;
    LoadFromText(text, record);
    EXPECT_EQ(record.format, 0);
    EXPECT_EQ(record.tick, 7200 * 3 + 451);
    EXPECT_EQ(record.ticksPerYear, 86400);
    EXPECT_EQ(record.ticksPerSeason, 21600);
    EXPECT_EQ(record.day, 16);
    EXPECT_EQ(record.year, 2);
    EXPECT_EQ(record.hour, 1);
    EXPECT_EQ(record.ticksPerDay, 7200);
    EXPECT_EQ(record.water, 4);
    EXPECT_EQ(record.temperature, 30);

    Counter loaded([&nowUs] { return sf::microseconds(nowUs); });
    LoadFromText(text, loaded);
    // A whole year of ticks takes both clocks over a year end, so a wrong loaded constant would
    // show up as a difference at some rollover.
    for (int i = 0; i < 86400; ++i) {
        ASSERT_EQ(loaded.GetTick(), counter->GetTick());
        ASSERT_EQ(loaded.GetHour(), counter->GetHour());
        ASSERT_EQ(loaded.GetDay(), counter->GetDay());
        ASSERT_EQ(loaded.GetYear(), counter->GetYear());
        counter->Tick();
        loaded.Tick();
    }
    // Moved after loading, so a stopwatch started during the load would read 5000 ms. One that is
    // first created by the query reads 0.
    nowUs = 5000000;
    EXPECT_EQ(loaded.ElapsedMs("Playtime"), 0) << "a loaded clock starts with no stopwatches";
}

TEST(CounterTest, DamagedSaveIsMendedOrRefused)
{
    {
        testing_support::TempWorkDir dir;
        ClockRecord record;
        // Bad frequencies are raised to 1 with a warning and the load goes on, unlike the calendar
        // faults below, which end it. Water comes before temperature here, the order of the saved
        // fields.
        record.water = 0;
        record.temperature = -2;
        Counter counter;
        LoadFromText(SaveToText(record), counter);
        EXPECT_EQ(counter.GetWaterUpdateFrequency(), 1);
        EXPECT_EQ(counter.GetTemperatureUpdateFrequency(), 1);
        EXPECT_EQ(dir.ReadFile("log.txt"),
                  "\nWARNING: waterUpdateFrequency below 1, using 1"
                  "\nWARNING: temperatureUpdateFrequency below 1, using 1");
    }

    struct Case {
        const char* what;
        void (*damage)(ClockRecord&);
    };
    // The calendar constants must match exactly: even one tick more or less is refused. Hours run
    // from 0 to 23, ticks from 0 to one below the year length, and days and years from 1 to one
    // below the largest int.
    const Case refused[] = {
        {"ticks per day below 24", [](ClockRecord& r) { r.ticksPerDay = 23; }},
        {"no ticks per day", [](ClockRecord& r) { r.ticksPerDay = 0; }},
        {"a tick more a day", [](ClockRecord& r) { r.ticksPerDay = 7201; }},
        {"the largest int a day", [](ClockRecord& r) { r.ticksPerDay = 2147483647; }},
        {"no ticks per season", [](ClockRecord& r) { r.ticksPerSeason = 0; }},
        {"a tick less a season", [](ClockRecord& r) { r.ticksPerSeason = 21599; }},
        {"the largest int a season", [](ClockRecord& r) { r.ticksPerSeason = 2147483647; }},
        {"ticks per year below 12", [](ClockRecord& r) { r.ticksPerYear = 11; }},
        {"a tick more a year", [](ClockRecord& r) { r.ticksPerYear = 86401; }},
        {"the largest int a year",
         [](ClockRecord& r) {
             r.ticksPerYear = 2147483647;
             // The tick lies inside the damaged year, so comparing it with the record's own year
             // length would not catch this record.
             r.tick = 90000;
         }},
        {"the smallest calendar that would tick",
         [](ClockRecord& r) {
             r.ticksPerDay = 24;
             r.ticksPerSeason = 1;
             r.ticksPerYear = 12;
             // Tick 11 is the last of a 12-tick year, which makes the record consistent in itself.
             // It is still refused because the calendar is not the expected one.
             r.tick = 11;
         }},
        {"negative tick", [](ClockRecord& r) { r.tick = -1; }},
        {"tick past the year", [](ClockRecord& r) { r.tick = r.ticksPerYear; }},
        {"newer format", [](ClockRecord& r) { r.format = 1; }},
        {"format below 0", [](ClockRecord& r) { r.format = -1; }},
        {"hour below 0", [](ClockRecord& r) { r.hour = -1; }},
        {"hour past the day", [](ClockRecord& r) { r.hour = 24; }},
        {"day 0", [](ClockRecord& r) { r.day = 0; }},
        {"day -1", [](ClockRecord& r) { r.day = -1; }},
        {"last day of the ints", [](ClockRecord& r) { r.day = 2147483647; }},
        {"year 0", [](ClockRecord& r) { r.year = 0; }},
        {"year -1", [](ClockRecord& r) { r.year = -1; }},
        {"last year of the ints", [](ClockRecord& r) { r.year = 2147483647; }},
    };
    for (const Case& c : refused) {
        testing_support::TempWorkDir dir;
        ClockRecord record;
        c.damage(record);
        Counter counter;
        // A refusal has two parts, an exception for the caller and an ERROR line in the log, and
        // both are required.
        EXPECT_THROW(LoadFromText(SaveToText(record), counter), std::exception) << c.what;
        EXPECT_NE(dir.ReadFile("log.txt").find("ERROR: "), std::string::npos) << c.what;
    }

    // The edges that are accepted.
    ClockRecord edges;
    // Hour 23 is accepted next to tick 0, so the hour is checked for its range only, not against
    // the tick.
    edges.hour = 23;
    // One below the largest int still leaves room for the next increment, which is why 2147483647
    // itself is refused above.
    edges.day = 2147483646;
    edges.year = 2147483646;
    Counter late;
    LoadFromText(SaveToText(edges), late);
    EXPECT_EQ(late.GetDay(), 2147483646);
    ClockRecord lastTick;
    lastTick.tick = 86399;
    Counter last;
    LoadFromText(SaveToText(lastTick), last);
    EXPECT_EQ(last.GetTick(), 86399);
}

namespace {

// Wall-clock time under the test's control, so the stopwatch tests never sleep.
struct FakeTime {
    int64_t us = 0;
    Counter::TimeSource Source()
    {
        // The function keeps a pointer to this object, so the object must stay in place and
        // outlive the clock. The tests ensure that by declaring it before the Counter.
        return [this] { return sf::microseconds(us); };
    }
};

} // namespace

TEST(CounterTimerTest, IntervalIsStrictAndRestartsOnTrue)
{
    FakeTime time;
    Counter counter(time.Source());
    // Starting away from zero shows that the first call begins timing now and does not measure
    // from the source's origin.
    time.us = 123456;
    EXPECT_FALSE(counter.IntervalPassedSec(1, "AchieveMg")) << "the first call only starts it";
    time.us += 1000000;
    EXPECT_FALSE(counter.IntervalPassedSec(1, "AchieveMg")) << "exactly one second is not more";
    time.us += 1;
    EXPECT_TRUE(counter.IntervalPassedSec(1, "AchieveMg"));
    time.us += 999999;
    EXPECT_FALSE(counter.IntervalPassedSec(1, "AchieveMg")) << "a true restarts the stopwatch";
    // This makes 1000001 microseconds since the last true, just past the limit.
    time.us += 2;
    EXPECT_TRUE(counter.IntervalPassedSec(1, "AchieveMg"));

    EXPECT_FALSE(counter.IntervalPassedMs(300, "UITime"));
    // The millisecond test compares whole milliseconds: 300999 microseconds count as 300, not more
    // than 300, and one more makes 301. The seconds test above already turns true a single
    // microsecond past its limit.
    time.us += 300999; // 300 whole milliseconds
    EXPECT_FALSE(counter.IntervalPassedMs(300, "UITime"));
    time.us += 1;
    EXPECT_TRUE(counter.IntervalPassedMs(300, "UITime"));
    EXPECT_FALSE(counter.IntervalPassedMs(300, "UITime"));
}

TEST(CounterTimerTest, StopwatchesAreCreatedOnFirstUse)
{
    FakeTime time;
    Counter counter(time.Source());
    // The query itself creates the stopwatch at time 0, which is why it reads 2500 microseconds
    // later, or 2 whole milliseconds.
    EXPECT_EQ(counter.ElapsedMs("DrawUI"), 0);
    counter.AddTimer("gameloop");
    time.us = 2500;
    EXPECT_EQ(counter.ElapsedMs("DrawUI"), 2);
    EXPECT_EQ(counter.ElapsedUs("DrawUI"), 2500);
    counter.AddTimer("gameloop"); // keeps running untouched
    EXPECT_EQ(counter.ElapsedUs("gameloop"), 2500);
    // Unlike AddTimer, this moves the start of an existing stopwatch to 2500, so at 3000 it reads
    // 500.
    counter.RestartTimer("gameloop");
    counter.RestartTimer("TE:One"); // created by a restart
    time.us = 3000;
    EXPECT_EQ(counter.ElapsedUs("gameloop"), 500);
    EXPECT_EQ(counter.ElapsedUs("TE:One"), 500);
}
