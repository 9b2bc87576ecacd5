/*
 * Waits until the owner's path is empty, then makes a single attempt to put the object into the
 * building. Success may also release the owner's task and ends in Terminate; a missing object, an
 * owner that is not a Bipedal or a refused store sets eFailed directly, since Terminate would
 * report completion.
 */
#include "ai/goals/GoalStoreObjInBuilding.h"

#include "creatures/Human.h"
#include "objects/manager/GOM.h"

#include <boost/serialization/base_object.hpp>

GoalStoreObjInBuilding::GoalStoreObjInBuilding()
{
    m_type = GoalType::eStoreObjInBuilding;
}

GoalStoreObjInBuilding::GoalStoreObjInBuilding(const boost::shared_ptr<Animal>& owner, int objID,
                                               int buildingID, bool completeTask)
    : Goal(owner), m_objID(objID), m_buildingID(buildingID), m_completeTask(completeTask)
{
    m_type = GoalType::eStoreObjInBuilding;
}

void GoalStoreObjInBuilding::Activate()
{
    m_status = eActive;
}

int GoalStoreObjInBuilding::Process()
{
    ActivateIfInactive();
    if (!m_owner->m_pathfinder.IsPathEmpty())
        return m_status;
    const auto biped = boost::dynamic_pointer_cast<Bipedal>(m_owner);
    // The order matters: the biped pointer is tested before the call that uses it, and nothing is
    // stored for an object that no longer exists.
    if (!m_owner->GetGOM()->GetObject(m_objID) || !biped ||
        !biped->StoreInBuilding(m_objID, m_buildingID)) {
        m_status = eFailed;
        return m_status;
    }
    const auto member = boost::dynamic_pointer_cast<Human>(m_owner);
    // Reached only after the object was stored, so a failed attempt leaves the member its task.
    if (m_completeTask && member && member->HasTask())
        member->ReleaseTask(member->GetCurrentTask());
    Terminate();
    return m_status;
}

void GoalStoreObjInBuilding::Terminate()
{
    m_status = eCompleted;
}

template <class Archive> void GoalStoreObjInBuilding::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<Goal>(*this);
        ar& m_completeTask& m_objID& m_buildingID;
        CheckLoadedType(ar, GoalType::eStoreObjInBuilding);
    });
}

template void GoalStoreObjInBuilding::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalStoreObjInBuilding::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalStoreObjInBuilding)
