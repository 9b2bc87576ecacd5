#pragma once

#include "ai/framework/Goal.h"

// Putting a held object into a building next to the creature once the walk has ended; when
// asked, the member's task is handed back as done. A building that is gone gets the object
// dropped on the creature's cell, which still counts as stored.
class GoalStoreObjInBuilding : public Goal {
public:
    GoalStoreObjInBuilding(); // the loader's
    GoalStoreObjInBuilding(const boost::shared_ptr<Animal>& owner, int objID, int buildingID,
                           bool completeTask);

    void Activate() override;
    int Process() override;
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    int m_objID = -1;
    int m_buildingID = -1;
    bool m_completeTask = false;
};

BOOST_CLASS_EXPORT_KEY(GoalStoreObjInBuilding)
