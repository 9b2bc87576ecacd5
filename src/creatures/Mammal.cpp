/*
 * Runs a herd animal on top of Animal: a tick goes to the base class first and reaches the brain
 * only if the creature survived it. Migration is scored through FollowFamily, which is handed the
 * leader's own score as a callback; that score weighs a random draw over the animals nearby
 * against the herd size from the stats. Young come from the same Create as other mammals.
 */
#include "creatures/Mammal.h"

#include "core/Archive.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "creatures/CreatureFactory.h"
#include "creatures/FamilyUnit.h"
#include "objects/manager/GOM.h"
#include "world/map/LocalMap.h"

#include <boost/serialization/base_object.hpp>

namespace {

constexpr int kMigrate = 30; // the migrate evaluator's score to go
constexpr int kStay = -1;

} // namespace

boost::shared_ptr<Mammal> Mammal::Create(const ObjInitParams& params, const FamilyParams& family)
{
    return CreateCreature<Mammal>(params, family);
}

void Mammal::InitPtrs(const EnginePtrs& ptrs)
{
    // Only a damaged save loads a mammal without its brain; Animal's makes it a new one.
    if (m_brain == nullptr && ptrs.m_gom != nullptr && ptrs.m_gom->IsLoadingObjects())
        Log("ALERT: Mammal without brain, making a new one");
    // Must follow the check above, because this call fills in the missing brain.
    Animal::InitPtrs(ptrs);
}

void Mammal::LoadStats(const ObjInitParams& params, const FamilyParams& family)
{
    Animal::LoadStats(params, family);
    m_category = ObjType::eMammal;
}

bool Mammal::Update()
{
    if (!Animal::Update())
        return false;
    RunBrain();
    return true;
}

void Mammal::UpdateNeeds()
{
    if (!IsPeriod(24))
        return;
    m_needs.m_sleep -= 1.f;
    m_needs.m_water -= 1.f;
    m_needs.m_food -= 1.f;
}

bool Mammal::HandleMessage(const Telegram& telegram)
{
    // The short circuit means a telegram Animal has handled is not tried as a meal.
    return Animal::HandleMessage(telegram) || TakeMeal(telegram);
}

bool Mammal::Attack(const boost::shared_ptr<VGO>& target)
{
    const sf::Vector2i cell = GetPos();
    // Out of reach returns before the cooldown starts, so a failed attempt costs nothing.
    if (!target || !m_enginePtrs.m_localMap->IsVGOAdj(target, cell.x, cell.y, false))
        return false;
    m_fight.StartCooldown(m_fight.GetCoolDown());
    m_fight.AttackFists(target);
    return true;
}

bool Mammal::IsInRange(const boost::shared_ptr<VGO>& target)
{
    return target && StepsTo(target->m_id) < 2;
}

void Mammal::GiveBirth()
{
    const bool male = m_enginePtrs.m_randGen->m_objRand.NextUnit() >= 0.5f;
    const sf::Vector2i cell = GetPos();
    Create(ObjInitParams(cell.x, cell.y, m_group, m_name, m_enginePtrs),
           FamilyParams{m_family, 0, male});
}

int Mammal::GetMigrateDesirability()
{
    return FollowFamily(kMigrate, [this] { return GetLeaderDesirability(); });
}

int Mammal::GetLeaderDesirability()
{
    if (m_isMigrant)
        return kMigrate;
    // Between the periodic draws the score holds steady, so a migration under way is not abandoned
    // a tick later.
    if (!IsPeriod(4))
        return IsPursuingGoal(GoalType::eMigrate) ? kMigrate : kStay;
    const sf::Vector2i cell = GetPos();
    const int n = static_cast<int>(m_enginePtrs.m_localMap->GetAnimalsNear(cell.x, cell.y).size());
    if (n == 0)
        return kStay; // off the segments: no draw
    const int herdMax = ReadStatInt("stats", "herdMax", 0, 1000);
    // The draw runs from 0 to n - 1. With herdMax 10 it must reach 14, so 14 animals never trigger
    // a move, while 20 do in 6 draws of 20.
    const int d = m_enginePtrs.m_randGen->m_objRand.Next() % n;
    // The crowd must pass the herd's size by more than 3 before the leader may move it on.
    return d > herdMax + 3 ? kMigrate : kStay;
}

template <class Archive> void Mammal::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<Animal>(*this);
    SerializeBrain(ar, m_brain, *this);
}

template void Mammal::serialize(boost::archive::text_oarchive&, unsigned);
template void Mammal::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Mammal)
