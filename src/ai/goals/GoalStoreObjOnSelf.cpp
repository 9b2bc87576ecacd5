/*
 * Waits until the owner's path is empty, then either wears the object or stores it in the owner's
 * contents, in one attempt. The object is looked up by ID on each pass after the walk, so one that
 * vanished on the way makes the goal fail.
 */
#include "ai/goals/GoalStoreObjOnSelf.h"

#include "creatures/Bipedal.h"
#include "objects/manager/GOM.h"

#include <boost/serialization/base_object.hpp>

GoalStoreObjOnSelf::GoalStoreObjOnSelf()
{
    m_type = GoalType::eStoreObjOnSelf;
}

GoalStoreObjOnSelf::GoalStoreObjOnSelf(const boost::shared_ptr<Animal>& owner, int objID, bool wear)
    : Goal(owner), m_objID(objID), m_wear(wear)
{
    m_type = GoalType::eStoreObjOnSelf;
}

void GoalStoreObjOnSelf::Activate()
{
    m_status = eActive;
}

int GoalStoreObjOnSelf::Process()
{
    ActivateIfInactive();
    if (!m_owner->m_pathfinder.IsPathEmpty())
        return m_status;
    const boost::shared_ptr<VGO> object = m_owner->GetGOM()->GetObject(m_objID);
    // An object that is gone never comes back: waiting would hold the creature for good.
    if (!object) {
        m_status = eFailed;
        return m_status;
    }
    // Wearing works for any Animal through its body and completes without checking a result.
    // Storing, below, needs a Bipedal and can fail.
    if (m_wear) {
        m_owner->m_body.Wear(object);
        Terminate();
        return m_status;
    }
    const auto biped = boost::dynamic_pointer_cast<Bipedal>(m_owner);
    if (!biped || !biped->StoreHeldObject(object)) {
        // Set directly instead of through Terminate, which would mark the goal completed.
        m_status = eFailed;
        return m_status;
    }
    Terminate();
    return m_status;
}

void GoalStoreObjOnSelf::Terminate()
{
    m_status = eCompleted;
}

template <class Archive> void GoalStoreObjOnSelf::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<Goal>(*this);
        ar& m_wear& m_objID;
        CheckLoadedType(ar, GoalType::eStoreObjOnSelf);
    });
}

template void GoalStoreObjOnSelf::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalStoreObjOnSelf::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalStoreObjOnSelf)
