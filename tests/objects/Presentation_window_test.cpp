// A progress bar checks its texture against a real art manager, whose textures need a graphics
// context.

#include "support/TestWorld.h"

#include <gtest/gtest.h>

using testing_support::CountLines;
using testing_support::TestWorld;

TEST(Presentation, ProgressBarWarnsOfUnknownTexturesAndComesBackAfterLoad)
{
    TestWorld kit(TestWorld::ObjectsStart());
    kit.UseArt({"ProgressBack", "ProgressGreen"});
    boost::shared_ptr<VGO> bead = kit.Create("Trinket", "Bead", 2, 2);
    kit.ClearLog();
    bead->SetProgressBar("ProgressPurple");
    EXPECT_EQ(CountLines(kit.Log(), "WARNING: ProgressBar texture does not exist: ProgressPurple"),
              1);
    EXPECT_TRUE(kit.Gom().m_objVertex.HasProgressBar(bead->m_id));

    bead->SetProgressBar("ProgressGreen");
    bead->SetProgress(40.f);
    EXPECT_FLOAT_EQ(bead->GetProgressFraction(), 0.4f);
    // As after a load: the quads are new, the object keeps its texture and shows it again.
    kit.Gom().m_objVertex.RemoveProgressBar(bead->m_id);
    bead->Load();
    EXPECT_TRUE(kit.Gom().m_objVertex.HasProgressBar(bead->m_id));

    bead->ClearProgress();
    EXPECT_FALSE(kit.Gom().m_objVertex.HasProgressBar(bead->m_id));
    EXPECT_FLOAT_EQ(bead->m_progress, -1.f);
    bead->Load();
    EXPECT_FALSE(kit.Gom().m_objVertex.HasProgressBar(bead->m_id));
}
