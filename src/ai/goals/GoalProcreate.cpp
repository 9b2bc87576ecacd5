/*
 * Plans one walk and one chat for a human owner, then lets the composite machinery run them. The
 * first Process call triggers Activate through ActivateIfInactive; from then on the status is
 * whatever ProcessSubgoals reports. Activate's early returns leave the goal active with no steps
 * planned.
 */
#include "ai/goals/GoalProcreate.h"

#include "ai/goals/GoalChat.h"
#include "ai/goals/GoalNavigate.h"
#include "core/ObjType.h"
#include "creatures/Animal.h"
#include "objects/manager/GOM.h"

#include <boost/serialization/base_object.hpp>

GoalProcreate::GoalProcreate()
{
    m_type = GoalType::eProcreate;
}

GoalProcreate::GoalProcreate(const boost::shared_ptr<Animal>& owner) : GoalComposite(owner)
{
    m_type = GoalType::eProcreate;
}

void GoalProcreate::Activate()
{
    m_status = eActive;
    if (m_owner->m_category != ObjType::eHuman)
        return;
    const int spouseID = m_owner->GetSpouse(true);
    // An ID of zero or less counts as no living spouse; the partner ID is then left untouched.
    if (spouseID <= 0)
        return;
    m_owner->m_partnerID = spouseID;
    AddSubgoal(new GoalChat(m_owner, "Make Baby"));
    // The walk goes first, since a plan is pushed last step first.
    if (const boost::shared_ptr<VGO> spouse =
            m_owner->GetGOM()->GetObject(m_owner->GetSpouse(true))) {
        // The position is read once, while planning, so the walk heads for where she stood then,
        // even if she moves on.
        const sf::Vector2i cell = spouse->GetPos();
        AddSubgoal(new GoalNavigate(m_owner, cell.x, cell.y, 1));
    }
}

int GoalProcreate::Process()
{
    ActivateIfInactive();
    m_status = ProcessSubgoals();
    return m_status;
}

void GoalProcreate::Terminate()
{
    UnpairChatPartners(*m_owner);
    m_status = eCompleted;
}

template <class Archive> void GoalProcreate::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        ar& boost::serialization::base_object<GoalComposite>(*this);
        CheckLoadedType(ar, GoalType::eProcreate);
    });
}

template void GoalProcreate::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalProcreate::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalProcreate)
