/*
 * Ages a family's deaths by counters that step together and finds the oldest still recent enough.
 */
#include "creatures/FamilyUnit.h"

#include "core/Archive.h"

void FamilyUnit::IncrementCounters()
{
    for (auto& death : m_deaths)
        ++death.second;
}

std::string FamilyUnit::GetNameBefore(int n) const
{
    // With counters 9, 4 and 1 and n = 5, the second name is returned.
    for (const auto& death : m_deaths) {
        if (death.second < n)
            return death.first;
    }
    return "";
}

template <class Archive> void FamilyUnit::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_members& m_id& m_deaths;
}

template void FamilyUnit::serialize(boost::archive::text_oarchive&, unsigned);
template void FamilyUnit::serialize(SaveIn&, unsigned);
