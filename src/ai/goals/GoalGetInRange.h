#pragma once

#include "ai/framework/GoalComposite.h"

// Walking until the engaged target is within the creature's reach: to a free neighbour of the
// target's cell, stopping short by the reach of a ranged weapon, or toward the cell itself when
// the target is surrounded. A walk that ends with the target out of reach is planned again.
class GoalGetInRange : public GoalComposite {
public:
    GoalGetInRange(); // the loader's
    explicit GoalGetInRange(const boost::shared_ptr<Animal>& owner);

    // Plans no walk when the target is gone or already within reach.
    void Activate() override;
    int Process() override;
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(GoalGetInRange)
