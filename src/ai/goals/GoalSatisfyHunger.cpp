/*
 * Chooses a way of feeding by the owner's category and diet, then runs it as a stack of steps, the
 * walk pushed last so that it comes first. Each planner either adds its steps or marks the goal
 * failed. Process starts a new round of planning when a plan completes and hunger remains, so one
 * goal can cover several meals. The food ID links PlanMeal, which locks the food, to Terminate,
 * which unlocks it.
 */
#include "ai/goals/GoalSatisfyHunger.h"

#include "ai/goals/GoalChangeGround.h"
#include "ai/goals/GoalNavigate.h"
#include "ai/goals/GoalUseOnTop.h"
#include "core/Log.h"
#include "core/ObjInfo.h"
#include "core/RandGen.h"
#include "creatures/Animal.h"
#include "objects/manager/GOM.h"
#include "tribes/TaskManager.h"
#include "world/map/LocalMap.h"
#include "world/paths/PathM.h"

#include <boost/serialization/base_object.hpp>

namespace {
constexpr int kSearchLimit = 300;
constexpr int kCarcassRange = 30;
// Shared by meals, carcasses and grazing, so they all get the same duration.
constexpr int kEatTicks = 90;
constexpr int kCooldown = 300;
} // namespace

GoalSatisfyHunger::GoalSatisfyHunger()
{
    m_type = GoalType::eSatisfyHunger;
}

GoalSatisfyHunger::GoalSatisfyHunger(const boost::shared_ptr<Animal>& owner) : GoalComposite(owner)
{
    m_type = GoalType::eSatisfyHunger;
}

void GoalSatisfyHunger::Activate()
{
    m_status = eActive;
    m_owner->SetProgressBar("ProgressBlue");
    // A mammal that is no herbivore falls through to the carnivore plan; an owner of any other
    // category gets no plan at all.
    if (m_owner->m_category == ObjType::eHuman)
        PlanMeal();
    else if (m_owner->m_category == ObjType::eMammal && m_owner->m_isHerbivore)
        PlanGrazing();
    else if (m_owner->m_category == ObjType::eMammal)
        PlanCarnivore();
}

void GoalSatisfyHunger::PlanMeal()
{
    const sf::Vector2i ahead = m_owner->m_motor.GetCellAhead();
    // Food waiting to be carried to the stores is still food: a member starving beside it
    // takes it and the carrying is called off.
    TaskManager* tasks = m_owner->m_enginePtrs.m_taskManager;
    // Without a task manager the list stays empty, and reserved food is then refused below.
    const std::vector<int> storeTasks = tasks ? tasks->GetStoreTaskIDs() : std::vector<int>();
    m_foodID = m_owner->m_enginePtrs.m_pathM->FindNearestFood(m_owner, ahead.x, ahead.y,
                                                              kSearchLimit, true, storeTasks);
    const boost::shared_ptr<VGO> food = m_owner->GetGOM()->GetObject(m_foodID);
    // The order of the tests matters: TakeFromStoreTask is called only for food that exists and is
    // reserved, so free food never disturbs a carrying task. Reserved food that cannot be taken
    // over fails the goal.
    if (!food || (food->IsReserved() && !(tasks && tasks->TakeFromStoreTask(*food)))) {
        // Forgetting the ID keeps Terminate from unlocking food that this goal did not lock.
        m_foodID = -1;
        m_status = eFailed;
        return;
    }
    if (food->m_category != ObjType::eEdible)
        Log("WARNING: FoodID not edible", food->GetPosText());
    // Locked before the walk starts, so the claim covers the way there as well as the eating.
    food->SetLocked(true);
    auto* eat = new GoalUseOnTop(m_owner, m_foodID, kEatTicks);
    eat->SetSound("sfxEating2");
    AddSubgoal(eat);
    const sf::Vector2i cell = food->GetPos();
    AddSubgoal(new GoalNavigate(m_owner, cell.x, cell.y, 0));
}

void GoalSatisfyHunger::PlanGrazing()
{
    const sf::Vector2i ahead = m_owner->m_motor.GetCellAhead();
    const sf::Vector2i cell = m_owner->m_enginePtrs.m_pathM->FindNearestGroundType(
        m_owner, ahead.x, ahead.y, kSearchLimit);
    // A cell outside the map is how the search reports that it found no ground.
    if (!m_owner->GetLocalMap()->IsInMap(cell.x, cell.y)) {
        m_status = eFailed;
        return;
    }
    AddSubgoal(new GoalChangeGround(m_owner, cell.x, cell.y, kEatTicks));
    AddSubgoal(new GoalNavigate(m_owner, cell.x, cell.y, 0));
}

void GoalSatisfyHunger::PlanCarnivore()
{
    const boost::shared_ptr<VGO> carcass =
        m_owner->FindNearestByInfo(ObjInfo("Carcass", ""), kCarcassRange);
    if (carcass) {
        AddSubgoal(new GoalUseOnTop(m_owner, carcass->m_id, kEatTicks));
        const sf::Vector2i cell = carcass->GetPos();
        AddSubgoal(new GoalNavigate(m_owner, cell.x, cell.y, 0));
        return;
    }
    // Only the hunt asks for full stamina; a carcass is eaten however tired the animal is. Failing
    // here leaves the hunt to a later attempt.
    if (m_owner->m_motor.m_stamina < m_owner->m_motor.GetMaxStamina()) {
        m_status = eFailed;
        return;
    }
    PlanHunt();
}

void GoalSatisfyHunger::PlanHunt()
{
    const sf::Vector2i own = m_owner->GetPos();
    GOM& gom = *m_owner->GetGOM();
    std::vector<boost::shared_ptr<Animal>> candidates;
    for (int id : m_owner->GetLocalMap()->GetAnimalsNear(own.x, own.y)) {
        // The cast yields null for an ID whose object is gone or is not an animal, and such
        // entries are dropped.
        const auto animal = boost::dynamic_pointer_cast<Animal>(gom.GetObject(id));
        // A hunter without a faction is everyone's enemy, its own included.
        if (animal && animal != m_owner && m_owner->IsEnemy(animal))
            candidates.push_back(animal);
    }
    // Leaving here also protects the modulo below, which would divide by zero on an empty list.
    if (candidates.empty()) {
        m_status = eFailed;
        return;
    }
    const int draw = m_owner->m_enginePtrs.m_randGen->m_objRand.Next();
    // The remainder maps the draw onto the list: a draw of 17 with 5 candidates picks index 2. The
    // unsigned cast keeps the index in range even for a negative draw.
    const boost::shared_ptr<Animal>& prey =
        candidates[static_cast<std::size_t>(draw) % candidates.size()];
    Log("Animal to target in hunt", prey->m_id);
    const sf::Vector2i cell = prey->GetPos();
    // The plan is just the approach to the cell where the prey stands now. If hunger remains on
    // arrival, Process plans afresh, which may turn up a carcass or draw another prey.
    AddSubgoal(new GoalNavigate(m_owner, cell.x, cell.y, 1));
}

int GoalSatisfyHunger::Process()
{
    ActivateIfInactive();
    m_status = ProcessSubgoals();
    // Activate is called directly because the status is already completed, not inactive. It sets
    // the status again, so the caller sees active, or failed when no further food is found.
    if (m_status == eCompleted && m_owner->m_needs.GetHungerDesirability() > 0)
        Activate();
    return m_status;
}

void GoalSatisfyHunger::Terminate()
{
    if (const boost::shared_ptr<VGO> food = m_owner->GetGOM()->GetObject(m_foodID))
        food->SetLocked(false);
    // The cooldown is set however the goal ended, a failed search included, whenever Terminate
    // runs.
    if (GoalThink* brain = m_owner->GetBrain())
        brain->SetGoalCooldown(GoalType::eSatisfyHunger, kCooldown);
    m_owner->ClearProgress();
    m_status = eCompleted;
}

template <class Archive> void GoalSatisfyHunger::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<GoalComposite>(*this);
        ar& m_foodID;
        CheckLoadedType(ar, GoalType::eSatisfyHunger);
    });
}

template void GoalSatisfyHunger::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalSatisfyHunger::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalSatisfyHunger)
