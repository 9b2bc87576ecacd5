/*
 * Lays sprites out in rows on one picture, each with its name below it. A first pass gives every
 * sprite a cell and from these works out the picture's size. The cells then place the
 * checkerboards and texts, drawn as one SVG document, and after that the sprites, copied onto the
 * rendered result. Cells and sprites are matched by index, so there must be one cell per sprite,
 * in the same order.
 */
#include "ContactSheet.h"

#include "SvgRender.h"

#include <algorithm>

namespace {

const unsigned kPad = 8;
const unsigned kLabel = 16;
const unsigned kTitle = 28;
const unsigned kMinCell = 112;

// Fit for text between tags only: quotes pass unchanged, so the result must not go into an
// attribute value.
std::string Escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

struct Cell {
    unsigned x, y, w, h;
};

} // namespace

sf::Image MakeContactSheet(const std::string& title,
                           const std::vector<std::pair<std::string, const sf::Image*>>& sprites)
{
    // A cell is its sprite's width plus one kPad, so even the widest sprite fits into a row.
    unsigned rowWidth = 1280;
    for (const auto& s : sprites)
        rowWidth = std::max(rowWidth, s.second->getSize().x + 2 * kPad);

    std::vector<Cell> cells;
    unsigned x = 0, y = kTitle, rowHeight = 0, width = 0;
    for (const auto& s : sprites) {
        const unsigned w = std::max(kMinCell, s.second->getSize().x + kPad);
        const unsigned h = s.second->getSize().y + kLabel + kPad;
        // Testing x > 0 stops a wide first cell from leaving an empty row above it. With 112-pixel
        // cells and a 1280 row, eleven fit (1232) and the twelfth wraps.
        if (x > 0 && x + w > rowWidth) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        cells.push_back({x, y, w, h});
        x += w;
        width = std::max(width, x);
        rowHeight = std::max(rowHeight, h);
    }
    // The loop adds a row's height only on a wrap, so the last row is added here.
    const unsigned height = y + rowHeight + kPad;
    width = std::max(width, 320u);

    // The backgrounds and labels are one SVG document; the sprites are laid over it.
    std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(width) +
                      "' height='" + std::to_string(height) +
                      "'><defs><pattern id='c' width='16' height='16' "
                      "patternUnits='userSpaceOnUse'><rect width='16' height='16' "
                      "fill='#8c8c8c'/><rect width='8' height='8' fill='#a8a8a8'/><rect x='8' "
                      "y='8' width='8' height='8' fill='#a8a8a8'/></pattern></defs>"
                      "<rect width='100%' height='100%' fill='#2a2a2a'/>"
                      "<text x='8' y='20' font-family='DejaVu Sans' font-size='16' "
                      "fill='#f0e6d2'>" +
                      Escape(title) + "</text>";
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const Cell& c = cells[i];
        const sf::Vector2u size = sprites[i].second->getSize();
        svg += "<rect x='" + std::to_string(c.x + kPad / 2) + "' y='" +
               std::to_string(c.y + kPad / 2) + "' width='" + std::to_string(size.x) +
               "' height='" + std::to_string(size.y) + "' fill='url(#c)'/>";
        svg += "<text x='" + std::to_string(c.x + kPad / 2) + "' y='" +
               std::to_string(c.y + kPad / 2 + size.y + kLabel - 4) +
               "' font-family='DejaVu Sans' font-size='11' fill='#e0e0e0'>" +
               Escape(sprites[i].first) + "</text>";
    }
    svg += "</svg>";
    sf::Image sheet = RenderSvg(svg, width, height);
    // The empty rectangle means the whole sprite, and the last argument blends by alpha, which
    // keeps the checkerboard visible behind clear pixels.
    for (std::size_t i = 0; i < sprites.size(); ++i)
        sheet.copy(*sprites[i].second, cells[i].x + kPad / 2, cells[i].y + kPad / 2, sf::IntRect(),
                   true);
    return sheet;
}
