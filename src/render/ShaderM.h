#pragma once

#include "shell/EnginePtrs.h"

#include <SFML/System/Vector2.hpp>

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

    // Frees all eight slots: (-99, -99) each; with `shaders`, loads the light shader
    // "shaders/light.frag", the water shader ("shaders/wave.vert" with "shaders/lightwater.frag")
    // and "shaders/ray.frag". A shader that does not load is logged and left out.
    void Load(bool shaders = false);
    // The shader, null when it did not load.
    sf::Shader* GetLightShader() const { return m_light.get(); }
    sf::Shader* GetWaterShader() const { return m_water.get(); }
    sf::Shader* GetRayShader() const { return m_ray.get(); }

    // The frame's uniforms of the light and water shaders (main thread): the daylight of the day
    // fraction, the slots' cells in the map as window points, the light's reach and the time of
    // the waves.
    void SetUniforms(sf::RenderTarget& target, float dayFraction);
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
    std::unique_ptr<sf::Shader> m_light;
    std::unique_ptr<sf::Shader> m_water;
    std::unique_ptr<sf::Shader> m_ray;
};
