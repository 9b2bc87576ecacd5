#pragma once

#include "ai/framework/GoalComposite.h"

// A herd animal that strayed walks back near its leader, the first member of its family: to a
// random dry cell around the leader (around itself when the leader is 5 steps or nearer), never
// the centre itself. Every end keeps the goal silent for 600 ticks. Without a registered leader
// it plans nothing.
class GoalGoToLeader : public GoalComposite {
public:
    GoalGoToLeader(); // the loader's
    explicit GoalGoToLeader(const boost::shared_ptr<Animal>& owner);

    void Activate() override;
    int Process() override;
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(GoalGoToLeader)

// The registered first member of the creature's family; empty without a family, for an emptied
// one, or when the leader is gone.
boost::shared_ptr<Animal> FindFamilyLeader(const Animal& creature);
