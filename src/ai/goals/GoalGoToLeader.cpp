/*
 * Plans one short walk that brings a straying creature back towards the first member of its
 * family. Activate picks the cell and queues a GoalNavigate for it, Process takes over whatever
 * status the subgoals report, and Terminate sets the cooldown in the creature's brain.
 */
#include "ai/goals/GoalGoToLeader.h"

#include "ai/goals/GoalNavigate.h"
#include "creatures/Animal.h"
#include "creatures/FamilyUnit.h"
#include "objects/manager/GOM.h"

#include <boost/serialization/base_object.hpp>

namespace {
constexpr int kNearSteps = 5;
constexpr int kRadius = 3;
constexpr int kCooldown = 600;
} // namespace

boost::shared_ptr<Animal> FindFamilyLeader(const Animal& creature)
{
    if (creature.m_family == nullptr)
        return nullptr;
    // The cast gives an empty pointer both for a missing object and for one that is no Animal, so
    // a caller has a single test to make.
    return boost::dynamic_pointer_cast<Animal>(
        creature.GetGOM()->GetObject(creature.m_family->GetLeaderID()));
}

GoalGoToLeader::GoalGoToLeader()
{
    m_type = GoalType::eGoToLeader;
}

GoalGoToLeader::GoalGoToLeader(const boost::shared_ptr<Animal>& owner) : GoalComposite(owner)
{
    m_type = GoalType::eGoToLeader;
}

void GoalGoToLeader::Activate()
{
    m_status = eActive;
    const boost::shared_ptr<Animal> leader = FindFamilyLeader(*m_owner);
    if (!leader)
        return;
    // At 6 steps the cell is drawn around the leader, at 5 around the creature itself, which then
    // just shifts within 3 cells of where it stands.
    const sf::Vector2i centre =
        m_owner->StepsTo(leader->m_id) > kNearSteps ? leader->GetPos() : m_owner->GetPos();
    const sf::Vector2i target = m_owner->RandomCellNear(centre.x, centre.y, kRadius);
    AddSubgoal(new GoalNavigate(m_owner, target.x, target.y, 0));
}

int GoalGoToLeader::Process()
{
    ActivateIfInactive();
    m_status = ProcessSubgoals();
    return m_status;
}

void GoalGoToLeader::Terminate()
{
    if (GoalThink* brain = m_owner->GetBrain())
        brain->SetGoalCooldown(GoalType::eGoToLeader, kCooldown);
    m_status = eCompleted;
}

template <class Archive> void GoalGoToLeader::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        ar& boost::serialization::base_object<GoalComposite>(*this);
        CheckLoadedType(ar, GoalType::eGoToLeader);
    });
}

// The template's body lives in this source file, so the saving and the loading form must be
// instantiated here for other files to link against.
template void GoalGoToLeader::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalGoToLeader::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalGoToLeader)
