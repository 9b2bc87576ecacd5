#pragma once

#include "ai/framework/GoalComposite.h"

class VGO;

// Attacking the engaged target: get within reach, then strike as the cooldown allows, pass
// after pass while the target exists. Whoever creates it engages the target first; the goals
// follow whatever target the fighting state holds at each use. The attacker runs while the goal
// lives, and makes way for a creature at least as heavy heading into the same cell.
class GoalAttack : public GoalComposite {
public:
    GoalAttack(); // the loader's
    // Equips the owner's weapon.
    explicit GoalAttack(const boost::shared_ptr<Animal>& owner);

    void Activate() override;
    int Process() override;
    // Stops running.
    void Terminate() override;

    // Steps aside to a free neighbour of the creature with the id when both head into the same
    // cell, the attack is not walking, and the other weighs at least as much; true when it did.
    bool StepAside(int id);

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    // Makes way for the target, else for the first creature that yields to it on the cell ahead.
    void MakeWay();

    int m_reserved = 0; // saved, unused
    // The run was switched on: each pass activates again, and each switch adds the sprint once
    // more. Not saved: a loaded goal that has run switched it on before the save.
    bool m_running = false;
};

// The owner's engaged target as registered now; empty when it has none or the target is gone.
boost::shared_ptr<VGO> EngagedTarget(const Animal& owner);

BOOST_CLASS_EXPORT_KEY(GoalAttack)
