#pragma once

#include "ai/framework/Goal.h"

// A member's trading trip off the map: hidden and off its cell from the first step, back on the
// same cell when the travel time has run below 0. A member without a task stays.
class GoalTradeMission : public Goal {
public:
    GoalTradeMission(); // the loader's
    GoalTradeMission(const boost::shared_ptr<Animal>& owner, int value);

    void Activate() override;
    int Process() override;
    // A member still away comes back, so a trip cut short does not lose it.
    void Terminate() override;

    int GetTravelTime() const { return m_travelTime; }
    int GetValue() const { return m_value; }

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    int m_travelTime = 30;
    int m_value = 0; // the creator's; nothing reads it
};

BOOST_CLASS_EXPORT_KEY(GoalTradeMission)
