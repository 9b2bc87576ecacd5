#pragma once

#include "ai/framework/Goal.h"

#include <list>

// A goal made of steps: it owns its subgoals and runs only the front one. A plan is pushed
// last step first, since each new subgoal goes to the front.
class GoalComposite : public Goal {
public:
    using Goal::Goal;
    // Terminates and deletes the subgoals, front first.
    ~GoalComposite() override;

    // Activates when inactive, then the result of ProcessSubgoals becomes the status.
    int Process() override;
    // The front subgoal's type; the own type without one.
    int GetType() const override;
    // Passed to the front subgoal; false without one.
    bool HandleMessage(const Telegram& telegram) override;
    // Taken, at the front.
    void AddSubgoal(Goal* goal) override;
    // The own line, then each subgoal's tree one level deeper, each followed by a line break.
    std::string GetDebugTree(int depth) const override;

    // Removes the finished front subgoals, then runs the front one. Its eCompleted becomes
    // eActive while other steps remain; an epic failure drops every subgoal and completes.
    int ProcessSubgoals();
    void RemoveAllSubgoals();
    bool ForwardMessage(const Telegram& telegram);
    // The front subgoal's own type (one level only), the own type without one.
    int GetFrontType() const;
    bool HasSubgoalOfType(int type) const;
    bool HasSubgoals() const { return !m_subgoals.empty(); }
    const std::list<Goal*>& GetSubgoals() const { return m_subgoals; }
    // Deletes a goal read by a load that failed or was refused, with its subgoals, none of them
    // terminated: they never ran, and their creature is in no world, perhaps only half read.
    static void DiscardLoaded(Goal* goal);

    template <class Archive> void serialize(Archive& ar, unsigned);

protected:
    std::list<Goal*> m_subgoals; // owned; the front runs

private:
    // Every change to the list tells the creature, whose brain keeps the running type.
    void NoteChange() const;
    void DiscardSubgoals();
    template <class Archive> void LoadSubgoals(Archive& ar);
};

BOOST_SERIALIZATION_ASSUME_ABSTRACT(GoalComposite)
