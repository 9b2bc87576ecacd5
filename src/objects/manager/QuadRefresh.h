#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <functional>
#include <mutex>
#include <unordered_set>
#include <vector>

// Which object quads the refresh of the region in view redoes, so that a tick spends nothing on
// the many objects that show as they did: the objects noted since the last refresh (whatever
// changes what a quad shows notes its object), and every object on a cell that came into view or
// whose water changed the tint of what stands on it. An object noted while out of view shows
// again when its cell comes into view.
//
// Notes come from either thread and take the one lock here, a leaf of the global order; the
// refresh runs on the logic thread.
class QuadRefresh {
public:
    // The object of the id shows otherwise now.
    void Note(int id);
    // The object left the registry.
    void Forget(int id);
    // The ids noted since the last call, in no order.
    std::vector<int> TakeNoted();

    // What a cell's water does to the quads on it (WaterAlphaAt).
    using TintOf = std::function<std::uint8_t(int column, int row)>;
    // The cells of the region whose every object is to be redone, each once, row by row: those
    // outside the region of the last call, and those whose tint changed since. The region then
    // becomes the one shown. The region lies within a map of that size.
    void ForCellsToRedo(const sf::IntRect& region, sf::Vector2i mapSize, const TintOf& tintOf,
                        const std::function<void(int column, int row)>& redo);

private:
    std::mutex m_mutex;
    std::unordered_set<int> m_noted; // behind m_mutex

    // Logic thread only.
    sf::IntRect m_shown;
    sf::Vector2i m_mapSize;
    std::vector<std::uint8_t> m_tints; // by cell, as the last call saw those it showed
};
