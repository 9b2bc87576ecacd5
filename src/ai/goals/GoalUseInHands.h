#pragma once

#include "ai/framework/Goal.h"

// Using an item held in a hand (a medicine): the time spent, then the use. A held item
// the goal did not use is put down on the creature's cell when it ends.
class GoalUseInHands : public Goal {
public:
    GoalUseInHands(); // the loader's
    GoalUseInHands(const boost::shared_ptr<Animal>& owner, int objID, int duration);

    void Activate() override;
    int Process() override;
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    int m_objID = -1;
    int m_ticks = 0;
    int m_duration = 0;
};

BOOST_CLASS_EXPORT_KEY(GoalUseInHands)
