/*
 * Plans a drink either from a carried waterskin or at a water cell, and leaves the rest to the
 * subgoals. PlanWaterskin reports whether it added a step, and only when it did not does Activate
 * search the map. Process forwards the state of the steps, and Terminate starts the cooldown.
 */
#include "ai/goals/GoalSatisfyThirst.h"

#include "ai/goals/GoalDrinkFromWaterskin.h"
#include "ai/goals/GoalNavigate.h"
#include "ai/goals/GoalUseWater.h"
#include "core/ObjInfo.h"
#include "creatures/Animal.h"
#include "objects/items/Storage.h"
#include "world/map/LocalMap.h"

#include <boost/serialization/base_object.hpp>

namespace {
constexpr int kDrinkTicks = 90;
constexpr int kCooldown = 300;
} // namespace

GoalSatisfyThirst::GoalSatisfyThirst()
{
    m_type = GoalType::eSatisfyThirst;
}

GoalSatisfyThirst::GoalSatisfyThirst(const boost::shared_ptr<Animal>& owner) : GoalComposite(owner)
{
    m_type = GoalType::eSatisfyThirst;
}

void GoalSatisfyThirst::Activate()
{
    m_status = eActive;
    const bool human = m_owner->m_category == ObjType::eHuman;
    // Owners that are neither human nor mammal get no plan.
    if (!human && m_owner->m_category != ObjType::eMammal)
        return;
    // The category is tested first, so a mammal goes straight to the search for water.
    if (human && PlanWaterskin())
        return;
    const sf::Vector2i cell = m_owner->FindDrinkingWater();
    // A cell outside the map means no water was found. The status is not set to failed; the plan
    // simply stays empty.
    if (!m_owner->GetLocalMap()->IsInMap(cell.x, cell.y))
        return;
    // Pushed before the walk because the last step pushed runs first.
    AddSubgoal(new GoalUseWater(m_owner, kDrinkTicks));
    AddSubgoal(new GoalNavigate(m_owner, cell.x, cell.y, 1));
}

bool GoalSatisfyThirst::PlanWaterskin()
{
    // Whatever the member carries, wears or holds.
    const auto waterskin = boost::dynamic_pointer_cast<Storage>(
        m_owner->GetContentByInfo(ObjInfo("Bag", "Waterskin")));
    // One unit of either kind is enough: a skin with no clean water but one dirty unit is still
    // used. The null test has to come first.
    if (!waterskin || !(waterskin->HasCleanWater(1) || waterskin->HasDirtyWater(1)))
        return false;
    // The only step of this plan: the water is at hand, so no walk is needed.
    AddSubgoal(new GoalDrinkFromWaterskin(m_owner, kDrinkTicks, waterskin->m_id));
    return true;
}

int GoalSatisfyThirst::Process()
{
    ActivateIfInactive();
    m_status = ProcessSubgoals();
    return m_status;
}

void GoalSatisfyThirst::Terminate()
{
    // Set even if nothing was drunk, which spaces out repeated searches where there is no water.
    if (GoalThink* brain = m_owner->GetBrain())
        brain->SetGoalCooldown(GoalType::eSatisfyThirst, kCooldown);
    m_status = eCompleted;
}

template <class Archive> void GoalSatisfyThirst::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<GoalComposite>(*this);
        CheckLoadedType(ar, GoalType::eSatisfyThirst);
    });
}

template void GoalSatisfyThirst::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalSatisfyThirst::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalSatisfyThirst)
