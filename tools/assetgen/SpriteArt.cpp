/*
 * Draws a sprite from the parameters of its manifest entry, by calculation alone. DrawSprite
 * starts with a clear image and hands it to the painter that the entry's style names; painters
 * read colours and numbers through the parameter helpers. Hexes and arrows are corner lists that
 * DrawPolygon samples and lays down with Blend, while frames, checkers and noise compute each
 * pixel and set it directly. Frames and checkers finish with a caption, which has to come last to
 * lie on top. An unusable colour, caption, hex mode or style ends in a ManifestError carrying the
 * entry's place.
 */
#include "SpriteArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <sstream>

namespace {

struct Point {
    float x, y;
};

sf::Color ParseColour(const ManifestEntry& e, const std::string& text)
{
    std::string hex = text;
    if (!hex.empty() && hex[0] == '#')
        hex.erase(0, 1);
    // The digits are checked first because strtoul alone would accept a sign, leading blanks or
    // "0x", and would stop quietly at the first bad character.
    if ((hex.size() != 6 && hex.size() != 8) ||
        hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        throw ManifestError(e.Where(), "bad colour '" + text + "' (RRGGBB or RRGGBBAA)");
    unsigned long v = std::strtoul(hex.c_str(), nullptr, 16);
    // Six digits move up a byte to make room for full opacity, so 3a3226 becomes 0x3a3226ff, the
    // RRGGBBAA order that sf::Color takes.
    if (hex.size() == 6)
        v = (v << 8) | 0xff;
    return sf::Color(static_cast<sf::Uint32>(v));
}

sf::Color ColourParam(const ManifestEntry& e, const std::string& key, const std::string& fallback)
{
    return ParseColour(e, Param(e, key, fallback));
}

// Splits at commas without trimming, so a blank after the comma is a bad colour. Callers index [0]
// and [1] unchecked and rely on the size test here.
std::vector<sf::Color> ColourList(const ManifestEntry& e, const std::string& key,
                                  const std::string& fallback)
{
    std::vector<sf::Color> out;
    std::stringstream ss(Param(e, key, fallback));
    std::string piece;
    while (std::getline(ss, piece, ','))
        out.push_back(ParseColour(e, piece));
    if (out.size() != 2)
        throw ManifestError(e.Where(), "parameter " + key + " takes two colours");
    return out;
}

// Source-over blending of `c` with coverage `a` (0..1) onto the pixel.
void Blend(sf::Image& img, int x, int y, sf::Color c, float a)
{
    // Pixels off the image are dropped, so shapes may overhang its edges, and zero coverage leaves
    // the pixel as it was.
    if (x < 0 || y < 0 || x >= int(img.getSize().x) || y >= int(img.getSize().y) || a <= 0.f)
        return;
    sf::Color d = img.getPixel(x, y);
    // Coverage and the colour's own alpha multiply into one source alpha. Opaque white at coverage
    // 0.5 over opaque black gives sa 0.5, oa 1 and channels of 127.5, rounded to 128.
    float sa = a * c.a / 255.f;
    float da = d.a / 255.f;
    float oa = sa + da * (1.f - sa);
    auto mix = [&](sf::Uint8 s, sf::Uint8 t) {
        // With both source and target clear there is no colour to recover, and the division below
        // would be by zero.
        if (oa <= 0.f)
            return sf::Uint8(0);
        return sf::Uint8(std::lround((s * sa + t * da * (1.f - sa)) / oa));
    };
    img.setPixel(
        x, y,
        sf::Color(mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), sf::Uint8(std::lround(oa * 255.f))));
}

// Even-odd test: counts the edges that a ray from the point towards larger x crosses; an odd count
// means inside.
bool InsidePolygon(const std::vector<Point>& poly, float x, float y)
{
    bool in = false;
    // j trails i by one and starts at the last point, so the closing edge from last to first is
    // included.
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const Point& a = poly[i];
        const Point& b = poly[j];
        // Comparing both ends with the same strict > counts a corner shared by two edges once. It
        // also skips horizontal edges, which keeps b.y - a.y from being zero in the division.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
            in = !in;
    }
    return in;
}

// Shortest distance from the point to the outline, whichever side it lies on. Neighbouring corners
// must differ, since the squared edge length is a divisor.
float DistanceToEdges(const std::vector<Point>& poly, float x, float y)
{
    float best = 1e9f;
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        float ax = poly[j].x, ay = poly[j].y, bx = poly[i].x, by = poly[i].y;
        float dx = bx - ax, dy = by - ay;
        float t = ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy);
        // t is the position of the nearest point along the endless line, 0 at one corner and 1 at
        // the other; clamping keeps it on the edge itself.
        t = std::clamp(t, 0.f, 1.f);
        float px = ax + t * dx - x, py = ay + t * dy - y;
        best = std::min(best, std::sqrt(px * px + py * py));
    }
    return best;
}

// A polygon with 4 x 4 samples per pixel: the inside is filled with `fill`, and a band of
// `stroke` pixels along the inner side of the edges is drawn in `line`.
void DrawPolygon(sf::Image& img, const std::vector<Point>& poly, sf::Color fill, sf::Color line,
                 float stroke)
{
    const sf::Vector2u size = img.getSize();
    for (unsigned y = 0; y < size.y; ++y)
        for (unsigned x = 0; x < size.x; ++x) {
            int fillHits = 0, lineHits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    // Samples sit at the centres of a 4 x 4 grid, at 0.125, 0.375, 0.625 and 0.875
                    // of the pixel.
                    float px = x + (sx + 0.5f) / 4.f, py = y + (sy + 0.5f) / 4.f;
                    if (!InsidePolygon(poly, px, py))
                        continue;
                    // Only inside samples get this far, so the stroke never widens the shape. Each
                    // sample counts for fill or line, not both, and the two hit counts add up to
                    // at most 16.
                    if (stroke > 0.f && DistanceToEdges(poly, px, py) < stroke)
                        ++lineHits;
                    else
                        ++fillHits;
                }
            Blend(img, x, y, fill, fillHits / 16.f);
            Blend(img, x, y, line, lineHits / 16.f);
        }
}

// The 5 x 7 caption font: one string of 35 cells per glyph, row by row.
const std::map<char, const char*>& Glyphs()
{
    // Built on the first call and shared afterwards. Letters exist as capitals only, so look-ups
    // must convert to upper case first; column gx of row gy is cell gy * 5 + gx.
    static const std::map<char, const char*> glyphs = {
        {'A', ".###.#...##...#######...##...##...#"}, {'B', "####.#...#####.#...##...##...#####."},
        {'C', ".###.#...##....#....#....#...#.###."}, {'D', "####.#...##...##...##...##...#####."},
        {'E', "######....####.#....#....#....#####"}, {'F', "######....####.#....#....#....#...."},
        {'G', ".###.#...##....#.####...##...#.####"}, {'H', "#...##...#######...##...##...##...#"},
        {'I', ".###...#....#....#....#....#...###."}, {'J', "..###...#....#....#....#.#..#..##.."},
        {'K', "#...##..#.#.#..##...#.#..#..#.#...#"}, {'L', "#....#....#....#....#....#....#####"},
        {'M', "#...###.###.#.##...##...##...##...#"}, {'N', "#...###..##.#.##..###...##...##...#"},
        {'O', ".###.#...##...##...##...##...#.###."}, {'P', "####.#...##...#####.#....#....#...."},
        {'Q', ".###.#...##...##...##.#.##..#..##.#"}, {'R', "####.#...##...#####.#.#..#..#.#...#"},
        {'S', ".#####....#.....###.....#....#####."}, {'T', "#####..#....#....#....#....#....#.."},
        {'U', "#...##...##...##...##...##...#.###."}, {'V', "#...##...##...##...##...#.#.#...#.."},
        {'W', "#...##...##...##.#.##.#.##.#.#.#.#."}, {'X', "#...##...#.#.#...#...#.#.#...##...#"},
        {'Y', "#...##...#.#.#...#....#....#....#.."}, {'Z', "#####....#...#...#...#...#....#####"},
        {'0', ".###.#...##..###.#.###..##...#.###."}, {'1', "..#...##....#....#....#....#...###."},
        {'2', ".###.#...#....#...#...#...#...#####"}, {'3', "#####...#...#.....#.....##...#.###."},
        {'4', "...#...##..#.#.#..#.#####...#....#."}, {'5', "######....####.....#....##...#.###."},
        {'6', "..##..#...#....####.#...##...#.###."}, {'7', "#####....#...#...#...#....#....#..."},
        {'8', ".###.#...##...#.###.#...##...#.###."}, {'9', ".###.#...##...#.####....#...#..##.."},
        {' ', "..................................."}, {'.', "..............................##..."},
        {',', ".....................##....#...#..."}, {'!', "..#....#....#....#....#.........#.."},
        {'?', ".###.#...#....#...#...#.........#.."}, {'-', "...............###................."},
        {':', ".......##...##.........##...##....."}, {'\'', "..#....#...#......................."},
        {'/', "....#....#...#...#...#...#....#...."},
    };
    return glyphs;
}

// The caption centred at the largest whole scale (up to 3) that leaves a 2-pixel margin.
void DrawCaption(sf::Image& img, const ManifestEntry& e, const std::string& text, sf::Color colour)
{
    if (text.empty())
        return;
    const auto& glyphs = Glyphs();
    // Every character is checked before anything is drawn, so the at() below always finds its
    // glyph. The cast to unsigned char is needed because toupper is undefined for negative values.
    for (char c : text)
        if (!glyphs.count(char(std::toupper(static_cast<unsigned char>(c)))))
            throw ManifestError(e.Where(), std::string("the caption font has no '") + c + "'");
    const int w = int(img.getSize().x), h = int(img.getSize().y);
    // Each glyph takes five columns and a blank one, less the blank after the last: three letters
    // are 17 wide.
    const int textW = int(text.size()) * 6 - 1;
    int scale = 3;
    // For four letters on a 64 x 32 sprite, textW is 23: scale 3 needs 69 of the 60 columns
    // allowed, scale 2 needs 46 and 14 rows, so 2 is taken and the text starts at (9, 9).
    while (scale > 1 && (textW * scale > w - 4 || 7 * scale > h - 4))
        --scale;
    // The loop stops at scale 1 without knowing whether that fits, so the test is repeated.
    if (textW * scale > w - 4 || 7 * scale > h - 4)
        throw ManifestError(e.Where(), "the caption '" + text + "' does not fit the sprite");
    const int left = (w - textW * scale) / 2, top = (h - 7 * scale) / 2;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* cells = glyphs.at(char(std::toupper(static_cast<unsigned char>(text[i]))));
        for (int gy = 0; gy < 7; ++gy)
            for (int gx = 0; gx < 5; ++gx)
                if (cells[gy * 5 + gx] == '#')
                    for (int sy = 0; sy < scale; ++sy)
                        for (int sx = 0; sx < scale; ++sx)
                            Blend(img, left + (int(i) * 6 + gx) * scale + sx, top + gy * scale + sy,
                                  colour, 1.f);
    }
}

// Moves each channel by the share k towards white when k is positive, towards black when negative;
// alpha stays. For a channel of 58, k = 0.25 gives 107 and k = -0.35 gives 38.
sf::Color Shade(sf::Color c, float k)
{
    auto ch = [k](sf::Uint8 v) {
        float f = k >= 0.f ? v + (255 - v) * k : v * (1.f + k);
        return sf::Uint8(std::lround(std::clamp(f, 0.f, 255.f)));
    };
    return sf::Color(ch(c.r), ch(c.g), ch(c.b), c.a);
}

void DrawFrame(sf::Image& img, const ManifestEntry& e)
{
    const sf::Color fill = ColourParam(e, "fill", "3a3226");
    const sf::Color border = ColourParam(e, "border", "c8a86a");
    const int bw = ParamInt(e, "width", 2);
    const int w = int(img.getSize().x), h = int(img.getSize().y);
    const sf::Color light = Shade(fill, 0.25f), dark = Shade(fill, -0.35f);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distance to the nearest side, 0 on the outermost pixels. The border takes 0 to bw -
            // 1 and the bevel the next two; a bevel pixel equally near a lit and an unlit side
            // counts as lit.
            int edge = std::min(std::min(x, y), std::min(w - 1 - x, h - 1 - y));
            sf::Color c = fill;
            if (edge < bw)
                c = border;
            else if (edge < bw + 2) // bevel, lit from the top left
                c = (edge == x || edge == y) ? light : dark;
            img.setPixel(x, y, c);
        }
    DrawCaption(img, e, Param(e, "caption", ""), ColourParam(e, "text", "f0e6d2"));
}

void DrawChecker(sf::Image& img, const ManifestEntry& e)
{
    const std::vector<sf::Color> c = ColourList(e, "colours", "ff00ff,202020");
    const int cell = ParamInt(e, "cell", 8);
    // The parity of column plus row picks the colour: with cells of 8, pixel (9, 3) is in column
    // 1, row 0, and gets the second.
    for (unsigned y = 0; y < img.getSize().y; ++y)
        for (unsigned x = 0; x < img.getSize().x; ++x)
            img.setPixel(x, y, c[((x / cell) + (y / cell)) % 2]);
    DrawCaption(img, e, Param(e, "caption", ""), ColourParam(e, "text", "ffffff"));
}

// The hexagon of a map cell: flat top and bottom, filling the 64 x 64 square at the image's top
// left (the rest of the 80 x 80 box stays clear, as the map's cell layout expects).
void DrawHex(sf::Image& img, const ManifestEntry& e)
{
    // The corners are fixed pixels and do not scale with the sprite; a smaller image crops the
    // hexagon.
    const std::vector<Point> hex = {{16, 0}, {48, 0}, {64, 32}, {48, 64}, {16, 64}, {0, 32}};
    const std::string mode = Param(e, "mode", "outline");
    const sf::Color colour = ColourParam(e, "colour", "ffffff");
    // A stroke of 0 sends every inside sample to the fill. Outline mode passes a transparent fill
    // instead, which Blend leaves without effect.
    if (mode == "fill")
        DrawPolygon(img, hex, colour, sf::Color::Transparent, 0.f);
    else if (mode == "outline")
        DrawPolygon(img, hex, sf::Color::Transparent, colour, ParamFloat(e, "width", 1.f));
    else
        throw ManifestError(e.Where(), "hex mode is outline or fill, not " + mode);
}

// A pointer whose tip is the image's top-left pixel, the cursor's hotspot.
void DrawArrow(sf::Image& img, const ManifestEntry& e)
{
    // The corners below are laid out on a 32-pixel grid and scaled by the shorter side, as is the
    // stroke: a 64 x 48 image gives s = 1.5.
    const float s = std::min(img.getSize().x, img.getSize().y) / 32.f;
    std::vector<Point> arrow = {{0, 0}, {0, 25}, {6, 19}, {10, 29}, {14, 27}, {10, 18}, {18, 18}};
    for (Point& p : arrow)
        p = {p.x * s, p.y * s};
    DrawPolygon(img, arrow, ColourParam(e, "fill", "ffffff"), ColourParam(e, "line", "000000"),
                1.5f * s);
}

// Smooth value noise between two colours; the seed makes it repeatable.
void DrawNoise(sf::Image& img, const ManifestEntry& e)
{
    const std::vector<sf::Color> c = ColourList(e, "colours", "406020,607a30");
    const std::uint32_t seed = std::uint32_t(ParamInt(e, "seed", 1));
    const int scale = ParamInt(e, "scale", 8);
    // A repeatable value from 0 to 1 for a grid corner, hashed from seed and position. Adjoining
    // cells compute the same value for a shared corner, so they meet without a seam. The unsigned
    // arithmetic is meant to wrap.
    auto lattice = [seed](int x, int y) {
        std::uint32_t h =
            seed * 0x9e3779b9u ^ std::uint32_t(x) * 0x85ebca6bu ^ std::uint32_t(y) * 0xc2b2ae35u;
        h ^= h >> 16;
        h *= 0x7feb352du;
        h ^= h >> 15;
        h *= 0x846ca68bu;
        h ^= h >> 16;
        return (h & 0xffff) / 65535.f;
    };
    for (unsigned y = 0; y < img.getSize().y; ++y)
        for (unsigned x = 0; x < img.getSize().x; ++x) {
            // Cell and position within it: at scale 8, x = 13 is in cell 1 with fx = 0.625, which
            // the smoothing turns into about 0.684.
            int gx = int(x) / scale, gy = int(y) / scale;
            float fx = float(int(x) % scale) / scale, fy = float(int(y) % scale) / scale;
            // The curve 3f² - 2f³ is flat at 0 and 1, so the grid lines don't show as creases.
            fx = fx * fx * (3 - 2 * fx);
            fy = fy * fy * (3 - 2 * fy);
            // Blends along the cell's upper edge, then its lower edge, then between the two by
            // height.
            float top = lattice(gx, gy) + (lattice(gx + 1, gy) - lattice(gx, gy)) * fx;
            float bot = lattice(gx, gy + 1) + (lattice(gx + 1, gy + 1) - lattice(gx, gy + 1)) * fx;
            float t = top + (bot - top) * fy;
            auto lerp = [t](sf::Uint8 a, sf::Uint8 b) {
                return sf::Uint8(std::lround(a + (b - a) * t));
            };
            img.setPixel(x, y,
                         sf::Color(lerp(c[0].r, c[1].r), lerp(c[0].g, c[1].g), lerp(c[0].b, c[1].b),
                                   lerp(c[0].a, c[1].a)));
        }
}

} // namespace

sf::Image DrawSprite(const ManifestEntry& e)
{
    sf::Image img;
    // The clear start matters to the hex and arrow painters, which touch only the pixels their
    // shape covers.
    img.create(e.width, e.height, sf::Color::Transparent);
    if (e.style == "solid")
        img.create(e.width, e.height, ColourParam(e, "colour", "000000"));
    else if (e.style == "frame")
        DrawFrame(img, e);
    else if (e.style == "checker")
        DrawChecker(img, e);
    else if (e.style == "hex")
        DrawHex(img, e);
    else if (e.style == "arrow")
        DrawArrow(img, e);
    else if (e.style == "noise")
        DrawNoise(img, e);
    else
        throw ManifestError(e.Where(), "no drawing for style " + e.style);
    return img;
}
