#pragma once

#include <SFML/System/Vector2.hpp>

#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

class Animal;

// The rest of a leader's walk: the cells from where its path starts to its path target. The
// members of a herd that walk to their leader's target join this walk at its nearest cell
// rather than each searching across the map: one long search serves the whole herd.
class HerdRoute {
public:
    HerdRoute() = default;
    // The leader's route to its path target; empty when its path does not end there. A leader
    // standing on its target with no path left has the one-cell route of that cell.
    static HerdRoute Of(const Animal& leader);

    bool IsEmpty() const { return m_cells.empty(); }
    const std::vector<sf::Vector2i>& GetCells() const { return m_cells; }

    // Sets the follower's path from `start`: a search onto the route's cell it reaches first
    // (the cost type as for any walk of the follower), then along the route to its end. False,
    // the follower's path untouched, when a step of the route is closed to the follower or no
    // route cell is reached within the limit.
    bool Lead(const boost::shared_ptr<Animal>& follower, sf::Vector2i start, int limit,
              const std::string& costType) const;

private:
    bool IsOpenTo(Animal& follower) const;

    std::vector<sf::Vector2i> m_cells; // the leader's first cell first, the target last
    std::vector<int> m_steps;          // m_steps[i] leads from m_cells[i] to m_cells[i + 1]
};
