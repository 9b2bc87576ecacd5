#pragma once

#include "core/EnginePtrs.h"
#include "render/Animate.h"

#include <SFML/Graphics/Drawable.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <SFML/Graphics/Transformable.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <array>
#include <list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace sf {
class Image;
}

// Animated map effects: an effect is an id of the array's own counter and a list of frames
// applied one after another to one quad of the array's tile sheet. The front frame applies when
// the effect starts; each tick a front frame counting above 0 counts down, any other is applied
// again and goes; an effect whose list is spent ends at the next tick. Standing effects (snow,
// ice) hold a frame for ten million ticks and are removed by their owner.
//
// Effects start and step on the logic thread and are drawn on the main thread, under one lock
// shared by all effect arrays (a leaf of the global order). The quads stay packed: a removed
// effect's quad takes the last one, so a draw hands on no gaps.
class EffectVertex : public sf::Drawable, public sf::Transformable {
public:
    // Ticks a standing frame holds: in practice until its owner removes the effect.
    static const int kStanding = 10000000;

    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // The texture from the image (none from an empty one) and the sheet whose sprite-name index
    // names the frames' images: 0 objects, 1 terrain. False, with the log line, without a
    // texture. Shows the effects already held (a loaded game's).
    bool Init(const sf::Image& image, int sheet);

    // One tick of every effect, in id order.
    void Update();

    // A new effect from a copy of the frames (never empty); returns its id.
    int AddEffect(const std::list<Animate>& frames);
    // Effects at a cell's pixel corner.
    // A short splash, "RainDrop4" to "RainDrop7" and back.
    void AddRainDrop(sf::Vector2f pos);
    // A rotting object's puff, "DecayEffect" rising 38 pixels as it swells and shrinks.
    void AddDecayEffect(sf::Vector2f pos);
    // A drop running down from a wet creature: "WaterDrip" falling 38 pixels.
    void AddWaterDrip(sf::Vector2f pos);
    // A creature's blood on the ground: "Bloody" grows from a point to 72 pixels over 10 ticks,
    // then shrinks by a pixel a side every 61 ticks until it is gone.
    void AddBloodyEffect(sf::Vector2f pos);
    // A puff of dust over a struck creature: "Cloud0" to "Cloud3" drifting sideways and
    // wobbling for 63 ticks. Draws once from the base unit (the side) and twice from the
    // object unit (wobble and drift).
    void AddFightCloud(sf::Vector2f pos);
    // The bolt, "Lightning0" to "Lightning3" four times over.
    void AddLightning(sf::Vector2f pos);
    // A sleeper's sign up and to the right of its cell: "EffectSleep", "EffectSleep1",
    // "EffectSleep2", "EffectSleep1" over and over, swelling, holding and shrinking for 200 ticks.
    void AddSleepEffect(sf::Vector2f pos);
    // The snow cover thickening from "Snow20" to "Snow98" in ten steps, then standing; its id.
    int AddSnowIn(sf::Vector2f pos);
    // The snow cover thinning from "Snow100" to "Snow20", gone after 21 ticks; its id.
    int AddSnowOut(sf::Vector2f pos);
    // Ice growing from a point to 72 pixels, then standing; its id.
    int AddIceFade(sf::Vector2f pos);
    // Ice shrinking away from the full cell, gone after 21 ticks; its id.
    int AddIce(sf::Vector2f pos);
    // Ends the effect at once; an unknown id changes nothing.
    void RemoveEffect(int id);

    int GetEffectCounter() const;
    int GetEffectCount() const;
    // A copy of the effect's frames (empty for an unknown id).
    std::list<Animate> GetFrames(int id) const;
    // A copy of the effect's quad (default vertices for an unknown id).
    std::array<sf::Vertex, 4> GetQuad(int id) const;
    // The sprite number the effect's quad shows, -1 while no frame has set one.
    int GetShownSprite(int id) const;
    // Vertices held, four per effect.
    std::size_t GetVertexCount() const;

    template <class Archive> void serialize(Archive& ar, unsigned);

protected:
    void draw(sf::RenderTarget& target, sf::RenderStates states) const override;

private:
    using Effect = std::pair<int, std::list<Animate>>; // first vertex of its quad, frames left
    using Effects = std::map<int, Effect>;

    // The caller holds the lock.
    int AddLocked(const std::list<Animate>& frames);
    Effects::iterator RemoveLocked(Effects::iterator it);
    // The last place's owner moves into the removed effect's place, the last place goes; the
    // effect is erased.
    static Effects::iterator TakePlace(Effects::iterator it, Effects& effects,
                                       std::vector<int>& owners);
    // The record as the next tick's step leaves it: spent effects removed as it removes them.
    Effects WithoutSpent() const;
    void StepAnimate(Effect& effect);
    void ApplyAnimate(std::size_t slot, const Animate& frame);
    void SetQuadTexture(std::size_t slot, const std::string& image);
    int SpriteNumber(const std::string& image) const;
    // Every quad again, in the order of their places (after a load, as saved); effects without
    // frames go, with their log lines.
    void RebuildQuads();
    // A loaded record made whole: a counter below a saved id is raised to it, so that ids stay
    // unique.
    void RepairLoaded();

    sf::VertexArray m_vertices{sf::Quads};
    mutable sf::VertexArray m_inView{sf::Quads}; // the quads a draw hands on (main thread)
    Effects m_effects;                           // ascending ids
    int m_effectCounter = 0;
    int m_sheet = 0;
    int m_sheetWidth = 0;            // of the image, in texture pixels
    std::vector<int> m_quadOwners;   // the effect id of each quad
    std::vector<int> m_shownSprites; // the sprite number each quad shows, -1 for none
    // Made only from a non-empty image: constructing a texture needs a graphics context, which
    // a headless run has not.
    std::unique_ptr<sf::Texture> m_texture;
    EnginePtrs m_enginePtrs;
};
