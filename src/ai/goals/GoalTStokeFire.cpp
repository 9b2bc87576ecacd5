/*
 * Turns a task's reserved fuel into a queue of fetch-and-drop steps for a burning cell. The
 * creator supplies both the fire cell and the cell to stand on, so nothing here looks for the
 * fire. Activate plans four steps for each piece that still exists, and Process runs them and
 * reports their status.
 */
#include "ai/goals/GoalTStokeFire.h"

#include "ai/goals/GoalDropObj.h"
#include "ai/goals/GoalNavigate.h"
#include "ai/goals/GoalPickUpObj.h"
#include "ai/goals/TaskWork.h"
#include "creatures/Animal.h"
#include "objects/manager/GOM.h"
#include "tribes/Task.h"

#include <boost/serialization/base_object.hpp>

GoalTStokeFire::GoalTStokeFire()
{
    m_type = GoalType::eTStokeFire;
}

GoalTStokeFire::GoalTStokeFire(const boost::shared_ptr<Animal>& owner, int fireColumn, int fireRow,
                               int standColumn, int standRow)
    : GoalComposite(owner), m_fireCell(fireColumn, fireRow), m_standCell(standColumn, standRow)
{
    m_type = GoalType::eTStokeFire;
}

void GoalTStokeFire::Activate()
{
    m_status = eActive;
    const boost::shared_ptr<Task> task = HeldTask(*m_owner);
    if (!task)
        return;
    GOM& gom = *m_owner->GetGOM();
    // A local copy of the ids, so the loop does not depend on the task's own list.
    const std::vector<int> fuel = task->m_reservedMaterials;
    for (int id : fuel) {
        const boost::shared_ptr<VGO> piece = gom.GetObject(id);
        if (!piece)
            continue;
        // Read once, at planning: the walk goes to where the piece lies now.
        const sf::Vector2i at = piece->GetPos();
        // Added in reverse, so each piece runs as walk, pick up, carry, drop. With ids 4 and 7,
        // all four steps for 7 come before those for 4.
        AddSubgoal(new GoalDropObj(m_owner, id, true, false, m_fireCell.x, m_fireCell.y));
        AddSubgoal(new GoalNavigate(m_owner, m_standCell.x, m_standCell.y, 0));
        AddSubgoal(new GoalPickUpObj(m_owner, id, false));
        AddSubgoal(new GoalNavigate(m_owner, at.x, at.y, 0));
    }
}

int GoalTStokeFire::Process()
{
    ActivateIfInactive();
    m_status = ProcessSubgoals();
    return m_status;
}

void GoalTStokeFire::Terminate()
{
    m_status = eCompleted;
}

template <class Archive> void GoalTStokeFire::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<GoalComposite>(*this);
        ar& m_fireCell& m_standCell;
        CheckLoadedType(ar, GoalType::eTStokeFire);
    });
}

template void GoalTStokeFire::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalTStokeFire::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalTStokeFire)
