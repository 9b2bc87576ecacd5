/*
 * Works through an extraction task one pass at a time. Activate checks the object, the task and
 * the amount left, then queues the extraction and after it the walk, as the subgoal added last
 * runs first. When both are done, Process counts the pass and calls Activate again if more are
 * due, so each pass is planned from the current state of the object and the task.
 */
#include "ai/goals/GoalTExtract.h"

#include "ai/goals/GoalCreateOnTop.h"
#include "ai/goals/GoalNavigate.h"
#include "ai/goals/TaskWork.h"
#include "core/Log.h"
#include "creatures/Human.h"
#include "events/Reward.h"
#include "objects/manager/GOM.h"
#include "tribes/Task.h"

#include <boost/serialization/base_object.hpp>

namespace {
} // namespace

GoalTExtract::GoalTExtract()
{
    m_type = GoalType::eTExtract;
}

GoalTExtract::GoalTExtract(const boost::shared_ptr<Animal>& owner, int objectID)
    : GoalComposite(owner), m_objectID(objectID)
{
    m_type = GoalType::eTExtract;
}

void GoalTExtract::Activate()
{
    m_status = eActive;
    const boost::shared_ptr<VGO> object = m_owner->GetGOM()->GetObject(m_objectID);
    if (!object) {
        // Here the task is kept, whereas an amount that is used up releases it below.
        Log("Can't GoalTExtract, object doesn't exist");
        Terminate();
        return;
    }
    const boost::shared_ptr<Task> task = HeldTask(*m_owner);
    if (!task) {
        Terminate();
        return;
    }
    if (task->GetAmount() <= 0) {
        Log("No more task times called GoalTExtract");
        ReleaseHeldTask(*m_owner);
        Terminate();
        return;
    }
    const sf::Vector2i cell = object->GetPos();
    auto* extract = new GoalCreateOnTop(m_owner);
    extract->SetCreateFrom(CreateFrom::eTaskObject);
    extract->SetSection("extract");
    extract->SetPositions(cell.x, cell.y, cell.x, cell.y);
    // The reward is added to a base of 1, so a modifier of 0.25 gives a speed of 1.25.
    extract->SetSpeed(1.f + m_owner->GetRewardMod(RewardType::eExtractMod));
    extract->SetSpareFlag(true);
    AddSubgoal(extract);
    if (ToolModifierFor(*m_owner, task->m_ability) == 0.f) {
        Log("ALERT: could not find GoalTExtract ability", m_owner->GetName());
        Terminate();
        return;
    }
    AddSubgoal(new GoalNavigate(m_owner, cell.x, cell.y, 0));
}

int GoalTExtract::Process()
{
    ActivateIfInactive();
    // A pass that could not be planned is no extraction.
    if (m_status == eCompleted && !HasSubgoals())
        return m_status;
    m_status = ProcessSubgoals();
    if (m_status != eCompleted)
        return m_status;
    // The task is fetched again because it may have gone while the subgoals ran.
    if (const boost::shared_ptr<Task> task = HeldTask(*m_owner)) {
        // Activate sets the status back to active, so the goal goes on instead of returning
        // completed. If the object is gone by then, Activate terminates and completed is returned
        // after all.
        if (CountTaskPass(*m_owner, task))
            Activate();
    }
    return m_status;
}

void GoalTExtract::Terminate()
{
    m_status = eCompleted;
}

template <class Archive> void GoalTExtract::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<GoalComposite>(*this);
        ar& m_objectID;
        CheckLoadedType(ar, GoalType::eTExtract);
    });
}

template void GoalTExtract::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalTExtract::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalTExtract)
