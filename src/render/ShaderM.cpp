#include "render/ShaderM.h"

#include "core/Log.h"

#include <SFML/Graphics/Shader.hpp>

namespace {
const sf::Vector2i kFreeSlot(-99, -99);
}

namespace {

std::unique_ptr<sf::Shader> LoadShader(const std::string& path, sf::Shader::Type type)
{
    auto shader = std::make_unique<sf::Shader>();
    if (!shader->loadFromFile(path, type)) {
        Log("ERROR: Shader not loaded", path);
        return nullptr;
    }
    return shader;
}

} // namespace

ShaderM::ShaderM() = default;
ShaderM::~ShaderM() = default;

void ShaderM::Load(bool shaders)
{
    {
        std::lock_guard<std::mutex> lock(m_lightMutex);
        m_lightCount = kLightCount;
        m_lights.assign(kLightCount, kFreeSlot);
    }
    if (!shaders) {
        return;
    }
    if (!sf::Shader::isAvailable()) {
        Log("ERROR: Shaders not available");
        return;
    }
    m_light = LoadShader("shaders/light.frag", sf::Shader::Fragment);
    m_lightWater = LoadShader("shaders/lightwater.frag", sf::Shader::Fragment);
    m_wave = LoadShader("shaders/wave.vert", sf::Shader::Vertex);
    m_ray = LoadShader("shaders/ray.frag", sf::Shader::Fragment);
}

void ShaderM::AddLight(int column, int row)
{
    std::lock_guard<std::mutex> lock(m_lightMutex);
    for (int i = 0; i < m_lightCount && i < int(m_lights.size()); ++i) {
        if (m_lights[i].x < 0) {
            m_lights[i] = sf::Vector2i(column, row);
            return;
        }
    }
}

void ShaderM::RemoveLight(int column, int row)
{
    std::lock_guard<std::mutex> lock(m_lightMutex);
    for (sf::Vector2i& slot : m_lights) {
        if (slot == sf::Vector2i(column, row)) {
            slot = kFreeSlot;
        }
    }
}

std::vector<sf::Vector2i> ShaderM::GetLightSlots() const
{
    std::lock_guard<std::mutex> lock(m_lightMutex);
    return m_lights;
}
