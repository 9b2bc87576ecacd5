// Reading a creature, as a panel or a search does, changes nothing of it: a save taken after
// every creature's body has been asked about every part is the save taken before.

#include "EngineKit.h"

#include "creatures/Animal.h"
#include "shell/SaveGame.h"

#include <gtest/gtest.h>

using namespace engine_test;

namespace {

// Every question a reader may ask of a creature's body, for every part and drawing layer.
void AskEverything(const Animal& creature, GOM& gom)
{
    const Body& body = creature.m_body;
    for (int layer = 0; layer < BodyPart::kLayerCount; ++layer) {
        const auto part = static_cast<BodyPart::Part>(layer);
        body.GetWornOnPart(part);
        body.GetPartBruise(part);
        body.GetPartCut(part);
        creature.GetPartBruiseFactor(part);
        creature.GetPartCutFactor(part);
        for (const ObjInfo& kind : gom.GetWearablesForBodyPart(part)) {
            body.HasWearChoice(part, kind);
            body.IsWearChoice(kind);
        }
        body.HasWearChoice(part, ObjInfo("No", "Such"));
    }
    body.IsRightHandDisabled();
    body.IsLeftHandDisabled();
    body.GetFreeWearParts();
    body.GetWornObjects();
}

} // namespace

TEST(QueriesCreateNothing, ASaveAfterReadingEveryCreatureIsTheSaveBefore)
{
    EngineKit kit;
    kit.NewGame();
    kit.engine->SetUpdateFPSTarget(0);
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(kit.Pass());
    kit.engine->SaveGame("Before");

    GOM& gom = *kit.Ptrs().m_gom;
    int creatures = 0;
    for (int id = 1; id <= GOM::GetLastObjectID(); ++id) {
        if (const auto creature = boost::dynamic_pointer_cast<Animal>(gom.GetObject(id))) {
            AskEverything(*creature, gom);
            ++creatures;
        }
    }
    ASSERT_GT(creatures, 0);
    kit.engine->SaveGame("After");

    for (const std::string& file : kSaveFiles) {
        SCOPED_TRACE(file);
        const std::string before = kit.dir.ReadFile("saves/Before/" + file);
        ASSERT_FALSE(before.empty());
        EXPECT_TRUE(before == kit.dir.ReadFile("saves/After/" + file));
    }
}
