#pragma once

#include "shell/EnginePtrs.h"

#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <SFML/Graphics/Transformable.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <memory>

#include <map>
#include <string>

namespace sf {
class Image;
}

// An array of object quads drawn from one tile sheet, one quad per object id. For now only its
// set-up; the quads come with the renderer.
class ObjVertex : public sf::Drawable, public sf::Transformable {
public:
    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }

    // The texture from the image (none from an empty one: a run without art has no graphics
    // context), the sprite-name index and the tile size. False, with the log line, when no
    // texture could be made.
    bool Init(const sf::Image& image, const std::map<std::string, int>& nameToIndex, int tileWidth,
              int tileHeight);

    int GetTileWidth() const { return m_tileWidth; }
    int GetTileHeight() const { return m_tileHeight; }

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

private:
    sf::VertexArray m_vertices;
    // Made only from a non-empty image: constructing a texture needs a graphics context, which
    // a headless run has not.
    std::unique_ptr<sf::Texture> m_texture;
    const std::map<std::string, int>* m_nameToIndex = nullptr;
    int m_tileWidth = 0;
    int m_tileHeight = 0;
    EnginePtrs m_enginePtrs;
};
