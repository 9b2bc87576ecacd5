/*
 * Counts down a member's absence from the map, one unit per Process call, and then brings the
 * member back. Activate takes it off the map only if it has a task; otherwise the goal completes
 * at once. Terminate is the common way out and restores the member in either case.
 */
#include "ai/goals/GoalTradeMission.h"

#include "ai/goals/OffMap.h"
#include "core/IntRange.h"
#include "core/Log.h"
#include "creatures/Animal.h"

#include <boost/serialization/base_object.hpp>

GoalTradeMission::GoalTradeMission()
{
    m_type = GoalType::eTradeMission;
}

GoalTradeMission::GoalTradeMission(const boost::shared_ptr<Animal>& owner, int value)
    : Goal(owner), m_value(value)
{
    m_type = GoalType::eTradeMission;
}

void GoalTradeMission::Activate()
{
    Log("Activate GoalTradeMission");
    m_status = eActive;
    if (!m_owner->HasTask()) {
        Log("GoalTradeMission no task to activate, returning");
        // Terminate calls BringBackOnMap for a member that never left, so that function has to
        // cope with one still on the map.
        Terminate();
        return;
    }
    TakeOffMap(*m_owner);
}

int GoalTradeMission::Process()
{
    ActivateIfInactive();
    m_travelTime = AddWithinInt(m_travelTime, -1);
    Log("TradeMission travelTime", m_travelTime);
    // The count starts at 30 and the activating call already lowers it to 29. The 30th call
    // reaches 0 and the 31st reaches -1, which ends the trip.
    if (m_travelTime < 0) {
        BringBackOnMap(*m_owner);
        if (!m_owner->HasTask())
            Log("ALERT: Trademission no curTask");
        Log("Trade mission Returning");
        Terminate();
    }
    return m_status;
}

void GoalTradeMission::Terminate()
{
    BringBackOnMap(*m_owner);
    m_status = eCompleted;
}

template <class Archive> void GoalTradeMission::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<Goal>(*this);
        ar& m_travelTime& m_value;
        CheckLoadedType(ar, GoalType::eTradeMission);
    });
}

template void GoalTradeMission::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalTradeMission::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalTradeMission)
