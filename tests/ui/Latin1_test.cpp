#include "ui/widgets/Latin1.h"

#include <gtest/gtest.h>

#include <string>

// Well-formed UTF-8 shows its letters; anything else, the game's own Latin-1 among it, is kept
// byte for byte, as no well-formed reading of it exists.
TEST(Latin1, Utf8IsShownByItsLettersAndAnythingElseAsItIs)
{
    const std::pair<std::string, std::string> rows[] = {
        {"", ""},
        {"Trial 1", "Trial 1"},
        {"Z\xc3\xbcn", "Z\xfcn"},                 // two bytes for one Latin-1 letter
        {"\xc2\xb0 \xc3\xbf", "\xb0 \xff"},       // the ends of the upper half
        {"\xc4\x80", "?"},                        // U+0100, just past Latin-1
        {"\xe6\x9d\xb1\xe4\xba\xac", "??"},       // three bytes a letter
        {"\xf0\x9f\x8c\xb2 Oak", "? Oak"},        // four
        {"caf\xe9", "caf\xe9"},                   // Latin-1 already: a lone upper-half byte
        {"Z\xc3", "Z\xc3"},                       // cut in a letter
        {"\xc3\x28", "\xc3\x28"},                 // a letter's byte that is no trailing one
        {"\xc0\xaf", "\xc0\xaf"},                 // an overlong '/'
        {"\xe0\x80\xaf", "\xe0\x80\xaf"},         // and in three bytes
        {"\xed\xa0\x80", "\xed\xa0\x80"},         // a surrogate
        {"\xf4\x90\x80\x80", "\xf4\x90\x80\x80"}, // past U+10FFFF
        {"\xbc", "\xbc"},                         // a trailing byte alone
    };
    for (const auto& [bytes, shown] : rows)
        EXPECT_EQ(Utf8AsLatin1(bytes), shown) << bytes;
    // Every well-formed letter agrees with the library's own decoding.
    for (const std::string letter : {"\xc3\xa9", "\xdf\xbf", "\xe0\xa0\x80", "\xef\xbf\xbd"}) {
        const sf::String decoded = sf::String::fromUtf8(letter.begin(), letter.end());
        EXPECT_EQ(Utf8AsLatin1(letter), StringToLatin1(decoded)) << letter;
    }
}
