#include "render/ShaderM.h"

namespace {
const sf::Vector2i kFreeSlot(-99, -99);
}

void ShaderM::Load()
{
    std::lock_guard<std::mutex> lock(m_lightMutex);
    m_lightCount = kLightCount;
    m_lights.assign(kLightCount, kFreeSlot);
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
