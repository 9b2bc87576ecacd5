#include "creatures/FightMod.h"

#include "core/Archive.h"
#include "core/Conversions.h"
#include "core/Log.h"
#include "core/ObjType.h"
#include "creatures/Animal.h"
#include "objects/manager/GOM.h"

void FightMod::SetOwner(const boost::shared_ptr<Animal>& owner, const EnginePtrs& ptrs)
{
    m_owner = owner;
    m_enginePtrs = ptrs;
}

void FightMod::LoadAggression()
{
    m_aggression = m_owner->ReadStatInt("combat", "aggression", 0, 100);
    m_target = -1;
    m_orderedTarget = 0;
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
    RefreshMelee();
}

void FightMod::RefreshMelee()
{
    m_melee = TruncToInt(static_cast<float>(m_baseMelee) * m_owner->m_age.GetAgeMultiplier());
}

float FightMod::TraitFactor(const std::string& trait) const
{
    const TribeData& traits = m_enginePtrs.m_gom->m_tribeData;
    if (m_owner->IsPlayerTribe() && traits.HasTrait(trait))
        return 1.f + traits.GetTraitValue(trait);
    return 1.f;
}

int FightMod::GetDodgeChance() const
{
    const Motor& motor = m_owner->m_motor;
    const float maxStamina = motor.GetMaxStamina();
    // A damaged save may leave no stamina base: the creature counts as exhausted.
    const float fresh = maxStamina > 0.f ? motor.m_stamina / maxStamina : 0.f;
    const float chance =
        static_cast<float>(m_dodgeChance) * TraitFactor("TRAITNIMBLE") * (fresh * 0.5f + 0.5f);
    return chance < 0.f ? 0 : TruncToInt(chance);
}

bool FightMod::RollDodge(int draw) const
{
    return draw % 100 < GetDodgeChance();
}

std::string FightMod::GetDodgeText() const
{
    return "Dodge Chance: " + std::to_string(GetDodgeChance()) + "%";
}

FightMod* FightMod::ModuleOf(int id) const
{
    boost::shared_ptr<VGO> object = m_enginePtrs.m_gom->GetObject(id);
    // The object manager keeps the creature alive beyond this call.
    auto* creature = dynamic_cast<Animal*>(object.get());
    return creature != nullptr ? &creature->m_fight : nullptr;
}

void FightMod::Engage(int targetID)
{
    if (targetID == -1)
        Log("ALERT: Engage target is NULL");
    if (m_target != -1)
        Disengage();
    m_target = targetID;
    boost::shared_ptr<VGO> target = m_enginePtrs.m_gom->GetObject(targetID);
    if (!target) {
        Log("ALERT: Engage target doesn't exist", targetID);
        return;
    }
    if (FightMod* other = ModuleOf(targetID))
        other->AddAttacker(m_owner->m_id);
    m_owner->m_sprite.FaceTowards(target->GetPos().x);
}

void FightMod::Disengage()
{
    if (m_target != -1) {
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
    for (int attacker : m_attackers) {
        if (attacker == id)
            return;
    }
    m_attackers.push_front(id);
}

void FightMod::ReleaseAttackers()
{
    while (!m_attackers.empty()) {
        const int id = m_attackers.front();
        FightMod* attacker = ModuleOf(id);
        if (attacker != nullptr && attacker->m_target != m_owner->m_id) {
            Log("WARNING: Attackerlist or attacker->m_target is wrong", m_owner->m_id);
            Log("WARNING: attacker", id);
            break;
        }
        if (attacker != nullptr)
            attacker->Disengage();
        // An attacker that is gone, or whose leaving did not reach this list, is dropped here:
        // the loop ends whatever the list holds.
        if (!m_attackers.empty() && m_attackers.front() == id)
            m_attackers.pop_front();
    }
    Disengage();
    m_owner.reset();
    m_target = -1;
}

void FightMod::StartCooldown(float ticks)
{
    m_cooldownTimer = ticks * TraitFactor("TRAITDEXTROUS");
}

bool FightMod::AttackFists(const boost::shared_ptr<VGO>& /*target*/)
{
    ++m_attackCounts.fists;
    return true;
}

bool FightMod::AttackThrow(const boost::shared_ptr<VGO>& /*target*/,
                           const boost::shared_ptr<VGO>& /*weapon*/)
{
    ++m_attackCounts.thrown;
    return true;
}

bool FightMod::AttackShoot(const boost::shared_ptr<VGO>& /*target*/,
                           const boost::shared_ptr<VGO>& /*weapon*/)
{
    ++m_attackCounts.shot;
    return true;
}

bool FightMod::AttackSwing(const boost::shared_ptr<VGO>& /*target*/,
                           const boost::shared_ptr<VGO>& /*weapon*/)
{
    ++m_attackCounts.swung;
    return true;
}

DamageInfo FightMod::ApplyHit(const AttackPower& attack)
{
    const float strength = attack.efficiency * attack.power;
    const int damage = TruncToInt(NetDamage(strength, 0.f));
    m_owner->AddHealth(-damage);
    DamageInfo info(strength, 0.f, attack.efficiency, !IsHomoType(m_owner->m_category),
                    m_owner->GetName(), 0, 0, BodyPart::eTorso);
    if (m_owner->IsHealthGone()) {
        if (boost::shared_ptr<VGO> attacker = m_enginePtrs.m_gom->GetObject(attack.attackerId))
            m_owner->SetCauseOfDeath("Killed by " + attacker->GetName());
    }
    return info;
}

template <class Archive> void FightMod::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_orderedTarget& m_aggression& m_target& m_attackers& m_cooldownTimer;
}

template void FightMod::serialize(boost::archive::text_oarchive&, unsigned);
template void FightMod::serialize(boost::archive::text_iarchive&, unsigned);
