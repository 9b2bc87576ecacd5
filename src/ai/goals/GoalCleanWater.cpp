/*
 * Judges the owner's waterskin once and queues the work it needs, a walk followed by a timed step
 * of boiling or filling. Activate makes the plan and Process only runs it. Subgoals form a stack,
 * so the one added last runs first and each plan is written back to front. A skin with enough
 * clean water goes straight to Terminate, which starts the cooldown.
 */
#include "ai/goals/GoalCleanWater.h"

#include "ai/goals/GoalBoilAqua.h"
#include "ai/goals/GoalNavigate.h"
#include "ai/goals/GoalUseWater.h"
#include "core/ObjInfo.h"
#include "creatures/Animal.h"
#include "objects/items/Storage.h"
#include "world/map/LocalMap.h"

#include <boost/serialization/base_object.hpp>

namespace {
constexpr int kWorkTicks = 120;
constexpr int kCooldown = 600;
} // namespace

GoalCleanWater::GoalCleanWater()
{
    m_type = GoalType::eCleanWater;
}

GoalCleanWater::GoalCleanWater(const boost::shared_ptr<Animal>& owner) : GoalComposite(owner)
{
    m_type = GoalType::eCleanWater;
}

// The status is left to the subgoal processing that follows in the same Process.
void GoalCleanWater::Activate()
{
    m_owner->SetProgressBar("ProgressBlue");
    // Whatever the member carries, wears or holds.
    const auto waterskin = boost::dynamic_pointer_cast<Storage>(
        m_owner->GetContentByInfo(ObjInfo("Bag", "Waterskin")));
    // A skin that holds no water at all (its sheet lacks a capacity) has nothing to clean.
    if (!waterskin || waterskin->m_maxAqua <= 0)
        return;
    // One threshold decides all three cases, rounded down: a capacity of 5 gives 2. Clean water up
    // to it needs nothing, dirty water up to it is boiled, and less than that leads to filling.
    const int half = waterskin->m_maxAqua / 2;
    if (waterskin->HasCleanWater(half)) {
        Terminate();
        return;
    }
    if (waterskin->HasDirtyWater(half))
        PlanBoiling(*waterskin);
    else
        PlanFilling(*waterskin);
}

void GoalCleanWater::PlanBoiling(const Storage& waterskin)
{
    if (const boost::shared_ptr<VGO> fire = m_owner->FindNearest(ObjInfo("Fire", "Camp"))) {
        const sf::Vector2i at = fire->GetPos();
        // The owner is sent to a cell beside the fire, not onto it; GoalBoilAqua looks for the
        // fire from there when its time is up.
        const sf::Vector2i stand = m_owner->GetLocalMap()->RandomPassableNeighbour(at.x, at.y);
        AddSubgoal(new GoalBoilAqua(m_owner, kWorkTicks, waterskin.m_id));
        AddSubgoal(new GoalNavigate(m_owner, stand.x, stand.y, 0));
    }
    m_owner->AddFeeling("Water dirty", "Need a fire to boil it");
}

void GoalCleanWater::PlanFilling(const Storage& waterskin)
{
    const sf::Vector2i water = m_owner->FindDrinkingWater();
    // A cell off the map plans nothing, so no walk starts towards it.
    if (m_owner->GetLocalMap()->IsInMap(water.x, water.y)) {
        AddSubgoal(new GoalUseWater(m_owner, kWorkTicks, waterskin.m_id));
        AddSubgoal(new GoalNavigate(m_owner, water.x, water.y, 1));
    }
    m_owner->AddFeeling("Waterskin empty", "Need a water source to fill it");
}

int GoalCleanWater::Process()
{
    ActivateIfInactive();
    m_status = ProcessSubgoals();
    return m_status;
}

void GoalCleanWater::Terminate()
{
    if (GoalThink* brain = m_owner->GetBrain())
        brain->SetGoalCooldown(GoalType::eCleanWater, kCooldown);
    // This cell is off the map, so the walk's old destination does not outlive the goal.
    m_owner->m_pathfinder.SetTarget(-1, -1);
    m_owner->ClearProgress();
    m_status = eCompleted;
}

template <class Archive> void GoalCleanWater::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        // No fields of its own to save: the chosen cells and the skin's id live in the subgoals.
        ar& boost::serialization::base_object<GoalComposite>(*this);
        CheckLoadedType(ar, GoalType::eCleanWater);
    });
}

template void GoalCleanWater::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalCleanWater::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalCleanWater)
