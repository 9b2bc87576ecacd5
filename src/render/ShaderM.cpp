#include "render/ShaderM.h"

#include "core/HexGeometry.h"
#include "core/Log.h"
#include "world/map/LocalMap.h"

#include <SFML/Graphics/Glsl.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Shader.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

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
// is a program of the two. A file that does not load or compile is logged once and left out.
ShaderM::Variants LoadVariants(const std::string& vertex, const std::string& fragment)
{
    ShaderM::Variants variants;
    const std::string source = ReadText(fragment);
    const std::string vertexSource = vertex.empty() ? std::string() : ReadText(vertex);
    const std::size_t versionEnd = source.find('\n');
    const std::string name = vertex.empty() ? fragment : vertex + " " + fragment;
    if (versionEnd == std::string::npos || (!vertex.empty() && vertexSource.empty())) {
        Log("ERROR: Shader not loaded", name);
        return variants;
    }
    for (int count = 0; count <= ShaderM::kLightCount; ++count) {
        const std::string defined = source.substr(0, versionEnd + 1) + "#define LIGHT_COUNT " +
                                    std::to_string(count) + "\n" + source.substr(versionEnd + 1);
        auto shader = std::make_unique<sf::Shader>();
        const bool loaded = vertex.empty() ? shader->loadFromMemory(defined, sf::Shader::Fragment)
                                           : shader->loadFromMemory(vertexSource, defined);
        if (!loaded) {
            Log("ERROR: Shader not loaded", name);
            return ShaderM::Variants();
        }
        shader->setUniform("texture", sf::Shader::CurrentTexture);
        variants[count] = std::move(shader);
    }
    return variants;
}

// How far a light reaches, in world pixels.
const float kLightReach = 240.f;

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

void ShaderM::SetUniforms(sf::RenderTarget& target, float dayFraction)
{
    if (!m_light[0] && !m_water[0])
        return;
    const std::vector<sf::Vector2i> slots = GetLightSlots();
    const LocalMap* map = m_enginePtrs.m_localMap;
    // Fragments know their window pixel, counted from the bottom of the window.
    const sf::Vector2u size = target.getSize();
    const float windowHeight = static_cast<float>(size.y);
    auto toWindow = [&target, windowHeight](sf::Vector2f world) {
        const sf::Vector2i pixel = target.mapCoordsToPixel(world);
        return sf::Glsl::Vec2(static_cast<float>(pixel.x), windowHeight - pixel.y);
    };
    const sf::Glsl::Vec2 origin = toWindow(sf::Vector2f(0.f, 0.f));
    const sf::Glsl::Vec2 reach = toWindow(sf::Vector2f(kLightReach, 0.f));
    const float reachPixels = std::max(1.f, reach.x - origin.x);
    // A light adds nothing beyond its reach, so one whose reach misses the target is left out,
    // as are the free slots: the sum over the rest, taken in slot order, is the same.
    const sf::FloatRect lightable(-reachPixels, -reachPixels, size.x + 2 * reachPixels,
                                  size.y + 2 * reachPixels);
    std::array<sf::Glsl::Vec2, kLightCount> lights;
    int count = 0;
    for (const sf::Vector2i& cell : slots) {
        if (count == kLightCount || !map->IsInMap(cell.x, cell.y))
            continue;
        const sf::Glsl::Vec2 point =
            toWindow(TileToPixel(cell.x, cell.y) + sf::Vector2f(40.f, 40.f));
        if (lightable.contains(point.x, point.y))
            lights[count++] = point;
    }
    const float daylight = Daylight(dayFraction);
    m_frameLit = daylight < 1.f;
    m_frameLights = count;
    for (sf::Shader* shader : {m_light[count].get(), m_water[count].get()}) {
        if (shader == nullptr)
            continue;
        shader->setUniform("daylight", daylight);
        if (count > 0) {
            shader->setUniformArray("lights", lights.data(), static_cast<std::size_t>(count));
            shader->setUniform("lightReach", reachPixels);
        }
    }
    if (m_water[count])
        m_water[count]->setUniform("time", dayFraction);
}
