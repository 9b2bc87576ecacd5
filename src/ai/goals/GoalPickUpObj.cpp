/*
 * Puts one object into a creature's hand and, if asked, moves it on. Process does the whole job in
 * a single call: it checks path, object and carrier, then reach, picks up, and finally stows or
 * stores. It does not walk, so the creature must already have been brought to the object's cell.
 */
#include "ai/goals/GoalPickUpObj.h"

#include "core/Log.h"
#include "creatures/Human.h"
#include "objects/manager/GOM.h"
#include "world/map/LocalMap.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/string.hpp>

#include <algorithm>

GoalPickUpObj::GoalPickUpObj()
{
    m_type = GoalType::ePickUpObj;
}

// The short form hands on the tool flag and leaves storing on self switched off.
GoalPickUpObj::GoalPickUpObj(const boost::shared_ptr<Animal>& owner, int objID, bool holdAsTool)
    : GoalPickUpObj(owner, objID, std::make_pair(holdAsTool, false))
{
}

GoalPickUpObj::GoalPickUpObj(const boost::shared_ptr<Animal>& owner, int objID,
                             std::pair<bool, bool> flags)
    : Goal(owner), m_objID(objID), m_holdAsTool(flags.first), m_storeOnSelf(flags.second)
{
    m_type = GoalType::ePickUpObj;
}

void GoalPickUpObj::Activate()
{
    m_status = eActive;
}

bool GoalPickUpObj::IsWithinReach(const VGO& object) const
{
    const sf::Vector2i cell = m_owner->GetPos();
    const LocalMap& map = *m_owner->GetLocalMap();
    // Guards the cell lookup below, which indexes the map directly.
    if (!map.IsInMap(cell.x, cell.y))
        return false;
    const MapCell& here = map.m_cells[cell.x][cell.y];
    // The ids are kept in a local list so that begin and end belong to the same container.
    const std::vector<int> ids = here.GetObjectIDs();
    if (std::find(ids.begin(), ids.end(), object.m_id) != ids.end())
        return true;
    const boost::shared_ptr<VGO> building = here.GetBuilding();
    return building && building->GetContent(object.m_id);
}

int GoalPickUpObj::Process()
{
    ActivateIfInactive();
    // A remaining path is a failure, not a reason to wait, so this goal has to run after the walk
    // has ended.
    if (!m_owner->m_pathfinder.IsPathEmpty()) {
        Log("GoalPickUp path not empty, failing");
        m_status = eFailed;
        return m_status;
    }
    const boost::shared_ptr<VGO> object = m_owner->GetGOM()->GetObject(m_objID);
    // The object is looked up by id on each run, as it may have gone since the goal was made.
    if (!object) {
        Log("GoalPickUp no objID, failing");
        m_status = eFailed;
        return m_status;
    }
    const auto biped = boost::dynamic_pointer_cast<Bipedal>(m_owner);
    if (!biped) { // only two-legged creatures carry
        m_status = eFailed;
        return m_status;
    }
    // An object already in hand skips reach and pick-up and goes straight to stowing, so the goal
    // can also put away what is held.
    if (!m_owner->m_body.IsHeld(m_objID)) {
        if (!IsWithinReach(*object)) {
            Log("Obj not in cell or building, epic fail", object->GetName());
            m_status = eEpicFailed;
            return m_status;
        }
        // The first try leaves the hands as they are; only if it is refused is everything dropped
        // on the creature's cell and the pick-up tried once more.
        if (!biped->PickUp(object)) {
            m_owner->m_body.DropAll(m_owner->GetPos());
            // With no usable hand even then, retrying would hold the creature for good.
            if (!biped->PickUp(object)) {
                Log("ALERT: GoalPickUpObj can't pick up object even after dropping hands");
                m_status = eFailed;
                return m_status;
            }
        }
    }
    const auto member = boost::dynamic_pointer_cast<Human>(m_owner);
    // Stowing as a tool wins when both flags are set. An owner that is not Human falls through to
    // storing if that flag is set, and with neither flag the object stays in the hand.
    if (m_holdAsTool && member)
        member->StowTool(m_objID);
    else if (m_storeOnSelf)
        biped->StoreHeldObject(object);
    Terminate();
    return m_status;
}

void GoalPickUpObj::Terminate()
{
    m_status = eCompleted;
}

template <class Archive> void GoalPickUpObj::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<Goal>(*this);
        // The two reserved strings hold their places in the save format; without them the fields
        // after them would be read from the wrong position.
        ar& m_reserved1& m_reserved2& m_objID& m_holdAsTool& m_storeOnSelf;
        CheckLoadedType(ar, GoalType::ePickUpObj);
    });
}

template void GoalPickUpObj::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalPickUpObj::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalPickUpObj)
