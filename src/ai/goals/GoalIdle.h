#pragma once

#include "ai/framework/GoalComposite.h"

// An animal or foreign hominid idling. A herd leader standing still rests for a while, then
// wanders to a random cell within 24 that lies outside the player's area; the herd follows
// through its own goals. Others just stand.
class GoalIdle : public GoalComposite {
public:
    GoalIdle(); // the loader's: it draws nothing
    // Draws the rest once from the object unit.
    explicit GoalIdle(const boost::shared_ptr<Animal>& owner);

    void Activate() override;
    int Process() override;
    void Terminate() override;

    int GetRestTicks() const { return m_restTicks; }

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    bool IsHerdLeader() const;
    // Up to ten cells around; the first outside the player's area gets the walk.
    void PlanWander();

    int m_restTicks = 0; // standing ticks left before a leader wanders; goes below 0
};

BOOST_CLASS_EXPORT_KEY(GoalIdle)
