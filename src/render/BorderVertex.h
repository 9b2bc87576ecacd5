#pragma once

#include "shell/EnginePtrs.h"

#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <SFML/Graphics/Transformable.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <memory>

namespace sf {
class Image;
}

// The borders of the player's tribe: influence, stockpiles and work areas. Derived data, rebuilt
// by the tribe after a load; only a format number is saved. Drawing it draws the influence
// border; the other two have their own draw calls. The tribe builds the borders with its areas.
class BorderVertex : public sf::Drawable, public sf::Transformable {
public:
    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // False, with the log line, when no texture could be made (an empty image makes none).
    bool Init(const sf::Image& image);

    void DrawWorkAreas(sf::RenderTarget& target, sf::RenderStates states) const;
    void DrawStockpiles(sf::RenderTarget& target, sf::RenderStates states) const;

    // How often each border was drawn (the borders are empty until the tribe builds them).
    struct DrawCounts {
        int influence = 0;
        int workAreas = 0;
        int stockpiles = 0;
    };
    DrawCounts GetDrawCounts() const;

    template <class Archive> void serialize(Archive& ar, unsigned);

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

private:
    sf::VertexArray m_influence;
    sf::VertexArray m_workAreas;
    sf::VertexArray m_stockpiles;
    mutable DrawCounts m_drawCounts;
    // Made only from a non-empty image: constructing a texture needs a graphics context, which
    // a headless run has not.
    std::unique_ptr<sf::Texture> m_texture;
    EnginePtrs m_enginePtrs;
};
