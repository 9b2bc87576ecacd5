#pragma once

#include "creatures/AttackPower.h"
#include "creatures/DamageInfo.h"
#include "shell/EnginePtrs.h"

#include <boost/shared_ptr.hpp>

#include <list>
#include <string>

class Animal;
class VGO;

// A creature's fighting state: its combat numbers from the data sheet, the creature it is
// engaged with, the creatures engaged with it, the target the player ordered and the attack
// cooldown. It keeps the target and attacker links of both sides consistent. The attacks and
// the full hit resolution come with the fighting work.
//
// It holds its creature, which owns it: ReleaseAttackers at the creature's removal breaks that
// cycle. Logic thread; the lock that serialises the player's commands comes with the combat
// work.
class FightMod {
public:
    void SetOwner(const boost::shared_ptr<Animal>& owner, const EnginePtrs& ptrs);
    // A new creature: its aggression from the sheet; no target, no order, no cooldown.
    void LoadAggression();
    // At creation and after a load: melee, cooldown and dodge chance from the sheet. A cooldown
    // of 0 becomes 20 ticks, with a warning.
    void Load();
    // The melee strength for the creature's age.
    void RefreshMelee();

    // The dodge chance in percent: the sheet's, raised by "TRAITNIMBLE" for the player's
    // tribe, and down to half of it as stamina runs out.
    int GetDodgeChance() const;
    // True when the draw, mod 100, is below the dodge chance.
    bool RollDodge(int draw) const;
    std::string GetDodgeText() const;

    int GetTargetID() const { return m_target; }
    bool HasTarget() const { return m_target != -1; }
    // Leaves any earlier target, then engages this one: the owner joins its attackers and
    // faces it. An id that names nothing is logged and kept.
    void Engage(int targetID);
    // Leaves the target's attackers; no target.
    void Disengage();
    // The answer to an attack: engages the attacker.
    void EngageAttacker(const boost::shared_ptr<VGO>& attacker);
    // Newest first, each id once.
    void AddAttacker(int id);
    // At the owner's removal: every attacker disengages (an id that names nothing any more is
    // dropped), the owner leaves its own target and lets go of the owner.
    void ReleaseAttackers();
    void SetOrderedTarget(int id) { m_orderedTarget = id; }
    int GetOrderedTarget() const { return m_orderedTarget; }
    void ClearOrderedTarget() { m_orderedTarget = -1; }

    // The cooldown of an attack: the ticks, lengthened by "TRAITDEXTROUS" for the player's
    // tribe. The tick counts it down by 1 while it is above 0.
    void StartCooldown(float ticks);
    void AddCooldownTimer(float delta) { m_cooldownTimer += delta; }
    float GetCooldownTimer() const { return m_cooldownTimer; }
    float GetCoolDown() const { return m_coolDown; }

    // The attacks, each counting its calls until the hit resolution comes with the fighting
    // work; always true.
    bool AttackFists(const boost::shared_ptr<VGO>& target);
    bool AttackThrow(const boost::shared_ptr<VGO>& target, const boost::shared_ptr<VGO>& weapon);
    bool AttackShoot(const boost::shared_ptr<VGO>& target, const boost::shared_ptr<VGO>& weapon);
    bool AttackSwing(const boost::shared_ptr<VGO>& target, const boost::shared_ptr<VGO>& weapon);
    struct AttackCounts {
        int fists = 0, thrown = 0, shot = 0, swung = 0;
    };
    AttackCounts GetAttackCounts() const { return m_attackCounts; }

    // One hit on the owner. For now its health drops by the truncated net damage of the blow
    // against no defence, and a killing blow from an attacker that exists names it as the
    // cause of death; the record holds the torso, with no bruise or cut.
    DamageInfo ApplyHit(const AttackPower& attack);

    template <class Archive> void serialize(Archive& ar, unsigned);

    int m_dodgeChance = 0; // percent; from the data
    int m_aggression = 0;
    int m_baseMelee = 0; // an adult's in its prime; from the data
    int m_melee = 0;     // at the creature's age
    float m_cooldownTimer = 0.f;
    float m_coolDown = 0.f;     // ticks between attacks; from the data
    int m_orderedTarget = 0;    // ordered by the player; -1 or 0 none
    std::list<int> m_attackers; // creatures engaged with the owner, newest first, no duplicates
    int m_target = -1;          // the creature the owner is engaged with; -1 none

private:
    // The player's tribe's trait factor 1 + value for a member that has the trait, else 1.
    float TraitFactor(const std::string& trait) const;
    // The fighting module of a registered creature; null for anything else.
    FightMod* ModuleOf(int id) const;

    boost::shared_ptr<Animal> m_owner; // not saved: handed over again after a load
    EnginePtrs m_enginePtrs;
    AttackCounts m_attackCounts; // not saved
};
