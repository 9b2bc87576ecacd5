#include "creatures/DamageInfo.h"

float NetDamage(float attack, float defence)
{
    const float factor = defence > 80.f ? 20.f : 100.f - defence;
    const float result = attack * factor / 100.f;
    return result < 0.f ? 0.f : result;
}

DamageInfo::DamageInfo(float attack, float defence, float efficiency, bool fourLegged,
                       const std::string& targetName, int bruise, int cut, BodyPart::Part part)
    : m_targetName(targetName), m_attack(attack), m_defense(defence), m_bruiseDealt(bruise),
      m_cutDealt(cut), m_efficiency(efficiency), m_part(part), m_fourLegged(fourLegged)
{
}
