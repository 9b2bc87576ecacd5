/*
 * Pins down the path readers with a table of rows, each a document fragment, a call, the expected
 * value as text and the expected log. Str and Out turn bools, numbers, texts and lists into one
 * string, so that a single comparison serves every row. The first test runs the table as it
 * stands, the second checks that reads leave a document's printed form alone, and the third
 * repeats each read with a memo alive. The last test brings its own data and switches between two
 * sheets and two entries.
 */
#include "core/XMLReaders.h"

#include "core/XMLReadMemo.h"
#include "support/TempWorkDir.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <functional>
#include <list>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Doc = const XMLDoc*;

// The data store's settings: entities decoded, white space kept.
std::unique_ptr<tinyxml2::XMLDocument> Parse(const char* fragment)
{
    auto doc = std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
    // With nullptr nothing is parsed and the document stays without a root, which the rootless
    // rows need.
    if (fragment)
        doc->Parse(fragment);
    // tinyxml2 decodes names and texts in place when they are first read. Priming gets that done
    // here, so the readers under test meet a document in the state the store hands out.
    PrimeForSharedReads(doc.get());
    return doc;
}

// This and the next three overloads have to stand above the list template: its call for an int or
// std::string element finds just the ones declared before it.
std::string Str(bool b)
{
    return b ? "true" : "false";
}
std::string Str(int i)
{
    return std::to_string(i);
}
std::string Str(float f)
{
    std::ostringstream out;
    out << f;
    return out.str();
}
// The quotes make an empty text visible as '' and show blanks, as in ' 5 '. For a std::string this
// function and the template match equally well and the plain function wins, so a text is not
// listed letter by letter.
std::string Str(const std::string& s)
{
    return "'" + s + "'";
}
template <class Container> std::string Str(const Container& items)
{
    // A size above 1 means an item already follows the bracket, as each Str adds at least one
    // character. Two names give ['i','l'], and an empty list gives [].
    std::string out = "[";
    for (const auto& item : items)
        out += (out.size() > 1 ? "," : "") + Str(item);
    return out + "]";
}

// Appends in order: the operands of << are evaluated left to right, those of + are not.
struct Out {
    std::string s;
    // Returns the same object, so a chain appends to one text. The order matters for more than the
    // value: a read runs while its operand is evaluated, so a row with several logging reads gets
    // its log lines in the order written.
    Out& operator<<(const std::string& t)
    {
        s += t;
        return *this;
    }
};

// One row of the table. call does the reads and returns their results as text, which has to equal
// value; what names the row in a failure message.
struct ReaderCase {
    const char* what;
    const char* fragment; // nullptr: a document without a root
    std::function<std::string(Doc)> call;
    std::string value;
    std::string log; // the whole log file afterwards
};

const char* SHEET = R"(<sheet>
  <G type="obj">
    <category>Wood</category>
    <stats><weight>5</weight></stats>
    <E type="obj"/>
    <F type="obj"><stats/></F>
    <H type="obj"><stats><weight/></stats></H>
    <I type="obj"><category>Piece</category><stats><weight>7</weight></stats></I>
    <J type="obj"><deep><a><b>4</b></a></deep></J>
    <deep><a><b>9</b></a></deep>
  </G>
</sheet>)";

// Texts at the edges of number parsing: digits followed by letters, values beyond int and float at
// both ends, blanks, and leading zeros. empty has no text at all, and commentFirst has its 5
// behind a comment.
const char* NUMBERS = R"(<r>
  <trailing>12abc</trailing><letters>abc</letters><huge>99999999999</huge>
  <bigFloat>1e39</bigFloat><tinyFloat>1e-40</tinyFloat><tinierFloat>-1e-50</tinierFloat>
  <padded> 5 </padded><negative>-3.5</negative>
  <entities>&amp;&#65;&lt;</entities><commentFirst><!-- c -->5</commentFirst>
  <child><x>1</x></child><empty/><digits>007</digits>
</r>)";

// Under t, just i and l have exactly the type obj; "Obj" and "obj " are near misses. Of the four x
// siblings one is empty, which the name lists keep and the text lists skip.
const char* LISTS = R"(<r>
  <a type="obj"><b>1</b><b/><b>2</b><c type="obj"/><c type="tile"/><d/></a>
  <p><q>
    <x>first</x><y/><x></x><x>second</x>
    <s><v>3</v><v>x</v><w>8</w><v>-4</v></s>
    <t><i type="obj"/><j type="Obj"/><k type="obj "/><l type="obj"/></t>
    <u/>
  </q></p>
</r>)";

// The text that failed follows this prefix in the log. For an element without text the line ends
// with the prefix itself.
const std::string NOT_VALID_FLOAT = "\nERROR: ValidateFloatText not valid: ";
const std::string NOT_VALID_INT = "\nERROR: ValidateIntText not valid: ";

// Builds the table anew on each call. A row states the whole log, so "" as its last field demands
// that the read be quiet, and a reader that starts to log breaks such rows even when its value is
// right.
std::vector<ReaderCase> Cases()
{
    return {
        // Paths and the group default.
        {"entry without the section takes the group's", SHEET,
         [](Doc d) { return Str(ReadCCCCFloat(d, "G", "E", "stats", "weight")); }, "5", ""},
        {"section without the field takes the group's", SHEET,
         [](Doc d) { return Str(ReadCCCCFloat(d, "G", "F", "stats", "weight")); }, "5", ""},
        {"an empty field exists: no fallback", SHEET,
         [](Doc d) { return Str(ReadCCCCFloat(d, "G", "H", "stats", "weight")); }, "0",
         NOT_VALID_FLOAT},
        {"entry's own value", SHEET,
         [](Doc d) { return Str(ReadCCCCFloat(d, "G", "I", "stats", "weight")); }, "7", ""},
        {"empty field as text is empty, no fallback", SHEET,
         [](Doc d) { return Str(ReadCCCCString(d, "G", "H", "stats", "weight")); }, "''", ""},
        {"text falls back to the group", SHEET,
         [](Doc d) { return Str(ReadCCCString(d, "G", "E", "category")); }, "'Wood'", ""},
        {"entry's own text overrides", SHEET,
         [](Doc d) { return Str(ReadCCCString(d, "G", "I", "category")); }, "'Piece'", ""},
        {"an empty name selects nothing", SHEET,
         [](Doc d) { return Str(ReadCCCString(d, "G", "", "category")); }, "'Wood'", ""},
        {"float of three levels", SHEET,
         [](Doc d) { return Str(ReadCCCFloat(d, "G", "nothing", "category")); }, "0",
         NOT_VALID_FLOAT + "Wood"},
        {"five levels read the full path", SHEET,
         [](Doc d) { return Str(ReadCCCCCFloat(d, "G", "J", "deep", "a", "b")); }, "4", ""},
        {"five levels have no group default", SHEET,
         [](Doc d) { return Str(ReadCCCCCFloat(d, "G", "E", "deep", "a", "b")); }, "0", ""},
        {"five-level text", SHEET,
         [](Doc d) { return Str(ReadCCCCCString(d, "G", "J", "deep", "a", "b")); }, "'4'", ""},
        {"missing group", SHEET,
         [](Doc d) { return Str(ReadCCCCFloat(d, "X", "E", "stats", "weight")); }, "0", ""},
        {"tests", SHEET,
         [](Doc d) {
             // The tests look at the path as given, without the group default: E has no stats, so
             // the last one is false, although ReadCCCCFloat finds a weight of 5 for the same
             // entry. An empty name matches no child, which makes the sixth false.
             return (Out() << Str(HasC(d, "G")) << Str(HasCC(d, "G", "E"))
                           << Str(HasCCC(d, "G", "F", "stats"))
                           << Str(HasCCCC(d, "G", "I", "stats", "weight"))
                           << Str(HasCCCCC(d, "G", "J", "deep", "a", "b")) << Str(HasCC(d, "G", ""))
                           << Str(HasCCC(d, "G", "E", "stats")))
                 .s;
         },
         "truetruetruetruetruefalsefalse", ""},
        {"case counts", SHEET, [](Doc d) { return Str(HasC(d, "g")); }, "false", ""},

        // Numbers.
        {"leading int", NUMBERS,
         [](Doc d) {
             // The leading digits are enough here: "12abc" gives 12 and no log line. ReadCInt
             // below wants the whole text to be a number, so for the same element it gives 0 and
             // logs two lines.
             return Str(ValidateIntText(d->RootElement()->FirstChildElement("trailing")));
         },
         "12", ""},
        {"leading float", NUMBERS,
         [](Doc d) {
             return Str(ValidateFloatText(d->RootElement()->FirstChildElement("trailing")));
         },
         "12", ""},
        {"no leading int", NUMBERS,
         [](Doc d) { return Str(ValidateIntText(d->RootElement()->FirstChildElement("letters"))); },
         "0", NOT_VALID_INT + "abc"},
        {"no leading float", NUMBERS,
         [](Doc d) {
             return Str(ValidateFloatText(d->RootElement()->FirstChildElement("letters")));
         },
         "0", NOT_VALID_FLOAT + "abc"},
        {"int out of range", NUMBERS,
         [](Doc d) { return Str(ValidateIntText(d->RootElement()->FirstChildElement("huge"))); },
         "0", NOT_VALID_INT + "99999999999"},
        {"float out of range", NUMBERS,
         [](Doc d) {
             // The largest float is about 3.4e38, so 1e39 cannot be held. The result is 0 with a
             // log line, not infinity.
             return Str(ValidateFloatText(d->RootElement()->FirstChildElement("bigFloat")));
         },
         "0", NOT_VALID_FLOAT + "1e39"},
        {"floats too small to hold are numbers near 0", NUMBERS,
         [](Doc d) {
             // 1e-40 lies below the smallest normal float, about 1.2e-38, but can still be held as
             // a subnormal. -1e-50 is too small even for that and becomes zero, and a negative
             // zero also equals 0.f. Underflow must not be taken for a range error, so the log
             // stays empty.
             const float tiny = ValidateFloatText(d->RootElement()->FirstChildElement("tinyFloat"));
             const float tinier =
                 ValidateFloatText(d->RootElement()->FirstChildElement("tinierFloat"));
             return Str(tiny == 1e-40f && tinier == 0.f);
         },
         "true", ""},
        {"blanks around a number", NUMBERS,
         [](Doc d) { return Str(ValidateIntText(d->RootElement()->FirstChildElement("padded"))); },
         "5", ""},
        {"negative float", NUMBERS,
         [](Doc d) {
             return Str(ValidateFloatText(d->RootElement()->FirstChildElement("negative")));
         },
         "-3.5", ""},
        {"no element is quiet", NUMBERS, [](Doc) { return Str(ValidateFloatText(nullptr)); }, "0",
         ""},
        {"element without text", NUMBERS,
         [](Doc d) { return Str(ValidateIntText(d->RootElement()->FirstChildElement("empty"))); },
         "0", NOT_VALID_INT},
        {"ReadCInt converts the whole text", NUMBERS,
         [](Doc d) { return Str(ReadCInt("trailing", d)); }, "0",
         "\nALERT MYLEXICAL FAILED STRINGTOINT ID: trailing"
         "\nALERT MYLEXICAL FAILED STRINGTOINT: 12abc"},
        {"ReadCInt", NUMBERS, [](Doc d) { return Str(ReadCInt("digits", d)); }, "7", ""},
        {"ReadCInt of a missing or empty element", NUMBERS,
         [](Doc d) {
             // Both reads give 0 quietly. ValidateIntText differs: for the same empty element it
             // logs a line.
             return (Out() << Str(ReadCInt("nothing", d)) << Str(ReadCInt("empty", d))).s;
         },
         "00", ""},

        // Texts.
        {"blanks are kept", NUMBERS,
         [](Doc d) { return Str(ElemText(d->RootElement()->FirstChildElement("padded"))); },
         "' 5 '", ""},
        {"entities are decoded", NUMBERS,
         [](Doc d) { return Str(ElemText(d->RootElement()->FirstChildElement("entities"))); },
         "'&A<'", ""},
        {"CR LF reads as LF", "<r><t>a\r\nb</t></r>",
         [](Doc d) { return Str(ElemText(d->RootElement()->FirstChildElement("t"))); }, "'a\nb'",
         ""},
        {"a comment first: no text", NUMBERS,
         [](Doc d) { return Str(ElemText(d->RootElement()->FirstChildElement("commentFirst"))); },
         "''", ""},
        {"a comment first: no number", NUMBERS,
         [](Doc d) {
             // Text counts only if it is the element's first child. Here that is the comment, so
             // the 5 after it is not seen, and the log line carries no text.
             return Str(ValidateFloatText(d->RootElement()->FirstChildElement("commentFirst")));
         },
         "0", NOT_VALID_FLOAT},
        {"an element first: no text", NUMBERS,
         [](Doc d) { return Str(ElemText(d->RootElement()->FirstChildElement("child"))); }, "''",
         ""},

        // Lists.
        {"a path reaches the first of two siblings", LISTS,
         [](Doc d) { return Str(ReadCCCString(d, "p", "q", "x")); }, "'first'", ""},
        {"all child names", LISTS, [](Doc d) { return Str(StringElemReader(d, "a")); },
         "['b','b','b','c','c','d']", ""},
        {"obj child names", LISTS, [](Doc d) { return Str(StringElemReaderObj(d, "a")); }, "['c']",
         ""},
        {"names by attribute, exactly", LISTS,
         [](Doc d) { return Str(ReadCCValuesGivenAtt(d, "a", "type", "tile")); }, "['c']", ""},
        {"names by attribute below three levels", LISTS,
         [](Doc d) { return Str(ReadCCCCValuesGivenAtt(d, "p", "q", "t", "type", "obj")); },
         "['i','l']", ""},
        {"ReadCCCCValuesGivenAtt of an element without children", LISTS,
         [](Doc d) { return Str(ReadCCCCValuesGivenAtt(d, "p", "q", "u", "type", "obj")); }, "[]",
         "\nERROR: ReadCCCCValuesGivenAtt does not exist"},
        {"value lists", LISTS,
         [](Doc d) {
             // These lists hold the names of the children, not their texts. Names repeat as the
             // siblings do and empty children are listed too: q gives x three times after its
             // first y and x are counted in document order with s, t and u.
             return (Out() << Str(ReadCCCValueList(d, "p", "q"))
                           << Str(ReadCCCCValueList(d, "p", "q", "s")))
                 .s;
         },
         "['x','y','x','x','s','t','u']['v','v','w','v']", ""},
        {"text lists skip children without text", LISTS,
         [](Doc d) {
             // Of x's four siblings of that name or near it, only those with text remain: "first"
             // and "second". The last read picks children by name, so the w with 8 is left out,
             // and it keeps "x", as nothing is converted to a number.
             return (Out() << Str(ReadCCCTextList(d, "p", "q", "x"))
                           << Str(ReadCCCTexts(d, "p", "q", "x"))
                           << Str(ReadCCCCTexts(d, "p", "q", "s", "v")))
                 .s;
         },
         "['first','second']['first','second']['3','x','-4']", ""},
        {"int list", LISTS, [](Doc d) { return Str(ReadCCCCCIntList(d, "p", "q", "s", "v", "x")); },
         "[]", ""},
        {"int list with a non-number",
         "<r><a><b><c><d><v>3</v><v>x</v><v>-4</v></d></c></b></a></r>",
         [](Doc d) { return Str(ReadCCCCCIntList(d, "a", "b", "c", "d", "v")); }, "[3,0,-4]",
         NOT_VALID_INT + "x"},
        {"missing lists", LISTS,
         [](Doc d) {
             // Two readers log here, so the expected log also fixes their order: the line of
             // StringElemReader comes first because its read is the first operand.
             return (Out() << Str(StringElemReader(d, "z")) << Str(ReadCCCValueList(d, "p", "z")))
                 .s;
         },
         "[][]",
         "\nALERT: StringElemReader elem cannot be reached\nERROR: ReadCCCValueList does not "
         "exist"},
        {"ReadCCValuesGivenAtt of a missing element", LISTS,
         [](Doc d) { return Str(ReadCCValuesGivenAtt(d, "z", "type", "obj")); }, "[]",
         "\nERROR: ReadCCValuesGivenAtt does not exist: z\nAttribute: type\nAttributeDesc: obj"},

        // A document without a root: neutral results, and only the five list readers log.
        {"rootless tests", nullptr,
         [](Doc d) {
             return (Out() << Str(HasC(d, "a")) << Str(HasCC(d, "a", "b"))
                           << Str(HasCCC(d, "a", "b", "c")) << Str(HasCCCC(d, "a", "b", "c", "d"))
                           << Str(HasCCCCC(d, "a", "b", "c", "d", "e")))
                 .s;
         },
         "falsefalsefalsefalsefalse", ""},
        {"rootless single values", nullptr,
         [](Doc d) {
             // Numbers and texts alternate, which is why the expected value reads 0, then '' and 0
             // in turn.
             return (Out() << Str(ReadCInt("a", d)) << Str(ReadCCCString(d, "a", "b", "c"))
                           << Str(ReadCCCFloat(d, "a", "b", "c"))
                           << Str(ReadCCCCString(d, "a", "b", "c", "d"))
                           << Str(ReadCCCCFloat(d, "a", "b", "c", "d"))
                           << Str(ReadCCCCCString(d, "a", "b", "c", "d", "e"))
                           << Str(ReadCCCCCFloat(d, "a", "b", "c", "d", "e")))
                 .s;
         },
         "0''0''0''0", ""},
        {"rootless quiet lists", nullptr,
         [](Doc d) {
             return (Out() << Str(ReadCCCCValueList(d, "a", "b", "c"))
                           << Str(ReadCCCTextList(d, "a", "b", "x"))
                           << Str(ReadCCCTexts(d, "a", "b", "x"))
                           << Str(ReadCCCCTexts(d, "a", "b", "c", "x"))
                           << Str(ReadCCCCCIntList(d, "a", "b", "c", "d", "x")))
                 .s;
         },
         "[][][][][]", ""},
        {"rootless logging lists", nullptr,
         [](Doc d) {
             // StringElemReaderObj logs under the name StringElemReader, so the first two lines
             // are the same.
             return (Out() << Str(StringElemReader(d, "a")) << Str(StringElemReaderObj(d, "a"))
                           << Str(ReadCCValuesGivenAtt(d, "a", "type", "obj"))
                           << Str(ReadCCCCValuesGivenAtt(d, "a", "b", "c", "type", "obj"))
                           << Str(ReadCCCValueList(d, "a", "b")))
                 .s;
         },
         "[][][][][]",
         "\nALERT: StringElemReader elem cannot be reached"
         "\nALERT: StringElemReader elem cannot be reached"
         "\nERROR: ReadCCValuesGivenAtt does not exist: a\nAttribute: type\nAttributeDesc: obj"
         "\nERROR: ReadCCCCValuesGivenAtt does not exist"
         "\nERROR: ReadCCCValueList does not exist"},
    };
}

} // namespace

// Runs each row once against a document of its own, with no memo alive.
TEST(XmlReader, PathsFallbacksNumbersAndLists)
{
    for (const ReaderCase& c : Cases()) {
        // A new directory for each row, made before the row's reads, keeps the lines of earlier
        // rows out of the log compared below.
        testing_support::TempWorkDir dir;
        auto doc = Parse(c.fragment);
        // A fragment that failed to parse would behave like a rootless document, and a row that
        // expects a neutral result could then pass for the wrong reason. ASSERT leaves the whole
        // test, so the rows after it do not run.
        ASSERT_TRUE(!c.fragment || doc->RootElement()) << c.what;
        EXPECT_EQ(c.call(doc.get()), c.value) << c.what;
        EXPECT_EQ(dir.ReadFile("log.txt"), c.log) << c.what;
    }
}

TEST(XmlReader, NeverChangeTheDocument)
{
    // One document serves all the rows on LISTS, so the comparison at the end covers their reads
    // together. It is primed in Parse, before the first print.
    auto doc = Parse(LISTS);
    tinyxml2::XMLPrinter before;
    doc->Print(&before);
    // Some of these rows log. The directory is there to take their lines, which this test does not
    // check.
    testing_support::TempWorkDir dir;
    for (const ReaderCase& c : Cases()) {
        // Compares pointers, not texts: the rows on LISTS hold that very pointer. Rows with an
        // inline fragment or nullptr are passed over, as their paths belong to other documents.
        if (c.fragment == LISTS)
            c.call(doc.get());
    }
    tinyxml2::XMLPrinter after;
    doc->Print(&after);
    EXPECT_STREQ(before.CStr(), after.CStr());
}

// With a memo of the reads alive, every read gives the same value and lines, the first time and
// again from the memo.
TEST(XmlReader, AMemoOfTheReadsChangesNoResult)
{
    for (const ReaderCase& c : Cases()) {
        testing_support::TempWorkDir dir;
        auto doc = Parse(c.fragment);
        // Declared after doc, so it is destroyed first: the memo does not outlive the document it
        // has read, and the next row starts with a new one.
        const XMLReadMemo memo;
        EXPECT_EQ(c.call(doc.get()), c.value) << c.what;
        EXPECT_EQ(c.call(doc.get()), c.value) << c.what << ", read again";
        // The log is expected twice over. A read answered from the memo still has to write its
        // lines, or a fault in the data would be reported just once.
        EXPECT_EQ(dir.ReadFile("log.txt"), c.log + c.log) << c.what;
    }
}

// Reads that switch between sheets and entries, as a set-up going from object to object does,
// each get the value of their own sheet and entry, with the memo as without it.
TEST(XmlReader, AMemoAnswersEachSheetAndEntryItsOwn)
{
    // The two sheets have the same shape and names and differ only in the numbers. A memo that
    // told reads apart by path alone would answer one sheet with the value of the other.
    auto first = Parse("<r><g><a><s><v>1</v></s></a><b><s><v>2</v></s></b></g></r>");
    auto second = Parse("<r><g><a><s><v>3</v></s></a><b><s><v>4</v></s></b></g></r>");
    struct Read {
        Doc doc;
        const char* entry;
    };
    // The steps are a repeat, a new entry, a new sheet with the same entry, a new entry there, and
    // a return to the very first read. In values that is 1, 1, 2, 4, 3, 1.
    const std::vector<Read> reads = {{first.get(), "a"},  {first.get(), "a"},  {first.get(), "b"},
                                     {second.get(), "b"}, {second.get(), "a"}, {first.get(), "a"}};
    std::vector<float> plain, memoized;
    // This loop has to run before the memo is made, as it gives the results without one.
    for (const Read& read : reads)
        plain.push_back(ReadCCCCFloat(read.doc, "g", read.entry, "s", "v"));
    const XMLReadMemo memo;
    for (const Read& read : reads)
        memoized.push_back(ReadCCCCFloat(read.doc, "g", read.entry, "s", "v"));
    // Comparing floats exactly is fine here, as small whole numbers are held without rounding.
    // Checking plain against fixed numbers first keeps both lists from being wrong in the same
    // way.
    EXPECT_EQ(plain, (std::vector<float>{1, 1, 2, 4, 3, 1}));
    EXPECT_EQ(memoized, plain);
}
