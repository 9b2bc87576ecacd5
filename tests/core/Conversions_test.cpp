/*
 * Checks the number-to-text and text-to-number helpers by exact results, and checks the alerts
 * that the parsers write when they reject a text. The parsers return 0 on bad input, the same
 * value as for a good zero, so the log is what tells the two apart. The parsing tests therefore
 * run inside a temporary work directory and compare the whole of log.txt. The last test repeats
 * the conversions while the thread already owns fileMutex.
 */
#include "core/Conversions.h"
#include "core/GlobalLocks.h"

#include "support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <thread>

TEST(Conversions, IntToString)
{
    // INT_MIN is the case that breaks a converter which negates first, since its magnitude does
    // not fit in an int.
    const std::pair<int, const char*> cases[] = {{0, "0"},
                                                 {-7, "-7"},
                                                 {1234567, "1234567"},
                                                 {INT_MIN, "-2147483648"},
                                                 {INT_MAX, "2147483647"}};
    for (const auto& c : cases)
        EXPECT_EQ(IntToString(c.first), c.second);
}

TEST(Conversions, FloatToString)
{
    struct Case {
        float value;
        int decimals;
        const char* text;
    };
    // Decimals fix the number of digits after the point, so 1.5 with 3 gives 1.500. Ties are
    // judged on the exact binary value: 0.125 and 2.5 are exact in binary and go to the even
    // digit, giving 0.12 and 2. A negative value that rounds to zero keeps its sign.
    const Case cases[] = {
        {2.f, 0, "2"},
        {-0.25f, 2, "-0.25"},
        {1.5f, 3, "1.500"},
        {0.1f, 9, "0.100000001"}, // the single-precision digits
        {1e20f, 0, "100000002004087734272"},
        {1e20f, 2, "100000002004087734272.00"},
        {-3.7f, 1, "-3.7"},
        {0.125f, 2, "0.12"}, // an exact tie rounds to even
        {2.5f, 0, "2"},
        {-0.001f, 2, "-0.00"},
        {std::numeric_limits<float>::max(), 0, "340282346638528859811704183484516925440"},
        {1.5f, -1, "1.500000"}, // a negative count as printf's default
        {std::numeric_limits<float>::infinity(), 2, "inf"},
        {-std::numeric_limits<float>::infinity(), 0, "-inf"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToString(c.value, c.decimals), c.text) << c.value << " " << c.decimals;
    // A count far beyond the stored digits must be padded with zeros, not cut: 0.5 at 120 places
    // is one 5 and 119 zeros.
    EXPECT_EQ(FloatToString(0.5f, 120), "0." + std::string(1, '5') + std::string(119, '0'));
}

// The classic-locale printf is the oracle: the text for a spread of values and counts is its.
TEST(Conversions, FloatToStringMatchesPrintf)
{
    unsigned bits = 12345;
    for (int i = 0; i < 20000; ++i) {
        // The unsigned product wraps by definition, so the sequence is the same on each run. Using
        // the bits as a float spreads the values over the whole exponent range, infinities and
        // NaNs included, which is why the comparison is made on text.
        bits = bits * 1664525u + 1013904223u;
        float value;
        std::memcpy(&value, &bits, sizeof value);
        const int decimals = i % 12;
        // The longest text is a sign, 39 digits, a point, 11 decimals and the terminator, 53
        // characters in all.
        char expected[128]; // 39 whole digits at most
        std::snprintf(expected, sizeof expected, "%.*f", decimals, static_cast<double>(value));
        ASSERT_EQ(FloatToString(value, decimals), expected) << value << " " << decimals;
    }
}

TEST(Conversions, StringToIntReadsWholeNumbers)
{
    testing_support::TempWorkDir dir;
    const std::pair<const char*, int> cases[] = {
        {"+5", 5}, {"007", 7}, {"-2147483648", INT_MIN}, {"2147483647", INT_MAX},
        {"-0", 0}, {"42", 42}};
    for (const auto& c : cases)
        EXPECT_EQ(StringToInt(c.first, "id"), c.second) << c.first;
    EXPECT_EQ(dir.ReadFile("log.txt"), "") << "no alerts for good numbers";
}

TEST(Conversions, StringToIntRejectsAnythingElseWithTwoAlerts)
{
    // The first two lie one step outside the int range on either side; the rest have a stray
    // character, no digits, or a form that is not plain decimal.
    const char* bad[] = {"2147483648", "-2147483649", " 5",  "5 ",   "5.0",  "",
                         "-",          "+",           "12a", "0x10", "1,000"};
    for (const char* text : bad) {
        // A new directory for each text keeps the log down to the two alerts of that one call.
        testing_support::TempWorkDir dir;
        EXPECT_EQ(StringToInt(text, "seedStr"), 0) << text;
        EXPECT_EQ(dir.ReadFile("log.txt"),
                  std::string("\nALERT MYLEXICAL FAILED STRINGTOINT ID: seedStr"
                              "\nALERT MYLEXICAL FAILED STRINGTOINT: ") +
                      text);
    }
}

TEST(Conversions, StringToFloatReadsWholeNumbers)
{
    testing_support::TempWorkDir dir;
    const std::pair<const char*, float> cases[] = {{".5", 0.5f},    {"5.", 5.f},
                                                   {"1e3", 1000.f}, {"-2.5E-1", -0.25f},
                                                   {"+7", 7.f},     {"3.4e38", 3.4e38f}};
    for (const auto& c : cases)
        EXPECT_EQ(StringToFloat(c.first), c.second) << c.first;

    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(StringToFloat("-INF"), -inf);
    EXPECT_EQ(StringToFloat("inf"), inf);
    EXPECT_EQ(StringToFloat("Infinity"), inf);
    // A NaN compares unequal even to itself, so EXPECT_EQ cannot be used here.
    EXPECT_TRUE(std::isnan(StringToFloat("nan")));
    EXPECT_TRUE(std::isnan(StringToFloat("NaN(1)")));
    EXPECT_EQ(dir.ReadFile("log.txt"), "");
}

TEST(Conversions, StringToFloatRejectsAnythingElseWithOneAlert)
{
    // 1e39 is well formed but above the largest float, about 3.4e38, and counts as a failure
    // rather than infinity. "infin" is neither of the two accepted spellings, inf and infinity.
    const char* bad[] = {"1e", "1e+", " 1.5", "1.5 ", "1,5", "", ".", "-", "1e39", "infin", "abc"};
    for (const char* text : bad) {
        testing_support::TempWorkDir dir;
        EXPECT_EQ(StringToFloat(text), 0.f) << text;
        EXPECT_EQ(dir.ReadFile("log.txt"),
                  std::string("\nALERT MYLEXICAL FAILED STRINGTOFLOAT: ") + text);
    }
}

TEST(Conversions, PointAndOnOff)
{
    EXPECT_EQ(PointToString(3, -4), "(3, -4)");
    EXPECT_EQ(PointToString(-9999, -9999), "(-9999, -9999)");
    EXPECT_EQ(BoolToOnOff(true), "ON");
    EXPECT_EQ(BoolToOnOff(false), "OFF");
}

TEST(Conversions, RunUnderAHeldFileLock)
{
    // Inside a save the thread already holds fileMutex; conversions and their failure reports
    // must neither block nor leave the lock held.
    testing_support::TempWorkDir dir;
    {
        // The inner block ends this hold before the probe below, so a lock still taken there must
        // come from one of the conversions.
        LockGuard save(fileMutex);
        EXPECT_EQ(IntToString(5), "5");
        EXPECT_EQ(FloatToString(1.5f, 1), "1.5");
        EXPECT_EQ(StringToInt("x", "id"), 0);
        EXPECT_EQ(StringToFloat("y"), 0.f);
        EXPECT_EQ(PointToString(1, 2), "(1, 2)");
    }
    bool freeForOthers = false;
    // The probe needs a second thread: a try_lock by a thread that still owned the mutex could not
    // show that others are shut out.
    std::thread other([&] {
        freeForOthers = fileMutex.try_lock();
        if (freeForOthers)
            fileMutex.unlock();
    });
    other.join();
    EXPECT_TRUE(freeForOthers) << "every hold was released";
    EXPECT_EQ(dir.ReadFile("log.txt"), "\nALERT MYLEXICAL FAILED STRINGTOINT ID: id"
                                       "\nALERT MYLEXICAL FAILED STRINGTOINT: x"
                                       "\nALERT MYLEXICAL FAILED STRINGTOFLOAT: y");
}
