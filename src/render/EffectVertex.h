#pragma once

#include "render/Animate.h"
#include "shell/EnginePtrs.h"

#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <SFML/Graphics/Transformable.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <memory>

#include <list>
#include <map>
#include <utility>

namespace sf {
class Image;
}

// Animated map effects: an effect is an id of the array's own counter and a list of frames
// played one after another. For now the effects are kept and saved; their quads and stepping
// come with the renderer.
class EffectVertex : public sf::Drawable, public sf::Transformable {
public:
    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // The texture from the image (none from an empty one) and the sheet whose sprite-name index
    // names the frames' images: 0 objects, 1 terrain. False, with the log line, without a
    // texture.
    bool Init(const sf::Image& image, int sheet);

    // A new effect from a copy of the frames; its id is GetEffectCounter() right after.
    void AddEffect(const std::list<Animate>& frames);
    // Cover effects at a cell's pixel corner; each returns its effect id. A frame whose
    // countdown is below 0 holds for good: such an effect stays until it is removed.
    // The "Ice" image moving into place over 10 frames, then staying.
    int AddIceFade(float x, float y);
    // The "Ice" image moving away over 10 frames, gone at their end.
    int AddIce(float x, float y);
    // The snow cover fading out from "Snow100" to "Snow20", gone at its end.
    int AddSnowOut(float x, float y);
    void RemoveEffect(int id);
    int GetEffectCounter() const;
    int GetEffectCount() const;
    // A copy of the effect's frames (empty for an unknown id).
    std::list<Animate> GetFrames(int id) const;

    template <class Archive> void serialize(Archive& ar, unsigned);

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

private:
    sf::VertexArray m_vertices;
    // id -> (first vertex of its quad, frames still to play), ascending ids
    std::map<int, std::pair<int, std::list<Animate>>> m_effects;
    int m_effectCounter = 0;
    int m_sheet = 0;
    // Made only from a non-empty image: constructing a texture needs a graphics context, which
    // a headless run has not.
    std::unique_ptr<sf::Texture> m_texture;
    EnginePtrs m_enginePtrs;
};
