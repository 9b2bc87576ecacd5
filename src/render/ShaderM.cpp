#include "render/ShaderM.h"

#include "core/HexGeometry.h"
#include "core/Log.h"
#include "world/map/LocalMap.h"

#include <SFML/Graphics/Glsl.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Shader.hpp>

#include <algorithm>
#include <array>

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
    shader->setUniform("texture", sf::Shader::CurrentTexture);
    return shader;
}

std::unique_ptr<sf::Shader> LoadProgram(const std::string& vertex, const std::string& fragment)
{
    auto shader = std::make_unique<sf::Shader>();
    if (!shader->loadFromFile(vertex, fragment)) {
        Log("ERROR: Shader not loaded", vertex + " " + fragment);
        return nullptr;
    }
    shader->setUniform("texture", sf::Shader::CurrentTexture);
    return shader;
}

// How far a light reaches, in world pixels.
const float kLightReach = 240.f;
// A window point no fragment comes near: a free slot lights nothing.
const sf::Glsl::Vec2 kNowhere(-100000.f, -100000.f);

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
    m_water = LoadProgram("shaders/wave.vert", "shaders/lightwater.frag");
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

float ShaderM::Daylight(float f)
{
    const float night = 0.35f;
    if (f > 0.5f && f <= 0.625f)
        return 1.f - (f - 0.5f) * 8.f * (1.f - night);
    if (f > 0.625f && f <= 0.875f)
        return night;
    if (f > 0.875f)
        return night + (f - 0.875f) * 8.f * (1.f - night);
    return 1.f;
}

void ShaderM::SetUniforms(sf::RenderWindow& window, float dayFraction)
{
    if (!m_light && !m_water)
        return;
    const std::vector<sf::Vector2i> slots = GetLightSlots();
    const LocalMap* map = m_enginePtrs.m_localMap;
    // Fragments know their window pixel, counted from the bottom of the window.
    const float windowHeight = static_cast<float>(window.getSize().y);
    auto toWindow = [&window, windowHeight](sf::Vector2f world) {
        const sf::Vector2i pixel = window.mapCoordsToPixel(world);
        return sf::Glsl::Vec2(static_cast<float>(pixel.x), windowHeight - pixel.y);
    };
    std::array<sf::Glsl::Vec2, kLightCount> lights;
    lights.fill(kNowhere);
    for (std::size_t i = 0; i < slots.size() && i < lights.size(); ++i) {
        const sf::Vector2i cell = slots[i];
        if (map->IsInMap(cell.x, cell.y))
            lights[i] = toWindow(TileToPixel(cell.x, cell.y) + sf::Vector2f(40.f, 40.f));
    }
    const sf::Glsl::Vec2 origin = toWindow(sf::Vector2f(0.f, 0.f));
    const sf::Glsl::Vec2 reach = toWindow(sf::Vector2f(kLightReach, 0.f));
    const float reachPixels = std::max(1.f, reach.x - origin.x);
    const float daylight = Daylight(dayFraction);
    for (sf::Shader* shader : {m_light.get(), m_water.get()}) {
        if (shader == nullptr)
            continue;
        shader->setUniform("daylight", daylight);
        shader->setUniformArray("lights", lights.data(), lights.size());
        shader->setUniform("lightReach", reachPixels);
    }
    if (m_water)
        m_water->setUniform("time", dayFraction);
}
