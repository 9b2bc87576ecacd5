#pragma once

#include "ai/framework/GoalComposite.h"

#include <SFML/System/Vector2.hpp>

// A herd or a group of foreign hominids leaves the map. The leader, the first member of the
// family, picks an edge cell, keeps it as its path target and walks there; the others walk to
// that target. Whoever completes the walk on an edge cell with no path left goes off the map and
// is removed. A migrant herd heads for the side opposite the one it came in by, a few times.
class CGoalMigrate : public GoalComposite {
public:
    CGoalMigrate(); // the loader's
    explicit CGoalMigrate(const boost::shared_ptr<Animal>& owner);

    void Activate() override;
    int Process() override;
    void Terminate() override;

    int GetEdgeTries() const { return m_edgeTries; }

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    // The opposite edge for a migrant while random events are due (counted), else any edge.
    sf::Vector2i ChooseEdgeCell();
    // Off the map for good after a walk that ended on the edge.
    void LeaveMapIfOnEdge();

    int m_edgeTries = 0;
};

BOOST_CLASS_EXPORT_KEY(CGoalMigrate)
