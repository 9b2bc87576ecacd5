/*
 * Puts one object, known by id, on a cell after the creature's path has run out. Process does the
 * work in a single call: it settles the cell, finds the object, has the biped drop it, releases
 * the member's task if asked, sets the object's flag and completes. A lost object, an owner that
 * is no Bipedal or a refused drop ends in eEpicFailed before the task or the flag is touched.
 */
#include "ai/goals/GoalDropObj.h"

#include "core/Log.h"
#include "creatures/Human.h"
#include "objects/manager/GOM.h"
#include "world/map/LocalMap.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/string.hpp>

GoalDropObj::GoalDropObj()
{
    m_type = GoalType::eDropObj;
}

GoalDropObj::GoalDropObj(const boost::shared_ptr<Animal>& owner, int objID, bool completeTask,
                         bool forbid, int column, int row)
    : Goal(owner), m_objID(objID), m_completeTask(completeTask), m_dropPos(column, row),
      m_forbid(forbid)
{
    m_type = GoalType::eDropObj;
}

void GoalDropObj::Activate()
{
    m_status = eActive;
}

int GoalDropObj::Process()
{
    ActivateIfInactive();
    if (!m_owner->m_pathfinder.IsPathEmpty())
        return m_status;
    // Any cell off the map, not only a negative one: a wider one would be indexed unchecked.
    if (!m_owner->GetLocalMap()->IsInMap(m_dropPos.x, m_dropPos.y)) {
        Log("ERROR: DropPos off map", m_owner->GetName());
        // The default of (-1, -1) comes this way too. The cell is taken after the walk, so it is
        // where the creature stands now, not where it was when the goal was made.
        m_dropPos = m_owner->GetPos();
    }
    const boost::shared_ptr<VGO> object = m_owner->GetGOM()->GetObject(m_objID);
    if (!object) {
        Log("Epic failed in drop 2nd");
        m_status = eEpicFailed;
        return m_status;
    }
    const auto biped = boost::dynamic_pointer_cast<Bipedal>(m_owner);
    if (!biped || !biped->DropObject(m_objID, m_dropPos.x, m_dropPos.y)) {
        Log("Epic failed in drop 1st");
        m_status = eEpicFailed;
        return m_status;
    }
    // Null for an owner that is not a Human; the release is then skipped and the drop still
    // completes.
    const auto member = boost::dynamic_pointer_cast<Human>(m_owner);
    if (m_completeTask && member && member->HasTask())
        member->ReleaseTask(member->GetCurrentTask());
    // Written both ways: with m_forbid false, a flag the object already carried is cleared.
    object->SetDead(m_forbid);
    Terminate();
    return m_status;
}

void GoalDropObj::Terminate()
{
    m_status = eCompleted;
}

template <class Archive> void GoalDropObj::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<Goal>(*this);
        // m_reserved keeps its place at the front, because taking it out would shift the fields
        // after it in existing saves.
        ar& m_reserved& m_completeTask& m_objID& m_dropPos& m_forbid;
        CheckLoadedType(ar, GoalType::eDropObj);
    });
}

template void GoalDropObj::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalDropObj::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalDropObj)
