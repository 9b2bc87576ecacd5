// The lit draws' regions, checked pixel by pixel: every pixel lies in exactly one region, a
// region names every light that reaches any of its pixels, and every quad that covers a pixel is
// handed to that pixel's region, in the array's order.

#include "render/LightRegions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

const sf::Vector2u kTarget(203, 151); // no whole number of cells either way
const float kReach = 37.5f;

// The region of each pixel, -1 where there is none; fails on a pixel in two.
std::vector<int> RegionOfPixels(const LightRegions& regions)
{
    std::vector<int> owner(kTarget.x * kTarget.y, -1);
    const auto& all = regions.GetRegions();
    for (int r = 0; r < static_cast<int>(all.size()); ++r) {
        const sf::IntRect& box = all[static_cast<std::size_t>(r)].pixels;
        for (int y = box.top; y < box.top + box.height; ++y) {
            for (int x = box.left; x < box.left + box.width; ++x) {
                int& at = owner[static_cast<std::size_t>(x + y * static_cast<int>(kTarget.x))];
                EXPECT_EQ(at, -1) << x << "," << y;
                at = r;
            }
        }
    }
    return owner;
}

} // namespace

TEST(LightRegions, EachPixelsRegionNamesEveryLightThatReachesIt)
{
    // Lights inside, on a cell's corner, off the target and two on one spot.
    const std::vector<sf::Vector2f> lights = {{20.f, 20.f},  {80.f, 60.f},  {80.f, 60.f},
                                              {200.f, 5.f},  {-30.f, 90.f}, {120.5f, 140.25f},
                                              {260.f, 300.f}};
    struct Case {
        sf::Vector2i cell;
        bool whole; // one region of every light
    };
    for (const Case& c : {Case{{40, 30}, false}, Case{{7, 150}, false}, Case{{0, 0}, true}}) {
        LightRegions regions;
        regions.Plan(kTarget, c.cell, lights, kReach);
        const std::vector<int> owner = RegionOfPixels(regions);
        const auto& all = regions.GetRegions();
        int fewer = 0;
        for (const auto& region : all)
            fewer += region.lights.size() < 5 ? 1 : 0;
        EXPECT_EQ(all.size() == 1, c.whole);
        if (!c.whole) {
            EXPECT_GT(fewer, 0) << "no region left a light out";
        }
        for (unsigned y = 0; y < kTarget.y; ++y) {
            for (unsigned x = 0; x < kTarget.x; ++x) {
                const int r = owner[x + y * kTarget.x];
                ASSERT_GE(r, 0) << x << "," << y;
                const std::vector<int>& named = all[static_cast<std::size_t>(r)].lights;
                ASSERT_TRUE(std::is_sorted(named.begin(), named.end()));
                for (int i = 0; i < static_cast<int>(lights.size()); ++i) {
                    const sf::Vector2f at(static_cast<float>(x) + 0.5f,
                                          static_cast<float>(y) + 0.5f);
                    const sf::Vector2f d = at - lights[static_cast<std::size_t>(i)];
                    if (std::hypot(d.x, d.y) < kReach) {
                        ASSERT_EQ(std::count(named.begin(), named.end(), i), 1)
                            << "light " << i << " at " << x << "," << y;
                    }
                }
            }
        }
    }
}

TEST(LightRegions, EveryQuadReachesTheRegionsOfThePixelsItCoversInOrder)
{
    LightRegions regions;
    regions.Plan(kTarget, {40, 30}, {{20.f, 20.f}, {150.f, 100.f}}, kReach);
    const std::vector<int> owner = RegionOfPixels(regions);
    // Quads in vertex units; the transform halves them and turns y upwards, as a view at zoom 2
    // does. Straddling cells, on a cell's edge, turned, and off the target.
    const sf::Transform toPixels(0.5f, 0.f, 3.f, 0.f, -0.5f, 151.f, 0.f, 0.f, 1.f);
    struct Quad {
        sf::Vector2f corners[4];
    };
    const std::vector<Quad> quads = {
        {{{0.f, 0.f}, {90.f, 0.f}, {90.f, 70.f}, {0.f, 70.f}}},
        {{{74.f, 100.f}, {154.f, 100.f}, {154.f, 180.f}, {74.f, 180.f}}},
        {{{200.f, 20.f}, {260.f, 60.f}, {220.f, 120.f}, {160.f, 80.f}}},
        {{{394.f, 280.f}, {402.f, 280.f}, {402.f, 300.f}, {394.f, 300.f}}},
        {{{500.f, -80.f}, {580.f, -80.f}, {580.f, 0.f}, {500.f, 0.f}}},
        {{{30.f, 30.f}, {60.f, 30.f}, {60.f, 60.f}, {30.f, 60.f}}},
    };
    sf::VertexArray array(sf::Quads);
    for (std::size_t q = 0; q < quads.size(); ++q) {
        for (const sf::Vector2f& corner : quads[q].corners)
            array.append(sf::Vertex(corner, sf::Color(static_cast<sf::Uint8>(q), 0, 0)));
    }
    std::vector<sf::VertexArray> binned;
    regions.Bin(array, toPixels, 0.f, binned);
    ASSERT_EQ(binned.size(), regions.GetRegions().size());
    // Each region's quads, by their number, in the order handed over.
    std::vector<std::vector<int>> handed(binned.size());
    for (std::size_t r = 0; r < binned.size(); ++r) {
        for (std::size_t v = 0; v < binned[r].getVertexCount(); v += 4)
            handed[r].push_back(binned[r][v].color.r);
        EXPECT_TRUE(std::is_sorted(handed[r].begin(), handed[r].end())) << r;
    }
    // A pixel covered by a quad: its centre inside the quad's bounding box in pixels (all but
    // the turned quad are upright; for that one the box is a superset, as the bins' is).
    for (std::size_t q = 0; q < quads.size(); ++q) {
        sf::FloatRect box = toPixels.transformRect(
            sf::FloatRect(quads[q].corners[0], quads[q].corners[2] - quads[q].corners[0]));
        if (q == 2)
            box = toPixels.transformRect(sf::FloatRect(160.f, 20.f, 100.f, 100.f));
        for (unsigned y = 0; y < kTarget.y; ++y) {
            for (unsigned x = 0; x < kTarget.x; ++x) {
                if (!box.contains(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f))
                    continue;
                const std::vector<int>& got =
                    handed[static_cast<std::size_t>(owner[x + y * kTarget.x])];
                ASSERT_EQ(std::count(got.begin(), got.end(), static_cast<int>(q)), 1)
                    << "quad " << q << " at " << x << "," << y;
            }
        }
    }
    // The quad off the target is handed to none.
    for (const auto& got : handed)
        EXPECT_EQ(std::count(got.begin(), got.end(), 4), 0);
}
