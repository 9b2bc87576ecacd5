#include "EngineKit.h"

#include "shell/SaveGame.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine_test;

// The whole world survives a save and a load: a game saved, loaded and played on ends exactly
// where the same game played straight through does. Every part of the world that is saved takes
// part here; set its state up in World() when it grows.
namespace {

const int kPassesBefore = 5000; // together they cross the first day's end (7200 ticks)
const int kPassesAfter = 3000;

MapData World()
{
    MapData map = TestMap(20240611);
    map.m_isTutorial = true;
    // Generated ground with its water, river and coast.
    map.m_biome = "Default";
    map.m_isRiver = true;
    map.m_isCoast = true;
    return map;
}

void StartPlaying(EngineKit& kit)
{
    kit.NewGame(World());
    kit.Tribe().SetMeetingPoint(7, 9);
    kit.engine->SetUpdateFPSTarget(0);
}

void Play(EngineKit& kit, int passes)
{
    for (int i = 0; i < passes; ++i)
        ASSERT_TRUE(kit.engine->LogicPass());
}

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<int> NextDraws(EngineKit& kit)
{
    RandGen& rand = *kit.Ptrs().m_randGen;
    return {rand.m_baseRand.Next(),  rand.m_drawRand.Next(), rand.m_mapRand.Next(),
            rand.m_waterRand.Next(), rand.m_objRand.Next(),  rand.m_extraRand.Next()};
}

} // namespace

TEST(WorldRoundTrip, ASavedAndLoadedGameGoesOnExactlyAsOnePlayedThrough)
{
    EngineKit a;
    StartPlaying(a);
    Play(a, kPassesBefore);
    a.engine->SaveGame("Halfway");
    a.LoadGame("Halfway");
    a.engine->SetUserPause(false);
    a.engine->SetUpdateFPSTarget(0);
    Play(a, kPassesAfter);
    a.engine->SaveGame("End");

    EngineKit b;
    StartPlaying(b);
    Play(b, kPassesBefore + kPassesAfter);
    b.engine->SaveGame("End");

    EXPECT_EQ(b.Clock().GetDay(), 2);
    for (const std::string& file : kSaveFiles) {
        const std::string saved = ReadAll(a.dir.Path() + "/saves/End/" + file);
        EXPECT_FALSE(saved.empty()) << file;
        EXPECT_EQ(saved, ReadAll(b.dir.Path() + "/saves/End/" + file)) << file;
    }
    EXPECT_EQ(NextDraws(a), NextDraws(b));
}
