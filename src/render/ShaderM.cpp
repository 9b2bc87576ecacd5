#include "render/ShaderM.h"

#include "core/HexGeometry.h"
#include "core/Log.h"
#include "world/map/LocalMap.h"

#include <SFML/Graphics/Glsl.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/View.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace {
const sf::Vector2i kFreeSlot(-99, -99);
}

namespace {

std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return file ? text.str() : std::string();
}

// The fragment shader once per number of lights, 0 to all, each with LIGHT_COUNT defined after
// its version line: a loop of a fixed length is unrolled, where one over a count read at run time
// costs as much as all of them on a software renderer. With a vertex shader, each variant
// is a program of the two. None at all when a file does not load or compile.
ShaderM::Variants LoadVariants(const std::string& vertex, const std::string& fragment)
{
    ShaderM::Variants variants;
    const std::string source = ReadText(fragment);
    const std::string vertexSource = vertex.empty() ? std::string() : ReadText(vertex);
    const std::size_t versionEnd = source.find('\n');
    if (versionEnd == std::string::npos || (!vertex.empty() && vertexSource.empty()))
        return variants;
    for (int count = 0; count <= ShaderM::kLightCount; ++count) {
        const std::string defined = source.substr(0, versionEnd + 1) + "#define LIGHT_COUNT " +
                                    std::to_string(count) + "\n" + source.substr(versionEnd + 1);
        auto shader = std::make_unique<sf::Shader>();
        const bool loaded = vertex.empty() ? shader->loadFromMemory(defined, sf::Shader::Fragment)
                                           : shader->loadFromMemory(vertexSource, defined);
        if (!loaded)
            return ShaderM::Variants();
        variants[count] = std::move(shader);
    }
    return variants;
}

// The part of the magnitude's height that a light reaches: 240 world pixels at any zoom.
const float kReach = 0.46875f;
const float kMostFlux = 1.f / 32.f;
const std::array<std::string, ShaderM::kLightCount> kPositionNames = {
    "pos[0]", "pos[1]", "pos[2]", "pos[3]", "pos[4]", "pos[5]", "pos[6]", "pos[7]"};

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
    m_light = LoadVariants("", "shaders/light.frag");
    m_water = LoadVariants("shaders/wave.vert", "shaders/lightwater.frag");
    if (!m_light[0])
        Log("ALERT could not load shader", "shaders/light.frag");
    if (!m_water[0])
        Log("ALERT could not load shader", "shaders/wave.vert shaders/lightwater.frag");
    if (m_light[0] && m_water[0]) {
        for (Variants* variants : {&m_light, &m_water}) {
            for (auto& shader : *variants)
                shader->setUniform("texture", sf::Shader::CurrentTexture);
        }
    }
    m_ray = std::make_unique<sf::Shader>();
    if (m_ray->loadFromFile("shaders/ray.frag", sf::Shader::Fragment)) {
        m_ray->setUniform("firstPass", sf::Shader::CurrentTexture);
    } else {
        Log("WARNING: Shader intropage not loaded");
        m_ray.reset();
    }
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

float ShaderM::TimeOfDay(float d)
{
    if (d > 0.5f && d <= 0.625f)
        return 0.5f + 8.f * (0.5f - d);
    if (d > 0.625f && d <= 0.875f)
        return -0.5f;
    if (d > 0.875f)
        return 0.5f + 8.f * (d - 1.f);
    return 0.5f;
}

float ShaderM::Flux(float dayFraction)
{
    const float wave = static_cast<float>(std::sin(1000.0 * dayFraction));
    return wave * 0.0625f * 0.5f;
}

sf::Glsl::Vec3 ShaderM::Magnitude(float zoom)
{
    const float reach = 512.f / zoom;
    return sf::Glsl::Vec3(reach * 0.71875f, reach, reach);
}

sf::Glsl::Vec3 ShaderM::LightPosition(sf::Vector2i cell, sf::Vector2f viewTopLeft,
                                      sf::Vector2u window, float zoom)
{
    // The middle of the cell's quad, in whole world pixels from the view's corner.
    const sf::Vector2f middle = TileToPixel(cell.x, cell.y) + sf::Vector2f(40.f, 40.f);
    const float sx = std::trunc(middle.x - viewTopLeft.x);
    const float sy = std::trunc(middle.y - viewTopLeft.y);
    const float w = static_cast<float>(window.x);
    const float h = static_cast<float>(window.y);
    const float xn = sx / (w * zoom);
    const float yn = sy / (h * zoom);
    const sf::Glsl::Vec3 magnitude = Magnitude(zoom);
    return sf::Glsl::Vec3(xn * w / magnitude.x, (1.f - yn) * h / magnitude.y, 0.f);
}

std::vector<sf::Glsl::Vec3> ShaderM::LightsInReach(const std::vector<sf::Vector2i>& slots,
                                                   sf::Vector2i mapSize, sf::Vector2f viewTopLeft,
                                                   sf::Vector2u window, float zoom)
{
    const sf::Glsl::Vec3 magnitude = Magnitude(zoom);
    const float reach = kReach * magnitude.y * (1.f + kMostFlux);
    const sf::FloatRect lightable(-reach, -reach, static_cast<float>(window.x) + 2.f * reach,
                                  static_cast<float>(window.y) + 2.f * reach);
    std::vector<sf::Glsl::Vec3> lights;
    for (const sf::Vector2i& cell : slots) {
        if (cell.x < 0 || cell.y < 0 || cell.x >= mapSize.x || cell.y >= mapSize.y)
            continue;
        const sf::Glsl::Vec3 pos = LightPosition(cell, viewTopLeft, window, zoom);
        if (lightable.contains(pos.x * magnitude.x, pos.y * magnitude.y) &&
            static_cast<int>(lights.size()) < kLightCount)
            lights.push_back(pos);
    }
    return lights;
}

void ShaderM::SetRayUniforms()
{
    m_ray->setUniform("exposure", 0.7f);
    m_ray->setUniform("decay", 0.85815f);
    m_ray->setUniform("density", 1.0f);
    m_ray->setUniform("weight", 0.2f);
    m_ray->setUniform("lightPositionOnScreen", sf::Glsl::Vec2(0.f, 0.f));
}

void ShaderM::SetUniforms(sf::RenderTarget& target, float dayFraction)
{
    if (m_ray)
        SetRayUniforms();
    if (!m_light[0] && !m_water[0])
        return;
    const LocalMap* map = m_enginePtrs.m_localMap;
    const sf::View& view = target.getView();
    const sf::Vector2u window = target.getSize();
    const float zoom = window.x > 0 ? view.getSize().x / static_cast<float>(window.x) : 1.f;
    const std::vector<sf::Glsl::Vec3> lights =
        LightsInReach(GetLightSlots(), map->m_mapData.m_size,
                      view.getCenter() - view.getSize() * 0.5f, window, zoom);
    const int count = static_cast<int>(lights.size());
    const float timeOfDay = TimeOfDay(dayFraction);
    m_frameLit = timeOfDay < 0.5f;
    m_frameLights = count;
    for (sf::Shader* shader : {m_light[count].get(), m_water[count].get()}) {
        if (shader == nullptr)
            continue;
        shader->setUniform("timeOfDay", timeOfDay);
        if (count == 0)
            continue;
        // A variant declares only its own positions.
        for (int k = 0; k < count; ++k)
            shader->setUniform(kPositionNames[k], lights[k]);
        shader->setUniform("magnitude", Magnitude(zoom));
        shader->setUniform("flux", Flux(dayFraction));
    }
    if (sf::Shader* water = m_water[count].get()) {
        water->setUniform("wave_phase", dayFraction * 100.f);
        water->setUniform("wave_amplitude", sf::Glsl::Vec2(3.f, 3.f));
    }
}
