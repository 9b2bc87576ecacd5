#pragma once

#include "core/EnginePtrs.h"
#include "render/Animate.h"

#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <SFML/Graphics/Transformable.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <memory>

#include <list>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace sf {
class Image;
}

// Animated map effects: an effect is an id of the array's own counter and a list of frames
// played one after another, drawn as one quad of the array's tile sheet. A frame shows for its
// countdown + 1 ticks; a frame whose countdown is below 0 holds for good, so such an effect stays
// until it is removed. A frame without an image of its own keeps the one shown before it.
//
// Effects start and step on the logic thread and are drawn on the main thread, under one lock
// shared by all effect arrays (a leaf of the global order).
class EffectVertex : public sf::Drawable, public sf::Transformable {
public:
    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // The texture from the image (none from an empty one) and the sheet whose sprite-name index
    // names the frames' images: 0 objects, 1 terrain. False, with the log line, without a
    // texture. Shows the effects already held (a loaded game's).
    bool Init(const sf::Image& image, int sheet);

    // One tick of every effect that is not holding; effects whose last frame is done go.
    void Update();

    // A new effect from a copy of the frames; its id is GetEffectCounter() right after.
    void AddEffect(const std::list<Animate>& frames);
    // Effects at a cell's pixel corner.
    // A short splash, "RainDrop4" to "RainDrop7".
    void AddRainDrop(float x, float y);
    // A rotting object's puff, "DecayEffect" rising 38 pixels as it swells and shrinks.
    void AddDecayEffect(float x, float y);
    // A drop running down from a wet creature: "WaterDrip" sliding 8 pixels.
    void AddWaterDrip(float x, float y);
    // A creature's blood on the ground: "Bloody" grows from a point to 72 pixels over 10 ticks,
    // then shrinks by a pixel a side every 61 ticks until it is gone.
    void AddBloodyEffect(float x, float y);
    // A puff of dust over a struck creature: "Cloud0" to "Cloud3" drifting sideways and
    // wobbling for 63 ticks. Draws once from the base unit (the side) and twice from the
    // object unit (wobble and drift).
    void AddFightCloud(float x, float y);
    // The bolt, "Lightning0" to "Lightning3".
    void AddLightning(float x, float y);
    // A sleeper's sign up and to the right of its cell: "EffectSleep", "EffectSleep1",
    // "EffectSleep2", "EffectSleep1" over and over, swelling, holding and shrinking for 200 ticks.
    void AddSleepEffect(float x, float y);
    // The snow cover fading in from "Snow20" to "Snow100", then staying; returns its id.
    int AddSnowIn(float x, float y);
    // The "Ice" image moving into place over 10 frames, then staying; returns its id.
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
    // Vertices drawn, four per effect.
    std::size_t GetVertexCount() const;

    template <class Archive> void serialize(Archive& ar, unsigned);

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

private:
    using Effect = std::pair<int, std::list<Animate>>; // first vertex of its quad, frames left

    // The caller holds the lock.
    void AddLocked(const std::list<Animate>& frames);
    void RemoveLocked(int id);
    void ShowFront(Effect& effect);
    int TileIndex(const std::string& image) const;
    // Every quad again, in the order of their places (after a load, as saved).
    void RebuildQuads();

    sf::VertexArray m_vertices;
    mutable sf::VertexArray m_inView{sf::Quads}; // the quads a draw hands on, under the lock
    std::map<int, Effect> m_effects;             // ascending ids
    int m_effectCounter = 0;
    int m_sheet = 0;
    int m_sheetWidth = 0;          // of the image, in texture pixels
    std::vector<int> m_quadOwners; // the effect id of each quad
    std::set<int> m_animating;     // effects whose front frame counts down
    // Made only from a non-empty image: constructing a texture needs a graphics context, which
    // a headless run has not.
    std::unique_ptr<sf::Texture> m_texture;
    EnginePtrs m_enginePtrs;
};
