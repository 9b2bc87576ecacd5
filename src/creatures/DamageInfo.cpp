/*
 * Works out the net damage of a hit and words the hit for the player, the text taking its figure
 * from the same formula as GetNetDamage so that the two agree.
 */
#include "creatures/DamageInfo.h"

#include "core/Conversions.h"

float NetDamage(float attack, float defence)
{
    // An attack of 50 on defence 30 gives 50 * 70 / 100 = 35. At defence 80 the subtraction
    // reaches the same 20 as the cap, so there is no jump; a negative defence lifts the factor
    // above 100.
    const float factor = defence > 80.f ? 20.f : 100.f - defence;
    const float result = attack * factor / 100.f;
    // The factor is at least 20, so a result below 0 comes from a negative attack.
    return result < 0.f ? 0.f : result;
}

DamageInfo::DamageInfo(float attack, float defence, float efficiency, bool fourLegged,
                       const std::string& targetName, int bruise, int cut, BodyPart::Part part)
    : m_targetName(targetName), m_attack(attack), m_defense(defence), m_bruiseDealt(bruise),
      m_cutDealt(cut), m_efficiency(efficiency), m_part(part), m_fourLegged(fourLegged)
{
}

std::string DamageInfo::GetNumbersText(float attack, float defence)
{
    return "Attack: " + IntToString(TruncToInt(attack)) +
           "\nDefense: " + IntToString(TruncToInt(defence)) +
           "\nNet Damage: " + IntToString(TruncToInt(NetDamage(attack, defence))) + "\n";
}

std::string DamageInfo::GetPartText(float amount, BodyPart::Part part, const std::string& label,
                                    bool fourLegged)
{
    return BodyPart::PartName(part, fourLegged) + ": " + label + ": " + FloatToString(amount, 0);
}

std::string DamageInfo::GetText() const
{
    std::string text = "Damage to " + m_targetName + ":\n";
    text += GetNumbersText(m_attack * m_efficiency, m_defense) + "\n";
    // The bruise and cut come from the weakened attack already: shown as dealt.
    text += GetPartText(static_cast<float>(m_bruiseDealt), m_part, "Bruised", m_fourLegged) + "\n";
    text += GetPartText(static_cast<float>(m_cutDealt), m_part, "Cut", m_fourLegged) + "\n";
    // Just below 1 the line still shows, as "0%": the percentage has no decimals.
    if (m_efficiency != 1.f) {
        // An efficiency of 0.75 prints as 25%.
        text += "Reduced by " + FloatToString((1.f - m_efficiency) * 100.f, 0) + "% due to \n" +
                "attacker's appendage damage\n";
    }
    return text + "\n";
}
