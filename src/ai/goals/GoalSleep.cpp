#include "ai/goals/GoalSleep.h"

#include "creatures/Animal.h"
#include "world/map/LocalMap.h"

#include <boost/serialization/base_object.hpp>

namespace {
constexpr int kSleepStep = 48;
constexpr int kSignPeriod = 200;
// A multiple of both periods: the count runs round it, so it never overflows and keeps both
// beats.
constexpr int kSleepCycle = 1200;
constexpr float kRested = 95.f;
constexpr float kSleepGain = 1.2f;
// A desirability below this wakes the sleeper.
constexpr int kWakeBelow = -25;
} // namespace

GoalSleep::GoalSleep()
{
    m_type = GoalType::eSleep;
}

GoalSleep::GoalSleep(const boost::shared_ptr<Animal>& owner) : Goal(owner)
{
    m_type = GoalType::eSleep;
}

void GoalSleep::Activate()
{
    m_status = eActive;
    n = 0;
    isComfortable = false;
    m_owner->AddFeeling("Sleeping", "");
}

bool GoalSleep::SleepStep()
{
    NeedsM& needs = m_owner->m_needs;
    m_owner->SetProgress(needs.m_sleep * 100.f / kRested);
    m_owner->SetProgressBar("ProgressBlue");
    if (needs.m_sleep >= kRested || needs.GetSleepDesirability() < kWakeBelow)
        return false;
    needs.m_sleep += kSleepGain;
    isComfortable = false;
    return true;
}

int GoalSleep::Process()
{
    ActivateIfInactive();
    n = n % kSleepCycle + 1;
    if (n % kSleepStep == 0 && !SleepStep()) {
        Terminate();
        return m_status;
    }
    if (n % kSignPeriod == 0) {
        const sf::Vector2f pixel = m_owner->GetPixelPos();
        m_owner->GetLocalMap()->m_objectEffects.AddSleepEffect(pixel);
    }
    return m_status;
}

void GoalSleep::Terminate()
{
    m_owner->ClearProgress();
    m_owner->AddComfort(-1);
    m_status = eCompleted;
}

// Its own table: the goal part before the format number, and each later field in its own guard.
template <class Archive> void GoalSleep::serialize(Archive& ar, unsigned)
{
    ar& boost::serialization::base_object<Goal>(*this);
    GuardSerialize("ALERT: Exception GoalSleep n goal", [&] {
        SaveFormat(ar, 0, this);
        ar& n;
    });
    GuardSerialize("ALERT: Exception GoalSleep isComfortable goal", [&] { ar& isComfortable; });
    CheckLoadedType(ar, GoalType::eSleep);
}

template void GoalSleep::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalSleep::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalSleep)
