/*
 * Checks the readers that work on whole records, such as material lists, values looked up by type
 * and name, number series, recipe texts and animation frames, and the writer that sets a value at
 * a path. Each test parses a small document, calls the functions on it and compares the results,
 * in most cases together with the complete log file. The writer is checked by printing the
 * document, so that the position of a new element counts as well as its text.
 */
#include "core/XMLRecordReaders.h"

#include "support/TempWorkDir.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::unique_ptr<tinyxml2::XMLDocument> Parse(const char* fragment)
{
    auto doc = std::make_unique<tinyxml2::XMLDocument>(true, tinyxml2::PRESERVE_WHITESPACE);
    if (fragment) {
        // EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in
        // a function that returns one.
        EXPECT_EQ(doc->Parse(fragment), tinyxml2::XML_SUCCESS);
    }
    PrimeForSharedReads(doc.get());
    return doc;
}

// Compact mode adds no line breaks or indents, so the printed document can be compared with a
// one-line literal.
std::string Print(const tinyxml2::XMLDocument& doc)
{
    tinyxml2::XMLPrinter printer(nullptr, true);
    doc.Print(&printer);
    return printer.CStr();
}

// What one record should be read as. The field order matters, as the tests fill it with plain
// braces: {"Wood", "Twig", 1, 3} is type, name, chance, amount.
struct Expected {
    std::string type, name;
    float chance;
    int amount;
};

void ExpectInfos(const std::vector<ObjInfoCount>& infos, const std::vector<Expected>& expected)
{
    // The sizes have to agree before the loop indexes both lists by i. A mismatch ends this helper
    // only, and the calling test goes on.
    ASSERT_EQ(infos.size(), expected.size());
    for (std::size_t i = 0; i < infos.size(); ++i) {
        EXPECT_EQ(infos[i].first.m_type, expected[i].type) << i;
        EXPECT_EQ(infos[i].first.m_name, expected[i].name) << i;
        EXPECT_FLOAT_EQ(infos[i].first.m_chance, expected[i].chance) << i;
        EXPECT_EQ(infos[i].second, expected[i].amount) << i;
    }
}

// Axe has the materials but no ability, while its group Tool has both an ability and a material of
// its own. That tells apart the values that fall back to the group and those that do not. Knife
// has the sections craft and extract, but empty.
const char* SHEET = R"(<items>
  <Tool type="obj">
    <craft><material><type>Group</type></material><ability>Grouping</ability></craft>
    <Axe type="obj">
      <craft>
        <material><type>Wood</type><name>Twig</name><amount>3</amount></material>
        <material><type>Chunk</type><name>Flint</name><chance>0.5</chance></material>
        <other><type>Wood</type></other>
        <material><type>Wood</type><amount>0</amount></material>
        <material><type>Wood</type><amount>1</amount></material>
        <material><type>Wood</type><amount>-2</amount></material>
        <material><type>Wood</type><amount>many</amount></material>
        <material><type>Wood</type><name>Log</name><amount>2147483647</amount></material>
        <material><name>Nameless</name></material>
        <material><type/><name>Blank</name></material>
        <time>450</time>
      </craft>
      <image><animate>a1</animate><default>still</default><animate>a2</animate></image>
    </Axe>
    <Knife type="obj"><craft/><extract/></Knife>
  </Tool>
</items>)";

} // namespace

// The list keeps document order and one item per material element; the element named other is left
// out. A missing chance reads as 1, and a missing amount as 1, as for Flint.
TEST(XmlRecord, ReadObjInfoListAmountsChancesAndTypes)
{
    testing_support::TempWorkDir dir;
    auto doc = Parse(SHEET);
    // An amount is a count, whatever its size: a huge one is held at the most a list may ask.
    ExpectInfos(ReadObjInfoList(doc.get(), "Tool", "Axe", "craft", "material"),
                {{"Wood", "Twig", 1, 3},
                 {"Chunk", "Flint", 0.5f, 1},
                 {"Wood", "", 1, 1},
                 {"Wood", "", 1, 1},
                 {"Wood", "", 1, 1},
                 {"Wood", "", 1, 1},
                 {"Wood", "Log", 1, kMaxObjInfoAmount},
                 {"", "Nameless", 1, 1},
                 {"", "Blank", 1, 1}});
    // The amounts 0 and -2 are raised to 1 without a line, while "many" also becomes 1 but is
    // logged. Two records end up without a type, yet a single line about it is expected.
    EXPECT_EQ(dir.ReadFile("log.txt"), "\nERROR: ValidateIntText not valid: many"
                                       "\nERROR: Data value out of range: amount: 2147483647"
                                       "\nERROR: No type defined in xml");
}

TEST(XmlRecord, ReadObjInfoListHasNoGroupDefault)
{
    testing_support::TempWorkDir dir;
    auto doc = Parse(SHEET);
    // Tool has a craft material of type Group. An empty list for Knife shows that it is not handed
    // down.
    EXPECT_TRUE(ReadObjInfoList(doc.get(), "Tool", "Knife", "craft", "material").empty());
    EXPECT_TRUE(ReadObjInfoList(doc.get(), "Tool", "Knife", "gather", "material").empty());
    // An empty element name selects nothing, although Axe has many children in craft.
    EXPECT_TRUE(ReadObjInfoList(doc.get(), "Tool", "Axe", "craft", "").empty());
    EXPECT_EQ(dir.ReadFile("log.txt"), "");
}

TEST(XmlRecord, ReadersByReference)
{
    testing_support::TempWorkDir dir;
    // Four records are Deer Red: two with a chance and a tag text, one with neither, and one with
    // an empty tag. The last record has no type, for the lookup with an empty type.
    auto doc = Parse(R"(<map><gen><Forest><spawn>
      <info><type>Deer</type><name>Red</name><spawnChance>0.25</spawnChance><tag>first</tag></info>
      <info><type>Deer</type><name>Roe</name><spawnChance>0.5</spawnChance></info>
      <info><type>Deer</type><name>Red</name><spawnChance>0.75</spawnChance><tag>second</tag>
        <other/><tag>third</tag></info>
      <info><type>Deer</type><name>Red</name></info>
      <info><type>Deer</type><name>Red</name><tag/></info>
      <info><name>Any</name><spawnChance>2</spawnChance><tag>typeless</tag></info>
    </spawn></Forest></gen></map>)");
    const auto* d = doc.get();
    const ObjInfo red("Deer", "Red");

    // Two records of Deer Red have a spawnChance, 0.25 and 0.75. The first one in the document
    // gives the value.
    EXPECT_FLOAT_EQ(ReadCCCCFloatGivenInfo(d, "gen", "Forest", "spawn", "info", red, "spawnChance"),
                    0.25f);
    EXPECT_FLOAT_EQ(ReadCCCCFloatGivenInfo(d, "gen", "Forest", "spawn", "info",
                                           ObjInfo("Deer", "Roe"), "spawnChance"),
                    0.5f);
    // A record without a type is matched by an empty type.
    EXPECT_FLOAT_EQ(ReadCCCCFloatGivenInfo(d, "gen", "Forest", "spawn", "info", ObjInfo("", "Any"),
                                           "spawnChance"),
                    2.f);
    EXPECT_EQ(ReadCCCCStringGivenInfo(d, "gen", "Forest", "spawn", "info", red, "tag"), "first");
    // The list gathers from all the matching records, and from a record with several tags each of
    // them. The empty tag adds "", while the record without a tag adds nothing.
    EXPECT_EQ(ReadCCCCStringListGivenInfo(d, "gen", "Forest", "spawn", "info", red, "tag"),
              (std::vector<std::string>{"first", "second", "third", ""}));

    // Misses: no match, no such children, a chance that plays no part.
    ObjInfo unlikely("Deer", "Roe");
    // The chance is set to a value the record does not have, and the lookup still finds Roe's 0.5:
    // type and name alone decide.
    unlikely.m_chance = 0.1f;
    EXPECT_FLOAT_EQ(
        ReadCCCCFloatGivenInfo(d, "gen", "Forest", "spawn", "info", unlikely, "spawnChance"), 0.5f);
    // An empty name is no wildcard. Every Deer record has a name, so nothing matches and the
    // result is 0.
    EXPECT_FLOAT_EQ(ReadCCCCFloatGivenInfo(d, "gen", "Forest", "spawn", "info", ObjInfo("Deer", ""),
                                           "spawnChance"),
                    0.f);
    EXPECT_EQ(ReadCCCCStringGivenInfo(d, "gen", "Forest", "spawn", "other", red, "tag"), "");
    EXPECT_TRUE(
        ReadCCCCStringListGivenInfo(d, "gen", "Plain", "spawn", "info", red, "tag").empty());
    EXPECT_FLOAT_EQ(ReadCCCCFloatGivenInfo(d, "gen", "Forest", "spawn", "info", red, "missing"),
                    0.f);
    // None of the misses above is an error: they give 0, "" or an empty list and leave the log
    // empty.
    EXPECT_EQ(dir.ReadFile("log.txt"), "");
}

TEST(XmlRecord, FloatSeries)
{
    testing_support::TempWorkDir dir;
    auto doc = Parse(R"(<r><a><b><c>
        <skips>5//7/</skips><lead>/1.5/-2</lead><bad>3/x/4</bad><empty/><blank> </blank>
    </c></b></a></r>)");
    const auto* d = doc.get();
    // Empty pieces between slashes are dropped and not read as 0: "5//7/" gives two numbers, not
    // four.
    EXPECT_EQ(ReadCCCCFloatSeries(d, "a", "b", "c", "skips"), (std::vector<float>{5, 7}));
    EXPECT_EQ(ReadCCCCFloatSeries(d, "a", "b", "c", "lead"), (std::vector<float>{1.5f, -2}));
    EXPECT_TRUE(ReadCCCCFloatSeries(d, "a", "b", "c", "empty").empty());
    EXPECT_TRUE(ReadCCCCFloatSeries(d, "a", "b", "c", "missing").empty());
    // Checked before the bad series is read, so that the line logged below can come from nothing
    // else.
    EXPECT_EQ(dir.ReadFile("log.txt"), "");

    // A piece that is no number becomes 0 and keeps its place, so 4 stays the third value.
    // Dropping it would shift the later ones.
    EXPECT_EQ(ReadCCCCFloatSeries(d, "a", "b", "c", "bad"), (std::vector<float>{3, 0, 4}));
    EXPECT_EQ(dir.ReadFile("log.txt"), "\nALERT MYLEXICAL FAILED STRINGTOFLOAT: x");
}

TEST(XmlRecord, BuildRecipeText)
{
    testing_support::TempWorkDir dir;
    auto doc = Parse(SHEET);
    // Tool has a craft section but no extract, so for extract there is no ability to fall back to
    // and each part shows its empty form. The last argument is just the heading.
    EXPECT_EQ(BuildRecipeText(doc.get(), ObjInfo("Tool", "Knife"), "extract", "Extract"),
              "===Extract:===\nAbility:\n None\nMaterials:\n None\nBase Time:\n 0.0 hours\n");
    // The ability falls back to the group; the materials do not. 450 ticks are 1.5 hours.
    auto axe = BuildRecipeText(doc.get(), ObjInfo("Tool", "Axe"), "craft", "Requires");
    EXPECT_EQ(axe.substr(0, axe.find("Materials:")), "===Requires:===\nAbility:\n Grouping\n");
    EXPECT_NE(axe.find("Materials:\n 100% chance\n  Twig Wood         x3\n"), std::string::npos)
        << axe;
    // The untyped woods of amounts 0, 1, -2 and "many" count one each.
    EXPECT_NE(axe.find("  Any Wood          x4\n"), std::string::npos) << axe;
    // The time closes the text, so comparing from here to the end also shows that nothing follows
    // it.
    EXPECT_EQ(axe.substr(axe.find("Base Time:")), "Base Time:\n 1.5 hours\n");
}

TEST(XmlRecord, AnimateImages)
{
    testing_support::TempWorkDir dir;
    auto doc = Parse(SHEET);
    // The old entry shows which of two things happens: frames that are found are appended after
    // it. The default image between them is not a frame.
    std::vector<std::string> frames{"old"};
    ReadAnimateImages(doc.get(), ObjInfo("Tool", "Axe"), frames);
    EXPECT_EQ(frames, (std::vector<std::string>{"old", "a1", "a2"}));

    // Without frames the list is replaced, not extended: the three entries give way to a single
    // empty text. An entry that does not exist, read next, ends the same way.
    ReadAnimateImages(doc.get(), ObjInfo("Tool", "Knife"), frames);
    EXPECT_EQ(frames, (std::vector<std::string>{""}));
    ReadAnimateImages(doc.get(), ObjInfo("Tool", "Missing"), frames);
    EXPECT_EQ(frames, (std::vector<std::string>{""}));
    EXPECT_EQ(dir.ReadFile("log.txt"), "");
}

TEST(XmlRecord, WriteCCCCValueReplacesOrAppends)
{
    auto doc = Parse("<options><controls><keyMap>"
                     "<KMUp><key>W</key><description>Up</description></KMUp>"
                     "<KMDown><description>Down</description></KMDown>"
                     "<KMLeft><key><!-- none --></key></KMLeft>"
                     "</keyMap></controls></options>");
    // The four writes meet four states: a key with text, which is replaced; an entry without the
    // key, which gets it as its last child; a key that holds just a comment, which gets the text
    // in front of it; and an entry that does not exist yet.
    WriteCCCCValue(doc.get(), "controls", "keyMap", "KMUp", "key", "Up");
    WriteCCCCValue(doc.get(), "controls", "keyMap", "KMDown", "key", "S");
    WriteCCCCValue(doc.get(), "controls", "keyMap", "KMLeft", "key", "A");
    // The value is passed as plain text. Printing escapes the ampersand and the angle bracket, and
    // the read at the end gets them back unescaped.
    WriteCCCCValue(doc.get(), "controls", "keyMap", "KMSave", "key", "F5 & <");
    EXPECT_EQ(Print(*doc), "<options><controls><keyMap>"
                           "<KMUp><key>Up</key><description>Up</description></KMUp>"
                           "<KMDown><description>Down</description><key>S</key></KMDown>"
                           "<KMLeft><key>A<!-- none --></key></KMLeft>"
                           "<KMSave><key>F5 &amp; &lt;</key></KMSave>"
                           "</keyMap></controls></options>");
    EXPECT_EQ(ReadCCCCString(doc.get(), "controls", "keyMap", "KMSave", "key"), "F5 & <");
}

TEST(XmlRecord, WriteCCCCValueCreatesEveryMissingLevel)
{
    auto partial = Parse("<options><display/></options>");
    // The root and its display element are kept, and the missing chain is added after them.
    WriteCCCCValue(partial.get(), "controls", "keyMap", "KMUp", "key", "W");
    EXPECT_EQ(Print(*partial),
              "<options><display/><controls><keyMap><KMUp><key>W</key></KMUp></keyMap></controls>"
              "</options>");

    auto rootless = Parse(nullptr);
    // Without a root there is nothing to hang the path on, so the writer makes one and calls it
    // root.
    WriteCCCCValue(rootless.get(), "controls", "keyMap", "KMUp", "key", "W");
    EXPECT_EQ(ReadCCCCString(rootless.get(), "controls", "keyMap", "KMUp", "key"), "W");
    EXPECT_STREQ(rootless->RootElement()->Name(), "root");

    testing_support::TempWorkDir dir;
    // An empty name cannot become an element. The call logs the path, with nothing between the two
    // slashes where the name is missing, and leaves the document as the write before made it; not
    // even the levels ahead of the gap are added.
    WriteCCCCValue(rootless.get(), "controls", "", "KMUp", "key", "W");
    EXPECT_EQ(Print(*rootless),
              "<root><controls><keyMap><KMUp><key>W</key></KMUp></keyMap></controls></root>");
    EXPECT_EQ(dir.ReadFile("log.txt"),
              "\nERROR: WriteCCCCValue empty element name: controls//KMUp/key");
}
