#pragma once

#include "ai/framework/Goal.h"

// The work of a Reset Trap task on the sprung trap: a fixed time, kept in the task's progress so
// that an interrupted reset resumes where it stopped, then the trap is active again.
class GoalResetTrap : public Goal {
public:
    GoalResetTrap(); // the loader's
    GoalResetTrap(const boost::shared_ptr<Animal>& owner, bool completesTask, int duration);

    // Resumes from the task's progress.
    void Activate() override;
    int Process() override;
    void Terminate() override;

    int GetTicks() const { return m_ticks; }

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    // Ticks x 100 / duration, cut towards zero; a duration of 0 or less (a damaged save) is done.
    int Percent() const;
    // The trap is active again; the task goes when asked and the trap was there.
    void Reset();

    bool m_completesTask = false;
    int m_ticks = 0;
    int m_duration = 0;
};

BOOST_CLASS_EXPORT_KEY(GoalResetTrap)
