/*
 * Walks a creature that is too cold or too hot to a cell within a fitting temperature range.
 * Activate picks the range and PlanWalk the cell, both during the first Process call. Process then
 * holds the planned walk back until its own call counter has passed the wait, and only after that
 * runs the subgoals.
 */
#include "ai/goals/GoalSatisfyWarmth.h"

#include "ai/goals/GoalNavigate.h"
#include "core/IntRange.h"
#include "creatures/Animal.h"
#include "world/map/LocalMap.h"
#include "world/paths/PathM.h"

#include <boost/serialization/base_object.hpp>

namespace {
constexpr int kSearchLimit = 300;
// Calls of Process spent standing before the walk.
constexpr int kWaitCalls = 15;
} // namespace

GoalSatisfyWarmth::GoalSatisfyWarmth()
{
    m_type = GoalType::eSatisfyWarmth;
}

GoalSatisfyWarmth::GoalSatisfyWarmth(const boost::shared_ptr<Animal>& owner) : GoalComposite(owner)
{
    m_type = GoalType::eSatisfyWarmth;
}

void GoalSatisfyWarmth::Activate()
{
    m_status = eActive;
    // An owner that is neither cold nor hot gets no walk, yet the goal still sits out the wait
    // before the empty plan is processed.
    if (m_owner->IsCold()) {
        m_owner->AddFeeling("It's too cold!", "Looking for warmer place");
        PlanWalk(17, 38);
    } else if (m_owner->IsHot()) {
        m_owner->AddFeeling("It's too hot!", "looking for cooler place");
        PlanWalk(0, 17);
    }
}

void GoalSatisfyWarmth::PlanWalk(int minimum, int maximum)
{
    const sf::Vector2i own = m_owner->GetPos();
    const sf::Vector2i cell = m_owner->m_enginePtrs.m_pathM->FindTemperatureRange(
        own.x, own.y, kSearchLimit, minimum, maximum);
    // No cell in range was found. The completed status set by Terminate reaches the caller in the
    // same call, since Process returns it from its waiting branch.
    if (!m_owner->GetLocalMap()->IsInMap(cell.x, cell.y)) {
        Terminate();
        return;
    }
    AddSubgoal(new GoalNavigate(m_owner, cell.x, cell.y, 0));
}

int GoalSatisfyWarmth::Process()
{
    ActivateIfInactive();
    // The counter starts at 0, so calls 1 to 16 see 0 to 15 and return here, and call 17 is the
    // first to move the owner.
    if (m_waitTicks <= kWaitCalls) {
        m_waitTicks = AddWithinInt(m_waitTicks, 1);
        return m_status;
    }
    m_status = ProcessSubgoals();
    m_waitTicks = AddWithinInt(m_waitTicks, 1);
    return m_status;
}

void GoalSatisfyWarmth::Terminate()
{
    m_status = eCompleted;
}

template <class Archive> void GoalSatisfyWarmth::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<GoalComposite>(*this);
        // Saved so that a loaded goal goes on with its wait or walk instead of standing from the
        // beginning again.
        ar& m_waitTicks;
        CheckLoadedType(ar, GoalType::eSatisfyWarmth);
    });
}

template void GoalSatisfyWarmth::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalSatisfyWarmth::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalSatisfyWarmth)
