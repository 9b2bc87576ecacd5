// The renderers between the two threads: the logic thread changes object quads, progress bars,
// bodies, tiles and lights while the main thread takes every draw snapshot and the frame's copy
// of the light slots, as a frame does before its graphics calls.

#include "support/TestWorld.h"

#include "support/ReaderHandshake.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace testing_support;

TEST(RenderThreads, SnapshotsWhileTheLogicThreadChangesQuads)
{
    TestWorld world(TestWorld::ObjectsStart(64, 32));
    GOM& gom = world.Gom();
    LocalMap& map = world.Map();
    ObjVertex& quads = gom.m_objVertex;
    BodyVertex& bodies = gom.m_bodyVertex;
    TileLayer& tiles = map.m_groundTiles;
    const std::map<std::string, int> names = {{"Empty", 3}};
    quads.InitGeometry({3840, 400}, names, 80, 80);
    bodies.InitGeometry({3840, 400});
    tiles.InitGeometry({640, 320}, 64, 32, 32, 16);
    std::vector<boost::shared_ptr<VGO>> things;
    for (int i = 0; i < 20; ++i) {
        things.push_back(world.Place(ObjType::eTrinket, i, i % 8));
        quads.AddQuad(things.back()->m_id);
        bodies.AddBody(things.back()->m_id);
    }

    std::atomic<bool> done{false};
    ReaderHandshake handshake;
    bool readerCame = false;
    int rounds = 0;
    std::thread logic([&] {
        for (int i = 0; i < 400; ++i) {
            if (i == 200)
                readerCame = handshake.AwaitReader();
            for (const auto& thing : things) {
                const int id = thing->m_id;
                thing->PushAnimate(Animate({}, {float(i % 5), 0.f}, float(i % 30), {}), 0);
                quads.SetQuadImage(id, "Empty", i % 4);
                quads.PlaceQuad(id);
                if ((id + i) % 3 == 0)
                    quads.AddProgressBar(id);
                else
                    quads.RemoveProgressBar(id);
                bodies.RebuildBody(id);
                if (i % 2 == 0)
                    bodies.ShowBody(id);
                else
                    bodies.HideBody(id);
                thing->Update();
            }
            tiles.SetTile(i % 64, i % 32, i % 7, 64, i % 4);
            tiles.SetTileShade(i % 64, i % 32, i % 255, 64);
            map.AddLight(i % 64, 3);
            map.RemoveLight((i + 60) % 64, 3);
            ++rounds;
        }
        done = true;
    });

    const sf::FloatRect area(0.f, 0.f, 1600.f, 900.f);
    int reads = 0;
    std::size_t quadsSeen = 0;
    while (!done) {
        quadsSeen += quads.CopyQuadsInView(area).getVertexCount();
        quads.CopyBarsInView(area);
        bodies.CopyBodiesInView(area);
        tiles.SnapshotChunks(sf::IntRect(0, 0, 1600, 900));
        ASSERT_EQ(world.Shaders().GetLightSlots().size(), 8u);
        ++reads;
        handshake.ReaderPassed();
    }
    logic.join();
    EXPECT_TRUE(readerCame) << "the main thread never read while the logic thread wrote";
    EXPECT_EQ(rounds, 400);
    EXPECT_GT(reads, 0);
    EXPECT_GT(quadsSeen, 0u);
    EXPECT_EQ(quads.GetBarBackVertexCount(), quads.GetBarFrontVertexCount());
}
