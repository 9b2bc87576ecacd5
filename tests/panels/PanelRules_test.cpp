/*
 * Checks two free functions of the manage panels without opening a window: the craft grid's
 * material filter, run over a table of needed and available kinds, and the text that shows the
 * quotient of two numbers as days.
 */
#include "panels/manage/RequestsPanel.h"
#include "panels/manage/TaskPanel.h"

#include <gtest/gtest.h>

// The craft grid's filter: every material at hand, by kind or, unnamed, by type; amounts are
// not compared.
TEST(CraftingTab, TheFilterRule)
{
    const ObjInfo log("Wood", "Log");
    const ObjInfo twig("Wood", "Twig");
    const ObjInfo flint("Chunk", "Flint");
    // With the name left empty only the type counts, so a Twig meets this and a Flint does not.
    const ObjInfo anyWood("Wood", "");
    struct Case {
        const char* name;
        std::vector<ObjInfo> materials;
        std::vector<ObjInfo> available;
        bool kept;
    };
    for (const Case& c : {Case{"no materials, nothing at hand", {}, {}, true},
                          Case{"named and at hand", {log, flint}, {flint, log}, true},
                          Case{"one missing", {log, flint}, {log}, false},
                          Case{"another kind of the type", {log}, {twig}, false},
                          Case{"any of the type", {anyWood}, {twig}, true},
                          Case{"any of the type, none", {anyWood}, {flint}, false},
                          Case{"two needed, one at hand", {log, log}, {log}, true}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AreMaterialsAvailable(c.materials, c.available), c.kept);
    }
}

TEST(RequestsPanel, DaysToAcceptWithOneDecimal)
{
    // 10800 / 7200 is 1.5. In the next case 100 / 7200 is about 0.014, which still prints as 0.0
    // days, and a whole result such as 3 keeps its decimal.
    EXPECT_EQ(FormatDaysToAccept(10800, 7200), "1.5 days to accept");
    EXPECT_EQ(FormatDaysToAccept(100, 7200), "0.0 days to accept");
    EXPECT_EQ(FormatDaysToAccept(21600, 7200), "3.0 days to accept");
}
