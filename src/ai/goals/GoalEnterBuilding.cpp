/*
 * Moves the creature into a building, known by id, once it has no path left to walk. Process looks
 * the building up, checks its category and leaves the entering itself to the creature; a refusal
 * at either point ends in eEpicFailed. Terminate only sets the status, so completing the goal
 * leaves the creature inside.
 */
#include "ai/goals/GoalEnterBuilding.h"

#include "core/Log.h"
#include "core/ObjType.h"
#include "creatures/Animal.h"
#include "objects/manager/GOM.h"

#include <boost/serialization/base_object.hpp>

GoalEnterBuilding::GoalEnterBuilding()
{
    m_type = GoalType::eEnterBuilding;
}

GoalEnterBuilding::GoalEnterBuilding(const boost::shared_ptr<Animal>& owner, int buildingID)
    : Goal(owner), m_buildingID(buildingID)
{
    m_type = GoalType::eEnterBuilding;
}

void GoalEnterBuilding::Activate()
{
    m_status = eActive;
}

int GoalEnterBuilding::Process()
{
    ActivateIfInactive();
    // An empty path only tells that no walking is left, so a goal started without a walk goes on
    // in its first call.
    if (!m_owner->m_pathfinder.IsPathEmpty())
        return m_status;
    // The id is resolved after the walk, so a building removed on the way is noticed here.
    const boost::shared_ptr<VGO> building = m_owner->GetGOM()->GetObject(m_buildingID);
    // A creature hidden inside anything but a building could never leave it again.
    if (!building || !IsStructureType(building->m_category)) {
        Log("Cannot enter; not a building");
        m_status = eEpicFailed;
        return m_status;
    }
    if (!m_owner->EnterBuilding(building)) {
        m_status = eEpicFailed;
        return m_status;
    }
    Terminate();
    return m_status;
}

void GoalEnterBuilding::Terminate()
{
    m_status = eCompleted;
}

template <class Archive> void GoalEnterBuilding::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<Goal>(*this);
        ar& m_buildingID;
        CheckLoadedType(ar, GoalType::eEnterBuilding);
    });
}

template void GoalEnterBuilding::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalEnterBuilding::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalEnterBuilding)
