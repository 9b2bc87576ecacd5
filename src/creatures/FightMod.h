#pragma once

#include "core/EnginePtrs.h"
#include "creatures/AttackPower.h"
#include "creatures/DamageInfo.h"

#include <boost/shared_ptr.hpp>

#include <list>
#include <string>

class Animal;
class VGO;

// A creature's fighting state: its combat numbers from the data sheet, the creature it is
// engaged with, the creatures engaged with it, the target the player ordered and the attack
// cooldown; the figures the combat goals weigh; the attacks and the resolution of a hit. It
// keeps the target and attacker links of both sides consistent.
//
// It holds its creature, which owns it: ReleaseAttackers at the creature's removal breaks that
// cycle. The logic thread fights; the player's commands (combat orders, the query panel's
// buttons) reach the links from the main thread. So the target, the ordered target and the
// attackers of every creature are behind combatMutex (core/GlobalLocks.h), which each operation
// that reads or writes them takes itself; the attacks and ApplyHit hold it only inside those
// operations. The other fields belong to the logic thread.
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

    // Derived values.

    // The creature's own blow: melee raised by the attack rewards, times the fitness of both
    // hands (front paws); from the creature itself.
    AttackPower GetAttackPower() const;
    // The dodge chance in percent: the sheet's, raised by "TRAITNIMBLE" for the player's
    // tribe, and down to half of it as stamina runs out.
    int GetDodgeChance() const;
    // True when the draw, mod 100, is below the dodge chance.
    bool RollDodge(int draw) const;
    std::string GetDodgeText() const;
    // Health at or below a fifth of the maximum (integer division).
    bool IsBadlyHurt() const;
    // The other creature's blow and health outweigh this one's: 5 x the power difference plus
    // the health difference above 300. False for anything but a registered creature.
    bool IsOutmatchedBy(int otherID) const;
    // The sheet's aggression, +50 for a warrior of the player's tribe.
    int GetAggression() const;
    // Aggression above 0 and at least 5 x the level.
    bool IsBraveEnough(int level) const;
    // The target while it is registered (-1 once it is gone); without one, the nearest hostile
    // creature within the range in hex steps, else -1. The hostile search runs without the
    // combat lock: it asks the tribes.
    int FindThreat(int range) const;

    // Targets.

    int GetTargetID() const;
    bool HasTarget() const;
    // Leaves any earlier target, then engages this one: the owner joins its attackers and
    // faces it. An id that names nothing is logged and kept.
    void Engage(int targetID);
    // Leaves the target's attackers; no target.
    void Disengage();
    // The answer to an attack: engages the attacker.
    void EngageAttacker(const boost::shared_ptr<VGO>& attacker);
    // Newest first, each id once.
    void AddAttacker(int id);
    // A copy, newest first.
    std::list<int> GetAttackers() const;
    // At the owner's removal: every attacker disengages (an id that names nothing any more is
    // dropped), the owner leaves its own target and lets go of the owner.
    void ReleaseAttackers();
    void SetOrderedTarget(int id);
    int GetOrderedTarget() const;
    bool HasOrderedTarget() const;
    void ClearOrderedTarget();

    // Cooldown.

    // The cooldown of an attack: the ticks, lengthened by "TRAITDEXTROUS" for the player's
    // tribe. The tick counts it down by 1 while it is above 0.
    void StartCooldown(float ticks);
    void AddCooldownTimer(float delta) { m_cooldownTimer += delta; }
    float GetCooldownTimer() const { return m_cooldownTimer; }
    float GetCoolDown() const { return m_coolDown; }

    // Attacks, each true. Every one costs a point of stamina first; a target that is no longer
    // registered ends it there. The target answers with the attack telegram: at once, or five
    // ticks on for a throw, when the thrown weapon lands.
    bool AttackThrow(const boost::shared_ptr<VGO>& target, const boost::shared_ptr<VGO>& weapon);
    // A blow with the weapon in hand, which the player's tribe's "TRAITSTRONG" raises.
    bool AttackSwing(const boost::shared_ptr<VGO>& target, const boost::shared_ptr<VGO>& weapon);
    // The bow looses an arrow, which strikes when it lands; no attack animation.
    bool AttackShoot(const boost::shared_ptr<VGO>& target, const boost::shared_ptr<VGO>& weapon);
    bool AttackFists(const boost::shared_ptr<VGO>& target);
    // The weapon's wear from a hit, and its name and durability after the hit text.
    void WeaponHitText(const boost::shared_ptr<VGO>& weapon, std::string& text);

    // One hit on the owner, with four draws of the object unit: the part struck, the drawn
    // attack, the bruise and cut shares. The body, its armour, the bleeding and the health take
    // it. The blow that takes the health to 0 or below names the killer, and for the player's
    // tribe counts the kill towards the objectives and in the timeline, once.
    DamageInfo ApplyHit(const AttackPower& attack);

    template <class Archive> void serialize(Archive& ar, unsigned);

    int m_dodgeChance = 0; // percent; from the data
    int m_aggression = 0;
    int m_baseMelee = 0; // an adult's in its prime; from the data
    int m_melee = 0;     // at the creature's age
    float m_cooldownTimer = 0.f;
    float m_coolDown = 0.f; // ticks between attacks; from the data

private:
    // The owner is of the player's tribe, which has the trait.
    bool HasTribeTrait(const std::string& trait) const;
    // The player's tribe's trait factor 1 + value for a member that has the trait, else 1.
    float TraitFactor(const std::string& trait) const;
    // The fighting module of a registered creature; null for anything else.
    FightMod* ModuleOf(int id) const;
    // The target as registered now, or null: the caller's pointer may outlive the object's stay.
    boost::shared_ptr<VGO> Registered(const boost::shared_ptr<VGO>& target) const;
    // The attack telegram to the target, delivered after the delay in ticks (0: at once).
    void SendAttack(const VGO& target, int delay) const;
    // The attack line of both sides.
    void SayAttack(VGO& target, const std::string& mine, const std::string& theirs) const;
    // The dodge lines of both sides; true when the target dodged.
    bool TargetDodges(VGO& target, const std::string& myDetail) const;

    // Behind combatMutex.
    int m_orderedTarget = 0;    // ordered by the player; -1 or 0 none
    std::list<int> m_attackers; // creatures engaged with the owner, newest first, no duplicates
    int m_target = -1;          // the creature the owner is engaged with; -1 none

    boost::shared_ptr<Animal> m_owner; // not saved: handed over again after a load
    EnginePtrs m_enginePtrs;
};
