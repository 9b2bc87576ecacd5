#pragma once

#include "ai/framework/GoalComposite.h"

#include <SFML/System/Vector2.hpp>

// A Stoke Fire task: each piece of reserved fuel is fetched, carried beside the fire and dropped
// onto it, the last piece first; the first drop ends the task.
class GoalTStokeFire : public GoalComposite {
public:
    GoalTStokeFire(); // the loader's
    GoalTStokeFire(const boost::shared_ptr<Animal>& owner, int fireColumn, int fireRow,
                   int standColumn, int standRow);

    void Activate() override;
    int Process() override;
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    sf::Vector2i m_fireCell{0, 0};
    sf::Vector2i m_standCell{0, 0};
};

BOOST_CLASS_EXPORT_KEY(GoalTStokeFire)
