/*
 * Builds the steps that light a fire on a task's cell and then drives them. Activate tests the
 * cell, picks a random passable neighbour to stand on and queues walk, collect and make; Process
 * runs that queue and passes on its status. The reserved materials come from the task the owner
 * holds at activation, while the making step is the one that completes the task. Terminate only
 * marks this goal completed and leaves the task alone.
 */
#include "ai/goals/GoalTStartFire.h"

#include "ai/goals/GoalCollect.h"
#include "ai/goals/GoalCreateOnTop.h"
#include "ai/goals/GoalNavigate.h"
#include "ai/goals/TaskWork.h"
#include "creatures/Animal.h"
#include "tribes/Task.h"
#include "world/map/LocalMap.h"

#include <boost/serialization/base_object.hpp>

GoalTStartFire::GoalTStartFire()
{
    m_type = GoalType::eTStartFire;
}

GoalTStartFire::GoalTStartFire(const boost::shared_ptr<Animal>& owner, int column, int row)
    : GoalComposite(owner), m_cell(column, row)
{
    m_type = GoalType::eTStartFire;
}

bool GoalTStartFire::CanBurnHere() const
{
    const LocalMap& map = *m_owner->GetLocalMap();
    // This test comes first because m_cells is indexed directly below, which needs a cell on the
    // map.
    if (!map.IsInMap(m_cell.x, m_cell.y) || !map.IsPassable(m_cell.x, m_cell.y)) {
        m_owner->Announce("Can't start a fire, not passable");
        return false;
    }
    if (map.m_cells[m_cell.x][m_cell.y].GetObjectOfType(ObjType::eFire)) {
        m_owner->Announce("There's already a fire here");
        return false;
    }
    return true;
}

void GoalTStartFire::Activate()
{
    m_status = eActive;
    if (!CanBurnHere()) {
        Terminate();
        return;
    }
    const sf::Vector2i stand = m_owner->GetLocalMap()->RandomPassableNeighbour(m_cell.x, m_cell.y);
    const boost::shared_ptr<Task> task = HeldTask(*m_owner);
    if (!task)
        return;
    // Subgoals are added in reverse: the walk added last runs first, then the collecting, then the
    // making. Materials and worker share the stand cell, while the fire goes on m_cell.
    auto* make = new GoalCreateOnTop(m_owner);
    make->SetPositions(stand.x, stand.y, m_cell.x, m_cell.y);
    make->SetCreateFrom(CreateFrom::eTaskProduct);
    make->SetCompletesTask(true);
    AddSubgoal(make);
    AddSubgoal(new GoalCollect(m_owner, task->m_reservedMaterials, stand.x, stand.y, false, false));
    AddSubgoal(new GoalNavigate(m_owner, stand.x, stand.y, 0));
}

int GoalTStartFire::Process()
{
    ActivateIfInactive();
    m_status = ProcessSubgoals();
    return m_status;
}

void GoalTStartFire::Terminate()
{
    m_status = eCompleted;
}

template <class Archive> void GoalTStartFire::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<GoalComposite>(*this);
        ar& m_cell;
        CheckLoadedType(ar, GoalType::eTStartFire);
    });
}

template void GoalTStartFire::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalTStartFire::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalTStartFire)
