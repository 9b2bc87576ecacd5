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

// The quads of the creatures' body parts, drawn from the object tile sheet with the light
// shader. Rebuilt on the logic thread and drawn on the main thread under the array's own lock
// (a leaf of the global order). Creatures have no body parts to show yet, so it holds none.
class BodyVertex : public sf::Drawable, public sf::Transformable {
public:
    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // The texture from the image (none from an empty one: a headless run has no graphics
    // context).
    void Init(const sf::Image& image);
    // Every body-part quad of the creature again from its body.
    void RebuildBody(int creatureID);
    std::size_t GetVertexCount() const;

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

private:
    sf::VertexArray m_vertices{sf::Quads};
    std::unique_ptr<sf::Texture> m_texture;
    EnginePtrs m_enginePtrs;
};
