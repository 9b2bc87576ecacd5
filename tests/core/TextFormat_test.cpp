#include "core/TextFormat.h"

#include <gtest/gtest.h>

#include <string>

TEST(TextFormat, WrapText)
{
    struct Case {
        unsigned width;
        std::string text;
        std::string wrapped;
    };
    const Case cases[] = {
        {10, "the quick brown fox jumps over the lazy dog",
         "the quick\nbrown fox\njumps over\nthe lazy\ndog"},
        {10, "01234567890 abc", "01234567890\nabc"},      // the first line may hold width + 1
        {5, "abcdefghijkl bb cc", "abcdefghijkl\nbb cc"}, // a long word is never split
        {10, "ninechars", "ninechars"},
        {0, "never broken at all", "never broken at all"},
        {static_cast<unsigned>(-1), "a negative width", "a negative width"},
        {3, "abcdefgh", "abcdefgh"}, // no blank seen: nothing to break at
        {4, "", ""},
        {6, "ab\ncd ef gh", "ab\ncd\nef gh"}, // newlines count as ordinary characters
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapText(c.width, c.text), c.wrapped) << c.width << " '" << c.text << "'";
}

TEST(TextFormat, PadRight)
{
    EXPECT_EQ(PadRight("Axe", 6, "3"), "Axe   3");
    EXPECT_EQ(PadRight("Hammers", 6, "3"), "Hammers3");
    EXPECT_EQ(PadRight("Axe", 3, "x"), "Axex");
    EXPECT_EQ(PadRight("Axe", -5, "x"), "Axex");
    EXPECT_EQ(PadRight("", 0, ""), "");
}

TEST(TextFormat, ReplaceTag)
{
    struct Case {
        std::string text, tag, value, result;
    };
    const Case cases[] = {
        {"Gather [amount] [name]", "amount", "5", "Gather 5 [name]"},
        {"[a][a] and [a]", "a", "x", "xx and x"},
        {"no brackets here", "a", "x", "no brackets here"},
        {"[] and [a]", "", "E", "E and [a]"},
        {"[Amount]", "amount", "5", "[Amount]"},             // case-sensitive
        {"[[amount]", "[amount", "5", "5"},                  // a "[" inside is collected
        {"[amount]", "amount", "[amount]", "[amount]"},      // the value is not searched again
        {"Gather [amount", "amount", "5", "Gather [amount"}, // unclosed: copied unchanged
        {"[a] then [", "a", "x", "x then ["},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReplaceTag(c.text, c.tag, c.value), c.result) << c.text;
}

TEST(TextFormat, UnitsFollowTheFlagsAndTheSingleByteDegreeSign)
{
    const bool metric = false, imperial = true;
    struct Case {
        std::string text, expected;
    };
    const Case cases[] = {
        {FormatTemperature(metric, 20.f, 1), "20.0\xB0"
                                             "C"},
        {FormatTemperature(imperial, 20.f, 1), "68.0\xB0"
                                               "F"},
        {FormatTemperature(metric, -40.f, 0), "-40\xB0"
                                              "C"},
        {FormatTemperature(imperial, -40.f, 0), "-40\xB0"
                                                "F"},
        {FormatWeight(metric, 1500.f, 2), "1.50 kg"},
        {FormatWeight(imperial, 1500.f, 2), "3.30 lb"}, // 0.0022 lb per gram
        {FormatWeight(imperial, 1000.f, 4), "2.2000 lb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.text, c.expected);
    EXPECT_EQ(FormatTemperature(metric, 20.f, 1).size(), 6u) << "one byte for the degree sign";
}
