#pragma once

#include <SFML/System/Vector2.hpp>

#include <atomic>
#include <vector>

// The player's tribe. For now only its influence area, as the map's growth chances ask for it;
// members, stockpiles, work areas and the rest come with the tribe work.
class UserTribe {
public:
    // Sizes the influence grid to the map, new cells outside the area.
    void ResizeInfluence(int width, int height);
    // Sets a cell's influence value: 0 outside the area, its cost (1 or more) inside.
    void SetInfluence(int column, int row, int value);
    // The cell lies in the influence area (its value is above 0); false off the grid.
    bool IsInInfluence(int column, int row) const;

    // The meeting point, (-1, -1) while none is set. The input sets it on the main thread and
    // the logic thread's pause rule reads it.
    bool HasMeetingPoint() const;
    sf::Vector2i GetMeetingPoint() const { return m_meetingPoint.load(std::memory_order_relaxed); }
    void SetMeetingPoint(int column, int row);
    // Recomputes the tribe's prosperity.
    void UpdateProsperity() {}

    template <class Archive> void serialize(Archive& ar, unsigned);

    std::vector<int> m_influence; // column + row x width

private:
    int m_width = 0;
    int m_height = 0;
    std::atomic<sf::Vector2i> m_meetingPoint{sf::Vector2i(-1, -1)};
};
