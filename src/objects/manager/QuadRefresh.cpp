/*
 * Collects the ids of changed objects and picks the cells whose objects need redoing. Note and
 * Forget keep a set under the mutex and TakeNoted empties it, while ForCellsToRedo compares the
 * region with that of the previous call and takes no lock.
 */
#include "objects/manager/QuadRefresh.h"

void QuadRefresh::Note(int id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_noted.insert(id);
}

void QuadRefresh::Forget(int id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_noted.erase(id);
}

std::vector<int> QuadRefresh::TakeNoted()
{
    // Copying and clearing under one lock puts an id noted meanwhile either in this batch or in
    // the next.
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<int> noted(m_noted.begin(), m_noted.end());
    m_noted.clear();
    return noted;
}

void QuadRefresh::ForCellsToRedo(const sf::IntRect& region, sf::Vector2i mapSize,
                                 const TintOf& tintOf,
                                 const std::function<void(int column, int row)>& redo)
{
    if (mapSize != m_mapSize) {
        // Another map: nothing of it was shown.
        m_mapSize = mapSize;
        m_tints.assign(static_cast<std::size_t>(mapSize.x) * static_cast<std::size_t>(mapSize.y),
                       0);
        // An empty rectangle contains no cell, so every cell of the region is redone even where
        // its tint equals the 0 just filled in.
        m_shown = sf::IntRect();
    }
    for (int y = region.top; y < region.top + region.height; ++y) {
        for (int x = region.left; x < region.left + region.width; ++x) {
            std::uint8_t& shown =
                m_tints[static_cast<std::size_t>(y) * static_cast<std::size_t>(mapSize.x) +
                        static_cast<std::size_t>(x)];
            const std::uint8_t tint = tintOf(x, y);
            if (!m_shown.contains(x, y) || tint != shown) {
                shown = tint;
                redo(x, y);
            }
        }
    }
    // Only now, as the loop compares with the old region: after columns 0 to 9, a region of
    // columns 2 to 11 redoes 10 and 11.
    m_shown = region;
}
