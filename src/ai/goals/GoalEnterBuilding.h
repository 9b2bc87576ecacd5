#pragma once

#include "ai/framework/Goal.h"

// Into a building next to the creature once its walk there ended: off the map and among the
// building's contents, until the parent brings it out.
class GoalEnterBuilding : public Goal {
public:
    GoalEnterBuilding(); // the loader's
    GoalEnterBuilding(const boost::shared_ptr<Animal>& owner, int buildingID);

    void Activate() override;
    int Process() override;
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    int m_buildingID = -1;
};

BOOST_CLASS_EXPORT_KEY(GoalEnterBuilding)
