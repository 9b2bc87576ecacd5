/*
 * Checks which quads AppendQuadsIn copies out of a vertex array for a given rectangle. Each case
 * first runs alone, so a failure names it; then the quads of the whole table go through in one
 * call, which shows that their order is kept and that vertices already in the output survive.
 */
#include "render/QuadHelpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

sf::VertexArray Quads(const std::vector<std::vector<sf::Vector2f>>& corners)
{
    // sf::Quads takes each four vertices in a row as one quad, so every inner list must hold
    // exactly four corners.
    sf::VertexArray quads(sf::Quads);
    for (const auto& quad : corners) {
        for (const sf::Vector2f& corner : quad)
            quads.append(sf::Vertex(corner, sf::Vector2f(corner.x, 0.f)));
    }
    return quads;
}

// A square of that side at (left, top).
std::vector<sf::Vector2f> Square(float left, float top, float side = 80.f)
{
    return {{left, top}, {left + side, top}, {left + side, top + side}, {left, top + side}};
}

} // namespace

TEST(QuadsInView, KeepsTheQuadsThatReachIntoTheAreaInTheirOrder)
{
    // Spans x 100 to 500 and y 100 to 400. The touching cases stop or start exactly there (20 + 80
    // = 100, and y = 400): a shared edge is not reaching in.
    const sf::FloatRect area(100.f, 100.f, 400.f, 300.f);
    struct Case {
        const char* name;
        std::vector<sf::Vector2f> quad;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"inside", Square(200.f, 200.f), true},
        {"over the left edge", Square(40.f, 150.f), true},
        {"over the bottom-right corner", Square(470.f, 370.f), true},
        {"touching the left edge from outside", Square(20.f, 150.f), false},
        {"touching the bottom edge from outside", Square(200.f, 400.f), false},
        {"far away", Square(2000.f, 2000.f), false},
        {"a freed slot (all corners at 0, 0)", Square(0.f, 0.f, 0.f), false},
        {"larger than the area", Square(0.f, 0.f, 1000.f), true},
        // Turned half a right angle: its corners lie beyond the area on every side of one
        // corner, its middle inside.
        {"turned, reaching in with a corner",
         {{60.f, 80.f}, {90.f, 50.f}, {120.f, 80.f}, {90.f, 110.f}},
         true},
    };
    for (const Case& c : cases) {
        sf::VertexArray kept(sf::Quads);
        AppendQuadsIn(Quads({c.quad}), area, kept);
        EXPECT_EQ(kept.getVertexCount(), c.kept ? 4u : 0u) << c.name;
    }
    // All at once: the kept ones in their order, after what the array held.
    std::vector<std::vector<sf::Vector2f>> all;
    for (const Case& c : cases)
        all.push_back(c.quad);
    sf::VertexArray kept(sf::Quads);
    // A lone vertex goes first, so the kept quads start at index 1 and the loop below steps by
    // four from there. Five kept quads make 21 vertices, with first corners at x 200, 40, 470, 0
    // and 60.
    kept.append(sf::Vertex(sf::Vector2f(-1.f, -1.f)));
    AppendQuadsIn(Quads(all), area, kept);
    std::vector<float> firstCorners;
    for (std::size_t i = 1; i < kept.getVertexCount(); i += 4)
        firstCorners.push_back(kept[i].position.x);
    std::vector<float> expected;
    for (const Case& c : cases) {
        if (c.kept)
            expected.push_back(c.quad[0].x);
    }
    EXPECT_EQ(kept[0].position, sf::Vector2f(-1.f, -1.f));
    EXPECT_EQ(firstCorners, expected);
}
