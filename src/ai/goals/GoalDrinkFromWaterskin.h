#pragma once

#include "ai/framework/Goal.h"

// Drinking a unit from an owned waterskin after the time spent.
class GoalDrinkFromWaterskin : public Goal {
public:
    GoalDrinkFromWaterskin(); // the loader's
    GoalDrinkFromWaterskin(const boost::shared_ptr<Animal>& owner, int duration, int waterskinID);

    void Activate() override;
    int Process() override;
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    int m_ticks = 0;
    int m_duration = 0;
    int m_waterskinID = -1;
};

BOOST_CLASS_EXPORT_KEY(GoalDrinkFromWaterskin)
