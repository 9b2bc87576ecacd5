#pragma once

#include "core/EnginePtrs.h"

#include <SFML/System/Vector2.hpp>

#include <array>
#include <memory>
#include <mutex>
#include <vector>

namespace sf {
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
    // and "shaders/ray.frag". A shader that does not load is logged and left out.
    void Load(bool shaders = false);
    // The shader, null when it did not load; of the light and water shaders, the one for the
    // lights of the last uniforms.
    sf::Shader* GetLightShader() const { return m_light[m_frameLights].get(); }
    sf::Shader* GetWaterShader() const { return m_water[m_frameLights].get(); }
    sf::Shader* GetRayShader() const { return m_ray.get(); }

    // The frame's uniforms of the light and water shaders for its number of lights (main
    // thread): the daylight of the day fraction, the lights as points of the target (the filled
    // slots whose reach meets the target, in slot order), the light's reach and the time of the
    // waves.
    void SetUniforms(sf::RenderTarget& target, float dayFraction);
    // The light shader for the frame of the last uniforms, or null in full daylight, when the
    // shader would give every pixel its own colour back (main thread).
    const sf::Shader* GetFrameLightShader() const
    {
        return m_frameLit ? GetLightShader() : nullptr;
    }
    // 1 by day, down to 0.35 through nightfall, 0.35 in darkness, back up over first light.
    static float Daylight(float dayFraction);

    // The first free slot (negative column) takes the cell; nothing when all are taken.
    void AddLight(int column, int row);
    // Frees every slot holding the cell.
    void RemoveLight(int column, int row);
    // A copy of the slots, taken under the slot lock (what the frame's uniforms read).
    std::vector<sf::Vector2i> GetLightSlots() const;

private:
    std::vector<sf::Vector2i> m_lights;
    int m_lightCount = 0;
    EnginePtrs m_enginePtrs;
    mutable std::mutex m_lightMutex; // the light-slot lock, a leaf
    Variants m_light;
    Variants m_water;
    std::unique_ptr<sf::Shader> m_ray;
    int m_frameLights = 0;  // main thread
    bool m_frameLit = true; // main thread
};
