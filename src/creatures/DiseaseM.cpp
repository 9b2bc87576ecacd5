#include "creatures/DiseaseM.h"

#include "core/Archive.h"
#include "core/RandGen.h"
#include "creatures/Animal.h"

bool DiseaseM::RollExposure(int n)
{
    const int draw = m_enginePtrs.m_randGen->m_objRand.Next();
    return n > 0 && static_cast<float>(draw % n) > GetImmunityChance();
}

void DiseaseM::CatchSickness(int cause)
{
    m_caughtCauses.push_back(cause);
}

template <class Archive> void DiseaseM::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
}

template void DiseaseM::serialize(boost::archive::text_oarchive&, unsigned);
template void DiseaseM::serialize(boost::archive::text_iarchive&, unsigned);
