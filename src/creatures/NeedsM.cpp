/*
 * Draws a new creature's starting needs, kills the creature when a need runs out, and turns each
 * need into a score that rises as the need falls. The three floats are the whole state: CheckDeath
 * and the scores read them as they stand. Randomize, CheckDeath and GetSleepDesirability follow
 * m_owner without a test, so SetOwner has to come first, after a load too.
 */
#include "creatures/NeedsM.h"

#include "core/Archive.h"
#include "core/Conversions.h"
#include "core/Counter.h"
#include "core/RandGen.h"
#include "creatures/Animal.h"
#include "objects/manager/GOM.h"

#include <cmath>

namespace {

constexpr float kComaSleep = 5.f; // a comatose creature neither sleeps nor dies of its sleep

int NeedDesirability(float need)
{
    // Keeps a negative need away from sqrt. Above 0 the curve takes over: a need of 25 scores 50,
    // one of 100 scores 10.
    if (need <= 0.f)
        return 100;
    return TruncToInt(90.f - 8.f * std::sqrt(need)); // a broken sheet's need may be huge
}

} // namespace

void NeedsM::Randomize()
{
    // The order of the draws is kept: the same seed gives the same needs.
    RandUnit& rand = m_owner->m_enginePtrs.m_randGen->m_objRand;
    m_sleep = static_cast<float>(50 + rand.Next() % 25);
    m_food = static_cast<float>(50 + rand.Next() % 50);
    m_water = static_cast<float>(50 + rand.Next() % 50);
}

bool NeedsM::CheckDeath()
{
    Animal& owner = *m_owner;
    if (!owner.IsPeriod2(3))
        return true;
    // Runs before the tests, so a sleep already below 0 is lifted to 5; hunger and thirst still
    // kill in a coma.
    if (owner.IsInComa())
        m_sleep = kComaSleep;
    const char* cause = nullptr;
    if (m_food <= 0.f)
        cause = "Starvation";
    else if (m_water <= 0.f)
        cause = "Thirst";
    else if (m_sleep <= 0.f)
        cause = "Sleep deprivation";
    if (cause == nullptr)
        return true;
    owner.SetCauseOfDeath(cause);
    owner.m_enginePtrs.m_gom->RemoveObject(owner.m_id);
    return false;
}

int NeedsM::GetThirstDesirability() const
{
    return NeedDesirability(m_water);
}

int NeedsM::GetHungerDesirability() const
{
    return NeedDesirability(m_food);
}

int NeedsM::GetSleepDesirability() const
{
    const int darkness = static_cast<int>(m_owner->m_enginePtrs.m_counter->GetDarkness(50));
    // At darkness 0, a sleep of 20 scores 45 and one of 60 scores -15: nothing clamps the result.
    return TruncToInt(75.f + 0.5f * static_cast<float>(-darkness) - 1.5f * m_sleep);
}

template <class Archive> void NeedsM::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_water& m_food& m_sleep;
}

template void NeedsM::serialize(boost::archive::text_oarchive&, unsigned);
template void NeedsM::serialize(SaveIn&, unsigned);
