#pragma once

#include "ai/framework/GoalComposite.h"

// Getting out of fire or deep water at a run: a burning creature runs to a random passable cell
// within 6 and is no longer burning at once; a drowning one runs to one within 5 and stops
// drowning when it stands still again. Burning wins when both hold.
class GoalAvoidDanger : public GoalComposite {
public:
    GoalAvoidDanger(); // the loader's
    explicit GoalAvoidDanger(const boost::shared_ptr<Animal>& owner);

    void Activate() override;
    // Ends the goal and the drowning once the creature no longer walks.
    int Process() override;
    // Stops running.
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(GoalAvoidDanger)
