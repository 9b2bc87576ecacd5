#pragma once

#include "ai/framework/GoalThink.h"

struct Telegram;

// The brain of a Homo: GoalThink with the Homo's evaluators. Saved through a pointer of this
// exact class in the creature's record; it writes only its GoalThink part.
class HomoGoalThink : public GoalThink {
public:
    using GoalThink::GoalThink;

    // GoalThink's, then the brain's own status.
    int Process() override;
    bool HandleMessage(const Telegram& telegram) override { return ForwardMessage(telegram); }
    // GoalThink's, then the species' evaluators in arbitration order.
    void InitPtrs(const boost::shared_ptr<Animal>& owner, const EnginePtrs& ptrs) override;

    template <class Archive> void serialize(Archive& ar, unsigned);
};
