#include "render/ShaderM.h"

#include "core/HexGeometry.h"
#include "core/Log.h"
#include "world/map/LocalMap.h"

#include <SFML/Graphics/Glsl.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Shader.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/OpenGL.hpp>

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
// How far the water's vertex shader sways a vertex, with room to spare: 1.5 units each way.
const float kWaveMargin = 4.f;

// Takes the states' coordinates to the target's pixels, counted from its bottom left.
sf::Transform ToPixels(const sf::RenderTarget& target, const sf::Transform& transform)
{
    const sf::View& view = target.getView();
    const sf::IntRect viewport = target.getViewport(view);
    const float w = static_cast<float>(viewport.width);
    const float h = static_cast<float>(viewport.height);
    const float left = static_cast<float>(viewport.left);
    const float bottom =
        static_cast<float>(static_cast<int>(target.getSize().y) - viewport.top - viewport.height);
    const sf::Transform fromView(w / 2.f, 0.f, left + w / 2.f, 0.f, h / 2.f, bottom + h / 2.f, 0.f,
                                 0.f, 1.f);
    return fromView * view.getTransform() * transform;
}

// Confines the target's draws to one region after another while it lives. SFML 2.5 knows no
// clipping, so this is OpenGL's scissor test, in the pixels the regions count, and off again
// before anything else is drawn (it would clip clears too).
class Clip {
public:
    explicit Clip(sf::RenderTarget& target)
    {
        target.setActive(true);
        glEnable(GL_SCISSOR_TEST);
    }
    ~Clip() { glDisable(GL_SCISSOR_TEST); }
    Clip(const Clip&) = delete;
    Clip& operator=(const Clip&) = delete;
    void To(const sf::IntRect& pixels) const
    {
        glScissor(pixels.left, pixels.top, pixels.width, pixels.height);
    }
};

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
    m_framePositions = LightsInReach(GetLightSlots(), map->m_mapData.m_size,
                                     view.getCenter() - view.getSize() * 0.5f, window, zoom);
    const int count = static_cast<int>(m_framePositions.size());
    const float timeOfDay = TimeOfDay(dayFraction);
    const sf::Glsl::Vec3 magnitude = Magnitude(zoom);
    const float flux = Flux(dayFraction);
    m_frameLit = timeOfDay < 0.5f;
    m_frameLights = count;
    // Every variant, since the regions use any of them; a variant declares only its own
    // positions, given as a region draws.
    for (Variants* variants : {&m_light, &m_water}) {
        for (int lights = 0; lights <= kLightCount; ++lights) {
            sf::Shader* shader = (*variants)[lights].get();
            if (shader == nullptr)
                continue;
            shader->setUniform("timeOfDay", timeOfDay);
            if (lights == 0)
                continue;
            shader->setUniform("magnitude", magnitude);
            shader->setUniform("flux", flux);
        }
    }
    for (auto& water : m_water) {
        if (water) {
            water->setUniform("wave_phase", dayFraction * 100.f);
            water->setUniform("wave_amplitude", sf::Glsl::Vec2(3.f, 3.f));
        }
    }
    // The frame's variants get every light in reach of the target, for a draw without regions.
    std::vector<int> all(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k)
        all[static_cast<std::size_t>(k)] = k;
    for (auto* given : {&m_lightGiven, &m_waterGiven})
        given->fill({-1});
    Family family;
    for (sf::Shader* shader : {m_light[count].get(), m_water[count].get()}) {
        if (FamilyOf(shader, family))
            Variant(family, all);
    }
    std::vector<sf::Vector2f> pixels;
    for (const sf::Glsl::Vec3& pos : m_framePositions)
        pixels.emplace_back(pos.x * magnitude.x, pos.y * magnitude.y);
    m_regions.Plan(window, m_regionCell, pixels, kReach * magnitude.y * (1.f + flux));
}

bool ShaderM::FamilyOf(const sf::Shader* shader, Family& family)
{
    if (shader == nullptr)
        return false;
    if (shader == m_light[m_frameLights].get()) {
        family = Family{&m_light, &m_lightGiven, 0.f};
        return true;
    }
    if (shader == m_water[m_frameLights].get()) {
        family = Family{&m_water, &m_waterGiven, kWaveMargin};
        return true;
    }
    return false;
}

sf::Shader* ShaderM::Variant(const Family& family, const std::vector<int>& lights)
{
    const std::size_t count = lights.size();
    sf::Shader* shader = (*family.variants)[count].get();
    std::vector<int>& given = (*family.given)[count];
    if (given != lights) {
        for (std::size_t k = 0; k < count; ++k)
            shader->setUniform(kPositionNames[k],
                               m_framePositions[static_cast<std::size_t>(lights[k])]);
        given = lights;
    }
    return shader;
}

void ShaderM::DrawQuads(sf::RenderTarget& target, const sf::VertexArray& quads,
                        const sf::RenderStates& states)
{
    Family family;
    if (m_regionCell.x <= 0 || m_regionCell.y <= 0 || !FamilyOf(states.shader, family) ||
        target.getSize() != m_regions.GetTargetSize()) {
        target.draw(quads, states);
        return;
    }
    m_regions.Bin(quads, ToPixels(target, states.transform), family.margin, m_binned);
    const std::vector<LightRegions::Region>& regions = m_regions.GetRegions();
    sf::RenderStates regionStates = states;
    const Clip clip(target);
    for (std::size_t r = 0; r < regions.size(); ++r) {
        if (m_binned[r].getVertexCount() == 0)
            continue;
        regionStates.shader = Variant(family, regions[r].lights);
        clip.To(regions[r].pixels);
        // A swaying vertex lies off the pixel grid, where the driver rounds it one way in a draw
        // that needs clipping at the target's edge and another in one that does not. So the
        // water hands over its whole array in each region it reaches, as one draw of it would.
        target.draw(family.margin > 0.f ? quads : m_binned[r], regionStates);
    }
}

void ShaderM::DrawLit(sf::RenderTarget& target, const sf::Drawable& drawable,
                      const sf::FloatRect& bounds, const sf::RenderStates& states)
{
    Family family;
    if (m_regionCell.x <= 0 || m_regionCell.y <= 0 || !FamilyOf(states.shader, family) ||
        target.getSize() != m_regions.GetTargetSize()) {
        target.draw(drawable, states);
        return;
    }
    const sf::FloatRect wider(bounds.left - family.margin, bounds.top - family.margin,
                              bounds.width + 2.f * family.margin,
                              bounds.height + 2.f * family.margin);
    const sf::FloatRect box = ToPixels(target, states.transform).transformRect(wider);
    const std::vector<LightRegions::Region>& regions = m_regions.GetRegions();
    sf::RenderStates regionStates = states;
    const Clip clip(target);
    for (int r : m_regions.RegionsMeeting(box, 1.f)) {
        const LightRegions::Region& region = regions[static_cast<std::size_t>(r)];
        regionStates.shader = Variant(family, region.lights);
        clip.To(region.pixels);
        target.draw(drawable, regionStates);
    }
}

void DrawLitQuads(ShaderM* shaders, sf::RenderTarget& target, const sf::VertexArray& quads,
                  const sf::RenderStates& states)
{
    if (shaders != nullptr)
        shaders->DrawQuads(target, quads, states);
    else
        target.draw(quads, states);
}
