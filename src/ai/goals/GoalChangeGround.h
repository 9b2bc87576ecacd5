#pragma once

#include "ai/framework/Goal.h"

#include <SFML/System/Vector2.hpp>

// Grazing: after the time spent, and once the creature stands still, it eats the ground of the
// cell it walked onto. The ground stays as it was.
class GoalChangeGround : public Goal {
public:
    GoalChangeGround(); // the loader's
    GoalChangeGround(const boost::shared_ptr<Animal>& owner, int column, int row, int duration);

    void Activate() override;
    int Process() override;
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    sf::Vector2i m_cell{0, 0};
    int m_ticks = 0;
    int m_duration = 0;
};

BOOST_CLASS_EXPORT_KEY(GoalChangeGround)
