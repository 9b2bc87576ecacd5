/*
 * Drives the tasks from the game clock: sorts the open ones, matches them with idle members, looks
 * for missing materials, and creates storing and cooking work near the tribe's area. Update is the
 * entry point and holds the tribe lock and then the task list lock for the whole pass. The steps
 * lock the list again themselves, so the mutex must allow the same thread to take it repeatedly.
 * Sorting has to come right before assigning, because assigning takes the first open task that
 * finds a worker and then stops.
 */
#include "tribes/TaskManager.h"

#include "ai/framework/GoalType.h"
#include "core/Counter.h"
#include "core/Log.h"
#include "core/ObjType.h"
#include "creatures/Human.h"
#include "objects/fire/Fire.h"
#include "objects/manager/GOM.h"
#include "tribes/Task.h"
#include "tribes/TribeM.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"
#include "world/paths/PathM.h"

#include <cmath>

namespace {

const int kAssignPeriod = 30;
const int kVerifyPeriod = 60;
// With ten turns of six counts each, a given task has its materials searched for once in 60
// counts, which spreads the path searches out.
const int kReservePeriod = 6;
const int kReserveTurns = 10;
// The worst score that is still accepted. With a factor of 1, a member qualifies up to a distance
// of 1010, as 10 * 1010 - 100 = 10000.
const float kStartScore = 10000.f;
// Together with the ability weight this makes one point of ability worth ten cells of walking.
const float kDistanceWeight = 10.f;
const float kAbilityWeight = 100.f;
const int kMaterialSearchLimit = 200;
const int kVerifyRadius = 5;

// Task types that use no materials are never short, whatever their counts say.
bool IsShortOfMaterials(const Task& task)
{
    return IsMaterialTaskType(task.m_taskType) && task.GetReservedCount() < task.GetRequiredCount();
}

// Free for work: idle, adult and without a task.
std::vector<boost::shared_ptr<Human>> FreeMembers(const UserTribe& tribe)
{
    std::vector<boost::shared_ptr<Human>> free;
    for (const auto& object : tribe.GetMemberObjects()) {
        const auto member = boost::dynamic_pointer_cast<Human>(object);
        if (member && member->IsPursuingGoal(GoalType::eHumanIdle) && member->m_age.IsAdult() &&
            !member->HasTask())
            free.push_back(member);
    }
    return free;
}

} // namespace

// Does nothing without a clock. The tribe lock is taken before the list lock, and VerifyTasks
// keeps the same order; taking them the other way round elsewhere could deadlock.
void TaskManager::Update()
{
    const Counter* clock = m_enginePtrs.m_counter;
    if (clock == nullptr)
        return;
    TribeM::Guard tribeLock(TribeM::GetMutex());
    Lock lock(m_taskListMutex);
    if (clock->IsEvery(kAssignPeriod, 0)) {
        SortByPriority();
        AssignTasks();
    }
    if (clock->IsEvery(kVerifyPeriod, 0))
        VerifyTasks();
    if (clock->IsEvery(kReservePeriod, 0))
        ReserveAllMaterials();
    // Runs on every call and not on a period, so cooldowns are measured in calls of Update.
    for (const auto& task : m_openTasks)
        task->TickCooldown();
    UpdateIcons();
}

// Puts tasks with their materials first, then those still short, each group from high to low
// priority. Tasks of equal priority keep their order, so older entries are not overtaken at each
// sort.
void TaskManager::SortByPriority()
{
    Lock lock(m_taskListMutex);
    std::vector<boost::shared_ptr<Task>> ready;
    std::vector<boost::shared_ptr<Task>> waiting;
    // Every priority lies in 0..m_maxPriority (the load clamps a damaged one), so no task is
    // lost.
    std::vector<int> priorities;
    // Read once per task, at the same index as m_openTasks, so the list must not change before the
    // loops below are done.
    for (const auto& task : m_openTasks)
        priorities.push_back(GetPriority(task->m_taskType));
    for (int p = m_maxPriority; p >= 0; --p) {
        for (std::size_t i = 0; i < m_openTasks.size(); ++i) {
            const auto& task = m_openTasks[i];
            if (priorities[i] != p)
                continue;
            (IsShortOfMaterials(*task) ? waiting : ready).push_back(task);
        }
    }
    // Shortage outweighs priority: a short task of priority 5 ends up behind a ready one of
    // priority 0.
    ready.insert(ready.end(), waiting.begin(), waiting.end());
    m_openTasks = ready;
    ListsChanged();
}

float TaskManager::GetAbilityFactor(const Task& task, Human& member) const
{
    if (task.m_ability.empty())
        return 1.f;
    return member.m_career.GetToolModifier(task.m_ability);
}

// Resets the status texts, fails assigned tasks whose member has turned to another goal, then
// gives out at most one open task per call. The texts for the rest are set at the end.
void TaskManager::AssignTasks()
{
    Lock lock(m_taskListMutex);
    for (const auto& list : {&m_openTasks, &m_assignedTasks}) {
        for (const auto& task : *list)
            task->SetStatus("");
    }
    // A copy, because FailTask may take the task out of m_assignedTasks during the loop.
    const std::vector<boost::shared_ptr<Task>> assigned = m_assignedTasks;
    for (const auto& task : assigned) {
        const auto member =
            boost::dynamic_pointer_cast<Animal>(m_enginePtrs.m_gom->GetObject(task->m_assignee));
        if (!member)
            Log("WARNING: Human not found for task", task->m_id);
        else if (!member->IsPursuingGoal(GoalType::eTask))
            FailTask(task->m_id);
    }
    const UserTribe* tribe = Tribe();
    if (m_openTasks.empty() || tribe == nullptr)
        return;
    const std::vector<boost::shared_ptr<Human>> free = FreeMembers(*tribe);
    float largestFactor = 0.f;
    std::vector<int> noWorker;
    for (const auto& task : std::vector<boost::shared_ptr<Task>>(m_openTasks)) {
        if (task->GetCooldown() <= 0 && !free.empty()) {
            float bestScore = kStartScore;
            boost::shared_ptr<Human> best;
            const sf::Vector2i cell = task->GetCell();
            for (const auto& member : free) {
                const sf::Vector2i at = member->GetPos();
                const float dx = float(at.x - cell.x);
                const float dy = float(at.y - cell.y);
                // The straight distance in cell coordinates, cut to whole cells: offsets 3 and 4
                // give 5, offsets 1 and 1 give 1. It ignores obstacles.
                const int distance = int(std::sqrt(dx * dx + dy * dy));
                const float factor = GetAbilityFactor(*task, *member);
                // Lower is better. At distance 5 with factor 1 the score is 50 - 100 = -50; at
                // distance 12 with factor 2 it is 120 - 200 = -80, so the farther but more able
                // member wins.
                const float score = kDistanceWeight * float(distance) - kAbilityWeight * factor;
                largestFactor = std::max(largestFactor, factor);
                // On equal scores the later member wins. A factor of 0 rules a member out however
                // near they stand.
                if (score <= bestScore && factor > 0.f) {
                    best = member;
                    bestScore = score;
                }
            }
            if (best) {
                AssignTask(*best, task);
                // The list of free members still contains the one just given work, so going on
                // could assign that member twice. The next task waits for the next call.
                break;
            }
        }
        if (largestFactor == 0.f)
            noWorker.push_back(task->m_id);
    }
    for (const auto& task : m_openTasks) {
        // The first reason that fits is shown, so a task short of materials says so even while it
        // is on cooldown.
        if (IsShortOfMaterials(*task))
            task->SetStatus("Missing materials");
        else if (std::find(noWorker.begin(), noWorker.end(), task->m_id) != noWorker.end())
            task->SetStatus(task->m_ability.empty() ? "No free Radiru"
                                                    : "No free Radiru with ability");
        else if (task->GetCooldown() > 0)
            task->SetStatus("Task on cooldown");
    }
}

void TaskManager::ReserveAllMaterials()
{
    Lock lock(m_taskListMutex);
    for (const auto& task : GetAllTasks()) {
        // A task's turn follows from its id: task 37 is served when m_reserveTurn is 7.
        if (task->m_id % kReserveTurns == m_reserveTurn && IsMaterialTaskType(task->m_taskType))
            ReserveMaterials(task->m_id);
    }
    m_reserveTurn = (m_reserveTurn + 1) % kReserveTurns;
}

// Returns true if at least one object was reserved, which does not mean the task now has all it
// needs. Objects found are kept, and the remaining kinds are left for a later turn.
bool TaskManager::ReserveMaterials(int id)
{
    Lock lock(m_taskListMutex);
    const boost::shared_ptr<Task> task = GetTask(id);
    GOM* gom = m_enginePtrs.m_gom;
    if (!task || gom == nullptr || m_enginePtrs.m_pathM == nullptr)
        return false;
    bool reserved = false;
    const sf::Vector2i cell = task->GetCell();
    for (const ObjInfo& kind :
         gom->MatchObjectList(task->m_requiredMaterials, task->m_reservedMaterials)) {
        const int found = m_enginePtrs.m_pathM->FindNearestObject(nullptr, cell.x, cell.y, kind,
                                                                  kMaterialSearchLimit);
        if (found > 0) {
            task->AddMaterial(found, *gom);
            reserved = true;
        }
    }
    return reserved;
}

// Goes through the objects near the tribe's area, creating store tasks for loose goods and cooking
// at fires set to do so.
void TaskManager::VerifyTasks()
{
    UserTribe* tribe = Tribe();
    GOM* gom = m_enginePtrs.m_gom;
    const LocalMap* map = m_enginePtrs.m_localMap;
    if (tribe == nullptr || gom == nullptr || map == nullptr)
        return;
    TribeM::Guard tribeLock(TribeM::GetMutex());
    Lock lock(m_taskListMutex);
    const std::size_t members = tribe->GetMemberObjects().size();
    // The owned food is gathered once per pass, at the first fire set to cook.
    bool foodCollected = false;
    std::vector<int> food;
    for (int id : tribe->GetObjectIdsNearArea(kVerifyRadius)) {
        const auto object = gom->GetObject(id);
        if (!object) {
            Log("ERROR: General task object doesn't exist", id);
            continue;
        }
        // Limits store work to the size of the tribe: with 4 members, 4 open tasks still let one
        // more in, but 5 do not. The cheap count comes first and spares the other tests.
        if (m_openTasks.size() <= members && !HasTaskForObject(TaskState::eStore, id) &&
            object->IsFree() &&
            (IsItemType(object->m_category) || IsMaterialType(object->m_category))) {
            const sf::Vector2i at = object->GetPos();
            // Goods lying in water at drowning depth are left alone, so no member is sent there.
            if (!map->m_waterLayer.IsAtDrownDepth(at.x, at.y) && CanStoreObject(object))
                CreateStoreTask(object);
        }
        // Only fires cook; the category spares the cast for the other objects of the area.
        if (object->m_category != ObjType::eFire)
            continue;
        const auto fire = boost::dynamic_pointer_cast<Fire>(object);
        if (fire && fire->CanCookMeat() && fire->IsAutoCook()) {
            // The flag is needed besides the list: if no raw food is found the list stays empty,
            // and testing for that would repeat the search at each fire.
            if (!foodCollected)
                food = CollectRawFood();
            foodCollected = true;
            const sf::Vector2i at = object->GetPos();
            CookAt(at.x, at.y, food);
        }
    }
}
