/*
 * Lets a creature stand and, if it leads a herd of mammals, sends it wandering after a rest. The
 * constructor draws the rest, Process counts it down while the creature stands, and PlanWander
 * queues the walk. The rest is not drawn again after a walk, so a goal that keeps running can plan
 * the next one without a new pause.
 */
#include "ai/goals/GoalIdle.h"

#include "ai/goals/GoalNavigate.h"
#include "core/IntRange.h"
#include "core/RandGen.h"
#include "creatures/Animal.h"
#include "creatures/FamilyUnit.h"
#include "objects/manager/GOM.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"

#include <boost/serialization/base_object.hpp>

#include <algorithm>

namespace {
constexpr int kRestBase = 600;
constexpr int kRestSpread = 400;
constexpr int kWanderRadius = 24;
constexpr int kWanderTries = 10;
} // namespace

GoalIdle::GoalIdle()
{
    m_type = GoalType::eIdle;
}

GoalIdle::GoalIdle(const boost::shared_ptr<Animal>& owner) : GoalComposite(owner)
{
    m_type = GoalType::eIdle;
    // A draw of 1234 leaves 34 and gives a rest of 634; the longest is 999. The owner is
    // dereferenced here, so it must not be null.
    m_restTicks = kRestBase + owner->m_enginePtrs.m_randGen->m_objRand.Next() % kRestSpread;
}

void GoalIdle::Activate()
{
    m_status = eActive;
}

bool GoalIdle::IsHerdLeader() const
{
    // No family, or an emptied one, has no leader.
    const FamilyUnit* family = m_owner->m_family;
    // The order of the tests matters, since front() on an empty container is undefined.
    return family != nullptr && !family->m_members.empty() &&
           family->m_members.front() == m_owner->m_id;
}

int GoalIdle::Process()
{
    ActivateIfInactive();
    if (HasSubgoals())
        m_status = ProcessSubgoals();
    // The rest is not counted while a path or a subgoal remains, nor for creatures that are not
    // mammals.
    if (!m_owner->m_pathfinder.IsPathEmpty() || HasSubgoals() ||
        m_owner->m_category != ObjType::eMammal)
        return m_status;
    // A loaded rest longer than any drawn one is cut to the longest.
    m_restTicks = std::min(m_restTicks, kRestBase + kRestSpread);
    // Read before the decrement, so 0 still counts as resting: a rest of 2 stands through the
    // ticks that see 2, 1 and 0, and wanders on the fourth.
    const bool resting = m_restTicks >= 0;
    m_restTicks = AddWithinInt(m_restTicks, -1);
    // The count falls for followers too, so one that becomes leader after its rest has run out
    // wanders at once.
    if (resting || !IsHerdLeader())
        return m_status;
    PlanWander();
    return m_status;
}

void GoalIdle::PlanWander()
{
    LocalMap& map = *m_owner->GetLocalMap();
    const boost::shared_ptr<UserTribe>& tribe = m_owner->GetGOM()->m_tribeM.m_userTribe;
    const sf::Vector2i own = m_owner->GetPos();
    // When all the tries fall inside the player's area nothing is queued, but the count stays
    // below 0 and the next standing tick tries again. Without a player tribe the first cell is
    // taken.
    for (int i = 0; i < kWanderTries; ++i) {
        const sf::Vector2i cell = m_owner->m_motor.PrefersLand()
                                      ? map.RandomCellInRadius(own.x, own.y, kWanderRadius, false)
                                      : map.RandomWaterCellInRadius(own.x, own.y, kWanderRadius);
        if (!tribe || !tribe->IsInInfluence(cell.x, cell.y)) {
            AddSubgoal(new GoalNavigate(m_owner, cell.x, cell.y, 0));
            return;
        }
    }
}

void GoalIdle::Terminate()
{
    m_status = eCompleted;
}

template <class Archive> void GoalIdle::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<GoalComposite>(*this);
        ar& m_restTicks;
        CheckLoadedType(ar, GoalType::eIdle);
    });
}

template void GoalIdle::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalIdle::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalIdle)
