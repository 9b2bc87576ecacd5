#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Transform.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/System/Vector2.hpp>

#include <vector>

// The frame's target cut into rectangles, each knowing only the lights that reach it, so that a
// lit draw runs a fragment's light loop over those alone: on a software renderer that loop is
// most of a lit frame. A light adds exactly nothing beyond its reach, so every fragment sums the
// same light as over all of them. Pixels are the target's, counted from its bottom left as the
// shaders' fragment coordinates are. Main thread only.
class LightRegions {
public:
    struct Region {
        sf::IntRect pixels;      // from the bottom left
        std::vector<int> lights; // indexes into the frame's lights, in their order
    };

    // Cuts a target of that size into cells of `cell` pixels (the last row and column take what
    // is left), gives each cell the lights (pixel positions) whose reach comes within it, and
    // joins neighbours in a row that have the same lights. A cell of zero size makes one region,
    // the whole target.
    void Plan(sf::Vector2u target, sf::Vector2i cell, const std::vector<sf::Vector2f>& lights,
              float reach);

    const std::vector<Region>& GetRegions() const { return m_regions; }
    sf::Vector2u GetTargetSize() const { return m_target; }

    // The regions a box of target pixels (from the bottom left) comes within `margin` of.
    std::vector<int> RegionsMeeting(const sf::FloatRect& box, float margin) const;
    // Hands each quad to every region it may reach, in the array's order: `binned[r]` gets the
    // quads for region r. `toPixels` takes a vertex to target pixels from the bottom left; a
    // quad reaches `margin` vertex units beyond its corners (a vertex shader's sway).
    void Bin(const sf::VertexArray& quads, const sf::Transform& toPixels, float margin,
             std::vector<sf::VertexArray>& binned) const;

private:
    // The regions of a row of cells: the columns each covers.
    struct Span {
        int firstColumn;
        int lastColumn;
        int region;
    };
    template <class Visit> void VisitRegions(const sf::FloatRect& box, Visit visit) const;

    sf::Vector2u m_target;
    sf::Vector2i m_cell;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<Region> m_regions;
    std::vector<std::vector<Span>> m_rowSpans; // per row of cells, bottom first
};
