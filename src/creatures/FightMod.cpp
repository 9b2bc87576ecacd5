/*
 * Runs one creature's side of a fight. An attack method spends stamina, looks the target up
 * afresh, speaks for both sides and sends an attack telegram; swings and fists also roll the
 * target's dodge and hand it an AttackPower, while ApplyHit turns such a power into wounds on the
 * owner. Engaging is a two-sided link, the owner's m_target and an entry in the other module's
 * m_attackers, so both halves change under one recursive combatMutex. SetOwner has to come first,
 * because nearly everything else reads the owner or the engine pointers, and ReleaseAttackers ends
 * the module's use by dropping the owner.
 */
#include "creatures/FightMod.h"

#include "core/Archive.h"
#include "core/Conversions.h"
#include "core/Counter.h"
#include "core/GlobalLocks.h"
#include "core/HexGeometry.h"
#include "core/Log.h"
#include "core/ObjType.h"
#include "core/RandGen.h"
#include "core/Telegram.h"
#include "creatures/Animal.h"
#include "creatures/Human.h"
#include "events/AchieveMg.h"
#include "events/EventsM.h"
#include "events/Reward.h"
#include "objects/items/Weapon.h"
#include "objects/manager/GOM.h"

#include <algorithm>

namespace {

constexpr int kThrowDelay = 5; // ticks until a thrown weapon's target answers

} // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

void FightMod::SetOwner(const boost::shared_ptr<Animal>& owner, const EnginePtrs& ptrs)
{
    m_owner = owner;
    m_enginePtrs = ptrs;
}

void FightMod::LoadAggression()
{
    m_aggression = m_owner->ReadStatInt("combat", "aggression", 0, 100);
    {
        LockGuard lock(combatMutex);
        m_target = -1;
        m_orderedTarget = 0;
    }
    m_cooldownTimer = 0.f;
}

void FightMod::Load()
{
    m_baseMelee = m_owner->ReadStatInt("combat", "melee", 0, 10000);
    m_coolDown = m_owner->ReadStatIn("combat", "coolDown", 0.f, 100000.f);
    if (m_coolDown == 0.f) {
        Log("WARNING: Animal cooldown not set", m_owner->GetPosText());
        m_coolDown = 20.f;
    }
    m_dodgeChance = m_owner->ReadStatInt("combat", "dodgeChance", 0, 100);
    // Comes after m_baseMelee is read, which it scales.
    RefreshMelee();
}

void FightMod::RefreshMelee()
{
    // Scales from the untouched base, so repeated refreshes do not compound: a base of 40 at a
    // multiplier of 0.5 gives 20 however often this runs.
    m_melee = TruncToInt(static_cast<float>(m_baseMelee) * m_owner->m_age.GetAgeMultiplier());
}

// ---------------------------------------------------------------------------------------------
// Derived values

bool FightMod::HasTribeTrait(const std::string& trait) const
{
    // The trait data belongs to the player's tribe, so membership is tested first; a creature of
    // another tribe gets false here and a factor of 1 from TraitFactor.
    return m_owner->IsPlayerTribe() && m_enginePtrs.m_gom->m_tribeData.HasTrait(trait);
}

float FightMod::TraitFactor(const std::string& trait) const
{
    if (!HasTribeTrait(trait))
        return 1.f;
    // The stored value is a relative change: 0.25 gives a factor of 1.25, and a negative value
    // lowers the result.
    return 1.f + m_enginePtrs.m_gom->m_tribeData.GetTraitValue(trait);
}

AttackPower FightMod::GetAttackPower() const
{
    AttackPower attack;
    attack.power =
        static_cast<float>(m_melee) * (1.f + m_owner->GetRewardMod(RewardType::eStrengthMod));
    // The two hands multiply, so 0.5 and 0.8 leave 0.4, and one useless hand at 0 brings the whole
    // blow to 0. The efficiency travels beside the power instead of being folded into it, because
    // ApplyHit multiplies it in after the random draw.
    attack.efficiency = m_owner->GetPartEfficiency(BodyPart::eRightHand) *
                        m_owner->GetPartEfficiency(BodyPart::eLeftHand);
    // ApplyHit looks the attackerId up to name who struck and to credit a kill.
    attack.sourceId = attack.attackerId = m_owner->m_id;
    return attack;
}

int FightMod::GetDodgeChance() const
{
    const Motor& motor = m_owner->m_motor;
    const float maxStamina = motor.GetMaxStamina();
    // A damaged save may leave no stamina base: the creature counts as exhausted.
    const float fresh = maxStamina > 0.f ? motor.m_stamina / maxStamina : 0.f;
    // Stamina scales the chance between half and full: a sheet value of 40 without the trait gives
    // 40 when fresh, 30 at half stamina and 20 when exhausted.
    const float chance =
        static_cast<float>(m_dodgeChance) * TraitFactor("TRAITNIMBLE") * (fresh * 0.5f + 0.5f);
    // Only the lower end is limited. A chance of 100 or more is possible and makes RollDodge
    // succeed on every draw.
    return chance < 0.f ? 0 : TruncToInt(chance);
}

bool FightMod::RollDodge(int draw) const
{
    // Against a chance of 30, a draw of 129 leaves 29 and dodges, while 130 leaves 30 and does
    // not.
    return draw % 100 < GetDodgeChance();
}

std::string FightMod::GetDodgeText() const
{
    return "Dodge Chance: " + std::to_string(GetDodgeChance()) + "%";
}

bool FightMod::IsBadlyHurt() const
{
    // The division rounds down: a maximum of 99 puts the limit at 19.
    return m_owner->GetHealth() <= m_owner->GetMaxHealth() / 5;
}

bool FightMod::IsOutmatchedBy(int otherID) const
{
    const boost::shared_ptr<VGO> object = m_enginePtrs.m_gom->GetObject(otherID);
    const auto* other = dynamic_cast<const Animal*>(object.get());
    // The cast of a null pointer is null too, so an id that names nothing and an object that is no
    // creature both end here.
    if (other == nullptr || !IsAnimalType(other->m_category))
        return false;
    const AttackPower theirs = other->m_fight.GetAttackPower();
    const AttackPower mine = GetAttackPower();
    const float po = theirs.power * theirs.efficiency;
    const float ps = mine.power * mine.efficiency;
    const float ho = static_cast<float>(other->GetHealth());
    const float hs = static_cast<float>(m_owner->GetHealth());
    // Power counts five times as much as health. A blow of 60 against 20 and a health of 150
    // against 40 give 200 + 110 = 310, which is outmatched; with equal health the same blows give
    // only 200.
    return 5.f * (po - ps) + (ho - hs) > 300.f;
}

int FightMod::GetAggression() const
{
    const auto* member = dynamic_cast<const Human*>(m_owner.get());
    const bool warrior = m_owner->IsPlayerTribe() && member != nullptr &&
                         member->m_career.HasProfession(Profession::eWarrior);
    // The bonus is added on top of the sheet's value, so the sum can pass 100.
    return m_aggression + (warrior ? 50 : 0);
}

bool FightMod::IsBraveEnough(int level) const
{
    const int aggression = GetAggression();
    // The first test matters at level 0, where 5 * level is 0 and a creature without aggression
    // would otherwise pass. Level 7 needs 35.
    return aggression > 0 && aggression >= 5 * level;
}

int FightMod::FindThreat(int range) const
{
    const int target = GetTargetID();
    // An engaged creature whose target is gone reports no threat; the search for hostiles below
    // runs only when there is no target at all.
    if (target != -1)
        return m_enginePtrs.m_gom->GetObject(target) ? target : -1;
    const boost::shared_ptr<VGO> hostile = m_owner->IsHostileNear(range);
    if (!hostile)
        return -1;
    const sf::Vector2i from = m_owner->GetPos();
    const sf::Vector2i to = hostile->GetPos();
    return HexDistance(from.x, from.y, to.x, to.y) <= range ? hostile->m_id : -1;
}

// ---------------------------------------------------------------------------------------------
// Targets

FightMod* FightMod::ModuleOf(int id) const
{
    boost::shared_ptr<VGO> object = m_enginePtrs.m_gom->GetObject(id);
    // The object manager keeps the creature alive beyond this call.
    auto* creature = dynamic_cast<Animal*>(object.get());
    return creature != nullptr ? &creature->m_fight : nullptr;
}

int FightMod::GetTargetID() const
{
    LockGuard lock(combatMutex);
    return m_target;
}

bool FightMod::HasTarget() const
{
    LockGuard lock(combatMutex);
    return m_target != -1;
}

void FightMod::Engage(int targetID)
{
    // Held across both halves of the link, so that no other thread sees the new target without its
    // attacker entry. Disengage and AddAttacker take the same mutex again, which works only
    // because it is recursive.
    LockGuard lock(combatMutex);
    if (targetID == -1)
        Log("ALERT: Engage target is NULL");
    // Has to precede the assignment, as Disengage finds the old target through m_target. Engaging
    // the same target again takes the owner off its list and puts it back at the front.
    if (m_target != -1)
        Disengage();
    m_target = targetID;
    boost::shared_ptr<VGO> target = m_enginePtrs.m_gom->GetObject(targetID);
    if (!target) {
        Log("ALERT: Engage target doesn't exist", targetID);
        return;
    }
    // A target that is not a creature has no module, so the link then stays one-sided.
    if (FightMod* other = ModuleOf(targetID))
        other->AddAttacker(m_owner->m_id);
    m_owner->m_sprite.FaceTowards(target->GetPos().x);
}

void FightMod::Disengage()
{
    LockGuard lock(combatMutex);
    if (m_target != -1) {
        // A target that has gone has no list to leave; m_target is cleared all the same.
        if (FightMod* other = ModuleOf(m_target))
            other->m_attackers.remove(m_owner->m_id);
    }
    m_target = -1;
}

void FightMod::EngageAttacker(const boost::shared_ptr<VGO>& attacker)
{
    Engage(attacker->m_id);
}

void FightMod::AddAttacker(int id)
{
    LockGuard lock(combatMutex);
    // An id already listed keeps its place instead of moving to the front.
    if (std::find(m_attackers.begin(), m_attackers.end(), id) == m_attackers.end())
        m_attackers.push_front(id);
}

std::list<int> FightMod::GetAttackers() const
{
    LockGuard lock(combatMutex);
    return m_attackers;
}

void FightMod::ReleaseAttackers()
{
    LockGuard lock(combatMutex);
    while (!m_attackers.empty()) {
        const int id = m_attackers.front();
        FightMod* attacker = ModuleOf(id);
        // Reads another creature's m_target directly, which is allowed because the one combatMutex
        // covers every module.
        if (attacker != nullptr && attacker->m_target != m_owner->m_id) {
            Log("WARNING: Attackerlist or attacker->m_target is wrong", m_owner->m_id);
            Log("WARNING: attacker", id);
            break;
        }
        // The attacker's Disengage looks this owner up in the object manager to take itself off
        // m_attackers. If the owner is no longer registered, that lookup fails and the entry stays
        // for the check below.
        if (attacker != nullptr)
            attacker->Disengage();
        // An attacker that is gone, or whose leaving did not reach this list, is dropped here:
        // the loop ends whatever the list holds.
        if (!m_attackers.empty() && m_attackers.front() == id)
            m_attackers.pop_front();
    }
    // Has to come before the reset, since Disengage uses the owner's id to leave the target's
    // list. Afterwards m_owner is null, and methods that read it must not be called until SetOwner
    // runs again.
    Disengage();
    m_owner.reset();
    m_target = -1;
}

void FightMod::SetOrderedTarget(int id)
{
    LockGuard lock(combatMutex);
    m_orderedTarget = id;
}

int FightMod::GetOrderedTarget() const
{
    LockGuard lock(combatMutex);
    return m_orderedTarget;
}

bool FightMod::HasOrderedTarget() const
{
    LockGuard lock(combatMutex);
    // Covers both empty values: 0 from a new creature and -1 from ClearOrderedTarget.
    return m_orderedTarget > 0;
}

void FightMod::ClearOrderedTarget()
{
    LockGuard lock(combatMutex);
    m_orderedTarget = -1;
}

void FightMod::StartCooldown(float ticks)
{
    // Replaces what was left of the timer instead of adding to it.
    m_cooldownTimer = ticks * TraitFactor("TRAITDEXTROUS");
}

// ---------------------------------------------------------------------------------------------
// Attacks

boost::shared_ptr<VGO> FightMod::Registered(const boost::shared_ptr<VGO>& target) const
{
    return target ? m_enginePtrs.m_gom->GetObject(target->m_id) : target;
}

void FightMod::SendAttack(const VGO& target, int delay) const
{
    m_enginePtrs.m_gom->m_messenger.Dispatch(m_enginePtrs.m_counter->FutureTick(delay),
                                             m_owner->m_id, target.m_id, MsgType::eAttack);
}

void FightMod::SayAttack(VGO& target, const std::string& mine, const std::string& theirs) const
{
    m_owner->Say(mine, "At " + target.GetName());
    target.Say(m_owner->GetName() + " attacks!", theirs);
}

bool FightMod::TargetDodges(VGO& target, const std::string& myDetail) const
{
    if (!target.RollDodge())
        return false;
    m_owner->Say(target.GetName() + " dodges my attack!", myDetail);
    target.Say("I dodge the attack by " + m_owner->GetName(), target.GetDodgeText());
    return true;
}

bool FightMod::AttackThrow(const boost::shared_ptr<VGO>& target,
                           const boost::shared_ptr<VGO>& weapon)
{
    m_owner->m_motor.AddStamina(-1.f);
    const boost::shared_ptr<VGO> struck = Registered(target);
    if (!struck || !weapon)
        return true;
    const std::string name = weapon->GetName();
    SayAttack(*struck, "I throw my " + name, "Throwing " + name + " at me");
    const sf::Vector2i cell = struck->GetPos();
    // No dodge is rolled and no damage dealt in this method: the weapon is given only the cell
    // where the target stands now.
    if (auto* thrown = dynamic_cast<Weapon*>(weapon.get()))
        thrown->Throw(cell.x, cell.y);
    SendAttack(*struck, kThrowDelay);
    m_owner->RemoveContent(weapon->m_id);
    const sf::Vector2f at = struck->GetPixelPos();
    m_owner->m_sprite.AnimateAttack(at.x, at.y);
    return true;
}

bool FightMod::AttackSwing(const boost::shared_ptr<VGO>& target,
                           const boost::shared_ptr<VGO>& weapon)
{
    m_owner->m_motor.AddStamina(-1.f);
    const boost::shared_ptr<VGO> struck = Registered(target);
    if (!struck || !weapon)
        return true;
    const std::string name = weapon->GetName();
    SayAttack(*struck, "I swing my " + name, "Swings " + name + " at me");
    if (!TargetDodges(*struck, "And looks at me menacingly")) {
        const auto* held = dynamic_cast<const Weapon*>(weapon.get());
        AttackPower attack = held != nullptr ? held->GetAttackPower() : GetAttackPower();
        if (HasTribeTrait("TRAITSTRONG")) {
            Log("Adding effect of strong to weapon damage", m_owner->GetPosText());
            // GetAttackPower leaves this trait out, so it is applied once, here, and fists go
            // without it. A value of 0.2 raises a power of 30 to 36; the efficiency is untouched.
            attack.power *= TraitFactor("TRAITSTRONG");
        }
        std::string text = struck->ReceiveAttack(attack);
        // Runs only on a hit, so a dodged swing does not wear the weapon, and before the owner
        // speaks, so that the spoken detail includes the durability.
        WeaponHitText(weapon, text);
        m_owner->Say("The attack hits!", text);
    }
    const sf::Vector2f at = struck->GetPixelPos();
    m_owner->m_sprite.AnimateAttack(at.x, at.y);
    // Sent after a dodge as well: the target answers the attempt, not the wound.
    SendAttack(*struck, 0);
    return true;
}

bool FightMod::AttackShoot(const boost::shared_ptr<VGO>& target,
                           const boost::shared_ptr<VGO>& weapon)
{
    m_owner->m_motor.AddStamina(-1.f);
    // Shot at a target that has gone, as a swing at one: nothing more.
    const boost::shared_ptr<VGO> struck = Registered(target);
    if (!struck || !weapon)
        return true;
    const sf::Vector2i cell = struck->GetPos();
    if (auto* bow = dynamic_cast<Weapon*>(weapon.get()))
        bow->Shoot(cell.x, cell.y);
    // Wear is charged for each shot, since whether the arrow will hit is not known here.
    weapon->AddDurability(-weapon->ReadStat("decay", "default"));
    SayAttack(*struck, "I shoot my " + weapon->GetName(), "A projectile flies towards me");
    SendAttack(*struck, 0);
    return true;
}

bool FightMod::AttackFists(const boost::shared_ptr<VGO>& target)
{
    m_owner->m_motor.AddStamina(-1.f);
    const boost::shared_ptr<VGO> struck = Registered(target);
    if (!struck)
        return true;
    SayAttack(*struck, "I swing my fists furiously", "Swings its front appendages at me");
    if (!TargetDodges(*struck, "")) {
        const std::string text = struck->ReceiveAttack(GetAttackPower());
        m_owner->Say("The attack hits!", text);
    }
    SendAttack(*struck, 0);
    const sf::Vector2f at = struck->GetPixelPos();
    m_owner->m_sprite.AnimateAttack(at.x, at.y);
    return true;
}

void FightMod::WeaponHitText(const boost::shared_ptr<VGO>& weapon, std::string& text)
{
    // Worn first, so the text shows what is left after this hit.
    weapon->AddDurability(-weapon->ReadStat("decay", "default"));
    text += "\n" + weapon->GetName() + "\nDurability = " + FloatToString(weapon->m_durability, 0) +
            "\n";
}

// ---------------------------------------------------------------------------------------------
// Hits

DamageInfo FightMod::ApplyHit(const AttackPower& attack)
{
    RandUnit& rand = m_enginePtrs.m_randGen->m_objRand;
    Body& body = m_owner->m_body;
    // The four draws come from one shared random unit in a fixed order: part, attack, bruise, cut.
    // Reordering them changes the outcome for the same random state.
    const BodyPart::Part part = Body::HitLocation(rand.Next() % 6);
    const float defence = body.GetDefense(part);
    // The record takes the drawn attack and weakens it by the efficiency itself, once.
    const float drawn = rand.Normal(attack.power, attack.power / 5.f);
    const float strength = attack.efficiency * drawn;
    // The floor at 0 keeps a fully stopped blow from turning into a gain of health when the damage
    // is subtracted below.
    const float damage = std::max(0.f, NetDamage(strength, defence));
    const int idamage = TruncToInt(damage);
    // The shares are drawn independently and need not add up to 1. Damage of 20 with shares of
    // 0.75 and 0.5 gives a bruise of 15 and a cut of 10, while health still loses 20. A negative
    // share is cut to 0.
    const float bruiseShare = rand.Normal(0.5f, 0.5f);
    const float cutShare = rand.Normal(0.5f, 0.5f);
    const int bruise = std::max(0, TruncToInt(bruiseShare * damage));
    const int cut = std::max(0, TruncToInt(cutShare * damage));
    // Has to be read before AddHealth, or the killing blow could not be told from later ones. At
    // health 5 a blow of 8 finds the creature alive and leaves it at -3; the next blow finds it
    // already gone.
    const bool aliveBefore = !m_owner->IsHealthGone();
    body.AddPartBruise(part, bruise);
    body.AddPartCut(part, cut);
    body.WearDamage(part, idamage);
    m_owner->AddBleeding(cut);
    m_owner->AddHealth(-idamage);
    DamageInfo info(drawn, defence, attack.efficiency, !IsHomoType(m_owner->m_category),
                    m_owner->GetName(), bruise, cut, part);

    const boost::shared_ptr<VGO> attacker = m_enginePtrs.m_gom->GetObject(attack.attackerId);
    // The wounds are already dealt by now: without its attacker the hit still hurts, but no line
    // is spoken and no killer named or credited.
    if (!attacker) {
        Log("WARNING: Attacker in damageInfo does not exist");
        return info;
    }
    m_owner->Say(attacker->GetName() + " hits me", info.GetText());
    if (!m_owner->IsHealthGone())
        return info;
    m_owner->SetCauseOfDeath("Killed by " + attacker->GetName());
    // Health stays at or below 0 until the creature's next tick: later blows are not kills.
    if (aliveBefore && attacker->IsPlayerTribe()) {
        m_enginePtrs.m_achieveMg->CountTarget(m_owner->m_category, AchievementType::eKilled);
        m_enginePtrs.m_eventsM->m_timeline.Append(
            TimelineEvent(m_enginePtrs.m_counter->GetDay(),
                          attacker->GetName() + " killed " + m_owner->GetName()));
    }
    return info;
}

// ---------------------------------------------------------------------------------------------
// Save record

template <class Archive> void FightMod::serialize(Archive& ar, unsigned)
{
    // A load fills a creature no other thread reaches yet; a save reads under the lock, which
    // the whole save already holds (before the file lock).
    std::unique_lock<std::recursive_mutex> lock(combatMutex, std::defer_lock);
    if constexpr (Archive::is_saving::value)
        lock.lock();
    SaveFormat(ar, 0, this);
    // This order is the record's layout, so saving and loading share it. Melee, cooldown length
    // and dodge chance are not in it; Load reads them from the sheet again, once SetOwner has
    // restored the owner.
    ar& m_orderedTarget& m_aggression& m_target& m_attackers& m_cooldownTimer;
}

// The template's body is visible only in this source file, so each archive type in use has to be
// instantiated here, or linking fails.
template void FightMod::serialize(boost::archive::text_oarchive&, unsigned);
template void FightMod::serialize(SaveIn&, unsigned);
