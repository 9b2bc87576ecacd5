#pragma once

#include <SFML/System/Vector2.hpp>

#include <boost/shared_ptr.hpp>

#include <list>
#include <vector>

class Animal;

// The path one creature is walking: hex directions, the next step at the back and the step into
// the last cell at the front, with the target of the creature's current navigation. The path
// search engine fills it; the creature's motor takes one step at a time.
//
// The creature owns its path and the path holds its creature: ReleaseOwner breaks that cycle
// when the creature is removed. Logic thread only (BuildPath runs under the engine's lock).
class Pathfinder {
public:
    Pathfinder() = default;
    ~Pathfinder();
    Pathfinder(const Pathfinder&) = delete;
    Pathfinder& operator=(const Pathfinder&) = delete;

    void SetOwner(const boost::shared_ptr<Animal>& owner) { m_owner = owner; }
    void ReleaseOwner() { m_owner.reset(); }
    const boost::shared_ptr<Animal>& GetOwner() const { return m_owner; }
    // The step flag back to true and no target; the path stays.
    void Reset();

    // Walks the arrival directions of a finished search back from the target to the start, then
    // drops the last `dropCount` steps so that the walk ends that many cells short of the target.
    // The grid is indexed x + y x width of the owner's map.
    void BuildPath(int startX, int startY, int targetX, int targetY,
                   const std::vector<int>& arrivals, int dropCount);

    // The direction of the next step; -1, with a warning, on an empty path.
    int GetPathBack() const;
    void PopPathBack();
    bool IsPathEmpty() const { return m_path.empty(); }
    void ClearPath() { m_path.clear(); }
    const std::list<int>& GetPath() const { return m_path; }

    // Whether the step the motor has under way was taken from this path.
    bool GetState() const { return m_state; }
    void SetState(bool state) { m_state = state; }

    sf::Vector2i GetTarget() const { return sf::Vector2i(m_targetX, m_targetY); }
    void SetTarget(int x, int y);

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    bool m_state = true;
    std::list<int> m_path; // back: next step
    int m_targetX = -1;
    int m_targetY = -1;
    boost::shared_ptr<Animal> m_owner;
};
