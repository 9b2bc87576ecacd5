/*
 * Pins down the exact bytes Log puts in log.txt and which repeats of a cause LogDue lets through.
 * Each entry begins with its newline instead of ending with one, so an empty text still writes one
 * byte and the last line stays open.
 */
#include "core/Log.h"

#include "support/TempWorkDir.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct LogCase {
    const char* what;
    std::function<void()> call;
    std::string bytes; // the whole file after one call on an empty log
};

} // namespace

TEST(LogWriter, EachFormWritesExactBytes)
{
    // One float is written with eight decimals, two floats with six each. The value 1e20f shows
    // the float actually stored, 100000002004087734272, not a rounded power of ten.
    const LogCase cases[] = {
        {"text", [] { Log("GM: Deleting everything"); }, "\nGM: Deleting everything"},
        {"empty text", [] { Log(""); }, "\n"},
        {"int", [] { Log("ALERT: No task with ID", 17); }, "\nALERT: No task with ID: 17"},
        {"negative int", [] { Log("a", -5); }, "\na: -5"},
        {"zero", [] { Log("a", 0); }, "\na: 0"},
        {"two ints", [] { Log("a", 3, -4); }, "\na: 3 -4"},
        {"cell", [] { Log("a", sf::Vector2i(3, -4)); }, "\na: 3 -4"},
        {"float", [] { Log("a", 0.5f); }, "\na: 0.50000000"},
        {"float 0.1", [] { Log("a", 0.1f); }, "\na: 0.10000000"},
        {"large float", [] { Log("a", 1e20f); }, "\na: 100000002004087734272.00000000"},
        {"two floats", [] { Log("a", 1.f, 2.25f); }, "\na: 1.000000 2.250000"},
        {"text value", [] { Log("a", std::string("b c")); }, "\na: b c"},
        {"empty text value", [] { Log("a", std::string()); }, "\na: "},
        {"embedded newlines", [] { Log("one\ntwo\n"); }, "\none\ntwo\n"},
        {"high bytes", [] { Log("caf\xe9 \xb0"); }, "\ncaf\xe9 \xb0"},
    };
    for (const LogCase& c : cases) {
        // A new directory for each case keeps the bytes of earlier calls out of the comparison.
        testing_support::TempWorkDir dir;
        dir.WriteFile("log.txt", "");
        c.call();
        EXPECT_EQ(dir.ReadFile("log.txt"), c.bytes) << c.what;
    }
}

TEST(LogWriter, AppendsAndCreatesTheFile)
{
    testing_support::TempWorkDir dir;
    // No log.txt was written beforehand, so this call has to create it.
    Log("first");
    Log("second", 2);
    EXPECT_EQ(dir.ReadFile("log.txt"), "\nfirst\nsecond: 2");
}

TEST(LogWriter, UnopenableLogLosesTheEntryQuietly)
{
    testing_support::TempWorkDir dir;
    // A folder in its place: permission bits would not stop root.
    boost::filesystem::create_directory("log.txt");
    // Captures standard output to show that the failure is not reported there either.
    testing::internal::CaptureStdout();
    EXPECT_NO_THROW(Log("lost"));
    EXPECT_NO_THROW(Log("lost", 1.5f));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_TRUE(boost::filesystem::is_empty("log.txt"));
}

// A cause is written at its 1st, 10th, 100th... occurrence, each after a line with the count; each
// cause counts by itself, and a new world starts every count again.
TEST(LogBounded, ARepeatedCauseIsWrittenAtEachPowerOfTen)
{
    testing_support::TempWorkDir dir;
    std::string due;
    for (int n = 1; n <= 2000; ++n) {
        // LogDue writes only the count line; the entry itself is left to the caller, so the file
        // below holds no line for the first occurrence.
        if (LogDue("ERROR: a"))
            due += std::to_string(n) + " ";
    }
    EXPECT_EQ(due, "1 10 100 1000 ");
    EXPECT_EQ(dir.ReadFile("log.txt"), "\nRepeated 10 times: ERROR: a"
                                       "\nRepeated 100 times: ERROR: a"
                                       "\nRepeated 1000 times: ERROR: a");
    EXPECT_TRUE(LogDue("ERROR: b"));
    // This is occurrence 2001 of the cause, and counting b in between has not disturbed it.
    EXPECT_FALSE(LogDue("ERROR: a"));
    ForgetLogRepeats();
    EXPECT_TRUE(LogDue("ERROR: a"));
    EXPECT_FALSE(LogDue("ERROR: a"));
}
