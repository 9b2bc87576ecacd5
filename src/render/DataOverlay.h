#pragma once

#include "core/EnginePtrs.h"
#include "render/TileLayer.h"
#include "ui/hud/HandlerCalls.h"

#include <SFML/Graphics/Text.hpp>

#include <string>
#include <vector>

namespace sf {
class RenderTarget;
class View;
} // namespace sf

// One kind of per-cell map data shown over the map: on every cell in view a symbol (a circle
// for a positive value, a black stripe for a negative one, nothing for zero) and the value as a
// number. The mode names the data; an empty mode shows no symbols. Main thread only: the values
// are read through their owners' own locks, and the symbol layer's lock is taken only to write.
class DataOverlay {
public:
    void InitPtrs(const EnginePtrs& ptrs);
    // The label grid and the symbol layer for a map of that size; no mode.
    void Init(int mapWidth, int mapHeight);
    // A mode name of the table (any other shows zeros) and whether labels show one decimal.
    void SetMode(const std::string& name, bool decimals);
    const std::string& GetMode() const { return m_mode; }
    // No mode, and every symbol and label of the map blank.
    void Clear();
    // The symbols and labels of the cells in view, and one more column and row at the top and
    // left (every 0.25 s).
    void Update(Camera* camera);
    void Update(const sf::View& view);
    // The symbols while there is a mode, then the labels in view that are not "0".
    void Draw(sf::RenderTarget& target, Camera* camera);
    // The same for any view of the world.
    void Draw(sf::RenderTarget& target, const sf::View& view);
    // The symbol for the value on one cell.
    void SetHoverImage(int column, int row, float value, int mapWidth);
    void OnInput() {}

    // The cell's value in the current mode.
    float GetValue(int column, int row);
    // The cell's label text and symbol as last set.
    std::string GetLabel(int column, int row) const;
    TileLayer::Tile GetSymbol(int column, int row) const;

    HandlerCalls m_calls;

private:
    // Makes the label of every cell, once.
    void MakeLabels();
    void SetLabel(int column, int row, float value);
    sf::Text* Label(int column, int row);
    const sf::Text* Label(int column, int row) const;

    TileLayer m_layer;
    std::string m_mode;
    bool m_decimals = false;
    std::vector<sf::Text> m_labels; // column by column; none until a mode is first shown
    int m_width = 0;
    int m_height = 0;
    EnginePtrs m_enginePtrs;
};
