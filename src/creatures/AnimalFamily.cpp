#include "creatures/Animal.h"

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
