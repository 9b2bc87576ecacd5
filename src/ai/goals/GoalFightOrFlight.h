#pragma once

#include "ai/framework/GoalComposite.h"

#include <string>

// Fighting a threat or fleeing it: decided once, at activation, from the creature's fighting
// state (an ordered target first, else the threat within 5 steps), then carried out by an
// attack or a run-away goal. It shows the creature's health as a bar, and a tribe member's
// fight as a HUD notification renewed every tick.
class GoalFightOrFlight : public GoalComposite {
public:
    GoalFightOrFlight(); // the loader's
    explicit GoalFightOrFlight(const boost::shared_ptr<Animal>& owner);

    void Activate() override;
    int Process() override;
    // Cools the goal down for 60 ticks, ends the notification, the bar and the running.
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    enum class Choice { eNothing, eTooWeak, eEnd, eAttack, eRunAway };
    // The choice, with the target engaged for an attack. Called holding combatMutex: the
    // player's orders change the fighting state from the main thread. `threat` was found before.
    Choice Decide(int threat);
    std::string NewsName() const;
    void ShowFight() const;
};

// The owner engages the target and the composite gains an attack on it, with the war cry. Takes
// no lock around the new attack, which equips a weapon: call it holding none.
void StartAttack(const boost::shared_ptr<Animal>& owner, int targetID, GoalComposite* goal);

// Runs from the threat to the furthest cell of a short search, calling the tribe's warriors to
// arms; trapped, it fights back. Nothing when the threat is gone. Call it holding no lock.
void Flee(const boost::shared_ptr<Animal>& owner, int threatID, GoalComposite* runAway);

BOOST_CLASS_EXPORT_KEY(GoalFightOrFlight)
