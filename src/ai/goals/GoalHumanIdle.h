#pragma once

#include "ai/framework/GoalComposite.h"

// A tribe member idling: outside the tribe's area it walks back in; inside it steps off a
// crowded or wet cell, and every 100 ticks of standing it sorts out the objects it carries.
class GoalHumanIdle : public GoalComposite {
public:
    GoalHumanIdle(); // the loader's
    explicit GoalHumanIdle(const boost::shared_ptr<Animal>& owner);

    void Activate() override;
    int Process() override;
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    // A walk onto the cell unless it is the member's own.
    void WalkTo(sf::Vector2i cell, sf::Vector2i own);

    int m_toolCheckTicks = 0; // standing ticks left before the next check
};

BOOST_CLASS_EXPORT_KEY(GoalHumanIdle)
