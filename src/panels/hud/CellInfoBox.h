#pragma once

#include "core/EnginePtrs.h"
#include "ui/widgets/ButtonList.h"
#include "ui/widgets/ButtonText.h"

#include <SFML/Graphics/Sprite.hpp>

#include <string>

namespace sf {
class RenderTarget;
}

// The small translucent box beside the notes panel that describes the cell under the cursor:
// its ground's name, then its position, height and water. The values are read when the cursor
// enters a cell and kept while it stays there.
//
// Threads: main thread only (the HUD's layout runs there too). The grids are read as relaxed
// cells; the list's clear and draw take uiMutex.
class CellInfoBox {
public:
    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // The background and the title's font; a headless game keeps the rows' values only.
    void Init();
    // Rebuilds the rows for a cell other than the one shown; the caller passes cells in the map.
    void ShowCell(int column, int row);
    void AddRow(const std::string& label, const std::string& value);
    // The unscaled size of the box.
    sf::Vector2f GetBounds() const;
    void SetPosition(float x, float y, float scale);
    void Draw(sf::RenderTarget& target);

    // The cell shown; (-1, -1) before the first.
    sf::Vector2i GetShownCell() const { return sf::Vector2i(m_shownX, m_shownY); }
    std::string GetTitle() const { return m_title; }
    const ButtonList<ButtonText, std::string>& GetRows() const { return m_rows; }
    const sf::Sprite& GetBackground() const { return m_background; }

private:
    sf::Sprite m_background;
    ButtonList<ButtonText, std::string> m_rows; // value: the row's label
    int m_shownX = -1;
    int m_shownY = -1;
    std::string m_title;
    EnginePtrs m_enginePtrs;
};
