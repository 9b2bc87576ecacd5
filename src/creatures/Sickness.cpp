/*
 * Keeps the record of one illness. LoadFlags looks its entry up by m_name, so it has to follow
 * Set, and RevealSign copies signs one at a time from m_signs into m_symptoms.
 */
#include "creatures/Sickness.h"

#include "core/Archive.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"

#include <algorithm>

void Sickness::Set(const std::string& name, const std::vector<std::string>& signs, int duration)
{
    m_name = name;
    m_signs = signs;
    m_duration = duration;
}

void Sickness::LoadFlags(const EnginePtrs& ptrs)
{
    const XMLDoc* doc = SheetOf(ptrs.m_xmlStore, &XMLStore::m_localMapSheet);
    m_immunityFlag = ReadCCCFloat(doc, "sickness", m_name, "immunity") != 0.f;
    m_shamanHelp = ReadCCCFloat(doc, "sickness", m_name, "shamanHelp") != 0.f;
}

bool Sickness::HasSymptom(const std::string& name) const
{
    return std::find(m_symptoms.begin(), m_symptoms.end(), name) != m_symptoms.end();
}

std::string Sickness::RevealSign(int r)
{
    // With no signs at all, 0 <= 0 returns here, which keeps the modulo below from dividing by
    // zero.
    if (m_signs.size() <= m_symptoms.size())
        return "";
    // The cast keeps the index in range for a negative r. With 3 signs, an r of 7 picks index 1.
    const std::string& sign = m_signs[static_cast<unsigned>(r) % m_signs.size()];
    if (HasSymptom(sign))
        return "";
    m_symptoms.push_back(sign);
    return sign;
}

template <class Archive> void Sickness::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    // The order is the save layout: moving a field would misread existing saves.
    ar& m_name& m_symptoms& m_signs& m_duration& m_remedy;
}

template void Sickness::serialize(boost::archive::text_oarchive&, unsigned);
template void Sickness::serialize(SaveIn&, unsigned);
