/*
 * Translates the task a member holds into a queue of subgoals and settles the task when the queue
 * ends or fails. Activate copies the task's type and PlanChain picks the planner for it; Process
 * then runs the steps. Planners add steps in reverse, since the step added last runs first. There
 * are two ways out for a task still held: FinishTask removes it, while Terminate alone hands it
 * back with a cooldown. Steps that complete the task themselves leave Terminate nothing to hand
 * back.
 */
#include "ai/goals/GoalTask.h"

#include "ai/goals/GoalCollect.h"
#include "ai/goals/GoalCreateOnTop.h"
#include "ai/goals/GoalDropObj.h"
#include "ai/goals/GoalHarvest.h"
#include "ai/goals/GoalNavigate.h"
#include "ai/goals/GoalPickUpObj.h"
#include "ai/goals/GoalResetTrap.h"
#include "ai/goals/GoalStoreObjInBuilding.h"
#include "ai/goals/GoalTExtract.h"
#include "ai/goals/GoalTGroundExtract.h"
#include "ai/goals/GoalTStartFire.h"
#include "ai/goals/GoalTStokeFire.h"
#include "ai/goals/TaskWork.h"
#include "core/Log.h"
#include "creatures/Human.h"
#include "events/Reward.h"
#include "objects/buildings/Building.h"
#include "objects/manager/GOM.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "tribes/TaskState.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"

#include <boost/serialization/base_object.hpp>

namespace {
constexpr int kFailCooldown = 150;
constexpr int kResetTrapTicks = 150;
// Compared with the result of GetStoreCell, where it means that no cell was found.
const sf::Vector2i kNoCell{-1, -1};
} // namespace

GoalTask::GoalTask()
{
    m_type = GoalType::eTask;
}

GoalTask::GoalTask(const boost::shared_ptr<Animal>& owner) : GoalComposite(owner)
{
    m_type = GoalType::eTask;
}

void GoalTask::Activate()
{
    m_status = eActive;
    const boost::shared_ptr<Task> task = HeldTask(*m_owner);
    if (!task) {
        Terminate();
        return;
    }
    // Set before planning, because PlanChain switches on it and a planner may end in Terminate,
    // which reads it too. The copy also lets Process know the type once the task is gone.
    m_taskType = task->m_taskType;
    PlanChain(*task);
}

void GoalTask::PlanChain(Task& task)
{
    const sf::Vector2i cell = task.GetCell();
    switch (m_taskType) {
    case TaskState::eStartFire:
        AddSubgoal(new GoalTStartFire(m_owner, cell.x, cell.y));
        break;
    case TaskState::eStokeFire:
        PlanStokeFire(task);
        break;
    case TaskState::eExtract:
        // Work whose object no longer exists is removed instead of handed back, or it would be
        // offered again without end.
        if (TaskObject(task))
            AddSubgoal(new GoalTExtract(m_owner, task.taskObjectID));
        else
            FinishTask();
        break;
    case TaskState::eExtractGround:
        if (!task.m_makeList.empty())
            AddSubgoal(new GoalTGroundExtract(m_owner));
        else
            FinishTask();
        break;
    case TaskState::eGather:
        PlanGather(task);
        break;
    case TaskState::eButcher:
        PlanButcher(task);
        break;
    case TaskState::eCraft:
        PlanCraft(task);
        break;
    case TaskState::eConstruct:
        PlanConstruct(task);
        break;
    case TaskState::eStore:
        PlanStore(task);
        break;
    case TaskState::eCook:
        PlanCook(task);
        break;
    case TaskState::eBury:
        PlanBury(task);
        break;
    case TaskState::eResetTrap:
        PlanResetTrap(task);
        break;
    default:
        Log("ALERT: GoalTask not yet implemented");
        FinishTask();
        break;
    }
}

void GoalTask::PlanStokeFire(const Task& task)
{
    const sf::Vector2i cell = task.GetCell();
    // Drawn before the test, so that the draws do not depend on the fire.
    const sf::Vector2i stand = m_owner->GetLocalMap()->RandomPassableNeighbour(cell.x, cell.y);
    if (HasFireAt(cell))
        AddSubgoal(new GoalTStokeFire(m_owner, cell.x, cell.y, stand.x, stand.y));
}

void GoalTask::PlanGather(const Task& task)
{
    const sf::Vector2i cell = task.GetCell();
    if (!IsOpenCell(cell)) {
        FinishTask();
        return;
    }
    // The walk is added last and so comes before the harvest.
    AddSubgoal(new GoalHarvest(m_owner, task.taskObjectID));
    AddSubgoal(new GoalNavigate(m_owner, cell.x, cell.y, 0));
}

void GoalTask::PlanButcher(const Task& task)
{
    const boost::shared_ptr<VGO> carcass = TaskObject(task);
    if (!carcass)
        return;
    const sf::Vector2i at = carcass->GetPos();
    GoalCreateOnTop* butcher = MakeAt(task.GetCell(), CreateFrom::eTaskObject);
    butcher->SetSection("butcher");
    AddSubgoal(butcher);
    // Runs as walk, pick up, put down where the carcass lay, then butcher. This drop passes false
    // where the Store drop passes true: the task must still be held when the butchering starts, as
    // that step completes it.
    AddSubgoal(new GoalDropObj(m_owner, carcass->m_id, false, false, at.x, at.y));
    AddSubgoal(new GoalPickUpObj(m_owner, carcass->m_id, false));
    AddSubgoal(new GoalNavigate(m_owner, at.x, at.y, 0));
}

void GoalTask::PlanCraft(Task& task)
{
    const sf::Vector2i cell = task.GetCell();
    // Claims the workshop at planning time, before the member has walked there. Terminate gives it
    // up again if the task is still held then.
    OccupyWorkshop(task);
    const sf::Vector2i away = m_owner->GetLocalMap()->RandomPassableNeighbour(cell.x, cell.y);
    // Added first, so it runs last: the member steps off the cell once the product is made. Before
    // it come the walk in, the collecting and the making.
    AddSubgoal(new GoalNavigate(m_owner, away.x, away.y, 0));
    GoalCreateOnTop* craft = MakeAt(cell, CreateFrom::eTaskProduct);
    // The reward modifier adds to a base of 1, so a modifier of 0.25 gives speed 1.25.
    craft->SetSpeed(1.f + m_owner->GetRewardMod(RewardType::eCraftMod));
    AddSubgoal(craft);
    AddSubgoal(new GoalCollect(m_owner, task.m_reservedMaterials, cell.x, cell.y, false, false));
    AddSubgoal(new GoalNavigate(m_owner, cell.x, cell.y, 0));
}

void GoalTask::OccupyWorkshop(Task& task)
{
    const sf::Vector2i cell = task.GetCell();
    const LocalMap& map = *m_owner->GetLocalMap();
    if (!map.IsInMap(cell.x, cell.y)) {
        Log("ALERT: Make task pos not set, will crash", cell.x, cell.y);
        return;
    }
    // The cast gives null both for a cell without a building and for an object of another class;
    // the task then keeps its site as it was.
    const auto workshop =
        boost::dynamic_pointer_cast<Building>(map.m_cells[cell.x][cell.y].GetBuilding());
    if (!workshop)
        return;
    task.m_siteObjectID = workshop->m_id;
    workshop->SetOccupant(m_owner->m_id);
}

void GoalTask::PlanConstruct(const Task& task)
{
    const sf::Vector2i cell = task.GetCell();
    if (!IsOpenCell(cell)) {
        FinishTask();
        return;
    }
    // The two blocks are independent, and the second one's steps run first. With 3 of 3 materials
    // reserved but not yet at the site, the member collects and then builds; with 3 of 3 at the
    // site it only builds; with 2 of 3 reserved it only brings what there is.
    if (task.GetRequiredCount() == task.GetReservedCount()) {
        GoalCreateOnTop* build = MakeAt(cell, CreateFrom::eTaskProduct);
        build->SetSpeed(1.f + m_owner->GetRewardMod(RewardType::eBuildMod));
        build->SetSpareFlag(true);
        AddSubgoal(build);
        AddSubgoal(new GoalNavigate(m_owner, cell.x, cell.y, 0));
    }
    if (!task.AreMaterialsAtSite(*m_owner->GetGOM())) {
        AddSubgoal(
            new GoalCollect(m_owner, task.m_reservedMaterials, cell.x, cell.y, false, false));
        AddSubgoal(new GoalNavigate(m_owner, cell.x, cell.y, 0));
    }
}

void GoalTask::PlanStore(const Task& task)
{
    const boost::shared_ptr<VGO> object = TaskObject(task);
    if (!object) {
        // Released first, so that Terminate finds no held task and does not hand back one whose
        // object is gone.
        ReleaseHeldTask(*m_owner);
        Terminate();
        return;
    }
    const sf::Vector2i at = object->GetPos();
    // The destination is planned before the pick-up so that it runs after it.
    PlanStoreDestination(object);
    AddSubgoal(new GoalPickUpObj(m_owner, object->m_id, false));
    AddSubgoal(new GoalNavigate(m_owner, at.x, at.y, 0));
}

void GoalTask::PlanStoreDestination(const boost::shared_ptr<VGO>& object)
{
    const sf::Vector2i at = object->GetPos();
    const ObjInfo kind = object->GetObjInfo();
    GOM& gom = *m_owner->GetGOM();
    // A storage building is preferred, then a stockpile cell, and last the nearest cell of the
    // tribe's influence. The search starts from where the object lies, not from the member.
    if (const boost::shared_ptr<VGO> building = gom.FindStorageBuilding(at.x, at.y, kind)) {
        const sf::Vector2i door = building->GetPos();
        AddSubgoal(new GoalStoreObjInBuilding(m_owner, object->m_id, building->m_id, true));
        AddSubgoal(new GoalNavigate(m_owner, door.x, door.y, 1));
        return;
    }
    const UserTribe& tribe = *gom.m_tribeM.m_userTribe;
    sf::Vector2i drop = tribe.GetStoreCell(at.x, at.y, kind);
    if (drop == kNoCell) {
        // "Full" only where a pile takes the kind: a tribe with no such pile is told so.
        if (tribe.IsInInfluence(at.x, at.y))
            object->SetLabel(
                tribe.CountStockpileCellsFor(kind) > 0 ? "Stockpiles Full" : "No Stockpile", false);
        drop = tribe.GetNearestInfluenceCell(at.x, at.y, true, false);
    }
    AddSubgoal(new GoalDropObj(m_owner, object->m_id, true, false, drop.x, drop.y));
    AddSubgoal(new GoalNavigate(m_owner, drop.x, drop.y, 1));
}

void GoalTask::PlanCook(const Task& task)
{
    const sf::Vector2i cell = task.GetCell();
    if (!HasFireAt(cell)) {
        FinishTask();
        return;
    }
    // The member works from a cell beside the fire: food is collected there, and the same cell is
    // given to the making step.
    const sf::Vector2i side = m_owner->GetLocalMap()->RandomPassableNeighbour(cell.x, cell.y);
    GoalCreateOnTop* cook = MakeAt(side, CreateFrom::eFirstMaterial);
    cook->SetSection("cook");
    AddSubgoal(cook);
    // The food may lie by the fire already, and the making needs the cook beside it.
    AddSubgoal(new GoalNavigate(m_owner, side.x, side.y, 0));
    AddSubgoal(new GoalCollect(m_owner, task.m_reservedMaterials, side.x, side.y, false, false));
}

void GoalTask::PlanBury(const Task& task)
{
    const boost::shared_ptr<VGO> body = TaskObject(task);
    if (!body)
        return;
    const sf::Vector2i at = body->GetPos();
    // The burial is searched from the body's position, and its id is fixed in the plan here.
    const boost::shared_ptr<VGO> burial = TaskWorker(*m_owner)->FindClosestEmptyBurial(at.x, at.y);
    if (!burial) {
        Log("No free burials, cancelling task and terminate");
        FinishTask();
        return;
    }
    const sf::Vector2i grave = burial->GetPos();
    AddSubgoal(new GoalStoreObjInBuilding(m_owner, body->m_id, burial->m_id, true));
    AddSubgoal(new GoalNavigate(m_owner, grave.x, grave.y, 1));
    AddSubgoal(new GoalPickUpObj(m_owner, body->m_id, false));
    AddSubgoal(new GoalNavigate(m_owner, at.x, at.y, 0));
}

void GoalTask::PlanResetTrap(const Task& task)
{
    const boost::shared_ptr<VGO> trap = TaskObject(task);
    if (!trap)
        return;
    if (trap->IsDead()) {
        m_owner->AddNote("Trap forbidden", "");
        // Terminate and not FinishTask: the task goes back with its cooldown instead of being
        // removed.
        Terminate();
        return;
    }
    const sf::Vector2i at = trap->GetPos();
    AddSubgoal(new GoalResetTrap(m_owner, true, kResetTrapTicks));
    AddSubgoal(new GoalNavigate(m_owner, at.x, at.y, 0));
}

GoalCreateOnTop* GoalTask::MakeAt(sf::Vector2i cell, int createFrom) const
{
    // The caller must pass the result to AddSubgoal. Worker and product share one cell here,
    // unlike the fire-starting goal, which sets two. The source comes as an int because the header
    // only forward-declares GoalCreateOnTop.
    auto* make = new GoalCreateOnTop(m_owner);
    make->SetPositions(cell.x, cell.y, cell.x, cell.y);
    make->SetCompletesTask(true);
    make->SetCreateFrom(static_cast<CreateFrom::Type>(createFrom));
    return make;
}

bool GoalTask::IsOpenCell(sf::Vector2i cell) const
{
    const LocalMap& map = *m_owner->GetLocalMap();
    return map.IsInMap(cell.x, cell.y) && map.IsPassable(cell.x, cell.y);
}

bool GoalTask::HasFireAt(sf::Vector2i cell) const
{
    const LocalMap& map = *m_owner->GetLocalMap();
    // The bounds test must stay on the left, as m_cells is indexed directly.
    return map.IsInMap(cell.x, cell.y) &&
           map.m_cells[cell.x][cell.y].GetObjectOfType(ObjType::eFire) != nullptr;
}

boost::shared_ptr<VGO> GoalTask::TaskObject(const Task& task) const
{
    return m_owner->GetGOM()->GetObject(task.taskObjectID);
}

int GoalTask::Process()
{
    ActivateIfInactive();
    m_status = ProcessSubgoals();
    // A failure with the task still held ends the goal as completed. Most types lose the task
    // first, so Terminate has nothing to hand back; Craft and Construct reach Terminate still
    // holding it, and it returns to the list with a cooldown of 150.
    if (m_status == eFailed && HeldTask(*m_owner)) {
        // Craft and Construct keep their materials and progress for the next member.
        if (m_taskType != TaskState::eCraft && m_taskType != TaskState::eConstruct)
            ReleaseHeldTask(*m_owner);
        Terminate();
    }
    // A Store goal ends as soon as its task is gone, whatever status the steps reported.
    if (m_taskType == TaskState::eStore && !HeldTask(*m_owner))
        Terminate();
    return m_status;
}

void GoalTask::Terminate()
{
    // The local pointer keeps the task alive through these calls. Cooldown and workshop are dealt
    // with before FailTask, while the member still holds the task.
    if (const boost::shared_ptr<Task> task = HeldTask(*m_owner)) {
        task->SetCooldown(kFailCooldown);
        if (m_taskType == TaskState::eCraft)
            LeaveWorkshop(*task);
        TaskWorker(*m_owner)->GetTaskManager()->FailTask(TaskWorker(*m_owner)->GetTaskID());
    }
    m_status = eCompleted;
}

void GoalTask::LeaveWorkshop(const Task& task) const
{
    const sf::Vector2i cell = task.GetCell();
    const LocalMap& map = *m_owner->GetLocalMap();
    if (!map.IsInMap(cell.x, cell.y)) {
        Log("ALERT: Make task pos not set, will crash", cell.x, cell.y);
        return;
    }
    if (const auto workshop =
            boost::dynamic_pointer_cast<Building>(map.m_cells[cell.x][cell.y].GetBuilding()))
        workshop->ClearOccupant();
}

void GoalTask::FinishTask()
{
    if (!HeldTask(*m_owner))
        Log("ALERT: Task has already been terminated");
    // Must come before Terminate, which would otherwise find the task held and hand it back with a
    // cooldown.
    ReleaseHeldTask(*m_owner);
    Terminate();
}

template <class Archive> void GoalTask::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<GoalComposite>(*this);
        // The type is saved because Process and Terminate need it in a loaded goal that is already
        // past activation.
        ar& m_flag1& m_flag2& m_taskType;
        CheckLoadedType(ar, GoalType::eTask);
    });
}

template void GoalTask::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalTask::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalTask)
