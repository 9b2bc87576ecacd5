/*
 * Pins how a type and name pair with a chance is compared, described, counted, listed and saved.
 * Equality ignores the chance, and the counting and listing checks build on that: pieces merge by
 * type and name, and the chance of the first one decides which block they are printed in. The
 * listing checks compare whole strings, so a changed space or heading fails them. Log output is
 * read back from a temporary working directory.
 */
#include "core/ObjInfo.h"

#include "core/Archive.h"

#include "support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace {

// The two-argument constructor leaves the chance at 1, so any other value is set afterwards.
ObjInfo Kind(const std::string& type, const std::string& name, float chance)
{
    ObjInfo info(type, name);
    info.m_chance = chance;
    return info;
}

} // namespace

TEST(ObjInfo, ConstructionAndEquality)
{
    const ObjInfo twig("Wood", "Twig");
    EXPECT_EQ(twig.m_type, "Wood");
    EXPECT_EQ(twig.m_name, "Twig");
    EXPECT_EQ(twig.m_chance, 1.f);
    EXPECT_EQ(ObjInfo().m_chance, 1.f);
    EXPECT_TRUE(ObjInfo().m_type.empty() && ObjInfo().m_name.empty());

    EXPECT_TRUE(twig == Kind("Wood", "Twig", 0.2f)) << "the chance plays no part";
    EXPECT_FALSE(twig == ObjInfo("Twig", "Wood"));
    EXPECT_FALSE(twig == ObjInfo("Wood", ""));
}

TEST(ObjInfo, GetDesc)
{
    testing_support::TempWorkDir dir;
    const std::pair<ObjInfo, const char*> cases[] = {
        {ObjInfo("Wood", "Twig"), "Twig Wood"},
        {ObjInfo("Fire", "Camp"), "Camp Fire"},
        {ObjInfo("Wood", ""), "Wood"},
        {ObjInfo("", ""), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.first.GetDesc(), c.second);
    // Reading the log here shows that the four cases above, the wholly empty one included, write
    // nothing. The exact text expected below can then come only from the last call.
    EXPECT_EQ(dir.ReadFile("log.txt"), "");

    // A name without a type is the one uncovered combination: it gives an empty description and
    // logs an alert.
    EXPECT_EQ(ObjInfo("", "Twig").GetDesc(), "");
    EXPECT_EQ(dir.ReadFile("log.txt"), "\nALERT: ObjInfo GetDesc not covered: ");
}

TEST(ObjInfo, CountKeepsFirstOccurrenceAndOrder)
{
    // The third entry equals the first despite its chance of 1, so it raises that count to 2 and
    // its own chance is lost.
    const auto counted =
        CountObjInfos({Kind("A", "a", 0.5f), Kind("B", "b", 1.f), Kind("A", "a", 1.f)});
    ASSERT_EQ(counted.size(), 2u);
    EXPECT_EQ(counted[0].first, ObjInfo("A", "a"));
    // The chance needs its own check, because the comparison above would pass with any value.
    EXPECT_EQ(counted[0].first.m_chance, 0.5f);
    EXPECT_EQ(counted[0].second, 2);
    EXPECT_EQ(counted[1].first, ObjInfo("B", "b"));
    EXPECT_EQ(counted[1].second, 1);
    EXPECT_TRUE(CountObjInfos({}).empty());
}

TEST(ObjInfo, FormatObjInfoList)
{
    const std::vector<ObjInfo> recipe = {Kind("Wood", "Twig", 1.f), Kind("Wood", "Twig", 1.f),
                                         Kind("Chunk", "Flint", 0.5f)};
    // The count starts after 20 characters in both layouts. With chances, two spaces of indent, 9
    // characters of "Twig Wood" and 9 spaces make 20; without them, the indent is one space and
    // the padding 10.
    EXPECT_EQ(FormatObjInfoList(recipe, true), " 100% chance\n"
                                               "  Twig Wood         x2\n"
                                               " 50% chance\n"
                                               "  Flint Chunk       x1\n");
    EXPECT_EQ(FormatObjInfoList(recipe, false), " Twig Wood          x2\n"
                                                " Flint Chunk        x1\n");

    EXPECT_EQ(FormatObjInfoList({}, true), " None\n");
    EXPECT_EQ(FormatObjInfoList({}, false), " None\n");

    // A kind first seen at 0.5 stays in the 0.5 block, whatever its later chances.
    EXPECT_EQ(FormatObjInfoList({Kind("Wood", "Twig", 0.5f), Kind("Wood", "Twig", 1.f)}, true),
              " 50% chance\n  Twig Wood         x2\n");

    // Any entry of a type; a line longer than 20 characters takes the count straight after.
    EXPECT_EQ(FormatObjInfoList({Kind("Wood", "", 1.f), Kind("Stone", "Sharpened Flintstone", 1.f)},
                                false),
              " Any Wood           x1\n Sharpened Flintstone Stonex1\n");
}

TEST(ObjInfo, FormatObjInfoListGivesNanChancesOneBlockOfTheirOwn)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN never equals itself, so grouping by a plain comparison of chances would split Twig and
    // Rib or lose them. They must share one block, placed after the 100% one although Twig comes
    // first in the input. The later Twig at 1 still counts under NaN, giving x2.
    const std::string text =
        FormatObjInfoList({Kind("Wood", "Twig", nan), Kind("Chunk", "Flint", 1.f),
                           Kind("Bone", "Rib", nan), Kind("Wood", "Twig", 1.f)},
                          true);
    EXPECT_EQ(text, " 100% chance\n"
                    "  Flint Chunk       x1\n"
                    " nan% chance\n"
                    "  Twig Wood         x2\n"
                    "  Rib Bone          x1\n");
}

TEST(ObjInfo, SavedFormIsFormatNameTypeChance)
{
    std::ostringstream out;
    {
        // The inner scope destroys the archive before the text is read, so the stream also holds
        // what the archive writes on closing.
        boost::archive::text_oarchive ar(out, boost::archive::no_header);
        const ObjInfo flint = Kind("Chunk", "Flint", 0.5f);
        ar << flint;
    }
    // After the library's class record (tracking level, version): 0, name, type, chance.
    EXPECT_EQ(out.str(), "0 0 0 5 Flint 5 Chunk 5.000000000e-01\n");

    ArchiveIn in(out.str());
    // The header flag must match the one used for writing, or the reader would look for a header
    // that is not there.
    SaveIn ar(in, boost::archive::no_header);
    ObjInfo loaded;
    ar >> loaded;
    EXPECT_EQ(loaded, ObjInfo("Chunk", "Flint"));
    EXPECT_EQ(loaded.m_chance, 0.5f);
}

TEST(ObjInfo, FormatObjInfoCountsSumsTheAmountsOfAKind)
{
    // The same text as the list that holds each piece once.
    const std::vector<ObjInfoCount> counted = {{Kind("Wood", "Twig", 1.f), 3},
                                               {Kind("Chunk", "Flint", 0.5f), 1},
                                               {Kind("Wood", "Twig", 1.f), 2}};
    std::vector<ObjInfo> pieces;
    // Expands the counts to 3 twigs, 1 flint and 2 twigs, so the twigs are split around another
    // kind and must still add up to 5.
    for (const auto& [kind, amount] : counted)
        pieces.insert(pieces.end(), amount, kind);
    for (const bool chances : {true, false})
        EXPECT_EQ(FormatObjInfoCounts(counted, chances), FormatObjInfoList(pieces, chances));
    // A fixed text as well, since the comparison above would also pass if both functions were
    // wrong in the same way.
    EXPECT_NE(FormatObjInfoCounts(counted, false).find("Twig Wood          x5"), std::string::npos);
    EXPECT_EQ(FormatObjInfoCounts({}, true), " None\n");
}
