#pragma once

#include "creatures/BodyPart.h"

#include <string>

// The damage formula: defence takes 1 % off the attack per point, at most 80 %; never below 0.
float NetDamage(float attack, float defence);

// The record of one hit on a creature: the struck part, the attack as drawn (before the
// attacker's appendage efficiency weakens it), the defence, the bruise and cut dealt and the
// efficiency. Built by the fight code and
// returned by value; its net damage decides the fight clouds, its text goes to the attacker.
class DamageInfo {
public:
    DamageInfo(float attack, float defence, float efficiency, bool fourLegged,
               const std::string& targetName, int bruise, int cut, BodyPart::Part part);

    float GetNetDamage() const { return NetDamage(m_attack * m_efficiency, m_defense); }
    // "Attack: ", "Defense: " and "Net Damage: " lines, each figure truncated.
    static std::string GetNumbersText(float attack, float defence);
    // "<part name>: <label>: <amount>", the amount with no decimals.
    static std::string GetPartText(float amount, BodyPart::Part part, const std::string& label,
                                   bool fourLegged);
    // The hit text the player reads: the weakened attack, the defence and the net damage (the
    // health the hit took), the bruise and cut dealt, and how much the attacker's hurt appendage
    // took off.
    std::string GetText() const;

    std::string m_targetName;
    float m_attack = 0.f;
    float m_defense = 0.f;
    int m_bruiseDealt = 0;
    int m_cutDealt = 0;
    float m_efficiency = 1.f;
    BodyPart::Part m_part = BodyPart::eTorso;
    bool m_fourLegged = false; // neither a Homo nor a Human: parts are named as paws
};
