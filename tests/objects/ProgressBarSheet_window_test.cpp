// A progress bar's image is cut from the objects sheet: that sheet alone decides whether the
// name is known. The art manager makes textures, which need a graphics context.

#include "support/TestWorld.h"

#include <gtest/gtest.h>

using testing_support::CountLines;
using testing_support::TestWorld;

TEST(ProgressBarSheet, OnlyTheObjectsSheetAnswersForTheBar)
{
    struct Case {
        const char* what;
        std::vector<std::string> terrain, objects;
        bool warned;
    };
    const Case cases[] = {
        {"on both sheets", {"ProgressGreen"}, {"ProgressGreen"}, false},
        {"on the objects sheet alone", {}, {"ProgressGreen"}, false},
        {"on the terrain sheet alone", {"ProgressGreen"}, {}, true},
        {"on neither", {}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestWorld kit(TestWorld::ObjectsStart());
        kit.UseArt(c.terrain, c.objects);
        boost::shared_ptr<VGO> bead = kit.Create("Trinket", "Bead", 2, 2);
        kit.ClearLog();
        bead->SetProgressBar("ProgressGreen");
        EXPECT_EQ(
            CountLines(kit.Log(), "WARNING: ProgressBar texture does not exist: ProgressGreen"),
            c.warned ? 1 : 0)
            << kit.Log();
        EXPECT_TRUE(kit.Gom().m_objVertex.HasProgressBar(bead->m_id));
    }
}
