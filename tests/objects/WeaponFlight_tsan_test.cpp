/*
 * Flies weapons on one thread while another reads the sprites and frames that drawing needs, so
 * that both sides touch the same objects at once. The logic thread alone creates, throws, updates
 * and removes; the reading side reaches the flying objects only through ForEachProjectile. An
 * atomic flag ends the reading loop, and the join comes before the results are checked.
 */
#include "ItemsKit.h"

#include "objects/items/Weapon.h"

#include <SFML/Graphics/Sprite.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace objects_test;
using namespace testing_support;

// The main thread reads the sprites of the flying objects and the frames of items, as drawing
// does, while the logic thread throws, flies, lands and removes them.
TEST(WeaponFlightConcurrency, FlyingSpritesAndItemFramesWhileDrawn)
{
    TestWorld kit(TestWorld::ObjectsStart());
    GOM& gom = kit.Gom();
    boost::shared_ptr<VGO> berries = kit.Create("Berries", "Red", 2, 2);
    ASSERT_TRUE(berries);
    std::atomic<bool> done{false};
    // A plain int is enough: only the logic thread writes it, and it is read after the join.
    int flights = 0;

    std::thread logic([&] {
        for (int round = 0; round < 60; ++round) {
            auto spear = boost::dynamic_pointer_cast<Weapon>(kit.Create("Weapon", "Spear", 3, 3));
            auto bow = boost::dynamic_pointer_cast<Weapon>(kit.Create("Weapon", "Bow", 3, 3));
            // Leaving the loop early still reaches the line that sets the flag, so the reading
            // loop can't wait forever.
            if (!spear || !bow)
                break;
            spear->Throw(3 + round % 10, 12);
            bow->Shoot(12, 3 + round % 10);
            for (int tick = 0; tick < 8; ++tick) {
                for (const auto& projectile : gom.GetProjectiles()) {
                    projectile->Update();
                    ++flights;
                }
            }
            gom.RemoveObject(spear->m_id); // landed or still in the air
            gom.RemoveObject(bow->m_id);
            gom.ProcessRemovals();
        }
        done = true;
    });

    // Adding the values up gives the reads a use, and the sum must be finite at the end.
    float sum = 0.f;
    while (!done) {
        gom.ForEachProjectile([&](const boost::shared_ptr<VGO>& projectile) {
            const sf::Sprite& sprite = projectile->m_sprite.GetSprite();
            sum += sprite.getRotation() + sprite.getPosition().x + sprite.getOrigin().y;
        });
        sum += berries->GetAnimate().m_offset.x;
    }
    logic.join();
    EXPECT_TRUE(std::isfinite(sum));
    EXPECT_GT(flights, 0) << "nothing flew";
}
