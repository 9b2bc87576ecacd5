// The query window's frame without widgets: the remembered tab and the action row.

#include "QueryKit.h"

#include <gtest/gtest.h>

using namespace query_test;

// The bar remembers the tab chosen last; a window with fewer tabs shows "Info" without
// forgetting it.
TEST(QueryPanelBase, TheRememberedTabIsShownWhenTheWindowHasIt)
{
    struct Case {
        int remembered;
        bool member; // three tabs, else one
        int shown;
    };
    for (const Case& c : {Case{0, false, 0}, Case{2, false, 0}, Case{1, true, 1}, Case{2, true, 2},
                          Case{3, true, 0}}) {
        SCOPED_TRACE(std::to_string(c.remembered) + (c.member ? " member" : " cell"));
        QueryKit k;
        k.Bar().SetQueryTab(c.remembered);
        if (c.member)
            k.Bar().OpenObjectQuery(k.Member(4, 4)->m_id);
        else
            k.Bar().OpenGroundQuery(&k.world.Cell(2, 2));
        EXPECT_EQ(k.Window()->GetTab(), c.shown);
        EXPECT_EQ(k.Bar().GetQueryTab(), c.remembered);
    }
}

TEST(QueryPanelBase, AnActionIdIsAddedOnceAndRemovedByIt)
{
    QueryKit k;
    k.Bar().OpenGroundQuery(&k.world.Cell(2, 2));
    QueryPanel& window = *k.Window();
    window.SetAction("A", "", "", "first", true);
    EXPECT_EQ(window.SetAction("A", "x", "ButtonQBury", "second", true), nullptr);
    ASSERT_EQ(window.GetActions().Size(), 1u);
    EXPECT_EQ(window.GetActions().Rows()[0].image, "Button48x48");
    EXPECT_EQ(window.GetActions().Rows()[0].tip, "first");
    window.SetAction("A", "", "", "", false);
    EXPECT_EQ(window.GetActions().Size(), 0u);
}
