// The shader set's numbers: the uniforms each frame hands the map's shaders, which lights they
// get, and the eight light slots fires fill and free. No graphics context.

#include "render/ShaderM.h"

#include "support/TempWorkDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

void ExpectNear(const sf::Glsl::Vec3& got, const sf::Glsl::Vec3& want, const char* what)
{
    EXPECT_NEAR(got.x, want.x, 1e-3f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3f) << what;
}

const sf::Vector2u kWindow(1280, 720);

} // namespace

TEST(ShaderMath, TimeOfDayFluxAndMagnitude)
{
    struct Case {
        float dayFraction, timeOfDay;
    };
    // Day until noon's half, dusk over three hours, night, dawn over the last three.
    for (const Case& c : {Case{0.f, 0.5f}, Case{0.25f, 0.5f}, Case{0.5f, 0.5f}, Case{0.5625f, 0.f},
                          Case{0.625f, -0.5f}, Case{0.75f, -0.5f}, Case{0.875f, -0.5f},
                          Case{0.9375f, 0.f}, Case{0.999f, 0.492f}})
        EXPECT_NEAR(ShaderM::TimeOfDay(c.dayFraction), c.timeOfDay, 1e-4f) << c.dayFraction;

    EXPECT_EQ(ShaderM::Flux(0.f), 0.f);
    EXPECT_NEAR(ShaderM::Flux(0.001f), std::sin(1.0) / 32.0, 1e-5);
    for (float d = 0.f; d < 1.f; d += 0.013f)
        EXPECT_LE(std::abs(ShaderM::Flux(d)), 1.f / 32.f);

    ExpectNear(ShaderM::Magnitude(1.f), {368.f, 512.f, 512.f}, "zoom 1");
    ExpectNear(ShaderM::Magnitude(2.f), {184.f, 256.f, 256.f}, "zoom 2");
}

TEST(ShaderMath, LightPositionsInWindowPixelsOverTheMagnitude)
{
    // Cell (10, 5) has its middle at (520, 360): 520 pixels from the left, 360 from the bottom
    // of a 720-pixel window.
    ExpectNear(ShaderM::LightPosition({10, 5}, {0.f, 0.f}, kWindow, 1.f),
               {520.f / 368.f, 360.f / 512.f, 0.f}, "zoom 1");
    // Zoomed out twice the view is 1440 world pixels high: the light sits 1080 up of it.
    ExpectNear(ShaderM::LightPosition({10, 5}, {0.f, 0.f}, kWindow, 2.f),
               {520.f / 368.f, 1080.f / 512.f, 0.f}, "zoom 2");
    // Whatever the zoom, position times magnitude is the window pixel.
    const sf::Glsl::Vec3 pos = ShaderM::LightPosition({10, 5}, {100.5f, 40.f}, kWindow, 2.f);
    const sf::Glsl::Vec3 magnitude = ShaderM::Magnitude(2.f);
    EXPECT_NEAR(pos.x * magnitude.x, 419.f / 2.f, 1e-3f); // 419.5 truncated to a whole pixel
    EXPECT_NEAR(pos.y * magnitude.y, 720.f - 320.f / 2.f, 1e-3f);
}

TEST(ShaderMath, OnlyLightsThatReachTheWindowInSlotOrder)
{
    // A light reaches 240 world pixels (a little more at the flicker's height): at zoom 1, 247.5
    // window pixels beyond the window's edge at most.
    const sf::Vector2i map(64, 32);
    const std::vector<sf::Vector2i> slots = {
        {-99, -99}, // free
        {10, 5},    // in view
        {200, 5},   // off the map
        {31, 5},    // x 1528: 248 beyond the right edge
        {3, 5},     // in view
        {30, 5},    // x 1480: 200 beyond it, in reach
    };
    const std::vector<sf::Glsl::Vec3> lights =
        ShaderM::LightsInReach(slots, map, {0.f, 0.f}, kWindow, 1.f);
    ASSERT_EQ(lights.size(), 3u);
    ExpectNear(lights[0], ShaderM::LightPosition({10, 5}, {0.f, 0.f}, kWindow, 1.f), "first");
    ExpectNear(lights[1], ShaderM::LightPosition({3, 5}, {0.f, 0.f}, kWindow, 1.f), "second");
    ExpectNear(lights[2], ShaderM::LightPosition({30, 5}, {0.f, 0.f}, kWindow, 1.f), "third");
    // Zoomed out, the same view reaches further across the map.
    EXPECT_EQ(ShaderM::LightsInReach(slots, map, {0.f, 0.f}, kWindow, 2.f).size(), 4u);
}

TEST(ShaderMath, SlotsFillFreeAndRefill)
{
    testing_support::TempWorkDir dir; // the log
    ShaderM shaders;
    shaders.Load();
    const sf::Vector2i free(-99, -99);
    EXPECT_EQ(shaders.GetLightSlots(), std::vector<sf::Vector2i>(8, free));
    shaders.AddLight(0, 5);
    shaders.AddLight(3, 5);
    shaders.AddLight(6, 6);
    shaders.AddLight(6, 6); // two fires on one cell take two slots
    shaders.RemoveLight(0, 5);
    std::vector<sf::Vector2i> want = {free, {3, 5}, {6, 6}, {6, 6}, free, free, free, free};
    EXPECT_EQ(shaders.GetLightSlots(), want);
    shaders.AddLight(9, 1); // the first free slot
    want[0] = {9, 1};
    EXPECT_EQ(shaders.GetLightSlots(), want);
    shaders.RemoveLight(6, 6); // frees both
    want[2] = want[3] = free;
    EXPECT_EQ(shaders.GetLightSlots(), want);

    // A ninth fire finds no slot, quietly.
    for (int i = 0; i < 7; ++i)
        shaders.AddLight(20 + i, 1);
    EXPECT_EQ(shaders.GetLightSlots().back(), sf::Vector2i(25, 1));
    EXPECT_EQ(shaders.GetLightSlots()[5], sf::Vector2i(23, 1));
    EXPECT_EQ(dir.ReadFile("log.txt"), "");
    // A new game frees them all.
    shaders.Load();
    EXPECT_EQ(shaders.GetLightSlots(), std::vector<sf::Vector2i>(8, free));
}
