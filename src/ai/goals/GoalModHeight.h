#pragma once

#include "ai/framework/Goal.h"

// Work that counts its ticks and then, when told, hands the worker's task back as done. Kept
// for the goal catalogue and saved games: nothing in the game creates one.
class GoalModHeight : public Goal {
public:
    GoalModHeight(); // the loader's
    GoalModHeight(const boost::shared_ptr<Animal>& owner, bool completesTask, int duration,
                  int spare1, int spare2, int spare3);

    void Activate() override;
    int Process() override;
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    bool m_completesTask = false;
    int m_ticks = 0;
    int m_duration = 0;
    int m_spare3 = 0; // kept and saved; nothing reads the spares
    int m_spare1 = 0;
    int m_spare2 = 0;
};

BOOST_CLASS_EXPORT_KEY(GoalModHeight)
