#pragma once

#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>

#include <string>
#include <utility>
#include <vector>

// The most height levels a layer's band or the water table may span: a cell's stack holds one
// entry per level, and its levels times the water units per level are summed in ints.
constexpr int kMaxGroundLevels = 64;

// What a loaded map's cells may hold, far beyond any game and far inside what the sums and
// products the rules make of them can take in ints: the levels of one cell's stack, its units
// of water, ice and soaked-in water (none below 0), and its fertility and extraction count
// (either sign).
constexpr int kMaxCellLevels = 1 << 12;
constexpr int kMaxCellUnits = 1 << 20;
constexpr int kMaxCellFertility = 1000; // squared by the trees' chance to grow
constexpr int kMaxCellExtraction = 1 << 20;

// One kind of terrain material of the current map type: its tiles, how it behaves under feet,
// water, plants and extraction, and how the generator spreads it. Ids count the map type's layer
// elements from 1 in document order. A plain value, copied freely.
class GroundData {
public:
    GroundData() = default;
    // Logs a warning for an empty image or a 0 id, and builds the record all the same.
    GroundData(const std::string& groundType, const std::vector<int>& octaves,
               const std::string& groundImage, int groundID, const sf::Vector2i& band);

    const std::string& GetGroundType() const { return m_groundType; }
    const std::string& GetGroundImage() const { return m_groundImage; }
    const std::string& GetAltGroundImage() const { return m_altGroundImage; }
    bool CanRotate() const { return m_canRotate; }
    int GetGroundID() const { return m_groundID; }
    const sf::Vector2i& GetBand() const { return m_band; } // x = min, y = max
    int GetExtractable() const { return m_extractable; }
    float GetHardness() const { return m_hardness; }
    int GetAbsorption() const { return m_absorption; }
    bool IsEdible() const { return m_edible; }
    float GetFertility() const { return m_fertility; }
    bool IsImpassable() const { return m_isImpassable; }
    std::pair<float, float> GetMoveMods() const { return {m_moveCostMod, m_moveSpeedMod}; }
    const sf::Color& GetMiniMapColor() const { return m_miniMapColour; }
    const std::vector<int>& GetOctaves() const { return m_octaves; }

    void SetAltGroundImage(const std::string& image) { m_altGroundImage = image; }
    void SetCanRotate(bool canRotate) { m_canRotate = canRotate; }
    void SetExtractable(int extractable) { m_extractable = extractable; }
    void SetHardness(float hardness) { m_hardness = hardness; }
    void SetAbsorption(int absorption) { m_absorption = absorption; }
    void SetEdible(bool edible) { m_edible = edible; }
    void SetFertility(float fertility) { m_fertility = fertility; }
    void SetImpassable(bool impassable) { m_isImpassable = impassable; }
    void SetMoveMods(const std::pair<float, float>& mods)
    {
        m_moveCostMod = mods.first;
        m_moveSpeedMod = mods.second;
    }
    void SetMiniMapColor(const sf::Color& colour) { m_miniMapColour = colour; }

    // No archive of the game holds ground types (saves keep ids only); the record has a form of
    // its own all the same.
    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    std::string m_groundType; // shown to the player; key of the "Ground" resources
    std::string m_groundImage;
    std::string m_altGroundImage; // empty when the ground has only one tile
    bool m_canRotate = false;     // four tile orientations instead of two
    int m_groundID = 0;
    sf::Vector2i m_band{0, 0}; // range the height noise is scaled onto
    int m_extractable = 0;     // extractions one level yields
    float m_hardness = 0.f;
    int m_absorption = 0; // water the ground of a cell can soak up
    bool m_edible = false;
    float m_fertility = 0.f; // always a whole number
    bool m_isImpassable = false;
    float m_moveCostMod = 0.f;
    float m_moveSpeedMod = 0.f;
    sf::Color m_miniMapColour{0, 0, 0, 255};
    std::vector<int> m_octaves; // octave exponents of the height noise, in data order
};
