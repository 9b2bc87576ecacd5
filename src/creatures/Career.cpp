#include "creatures/Career.h"

#include <algorithm>

void Career::AddProfession(Profession::Type profession)
{
    if (!HasProfession(profession))
        m_professions.push_back(profession);
}

bool Career::HasProfession(Profession::Type profession) const
{
    return std::find(m_professions.begin(), m_professions.end(), profession) != m_professions.end();
}
