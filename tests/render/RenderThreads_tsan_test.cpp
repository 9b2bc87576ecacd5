// The map's renderers shared by the two threads. The logic thread changes object quads, progress
// bars, bodies, tiles and lights while the main thread takes every draw snapshot and the frame's
// copy of the light slots; and it starts, steps and removes effects and rebuilds the influence
// border while the main thread paints stockpiles and work areas and draws effects and borders.
// Run under ThreadSanitizer, no access may race and no lock order invert.

#include "support/TestWorld.h"

#include "objects/manager/GOM.h"
#include "support/OneQueued.h"
#include "support/ReaderHandshake.h"
#include "tribes/TribeM.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace testing_support;

// ThreadSanitizer judges only accesses that really happen, so the logic thread rewrites 20 objects
// for 400 rounds while the main thread keeps copying until it ends. The checks after the join
// mostly prove that both sides ran.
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
    // This flag and the round count need no atomic: the logic thread writes them and the main
    // thread reads them only after join, which orders the two.
    bool readerCame = false;
    int rounds = 0;
    std::thread logic([&] {
        for (int i = 0; i < 400; ++i) {
            // Holds back the second half of the rounds until the main thread has read; otherwise
            // the logic thread could finish before the first snapshot.
            if (i == 200)
                readerCame = handshake.AwaitReader();
            for (const auto& thing : things) {
                const int id = thing->m_id;
                thing->PushAnimate(Animate({}, {float(i % 5), 0.f}, float(i % 30), {}), 0);
                quads.SetQuadImage(id, "Empty", i % 4);
                quads.PlaceQuad(id);
                // An object gains its bar in one round of three. With id 4, round 2 adds it, round
                // 3 removes it and round 4 removes it again, so removing an absent bar is
                // exercised too.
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
            // (i + 60) % 64 trails i % 64 by four columns, so round 10 adds a light at column 10
            // and removes the one at column 6. The first four rounds remove lights not yet added.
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

TEST(RenderThreads, EffectsAndBordersChangeWhileTheyAreDrawn)
{
    TestWorld world(TestWorld::TribesStart(40, 30));
    LocalMap& map = world.Map();
    UserTribe& tribe = world.Tribe();
    GOM& gom = world.Gom();
    Weather& weather = map.m_weather;
    tribe.ExpandInfluence(20, 15, 4, false);
    const int pile = tribe.CreateStockpile();

    sf::RenderTexture target;
    ASSERT_TRUE(target.create(320, 240));
    testing_support::ReaderHandshake handshake;
    std::atomic<bool> logicDone{false};
    const int kTicks = 600;

    std::thread logic([&] {
        for (int tick = 1; tick <= kTicks; ++tick) {
            gom.ProcessRemovals(); // runs the main thread's queued work-area changes
            map.UpdateEffects();
            const sf::Vector2f at(48.f * (tick % 20), 64.f * (tick % 10));
            map.m_objectEffects.AddFightCloud(at);
            map.m_objectEffects.AddRainDrop(at);
            map.m_objectEffects.AddSleepEffect(at);
            map.m_objectEffects.AddDecayEffect(at);
            map.m_objectEffects.AddWaterDrip(at);
            map.m_objectEffects.AddLightning(at);
            map.m_groundEffects.AddBloodyEffect(at);
            // Walks the map row by row: tick 45 gives (5, 1). 600 ticks need about 15 of the 30
            // rows, so no cell comes up twice.
            const int x = tick % 40;
            const int y = (tick / 40) % 30;
            weather.AddColdEffect(x, y);
            weather.AddIceEffect(x, (y + 1) % 30);
            // Each effect goes 20 ticks after it came: tick 45 removes the one tick 25 put at (25,
            // 0). Without this condition the first ticks would compute negative cells.
            if (tick > 20) {
                weather.RemoveColdEffect((tick - 20) % 40, ((tick - 20) / 40) % 30);
                weather.RemoveIceEffect((tick - 20) % 40, (((tick - 20) / 40) + 1) % 30);
            }
            {
                // Held over both calls, so code that takes this mutex cannot see the influence
                // between removal and regrowth. The block ends before the handshake below, since
                // waiting with the mutex held could stall the very draw being waited for.
                TribeM::Guard guard(TribeM::GetMutex());
                if (tick % 3 == 0)
                    tribe.RemoveInfluenceRadius(0, 0, 0, true);
                tribe.ExpandInfluence(20, 15, 2 + tick % 4, false);
            }
            // A missing reader is only recorded as a failure; the thread runs on to set logicDone,
            // without which the main loop would not end.
            if (tick == kTicks / 2 && !handshake.AwaitReader())
                ADD_FAILURE() << "the main thread never drew";
        }
        logicDone = true;
    });

    int pass = 0;
    testing_support::OneQueued workAreas;
    while (!logicDone) {
        const int x = 2 + pass % 30;
        const int y = 2 + (pass / 30) % 20;
        tribe.AddStockpileCell(x, y, pile);
        // Odd passes take back the cell just added: pass 0 leaves (2, 2) in the pile, pass 1 adds
        // and removes (3, 2).
        if (pass % 2 == 1)
            tribe.RemoveStockpileCell(x, y, pile);
        const sf::Vector2i cell(3 + pass % 10, 25);
        // The change runs later on the logic thread, when this pass's locals may be gone, so the
        // cell and the choice are captured by value.
        workAreas.Queue(gom, [&tribe, cell, add = pass % 2 == 0] {
            if (add)
                tribe.AddWorkArea(cell);
            else
                tribe.RemoveWorkArea(cell.x, cell.y);
        });
        target.clear();
        target.draw(map.m_groundEffects);
        map.m_borders.DrawStockpiles(target, sf::RenderStates::Default);
        map.m_borders.DrawWorkAreas(target, sf::RenderStates::Default);
        target.draw(map.m_borders);
        target.draw(map.m_objectEffects);
        target.display();
        handshake.ReaderPassed();
        ++pass;
    }
    logic.join();
    EXPECT_GT(pass, 0);
    EXPECT_GT(map.m_groundEffects.GetEffectCount(), 0);
}
