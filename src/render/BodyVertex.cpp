#include "render/BodyVertex.h"

#include "core/Log.h"
#include "render/QuadHelpers.h"
#include "render/SheetTexture.h"
#include "shell/ArtManager.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <mutex>

namespace {

std::mutex bodyVertexMutex;

} // namespace

void BodyVertex::Init(const sf::Image& image)
{
    std::lock_guard<std::mutex> lock(bodyVertexMutex);
    m_texture = MakeSheetTexture(image);
}

BodyVertex::BodyQuads* BodyVertex::Find(int creatureID)
{
    auto found = m_bodies.find(creatureID);
    return found != m_bodies.end() ? &found->second : nullptr;
}

void BodyVertex::AddBody(int creatureID)
{
    std::lock_guard<std::mutex> lock(bodyVertexMutex);
    m_bodies.emplace(creatureID, BodyQuads());
}

void BodyVertex::RemoveBody(int creatureID)
{
    std::lock_guard<std::mutex> lock(bodyVertexMutex);
    m_bodies.erase(creatureID);
}

void BodyVertex::HideBody(int creatureID)
{
    std::lock_guard<std::mutex> lock(bodyVertexMutex);
    if (BodyQuads* body = Find(creatureID))
        body->visible = false;
}

void BodyVertex::ShowBody(int creatureID)
{
    std::lock_guard<std::mutex> lock(bodyVertexMutex);
    if (BodyQuads* body = Find(creatureID))
        body->visible = true;
    else
        Log("BUGFINDER: Could not find in array");
}

void BodyVertex::SetBodyPartTexture(int creatureID, int layer, const std::string& image)
{
    std::lock_guard<std::mutex> lock(bodyVertexMutex);
    BodyQuads* body = Find(creatureID);
    if (body == nullptr) {
        Log("BUGFINDER: Could not set bodypartTexture", image);
        Log("For ID", creatureID);
        return;
    }
    if (!IsLayer(layer)) {
        Log("ALERT: Body drawing has no layer", layer);
        return;
    }
    body->images[layer] = image;
    int cell = 0; // a name the sheet does not hold shows its first cell
    if (const ArtManager* art = m_enginePtrs.m_artManager) {
        const auto found = art->m_objectAtlasIndex.find(image);
        if (found != art->m_objectAtlasIndex.end())
            cell = found->second;
    }
    const int width = m_texture ? static_cast<int>(m_texture->getSize().x) : 0;
    SetQuadTexIndex(&body->quads[static_cast<std::size_t>(layer) * 4], cell, width);
}

void BodyVertex::SetBodyPartColour(int creatureID, int layer, const sf::Color& colour)
{
    std::lock_guard<std::mutex> lock(bodyVertexMutex);
    BodyQuads* body = Find(creatureID);
    if (body == nullptr) {
        Log("BUGFINDER: Could not set bodypartColour");
        Log("For ID", creatureID);
        return;
    }
    if (!IsLayer(layer)) {
        Log("ALERT: Body drawing has no layer", layer);
        return;
    }
    for (std::size_t i = 0; i < 4; ++i)
        body->quads[static_cast<std::size_t>(layer) * 4 + i].color = colour;
}

void BodyVertex::RebuildBody(int /*creatureID*/)
{
}

bool BodyVertex::HasBody(int creatureID) const
{
    std::lock_guard<std::mutex> lock(bodyVertexMutex);
    return m_bodies.count(creatureID) != 0;
}

bool BodyVertex::IsBodyShown(int creatureID) const
{
    std::lock_guard<std::mutex> lock(bodyVertexMutex);
    const auto found = m_bodies.find(creatureID);
    return found != m_bodies.end() && found->second.visible;
}

std::string BodyVertex::GetBodyPartTexture(int creatureID, int layer) const
{
    std::lock_guard<std::mutex> lock(bodyVertexMutex);
    const auto found = m_bodies.find(creatureID);
    if (found == m_bodies.end() || !IsLayer(layer))
        return "";
    return found->second.images[static_cast<std::size_t>(layer)];
}

sf::Color BodyVertex::GetBodyPartColour(int creatureID, int layer) const
{
    std::lock_guard<std::mutex> lock(bodyVertexMutex);
    const auto found = m_bodies.find(creatureID);
    if (found == m_bodies.end() || !IsLayer(layer))
        return sf::Color::White;
    return found->second.quads[static_cast<std::size_t>(layer) * 4].color;
}

void BodyVertex::draw(sf::RenderTarget& target, sf::RenderStates states) const
{
    std::lock_guard<std::mutex> lock(bodyVertexMutex);
    if (!m_texture)
        return;
    states.transform *= getTransform();
    states.texture = m_texture.get();
    // One draw of the quads in view, body after body: the same pixels as a draw per body.
    const sf::FloatRect area = ViewArea(target, states.transform);
    m_inView.clear();
    for (const auto& entry : m_bodies) {
        if (entry.second.visible)
            AppendQuadsIn(entry.second.quads, area, m_inView);
    }
    target.draw(m_inView, states);
}
