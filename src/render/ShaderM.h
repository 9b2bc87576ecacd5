#pragma once

#include "shell/EnginePtrs.h"

#include <SFML/System/Vector2.hpp>

#include <memory>
#include <mutex>
#include <vector>

namespace sf {
class Shader;
}

// The running game's shader set: the four map shaders and the eight light slots, which fires fill
// and free on the logic thread and the frame's uniforms read on the main thread. The uniforms come
// with the renderer. A shader needs a graphics context, so one is created only when loaded with
// shaders (never in a headless game).
class ShaderM {
public:
    static constexpr int kLightCount = 8;

    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    ShaderM();
    ~ShaderM();
    ShaderM(const ShaderM&) = delete;
    ShaderM& operator=(const ShaderM&) = delete;

    // Frees all eight slots: (-99, -99) each; with `shaders`, loads "shaders/light.frag",
    // "shaders/lightwater.frag", "shaders/wave.vert" and "shaders/ray.frag". A shader that does not
    // load is logged and left out.
    void Load(bool shaders = false);
    // The shader, null when it did not load.
    sf::Shader* GetLightShader() const { return m_light.get(); }
    sf::Shader* GetLightWaterShader() const { return m_lightWater.get(); }
    sf::Shader* GetWaveShader() const { return m_wave.get(); }
    sf::Shader* GetRayShader() const { return m_ray.get(); }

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
    std::unique_ptr<sf::Shader> m_lightWater;
    std::unique_ptr<sf::Shader> m_wave;
    std::unique_ptr<sf::Shader> m_ray;
};
