/*
 * Works a plant in timed units while the held task lasts. Activate checks the task, the ability
 * and the plant, then loads the work time and sound. Process checks task and distance again on
 * each tick before calling Work, and passes a finished unit to Gather. Gather records the products
 * and may call Activate again, so one goal object can run through many units.
 */
#include "ai/goals/GoalHarvest.h"

#include "ai/goals/TaskWork.h"
#include "ai/goals/TimedStep.h"
#include "core/Conversions.h"
#include "core/HexGeometry.h"
#include "core/IntRange.h"
#include "core/Log.h"
#include "core/XMLStore.h"
#include "creatures/Human.h"
#include "events/Reward.h"
#include "objects/manager/GOM.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/string.hpp>

#include <cmath>

namespace {
constexpr int kRewardEvery = 10;
} // namespace

GoalHarvest::GoalHarvest()
{
    m_type = GoalType::eHarvest;
}

GoalHarvest::GoalHarvest(const boost::shared_ptr<Animal>& owner, int objectID)
    : Goal(owner), m_objectID(objectID)
{
    m_type = GoalType::eHarvest;
}

void GoalHarvest::Activate()
{
    m_status = eActive;
    const boost::shared_ptr<Task> task = HeldTask(*m_owner);
    // The status stays active on this path; Process looks the task up itself and ends the goal.
    if (!task) {
        Log("Can't GoalTGather, task doesn't exist");
        return;
    }
    if (ToolModifierFor(*m_owner, task->m_ability) == 0.f) {
        Log("ALERT: could not find GoalTHarvest ability", m_owner->GetName());
        Terminate();
        return;
    }
    const boost::shared_ptr<VGO> plant = m_owner->GetGOM()->GetObject(m_objectID);
    // Left active on purpose of the later check: Process finds no plant in reach, posts the
    // failure event and releases the task.
    if (!plant) {
        Log("Can't GoalTGather, object doesn't exist");
        return;
    }
    // A used-up task or a plant that cannot be gathered gives the task back without the failure
    // event that Process posts for a plant out of reach.
    if (task->GetAmount() < 1 || !plant->IsGatherable()) {
        Terminate();
        TaskWorker(*m_owner)->ReleaseTask(task);
        return;
    }
    const XMLStore* store = m_owner->m_enginePtrs.m_xmlStore;
    const ObjInfo info = plant->GetObjInfo();
    const XMLDoc* sheet = store != nullptr ? store->GetSheetForInfo(info) : nullptr;
    m_sound = ReadCCCCString(sheet, info.m_type, info.m_name, "gather", "sound");
    // The range is applied before the cast to int, and the fraction is cut off: a time of 12.7
    // becomes 12 ticks.
    m_workTime = static_cast<int>(
        std::trunc(ClampDataValue(ReadCCCCFloat(sheet, info.m_type, info.m_name, "gather", "time"),
                                  0.f, 1000000.f, "gather/time")));
}

bool GoalHarvest::IsNextToTarget() const
{
    const boost::shared_ptr<VGO> plant = m_owner->GetGOM()->GetObject(m_objectID);
    if (!plant)
        return false;
    const sf::Vector2i a = plant->GetPos();
    const sf::Vector2i b = m_owner->GetPos();
    // Distance 0, the plant's own cell, counts as well as distance 1.
    return HexDistance(a.x, a.y, b.x, b.y) < 2;
}

int GoalHarvest::Process()
{
    ActivateIfInactive();
    // Activate may have ended the goal just now; going on would work a unit it has refused.
    if (m_status == eCompleted)
        return m_status;
    const boost::shared_ptr<Task> task = HeldTask(*m_owner);
    if (!task) {
        Terminate();
        return m_status;
    }
    // Tested on every tick, because the plant can vanish or the member can be moved in the middle
    // of a unit. The event is posted while the member still holds the task.
    if (!IsNextToTarget()) {
        if (m_owner->GetGOM()->GetObject(m_objectID))
            Log("Too far away from harvest pos, cannot Harvest", m_owner->GetName());
        Human* member = TaskWorker(*m_owner);
        member->PostTaskFailEvent();
        member->ReleaseTask(task);
        Terminate();
        return m_status;
    }
    if (Work())
        Gather();
    return m_status;
}

bool GoalHarvest::Work()
{
    m_workTicks = AddWithinInt(m_workTicks, 1);
    // The bonus follows the count, not the elapsed ticks. With a modifier of 0.5 the count jumps
    // from 10 to 15, reaches 20 five ticks later and jumps to 25.
    if (m_workTicks % kRewardEvery == 0)
        m_workTicks = TruncToInt(static_cast<float>(m_workTicks) +
                                 kRewardEvery * m_owner->GetRewardMod(RewardType::eHarvestMod));
    // A work time of 0 has no percentage to show, so sound and bar are skipped.
    if (m_workTime > 0) {
        m_owner->PlaySound(m_sound);
        m_owner->SetProgress(static_cast<float>(PercentOf(m_workTicks, m_workTime)));
        m_owner->SetProgressBar("ProgressBrown");
    }
    // The comparison is strict: without a bonus a time of 30 ends on tick 31, and a time of 0 on
    // the first tick.
    return m_workTicks > m_workTime;
}

void GoalHarvest::Gather()
{
    // Reset before the early return, as Activate does not do it and the next unit must count from
    // 0.
    m_workTicks = 0;
    // A member still walking loses the unit and starts it again.
    if (!m_owner->m_pathfinder.IsPathEmpty())
        return;
    GOM& gom = *m_owner->GetGOM();
    TaskManager* tasks = m_owner->GetTaskManager();
    std::vector<boost::shared_ptr<VGO>> made;
    for (int id : m_owner->Harvest(m_objectID)) {
        // Ids that no longer resolve to an object are dropped, so no Store task is made for them.
        if (const boost::shared_ptr<VGO> product = gom.GetObject(id))
            made.push_back(product);
    }
    TaskWorker(*m_owner)->RecordProducts(made);
    for (const boost::shared_ptr<VGO>& product : made)
        tasks->CreateStoreTask(product);
    // This must come before Activate, which sets the status back to active; in the other order the
    // next unit would be marked completed. The task is counted even when the attempt made nothing.
    Terminate();
    if (const boost::shared_ptr<Task> task = HeldTask(*m_owner)) {
        if (CountTaskPass(*m_owner, task))
            Activate();
    }
}

void GoalHarvest::Terminate()
{
    m_owner->ClearProgress();
    m_status = eCompleted;
}

template <class Archive> void GoalHarvest::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<Goal>(*this);
        // Saving and loading share this line, so the order of the fields is the save format, and
        // changing it breaks existing saves.
        ar& m_workTicks& m_workTime& m_objectID& m_sound;
        CheckLoadedType(ar, GoalType::eHarvest);
    });
}

template void GoalHarvest::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalHarvest::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalHarvest)
