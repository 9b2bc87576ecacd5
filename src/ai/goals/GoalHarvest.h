#pragma once

#include "ai/framework/Goal.h"

#include <string>

// The work of a Gather task beside the plant: one unit of its gather time, one gather attempt
// whose products go to the stockpiles through Store tasks, and again while the task's amount
// lasts. A failure reaches the player as the task-failure event.
class GoalHarvest : public Goal {
public:
    GoalHarvest(); // the loader's
    GoalHarvest(const boost::shared_ptr<Animal>& owner, int objectID);

    // Reads the plant's gather time and sound; the task goes when it is used up.
    void Activate() override;
    int Process() override;
    void Terminate() override;

    // The plant exists within one step of the member.
    bool IsNextToTarget() const;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    // One more tick of work, with the harvest reward every tenth; true when the unit is done.
    bool Work();
    // The gather attempt of a finished unit, then the next unit or the end of the task.
    void Gather();

    int m_workTicks = 0;
    int m_workTime = 0;
    int m_objectID = -1;
    std::string m_sound;
};

BOOST_CLASS_EXPORT_KEY(GoalHarvest)
