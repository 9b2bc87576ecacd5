#include "core/TextFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// The wrap limit holds on every line, the first too: a line takes as many words as fit in the
// width, and breaks only at blanks; a word longer than the width stands alone.
TEST(TextWrap, LinesHoldAtMostTheWidth)
{
    struct Case {
        unsigned width;
        std::string text;
        std::string wrapped;
    };
    const Case cases[] = {
        {10, "the quick brown fox jumps over the lazy dog",
         "the quick\nbrown fox\njumps over\nthe lazy\ndog"},
        {10, "01234567890 abc", "01234567890\nabc"},      // a word longer than the width
        {5, "abcdefghijkl bb cc", "abcdefghijkl\nbb cc"}, // is never split
        {10, "ninechars", "ninechars"},
        {0, "never broken at all", "never broken at all"},
        {static_cast<unsigned>(-1), "a negative width", "a negative width"},
        {3, "abcdefgh", "abcdefgh"}, // no blank seen: nothing to break at
        {4, "", ""},
        {6, "ab\ncd ef gh", "ab\ncd\nef gh"}, // newlines count as ordinary characters
        // A blank right after the limit: the line holds the width, not one more.
        {10, "abcde fghij klm", "abcde\nfghij klm"},
        {25, "Sharp enough to cut meats, wood", "Sharp enough to cut\nmeats, wood"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WrapText(c.width, c.text), c.wrapped) << c.width << " '" << c.text << "'";
}

// Against the rule itself over many texts: the lines rejoin to the text, each fits the width
// unless it is one long word, and none could have taken the next line's first word.
TEST(TextWrap, EveryLineIsAsLongAsTheWidthAllows)
{
    const std::string words[] = {"a", "an", "axe", "flint", "meat", "wooden", "sharpened", "x"};
    for (unsigned width : {5u, 10u, 25u}) {
        for (int seed = 0; seed < 40; ++seed) {
            std::string text;
            for (int k = 0; k < 14; ++k)
                text += (k > 0 ? " " : "") + words[(seed * 7 + k * k * 3 + k) % 8];
            const std::string wrapped = WrapText(width, text);
            std::string rejoined = wrapped;
            std::replace(rejoined.begin(), rejoined.end(), '\n', ' ');
            EXPECT_EQ(rejoined, text);
            std::vector<std::string> lines(1);
            for (char c : wrapped) {
                if (c == '\n')
                    lines.emplace_back();
                else
                    lines.back().push_back(c);
            }
            for (std::size_t k = 0; k < lines.size(); ++k) {
                const bool oneWord = lines[k].find(' ') == std::string::npos;
                EXPECT_TRUE(lines[k].size() <= width || oneWord) << width << " '" << wrapped << "'";
                if (k + 1 < lines.size()) {
                    const std::string next = lines[k + 1].substr(0, lines[k + 1].find(' '));
                    EXPECT_GT(lines[k].size() + 1 + next.size(), width)
                        << width << " '" << wrapped << "'";
                }
            }
        }
    }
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
