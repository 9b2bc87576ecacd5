#include "render/QuadHelpers.h"

#include "core/Log.h"

#include <SFML/Graphics/Transform.hpp>

void SetQuadPosition(sf::Vertex* quad, float left, float top, float right, float bottom,
                     float insetX, float insetY, float offsetX, float offsetY, float angle)
{
    const float l = left + insetX + offsetX;
    const float r = right - insetX + offsetX;
    const float t = top + insetY + offsetY;
    const float b = bottom - insetY + offsetY;
    quad[0].position = sf::Vector2f(l, t);
    quad[1].position = sf::Vector2f(r, t);
    quad[2].position = sf::Vector2f(r, b);
    quad[3].position = sf::Vector2f(l, b);
    if (angle == 0.f)
        return;
    sf::Transform turn;
    turn.rotate(angle, r - (r - l) * 0.5f, b - (b - t) * 0.5f * 0.25f);
    for (int i = 0; i < 4; ++i)
        quad[i].position = turn.transformPoint(quad[i].position);
}

void SetQuadTexIndex(sf::Vertex* quad, int cellIndex, int atlasWidth)
{
    const int perRow = atlasWidth / 80;
    if (perRow <= 0)
        return;
    const float u = 80.f * static_cast<float>(cellIndex % perRow);
    const float v = 80.f * static_cast<float>(cellIndex / perRow);
    quad[0].texCoords = sf::Vector2f(u, v);
    quad[1].texCoords = sf::Vector2f(u + 80.f, v);
    quad[2].texCoords = sf::Vector2f(u + 80.f, v + 80.f);
    quad[3].texCoords = sf::Vector2f(u, v + 80.f);
}

void AppendQuad(sf::VertexArray& vertices)
{
    for (int i = 0; i < 4; ++i)
        vertices.append(sf::Vertex());
}

int StdVertex::AddQuad(int id)
{
    auto found = quadIndex.find(id);
    if (found != quadIndex.end())
        return found->second;
    int first = 0;
    if (!freeList.empty()) {
        first = freeList.front();
        freeList.pop_front();
    } else {
        first = static_cast<int>(vertices.getVertexCount());
        AppendQuad(vertices);
    }
    quadIndex[id] = first;
    return first;
}

sf::Vertex* StdVertex::GetQuad(int id)
{
    auto found = quadIndex.find(id);
    if (found == quadIndex.end()) {
        Log("WARNING: StdVertex getquadwithID not in list", id);
        return nullptr;
    }
    return &vertices[static_cast<std::size_t>(found->second)];
}

void StdVertex::ClearQuad(int id)
{
    auto found = quadIndex.find(id);
    if (found == quadIndex.end())
        return;
    for (int i = 0; i < 4; ++i)
        vertices[static_cast<std::size_t>(found->second + i)] = sf::Vertex();
}

void StdVertex::ReleaseQuad(int id)
{
    auto found = quadIndex.find(id);
    if (found == quadIndex.end())
        return;
    for (int i = 0; i < 4; ++i)
        vertices[static_cast<std::size_t>(found->second + i)] = sf::Vertex();
    freeList.push_back(found->second);
    quadIndex.erase(found);
}
