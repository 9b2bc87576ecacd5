/*
 * Keeps a creature attacking its current target: close in, use the weapon, and start over while
 * the target still exists. Process plans a new round through Activate whenever the subgoals
 * complete. Between rounds it may add a short walk, so that two creatures heading for the same
 * cell do not block each other.
 */
#include "ai/goals/GoalAttack.h"

#include "ai/goals/GoalGetInRange.h"
#include "ai/goals/GoalNavigate.h"
#include "ai/goals/GoalUseWeapon.h"
#include "core/Log.h"
#include "creatures/Animal.h"
#include "objects/manager/GOM.h"
#include "world/map/LocalMap.h"

#include <boost/serialization/base_object.hpp>

namespace {
constexpr int kMakeWayBeat = 5; // ticks
} // namespace

// Null both when no target is set (-1) and when the id no longer finds an object, so callers need
// one test.
boost::shared_ptr<VGO> EngagedTarget(const Animal& owner)
{
    const int id = owner.m_fight.GetTargetID();
    if (id == -1)
        return boost::shared_ptr<VGO>();
    return owner.GetGOM()->GetObject(id);
}

GoalAttack::GoalAttack()
{
    m_type = GoalType::eAttack;
}

GoalAttack::GoalAttack(const boost::shared_ptr<Animal>& owner) : GoalComposite(owner)
{
    m_type = GoalType::eAttack;
    // The weapon is equipped on creation, not on activation, so making this goal already changes
    // the owner, which must not be null. The loader's constructor skips it.
    m_owner->EquipWeapon();
}

void GoalAttack::Activate()
{
    m_status = eActive;
    // Activate runs again for every new round; the flag keeps it from switching running on each
    // time.
    if (!m_running) {
        m_owner->m_motor.SetRunning(true);
        m_running = true;
    }
    if (!m_owner->HasTarget() || !EngagedTarget(*m_owner))
        return;
    // Added in reverse: the subgoal added last runs first, so the creature gets in range before it
    // uses the weapon.
    AddSubgoal(new GoalUseWeapon(m_owner));
    AddSubgoal(new GoalGetInRange(m_owner));
}

int GoalAttack::Process()
{
    ActivateIfInactive();
    m_status = ProcessSubgoals();
    // Activate sets the status back to eActive, so the parent sees an attack still under way, not
    // a completed one.
    if (m_status == eCompleted && EngagedTarget(*m_owner)) {
        Log("Reactivating GoalAttack", m_owner->GetPosText());
        Activate();
    }
    if (m_owner->IsPeriod2(kMakeWayBeat) && m_owner->m_pathfinder.IsPathEmpty())
        MakeWay();
    return m_status;
}

void GoalAttack::MakeWay()
{
    // The target is tried first, then the animals on the cell ahead; the first side step made ends
    // the search.
    if (StepAside(m_owner->m_fight.GetTargetID()))
        return;
    const sf::Vector2i ahead = m_owner->m_motor.GetCellAhead();
    LocalMap& map = *m_owner->GetLocalMap();
    if (!map.IsInMap(ahead.x, ahead.y))
        return;
    for (const boost::shared_ptr<VGO>& object : map.m_cells[ahead.x][ahead.y].GetVGOOnCell()) {
        if (IsAnimalType(object->m_category) && object->m_id != m_owner->m_id &&
            StepAside(object->m_id))
            return;
    }
}

bool GoalAttack::StepAside(int id)
{
    const boost::shared_ptr<VGO> object = m_owner->GetGOM()->GetObject(id);
    const auto* other = dynamic_cast<const Animal*>(object.get());
    if (other == nullptr || !IsAnimalType(other->m_category))
        return false;
    if (m_owner->m_motor.GetCellAhead() != other->m_motor.GetCellAhead())
        return false;
    // A walk already planned will move the creature anyway, so no second one is stacked on it.
    if (HasSubgoalOfType(GoalType::eNavigate) || HasSubgoalOfType(GoalType::eGetInRange))
        return false;
    // The lighter one yields, and so does an equal: at 60 against 60 the owner steps aside,
    // against 59 it stays.
    if (other->GetWeight() < m_owner->GetWeight())
        return false;
    const sf::Vector2i cell = other->GetPos();
    // The free cell is sought around the other animal, not around the owner.
    const sf::Vector2i free = m_owner->GetLocalMap()->RandomFreeNeighbour(cell.x, cell.y);
    AddSubgoal(new GoalNavigate(m_owner, free.x, free.y, 0));
    return true;
}

void GoalAttack::Terminate()
{
    m_owner->m_motor.SetRunning(false);
    m_status = eCompleted;
}

template <class Archive> void GoalAttack::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<GoalComposite>(*this);
        ar& m_reserved;
        CheckLoadedType(ar, GoalType::eAttack);
        // m_running is not saved but derived from the status, so this must follow the base part
        // that reads it. Any status but eInactive means Activate has already run.
        if (Archive::is_loading::value)
            m_running = m_status != eInactive;
    });
}

template void GoalAttack::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalAttack::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalAttack)
