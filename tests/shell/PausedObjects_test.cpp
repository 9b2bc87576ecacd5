#include "EngineKit.h"

#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

using namespace engine_test;

// While the game stands still its objects do too, but what was queued for removal still goes.
TEST(ObjectTick, APausedGameRemovesButItsLabelsAndSpritesStandStill)
{
    EngineKit kit;
    TileEngine& engine = kit.NewGame(); // no meeting point: the game pauses itself
    engine.SetUpdateFPSTarget(0);
    GOM& gom = *kit.Ptrs().m_gom;
    const boost::shared_ptr<VGO> bead = gom.CreateObject(ObjInfo("Trinket", "Bead"), 3, 3, -1);
    // A camp fire burns only on its meeting place, and goes out on water: the land is dried.
    LayerWater& water = kit.Ptrs().m_localMap->m_waterLayer;
    const sf::Vector2i size = kit.Ptrs().m_localMap->m_mapData.m_size;
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y)
            water.AddWater(x, y, -water.GetWater(x, y));
    }
    const sf::Vector2i dry(4, 4);
    gom.CreateObject(ObjInfo("Meeting", "Main"), dry.x, dry.y, -1);
    const boost::shared_ptr<VGO> fire = gom.CreateObject(ObjInfo("Fire", "Camp"), dry.x, dry.y, -1);
    const boost::shared_ptr<VGO> twig = gom.CreateObject(ObjInfo("Wood", "Twig"), 5, 5, -1);
    ASSERT_TRUE(bead && fire && twig);
    bead->SetLabel("Here", false);
    gom.RemoveObject(twig->m_id);
    const std::string image = fire->m_sprite.GetImage();

    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(engine.LogicPass());
    EXPECT_TRUE(engine.IsPaused());
    EXPECT_FALSE(gom.GetObject(twig->m_id));
    EXPECT_EQ(bead->m_labelTicks, 1);
    EXPECT_EQ(fire->m_sprite.GetImage(), image);

    kit.Tribe().SetMeetingPoint(7, 9);
    for (int i = 0; i < 8; ++i)
        ASSERT_TRUE(engine.LogicPass());
    EXPECT_FALSE(engine.IsPaused());
    EXPECT_EQ(bead->m_labelTicks, 9);
    EXPECT_NE(fire->m_sprite.GetImage(), image);
}
