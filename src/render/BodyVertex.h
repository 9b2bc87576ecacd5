#pragma once

#include "core/EnginePtrs.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/Transformable.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <array>
#include <map>
#include <memory>
#include <string>

namespace sf {
class Image;
}

// What two-legged creatures wear, hold and look like on top of their plain sprite: per creature
// eleven quads, one per body-drawing layer (the six body parts, the two hands, tattoo, cover and
// hair), and whether the body is shown at all. Drawn from the object tile sheet with the light
// shader. For now the entries, their images and colours; placing the quads on the creature's
// frame comes with the rendering work.
//
// Changed on the logic thread and in the loader, drawn on the main thread: every operation
// holds the array's own lock for its whole duration (a leaf of the global order).
class BodyVertex : public sf::Drawable, public sf::Transformable {
public:
    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // The texture from the image (none from an empty one: a headless run has no graphics
    // context).
    void Init(const sf::Image& image);

    // A hidden entry of eleven empty quads for the creature; an existing entry stays as it is.
    void AddBody(int creatureID);
    // Nothing for an unknown id.
    void RemoveBody(int creatureID);
    void HideBody(int creatureID);
    // An unknown id is logged.
    void ShowBody(int creatureID);
    // The layer (0..10) shows the named image of the objects sheet; an unknown id is logged.
    void SetBodyPartTexture(int creatureID, int layer, const std::string& image);
    void SetBodyPartColour(int creatureID, int layer, const sf::Color& colour);
    // Every body-part quad of the creature again from its body.
    void RebuildBody(int creatureID);

    // What an entry shows, for the panels and tests: "" and white for an unknown id or layer.
    bool HasBody(int creatureID) const;
    bool IsBodyShown(int creatureID) const;
    std::string GetBodyPartTexture(int creatureID, int layer) const;
    sf::Color GetBodyPartColour(int creatureID, int layer) const;

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

private:
    static constexpr int kLayers = 11;
    struct BodyQuads {
        bool visible = false;
        sf::VertexArray quads{sf::Quads, kLayers * 4};
        std::array<std::string, kLayers> images;
    };

    // The entry, or null for an unknown id; the caller holds the lock.
    BodyQuads* Find(int creatureID);
    static bool IsLayer(int layer) { return layer >= 0 && layer < kLayers; }

    std::map<int, BodyQuads> m_bodies;           // by creature id, drawn in that order
    mutable sf::VertexArray m_inView{sf::Quads}; // the quads a draw hands on, under the lock
    std::unique_ptr<sf::Texture> m_texture;
    EnginePtrs m_enginePtrs;
};
