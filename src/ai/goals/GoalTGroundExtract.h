#pragma once

#include "ai/framework/GoalComposite.h"

// An Extract task on the ground of a cell (digging): walk onto the cell and dig once per unit
// of the task's amount, the products landing on a random neighbour. A cell whose top ground is
// no longer the task's ends the task.
class GoalTGroundExtract : public GoalComposite {
public:
    GoalTGroundExtract(); // the loader's
    explicit GoalTGroundExtract(const boost::shared_ptr<Animal>& owner);

    // Plans one pass: a walk, then the dig.
    void Activate() override;
    int Process() override;
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    // (1 + "ExtractMod") x (1 - hardness) x the tribe's dig factor.
    float DigSpeed(int x, int y) const;
    // The top ground of the cell is still the task's; an off-map cell never is.
    bool GroundMatches(int x, int y, int groundKind) const;
};

BOOST_CLASS_EXPORT_KEY(GoalTGroundExtract)
