#include "creatures/FamilyM.h"

#include "core/Archive.h"
#include "core/LoadRelease.h"
#include "objects/core/VGO.h"

#include <algorithm>

FamilyM::~FamilyM()
{
    Clear();
}

FamilyUnit* FamilyM::NewFamily(const boost::shared_ptr<VGO>& founder)
{
    ++m_nextFamilyId;
    auto* family = new FamilyUnit();
    if (founder)
        family->m_members.push_back(founder->m_id);
    family->m_id = m_nextFamilyId;
    m_families.push_back(family);
    return family;
}

void FamilyM::RemoveFamily(FamilyUnit* family)
{
    if (family == nullptr)
        return;
    // Deleted once, however often it was listed.
    const bool listed = std::find(m_families.begin(), m_families.end(), family) != m_families.end();
    m_families.remove(family);
    if (listed)
        delete family;
}

void FamilyM::IncrementCounters()
{
    for (FamilyUnit* family : m_families)
        family->IncrementCounters();
}

void FamilyM::Clear()
{
    for (FamilyUnit* family : m_families)
        delete family;
    m_families.clear();
}

template <class Archive> void FamilyM::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    if constexpr (Archive::is_loading::value) {
        Clear();
        // The families read into the list are the manager's, even when the read breaks off: a
        // refused load no longer frees those its creatures read (Animal's record).
        const auto own = [this] {
            for (const FamilyUnit* family : m_families)
                ReleaseOnRefusal::Forget(family);
        };
        try {
            ar& m_families;
        } catch (...) {
            own();
            throw;
        }
        own();
    } else {
        ar& m_families;
    }
    ar& m_nextFamilyId;
}

template void FamilyM::serialize(boost::archive::text_oarchive&, unsigned);
template void FamilyM::serialize(SaveIn&, unsigned);
