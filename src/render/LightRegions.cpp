/*
 * Splits a render target into rectangles of pixels that the same lights reach, and sorts quads by
 * the rectangles they touch. Plan cuts the target into a grid of cells, lists the lights reaching
 * each cell and joins equal neighbours within a row into one region. RegionsMeeting and Bin then
 * look boxes up through VisitRegions, which goes by the row spans Plan left. Regions are known by
 * their index, so a new Plan makes earlier indices and bins stale.
 */
#include "render/LightRegions.h"

#include <algorithm>
#include <cmath>

namespace {

// The shader measures a fragment's distance in floats: a pixel's allowance keeps a light whose
// reach ends at a cell's very edge.
const float kReachAllowance = 1.f;

// The distance runs from the light to the nearest point of the rectangle, 0 on an axis where the
// light lies within it. For pixels 0 to 40 across, a light at x = 50 level with them has dx = 10,
// and a reach of 10 still counts since 10 < 11.
bool Reaches(sf::Vector2f light, const sf::IntRect& pixels, float reach)
{
    const float left = static_cast<float>(pixels.left);
    const float bottom = static_cast<float>(pixels.top);
    const float dx =
        std::max({left - light.x, 0.f, light.x - (left + static_cast<float>(pixels.width))});
    const float dy =
        std::max({bottom - light.y, 0.f, light.y - (bottom + static_cast<float>(pixels.height))});
    return std::hypot(dx, dy) < reach + kReachAllowance;
}

} // namespace

void LightRegions::Plan(sf::Vector2u target, sf::Vector2i cell,
                        const std::vector<sf::Vector2f>& lights, float reach)
{
    const int width = static_cast<int>(target.x);
    const int height = static_cast<int>(target.y);
    m_target = target;
    // A cell size of zero or less means one cell along that whole axis; at least 1 keeps the
    // divisions below valid for an empty target.
    m_cell = sf::Vector2i(cell.x > 0 ? cell.x : std::max(1, width),
                          cell.y > 0 ? cell.y : std::max(1, height));
    // Rounded up, so a partial cell covers the rest: 100 pixels in cells of 40 give 3 columns, the
    // last 20 wide.
    m_columns = std::max(1, (width + m_cell.x - 1) / m_cell.x);
    m_rows = std::max(1, (height + m_cell.y - 1) / m_cell.y);
    m_regions.clear();
    m_rowSpans.assign(static_cast<std::size_t>(m_rows), {});
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            const sf::IntRect pixels(column * m_cell.x, row * m_cell.y,
                                     std::min(m_cell.x, width - column * m_cell.x),
                                     std::min(m_cell.y, height - row * m_cell.y));
            std::vector<int> reaching;
            for (int i = 0; i < static_cast<int>(lights.size()); ++i) {
                if (Reaches(lights[static_cast<std::size_t>(i)], pixels, reach))
                    reaching.push_back(i);
            }
            std::vector<Span>& spans = m_rowSpans[static_cast<std::size_t>(row)];
            // Indices are gathered in ascending order, so equal lists mean equal lights. The check
            // for spans keeps a row's first cell from joining the region that ended the row
            // before.
            if (!spans.empty() && m_regions.back().lights == reaching) {
                m_regions.back().pixels.width += pixels.width;
                spans.back().lastColumn = column;
                continue;
            }
            spans.push_back(Span{column, column, static_cast<int>(m_regions.size())});
            m_regions.push_back(Region{pixels, std::move(reaching)});
        }
    }
}

// Visits each region at most once, in ascending order, as a region never leaves its row. Cells are
// clamped to the grid, so a box partly outside the target meets the border cells.
template <class Visit> void LightRegions::VisitRegions(const sf::FloatRect& box, Visit visit) const
{
    const float right = box.left + box.width;
    const float top = box.top + box.height;
    if (m_regions.empty() || right < 0.f || top < 0.f ||
        box.left > static_cast<float>(m_target.x) || box.top > static_cast<float>(m_target.y))
        return;
    const auto cellOf = [](float at, int size, int count) {
        return std::clamp(static_cast<int>(std::floor(at / static_cast<float>(size))), 0,
                          count - 1);
    };
    const int firstColumn = cellOf(box.left, m_cell.x, m_columns);
    const int lastColumn = cellOf(right, m_cell.x, m_columns);
    const int lastRow = cellOf(top, m_cell.y, m_rows);
    for (int row = cellOf(box.top, m_cell.y, m_rows); row <= lastRow; ++row) {
        for (const Span& span : m_rowSpans[static_cast<std::size_t>(row)]) {
            if (span.lastColumn >= firstColumn && span.firstColumn <= lastColumn)
                visit(span.region);
        }
    }
}

std::vector<int> LightRegions::RegionsMeeting(const sf::FloatRect& box, float margin) const
{
    std::vector<int> regions;
    const sf::FloatRect wider(box.left - margin, box.top - margin, box.width + 2.f * margin,
                              box.height + 2.f * margin);
    VisitRegions(wider, [&](int region) { regions.push_back(region); });
    return regions;
}

// Bins match the regions by index and keep the quads' order and untransformed positions. A quad
// across several regions is copied into each. The margin is in the quads' own units, applied
// before the transform, unlike that of RegionsMeeting, which is in target pixels.
void LightRegions::Bin(const sf::VertexArray& quads, const sf::Transform& toPixels, float margin,
                       std::vector<sf::VertexArray>& binned) const
{
    binned.resize(m_regions.size(), sf::VertexArray(sf::Quads));
    for (sf::VertexArray& bin : binned)
        bin.clear();
    // Leftover vertices that make no full quad are dropped: 10 count as 8.
    const std::size_t count = quads.getVertexCount() / 4 * 4;
    for (std::size_t first = 0; first < count; first += 4) {
        sf::Vector2f low = quads[first].position;
        sf::Vector2f high = low;
        for (std::size_t i = first + 1; i < first + 4; ++i) {
            low.x = std::min(low.x, quads[i].position.x);
            low.y = std::min(low.y, quads[i].position.y);
            high.x = std::max(high.x, quads[i].position.x);
            high.y = std::max(high.y, quads[i].position.y);
        }
        const sf::FloatRect box = toPixels.transformRect(
            sf::FloatRect(low.x - margin, low.y - margin, high.x - low.x + 2.f * margin,
                          high.y - low.y + 2.f * margin));
        // A pixel more for the rasteriser's rounding at the box's edge.
        const sf::FloatRect wider(box.left - 1.f, box.top - 1.f, box.width + 2.f, box.height + 2.f);
        VisitRegions(wider, [&](int region) {
            sf::VertexArray& bin = binned[static_cast<std::size_t>(region)];
            for (std::size_t i = first; i < first + 4; ++i)
                bin.append(quads[i]);
        });
    }
}
