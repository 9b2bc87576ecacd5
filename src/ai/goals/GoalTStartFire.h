#pragma once

#include "ai/framework/GoalComposite.h"

#include <SFML/System/Vector2.hpp>

// A Start Fire task: walk beside the task cell, bring the reserved fuel there and make the fire
// on the cell. The chain is planned once.
class GoalTStartFire : public GoalComposite {
public:
    GoalTStartFire(); // the loader's
    GoalTStartFire(const boost::shared_ptr<Animal>& owner, int column, int row);

    void Activate() override;
    int Process() override;
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    // The cell takes a fire: on the map, passable and not burning; announced when not.
    bool CanBurnHere() const;

    sf::Vector2i m_cell{0, 0};
};

BOOST_CLASS_EXPORT_KEY(GoalTStartFire)
