/*
 * Repeats a walk and a catch for as long as the owner's task asks for more. Activate picks a
 * landing cell beside the task's cell and queues the catch before the walk, since the subgoal
 * added last runs first. Process waits for both, counts the pass and replans through Activate,
 * which draws a new landing cell each time.
 */
#include "ai/goals/GoalTFishing.h"

#include "ai/goals/GoalCreateOnTop.h"
#include "ai/goals/GoalNavigate.h"
#include "ai/goals/TaskWork.h"
#include "core/Log.h"
#include "creatures/Human.h"
#include "tribes/Task.h"
#include "world/map/LocalMap.h"

#include <boost/serialization/base_object.hpp>

GoalTFishing::GoalTFishing()
{
    m_type = GoalType::eTFishing;
}

GoalTFishing::GoalTFishing(const boost::shared_ptr<Animal>& owner) : GoalComposite(owner)
{
    m_type = GoalType::eTFishing;
}

void GoalTFishing::Activate()
{
    m_status = eActive;
    const boost::shared_ptr<Task> task = HeldTask(*m_owner);
    if (!task)
        return;
    const sf::Vector2i cell = task->GetCell();
    LocalMap& map = *m_owner->GetLocalMap();
    // A task with nothing left or with a cell outside the map can't be worked, so it is released
    // rather than kept. The cell is checked before it is used to look for a landing cell.
    if (task->GetAmount() < 1 || !map.IsInMap(cell.x, cell.y)) {
        Terminate();
        TaskWorker(*m_owner)->ReleaseTask(task);
        return;
    }
    const sf::Vector2i landing = map.RandomCellInRadius(cell.x, cell.y, 1, false);
    auto* fish = new GoalCreateOnTop(m_owner);
    fish->SetPositions(cell.x, cell.y, landing.x, landing.y);
    fish->SetSection("extract");
    fish->SetCreateFrom(CreateFrom::eFishing);
    AddSubgoal(fish);
    if (ToolModifierFor(*m_owner, task->m_ability) == 0.f) {
        Log("ALERT: could not find goalfish ability", m_owner->GetName());
        Terminate();
        return;
    }
    AddSubgoal(new GoalNavigate(m_owner, cell.x, cell.y, 0));
}

int GoalTFishing::Process()
{
    ActivateIfInactive();
    m_status = ProcessSubgoals();
    if (m_status != eCompleted)
        return m_status;
    if (const boost::shared_ptr<Task> task = HeldTask(*m_owner)) {
        // Replanning makes the status active again, so completed is returned only when no further
        // catch could be started.
        if (CountTaskPass(*m_owner, task))
            Activate();
    }
    return m_status;
}

void GoalTFishing::Terminate()
{
    // A target of -1, -1 stands for none, so the creature does not keep heading for the water
    // after the goal is ended.
    m_owner->m_pathfinder.SetTarget(-1, -1);
    m_status = eCompleted;
}

template <class Archive> void GoalTFishing::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<GoalComposite>(*this);
        CheckLoadedType(ar, GoalType::eTFishing);
    });
}

template void GoalTFishing::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalTFishing::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalTFishing)
