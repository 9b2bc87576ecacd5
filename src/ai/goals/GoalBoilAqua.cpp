/*
 * Lets the owner work for a set number of ticks and then marks the water of one Storage as clean.
 * Until TimedStep reports the time as up, Process changes nothing else; after that it checks the
 * fire first and the waterskin second. The skin is kept as an id and looked up only at the end.
 */
#include "ai/goals/GoalBoilAqua.h"

#include "ai/goals/TimedStep.h"
#include "core/Log.h"
#include "core/ObjInfo.h"
#include "creatures/Animal.h"
#include "objects/items/Storage.h"
#include "objects/manager/GOM.h"

#include <boost/serialization/base_object.hpp>

GoalBoilAqua::GoalBoilAqua()
{
    m_type = GoalType::eBoilAqua;
}

GoalBoilAqua::GoalBoilAqua(const boost::shared_ptr<Animal>& owner, int duration, int waterskinID)
    : Goal(owner), m_duration(duration), m_waterskinID(waterskinID)
{
    m_type = GoalType::eBoilAqua;
}

void GoalBoilAqua::Activate()
{
    m_status = eActive;
}

int GoalBoilAqua::Process()
{
    ActivateIfInactive();
    if (!TimedStep(*m_owner, m_ticks, m_duration))
        return m_status;
    // The fire is looked for only once the time is up, so one that goes out and is lit again in
    // between does no harm.
    if (!m_owner->FindNearestByInfo(ObjInfo("Fire", "Camp"), 1)) {
        Log("Cannot boil water, fire is gone");
        m_status = eEpicFailed;
        return m_status;
    }
    const auto waterskin =
        boost::dynamic_pointer_cast<Storage>(m_owner->GetGOM()->GetObject(m_waterskinID));
    // A waterskin that is gone never comes back: waiting would hold the member for good.
    if (!waterskin) {
        m_status = eFailed;
        return m_status;
    }
    waterskin->m_cleanWater = true;
    m_owner->AddFeeling("Water cleaned", "");
    Terminate();
    return m_status;
}

void GoalBoilAqua::Terminate()
{
    m_owner->ClearProgress();
    m_status = eCompleted;
}

template <class Archive> void GoalBoilAqua::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<Goal>(*this);
        // The archive is read back in the order it was written, so the order of these fields is
        // part of the save format.
        ar& m_waterskinID& m_ticks& m_duration;
        CheckLoadedType(ar, GoalType::eBoilAqua);
    });
}

template void GoalBoilAqua::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalBoilAqua::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalBoilAqua)
