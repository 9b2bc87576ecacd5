#include "ai/goals/CGoalDCombat.h"

#include "creatures/Human.h"

int CGoalDCombat::Process()
{
    if (m_status == eInactive) {
        if (auto* member = dynamic_cast<Human*>(m_owner.get()))
            member->m_dCombatMod.CompleteOrder();
    }
    return LeastGoal::Process();
}

template <class Archive> void CGoalDCombat::serialize(Archive& ar, unsigned)
{
    SerializeLeast(ar, *this);
}

template void CGoalDCombat::serialize(boost::archive::text_oarchive&, unsigned);
template void CGoalDCombat::serialize(boost::archive::text_iarchive&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(CGoalDCombat)
