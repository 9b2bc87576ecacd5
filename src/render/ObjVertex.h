#pragma once

#include "shell/EnginePtrs.h"

#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <SFML/Graphics/Transformable.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <memory>

#include <map>
#include <string>
#include <vector>

namespace sf {
class Image;
}

// An array of object quads drawn from one tile sheet, one quad per object id. For now the set-up,
// a quad per id with its image, and drawing; placing the quads from the objects' animation frames
// and the progress bars come with the object presentation.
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

    // Adds a quad for the id when it has none.
    void EnsureQuad(int id);
    // The image of the id's quad (a name the sheet lacks shows tile 0) and its orientation 0..3
    // (as the tile layers: as drawn, mirrored, turned, mirrored top to bottom).
    void SetQuadImage(int id, const std::string& image, int orientation);
    void RemoveQuad(int id);
    bool HasQuad(int id) const;
    // The id's image as last set; "" without a quad.
    std::string GetQuadImage(int id) const;

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

private:
    struct Quad {
        std::size_t slot = 0; // first vertex / 4
        std::string image;
    };

    sf::VertexArray m_vertices;
    std::map<int, Quad> m_quads;   // by object id
    std::vector<int> m_quadOwners; // the id of each slot
    // Made only from a non-empty image: constructing a texture needs a graphics context, which
    // a headless run has not.
    std::unique_ptr<sf::Texture> m_texture;
    const std::map<std::string, int>* m_nameToIndex = nullptr;
    int m_tileWidth = 0;
    int m_tileHeight = 0;
    EnginePtrs m_enginePtrs;
};
