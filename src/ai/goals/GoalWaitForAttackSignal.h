#pragma once

#include "ai/framework/Goal.h"

// A tribe member in combat mode standing by for orders. The wait ends when an order is queued,
// when combat mode goes off, or on the attack signal telegram passed down by its brain.
class GoalWaitForAttackSignal : public Goal {
public:
    GoalWaitForAttackSignal(); // the loader's
    explicit GoalWaitForAttackSignal(const boost::shared_ptr<Animal>& owner);

    void Activate() override;
    int Process() override;
    void Terminate() override;
    // The attack signal; nothing else is taken.
    bool HandleMessage(const Telegram& telegram) override;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    // An order or the end of combat mode; any creature but a tribe member has neither to wait
    // for.
    bool HasCallToAct() const;

    bool m_attackNow = false; // the signal came
};

BOOST_CLASS_EXPORT_KEY(GoalWaitForAttackSignal)
