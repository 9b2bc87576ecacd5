#pragma once

#include "core/EnginePtrs.h"
#include "render/LightRegions.h"

#include <SFML/Graphics/Glsl.hpp>
#include <SFML/System/Vector2.hpp>

#include <array>
#include <memory>
#include <mutex>
#include <vector>

namespace sf {
class Drawable;
class RenderStates;
class RenderTarget;
class Shader;
} // namespace sf

// The running game's shader set: the map's light and water shaders, the intro's ray shader and
// the eight light slots, which fires fill and free on the logic thread and the frame's uniforms
// read on the main thread. A shader needs a graphics context, so one is created only when loaded
// with shaders (never in a headless game).
class ShaderM {
public:
    static constexpr int kLightCount = 8;

    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    ShaderM();
    ~ShaderM();
    ShaderM(const ShaderM&) = delete;
    ShaderM& operator=(const ShaderM&) = delete;

    // A shader per number of lights in the frame, 0 to all.
    using Variants = std::array<std::unique_ptr<sf::Shader>, kLightCount + 1>;

    // Frees all eight slots: (-99, -99) each; with `shaders`, loads the light shader
    // "shaders/light.frag", the water shader ("shaders/wave.vert" with "shaders/lightwater.frag")
    // and the ray shader "shaders/ray.frag", each bound to the texture it draws. A shader that
    // does not load is logged and left out: the map then draws unlit.
    void Load(bool shaders = false);
    // The shader, null when it did not load; of the light and water shaders, the one for the
    // lights of the last uniforms.
    sf::Shader* GetLightShader() const { return m_light[m_frameLights].get(); }
    sf::Shader* GetWaterShader() const { return m_water[m_frameLights].get(); }
    sf::Shader* GetRayShader() const { return m_ray.get(); }

    // The frame's uniforms (main thread): the time of day, the lights whose reach meets the
    // target as positions scaled by the magnitude, the flicker, the waves, and the ray shader's
    // constants. The light and water shaders used are those for that number of lights. Also
    // cuts the target into the lit draws' regions.
    void SetUniforms(sf::RenderTarget& target, float dayFraction);
    // Draws the quads with the states (main thread). With this frame's light or water shader,
    // region by region: each region's quads, clipped to it, through the variant of as many
    // lights as reach it, so that a fragment's light loop runs over those alone. A light adds
    // nothing beyond its reach, so the frame is the one the whole set draws. Any other states
    // give one plain draw.
    void DrawQuads(sf::RenderTarget& target, const sf::VertexArray& quads,
                   const sf::RenderStates& states);
    // The same for a drawable within `bounds` (in the states' coordinates), drawn whole in each
    // region it meets: for a few large quads, such as a chunk's texture.
    void DrawLit(sf::RenderTarget& target, const sf::Drawable& drawable,
                 const sf::FloatRect& bounds, const sf::RenderStates& states);
    // The size of the regions' cells in target pixels (160 x 120 by default); zero draws each
    // lit draw whole, with every light in reach of the target.
    void SetRegionCell(sf::Vector2i pixels) { m_regionCell = pixels; }
    sf::Vector2i GetRegionCell() const { return m_regionCell; }
    // The last frame's regions.
    const LightRegions& GetRegions() const { return m_regions; }
    // The light shader for the frame of the last uniforms, or null in full daylight, when the
    // shader would give every pixel its own colour back (main thread).
    const sf::Shader* GetFrameLightShader() const
    {
        return m_frameLit ? GetLightShader() : nullptr;
    }

    // The uniforms' values. "timeOfDay": 0.5 by day, down to -0.5 through dusk, -0.5 at night,
    // back up through dawn.
    static float TimeOfDay(float dayFraction);
    // "flux": the lights' flicker, +-1/32.
    static float Flux(float dayFraction);
    // "magnitude": the scale that turns a light's "pos" into window pixels, and the reach.
    static sf::Glsl::Vec3 Magnitude(float zoom);
    // "pos[k]" of a light on the cell, for a target of that size whose view has that top-left
    // corner and is `zoom` times the target's size: its window pixel counted from the bottom
    // left, over the magnitude.
    static sf::Glsl::Vec3 LightPosition(sf::Vector2i cell, sf::Vector2f viewTopLeft,
                                        sf::Vector2u window, float zoom);
    // The positions of the slots' lights on a map of that size whose reach meets the target, in
    // slot order: a light beyond its reach adds nothing, so the rest give the same sum.
    static std::vector<sf::Glsl::Vec3> LightsInReach(const std::vector<sf::Vector2i>& slots,
                                                     sf::Vector2i mapSize, sf::Vector2f viewTopLeft,
                                                     sf::Vector2u window, float zoom);

    // The first free slot (negative column) takes the cell; nothing when all are taken.
    void AddLight(int column, int row);
    // Frees every slot holding the cell.
    void RemoveLight(int column, int row);
    // A copy of the slots, taken under the slot lock (what the frame's uniforms read).
    std::vector<sf::Vector2i> GetLightSlots() const;

private:
    void SetRayUniforms();
    // The variants of one shader and the lights each was last given this frame.
    struct Family {
        Variants* variants;
        std::array<std::vector<int>, kLightCount + 1>* given;
        float margin; // vertex units its vertex shader may move a vertex
    };
    // The family whose frame variant the shader is, if any.
    bool FamilyOf(const sf::Shader* shader, Family& family);
    // The family's variant for the lights, given their positions.
    sf::Shader* Variant(const Family& family, const std::vector<int>& lights);

    std::vector<sf::Vector2i> m_lights;
    int m_lightCount = 0;
    EnginePtrs m_enginePtrs;
    mutable std::mutex m_lightMutex; // the light-slot lock, a leaf
    Variants m_light;
    Variants m_water;
    std::unique_ptr<sf::Shader> m_ray;
    // Main thread: the frame's lights and their regions.
    int m_frameLights = 0;
    bool m_frameLit = true;
    std::vector<sf::Glsl::Vec3> m_framePositions;
    std::array<std::vector<int>, kLightCount + 1> m_lightGiven;
    std::array<std::vector<int>, kLightCount + 1> m_waterGiven;
    sf::Vector2i m_regionCell{160, 120};
    LightRegions m_regions;
    std::vector<sf::VertexArray> m_binned;
};

// The renderers' draw of their quads: through the shader set's regions when there is a set,
// else one plain draw.
void DrawLitQuads(ShaderM* shaders, sf::RenderTarget& target, const sf::VertexArray& quads,
                  const sf::RenderStates& states);
