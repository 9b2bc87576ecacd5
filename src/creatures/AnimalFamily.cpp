#include "creatures/Animal.h"

#include "core/Log.h"
#include "creatures/FamilyUnit.h"
#include "objects/manager/GOM.h"

void Animal::RemoveFromFamily()
{
    if (m_family == nullptr || m_family->m_members.empty())
        return;
    if (m_family->m_members.size() == 1)
        m_enginePtrs.m_gom->m_familyM.RemoveFamily(m_family);
    else
        m_family->m_members.remove(m_id);
    // Not left pointing at a unit that a later last member deletes.
    m_family = nullptr;
}

void Animal::FormFamily(int spouseID)
{
    if (spouseID == m_id) {
        // The spouse's leaving would delete the unit just made for both.
        Log("ERROR: Creature can't form a family with itself", m_id);
        return;
    }
    GOM& gom = *m_enginePtrs.m_gom;
    RemoveFromFamily();
    m_family = gom.m_familyM.NewFamily(m_ownPtr);
    const boost::shared_ptr<Animal> spouse =
        boost::dynamic_pointer_cast<Animal>(gom.GetObject(spouseID));
    if (!spouse) {
        Log("ERROR: Spouse can't be removed from existing family");
        return;
    }
    spouse->RemoveFromFamily();
    m_family->AddMember(*spouse);
}

int Animal::GetSpouse(bool excludeDead) const
{
    if (m_family == nullptr) {
        Log("ERROR: No family found for this animal", GetPosText());
        return -1;
    }
    GOM& gom = *m_enginePtrs.m_gom;
    for (int id : m_family->m_members) {
        const boost::shared_ptr<Animal> member =
            boost::dynamic_pointer_cast<Animal>(gom.GetObject(id));
        // The creature itself is of its own sex.
        if (!member || !member->m_age.IsAdult() || member->IsMale() == IsMale())
            continue;
        // Dead, or away inside a building: no spouse now, and no other is tried.
        if (excludeDead && member->IsDead())
            return -1;
        return id;
    }
    return -1;
}

int Animal::FollowFamily(int go, const std::function<int()>& leading) const
{
    constexpr int kStay = -1;
    if (m_family == nullptr || m_family->m_members.empty())
        return kStay;
    const boost::shared_ptr<VGO> first = m_enginePtrs.m_gom->GetObject(m_family->m_members.front());
    if (!first)
        return kStay;
    if (first->m_id == m_id)
        return leading();
    const auto* leader = dynamic_cast<const Animal*>(first.get());
    if (leader != nullptr && leader->IsPursuingGoal(GoalType::eMigrate))
        return go;
    return IsPursuingGoal(GoalType::eMigrate) ? go : kStay;
}
