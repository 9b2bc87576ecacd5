#include "creatures/DiseaseM.h"

#include "core/RandGen.h"

bool DiseaseM::RollExposure(int n)
{
    const int draw = m_enginePtrs.m_randGen->m_objRand.Next();
    return n > 0 && static_cast<float>(draw % n) > GetImmunityChance();
}

void DiseaseM::CatchSickness(int cause)
{
    m_caughtCauses.push_back(cause);
}
