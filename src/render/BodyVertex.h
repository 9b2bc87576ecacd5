#pragma once

#include "core/EnginePtrs.h"
#include "render/QuadHelpers.h"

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
class Animate;
class VGO;

// What two-legged creatures wear, hold and look like on top of their plain sprite: per creature
// eleven quads, one per body-drawing layer (the six body parts, the two hands, tattoo, cover and
// hair), and whether the body is shown at all. Drawn from the object tile sheet with the light
// shader, over the creature's own object quad.
//
// Changed on the logic thread and in the loader, drawn on the main thread: every operation
// holds the array's own lock for its whole duration (a leaf of the global order), and looks the
// creature up before it takes the lock.
class BodyVertex : public sf::Drawable, public sf::Transformable {
public:
    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // The sheet's width (InitGeometry), then the texture from the image (none from an empty
    // one: a headless run has no graphics context). Whether the texture was made; no log line.
    bool Init(const sf::Image& image);
    // The width of the objects sheet the body-part cells are cut from.
    void InitGeometry(sf::Vector2u sheetSize);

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
    // Places the eleven quads on the creature's tile moved by its current frame: the worn parts
    // shrink with the frame's inset, every quad turns with its rotation about its own pivot, and
    // the worn parts and hands get their fixed alpha. An unknown id is logged.
    void RebuildBody(int creatureID);
    // The same for a creature in hand (its own quad refresh spares the lookup).
    void RebuildBody(const VGO& creature);

    // What an entry shows, for the panels and tests: "" and white for an unknown id or layer.
    bool HasBody(int creatureID) const;
    bool IsBodyShown(int creatureID) const;
    std::string GetBodyPartTexture(int creatureID, int layer) const;
    sf::Color GetBodyPartColour(int creatureID, int layer) const;
    // The layer's quad as it stands (default vertices for an unknown id or layer).
    QuadCorners GetBodyQuad(int creatureID, int layer) const;

    // The draw snapshot (main thread): the quads of the shown bodies' pictured layers (not
    // unset, not "Empty") that reach into the area, in id order, copied under the lock; the draw
    // hands them to the graphics driver without it.
    const sf::VertexArray& CopyBodiesInView(const sf::FloatRect& area) const;

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

private:
    static constexpr int kLayers = 11;
    static constexpr int kLeftHeld = 7; // the one layer drawn mirrored
    struct BodyQuads {
        bool visible = false;
        sf::VertexArray quads{sf::Quads, kLayers * 4};
        std::array<std::string, kLayers> images;
    };

    // The entry, or null for an unknown id; the caller holds the lock.
    BodyQuads* Find(int creatureID);
    // Places the entry's quads on the tile whose top-left corner is given; the caller holds the
    // lock.
    static void PlaceBody(BodyQuads& body, sf::Vector2f tile, const Animate& frame);
    static bool IsLayer(int layer) { return layer >= 0 && layer < kLayers; }

    std::map<int, BodyQuads> m_bodies;           // by creature id, drawn in that order
    mutable sf::VertexArray m_inView{sf::Quads}; // the draw snapshot, main thread only
    std::unique_ptr<sf::Texture> m_texture;
    int m_sheetWidth = 0; // of the image, in texture pixels
    EnginePtrs m_enginePtrs;
};
