/*
 * Sends a tribe member to fetch one of the tools it needs. Activate draws a kind from the needed
 * list, settles for a matching object already on the body, and otherwise queues a pick-up and the
 * walk to it; Process just runs these subgoals. When no such tool is found, Activate calls
 * Terminate itself, so the cooldown starts at once.
 */
#include "ai/goals/GoalEquip.h"

#include "ai/goals/GoalNavigate.h"
#include "ai/goals/GoalPickUpObj.h"
#include "core/ObjInfo.h"
#include "core/RandGen.h"
#include "creatures/Human.h"

#include <boost/serialization/base_object.hpp>

namespace {
constexpr int kCooldown = 300;
} // namespace

GoalEquip::GoalEquip()
{
    m_type = GoalType::eEquip;
}

GoalEquip::GoalEquip(const boost::shared_ptr<Animal>& owner) : GoalComposite(owner)
{
    m_type = GoalType::eEquip;
}

void GoalEquip::Activate()
{
    m_status = eActive;
    // A plain pointer is enough, as m_owner keeps the object alive. An owner that is no Human
    // leaves without any subgoal.
    auto* member = dynamic_cast<Human*>(m_owner.get());
    if (member == nullptr)
        return;
    const std::vector<ObjInfo> needed = member->GetNeededTools();
    if (needed.empty())
        return;
    // The remainder keeps the index inside the list: with 3 kinds and a draw of 7, 7 % 3 picks
    // index 1. The empty list must have left above, since a remainder by zero is undefined.
    const ObjInfo kind = needed[m_owner->m_enginePtrs.m_randGen->m_objRand.Next() % needed.size()];
    if (StowFromBody(*member, kind))
        return;
    const boost::shared_ptr<VGO> tool = m_owner->FindNearest(kind);
    // The player hears of the lack even when the tool exists nowhere.
    m_owner->Alert("Need a " + kind.GetDesc(), "Trying to find one");
    if (!tool) {
        Terminate();
        return;
    }
    const sf::Vector2i cell = tool->GetPos();
    // The walk is added after the pick-up but has to run before it: the subgoal added last comes
    // first. Swapping the two lines would try the pick-up before the creature has walked there.
    AddSubgoal(new GoalPickUpObj(m_owner, tool->m_id, true));
    AddSubgoal(new GoalNavigate(m_owner, cell.x, cell.y, 0));
}

bool GoalEquip::StowFromBody(Human& member, const ObjInfo& kind)
{
    // Hands are searched before worn things, so with a match in both it is the held one that gets
    // stowed.
    boost::shared_ptr<VGO> onBody = member.m_body.FindHeld(kind.m_type, kind.m_name);
    if (!onBody)
        onBody = member.m_body.FindWorn(kind.m_type, kind.m_name);
    if (!onBody)
        return false;
    // Stowing a worn one only logs: it stays where it is.
    if (!member.IsWarrior())
        member.StowTool(onBody->m_id);
    return true;
}

int GoalEquip::Process()
{
    ActivateIfInactive();
    m_status = ProcessSubgoals();
    return m_status;
}

void GoalEquip::Terminate()
{
    // A creature without a brain gets no cooldown, but the rest of the ending still runs.
    if (GoalThink* brain = m_owner->GetBrain())
        brain->SetGoalCooldown(GoalType::eEquip, kCooldown);
    m_owner->m_pathfinder.SetTarget(-1, -1);
    m_status = eCompleted;
}

template <class Archive> void GoalEquip::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        ar& boost::serialization::base_object<GoalComposite>(*this);
        CheckLoadedType(ar, GoalType::eEquip);
    });
}

template void GoalEquip::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalEquip::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalEquip)
