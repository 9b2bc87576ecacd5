/*
 * Spends a set time and then has the creature drink from one waterskin, which it knows only by id.
 * Each Process call passes the tick count to TimedStep and goes on only when the time is up and no
 * path is left to walk. A successful drink ends through Terminate, which clears the progress and
 * completes the goal.
 */
#include "ai/goals/GoalDrinkFromWaterskin.h"

#include "ai/goals/TimedStep.h"
#include "creatures/Animal.h"
#include "objects/items/Storage.h"
#include "objects/manager/GOM.h"

#include <boost/serialization/base_object.hpp>

GoalDrinkFromWaterskin::GoalDrinkFromWaterskin()
{
    m_type = GoalType::eDrinkFromWaterskin;
}

GoalDrinkFromWaterskin::GoalDrinkFromWaterskin(const boost::shared_ptr<Animal>& owner, int duration,
                                               int waterskinID)
    : Goal(owner), m_duration(duration), m_waterskinID(waterskinID)
{
    m_type = GoalType::eDrinkFromWaterskin;
}

void GoalDrinkFromWaterskin::Activate()
{
    m_status = eActive;
}

int GoalDrinkFromWaterskin::Process()
{
    ActivateIfInactive();
    // TimedStep stands first in the condition, so it runs on every call and the time also counts
    // while the creature is still walking.
    if (!TimedStep(*m_owner, m_ticks, m_duration) || !m_owner->m_pathfinder.IsPathEmpty())
        return m_status;
    // Looked up only now, at the end of the wait: a skin removed meanwhile, or an id of something
    // that is no Storage, gives null.
    const auto waterskin =
        boost::dynamic_pointer_cast<Storage>(m_owner->GetGOM()->GetObject(m_waterskinID));
    // A waterskin gone or dry fails: retrying would keep the thirst goal winning while the
    // creature never drinks, and its failure lets the next plan find ground water.
    if (!waterskin || !m_owner->DrinkFromContainer(waterskin)) {
        m_status = eFailed;
        return m_status;
    }
    Terminate();
    return m_status;
}

void GoalDrinkFromWaterskin::Terminate()
{
    m_owner->ClearProgress();
    m_status = eCompleted;
}

template <class Archive> void GoalDrinkFromWaterskin::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<Goal>(*this);
        // Saving and loading share this one order, so moving a field would make existing saves
        // load into the wrong members.
        ar& m_waterskinID& m_ticks& m_duration;
        CheckLoadedType(ar, GoalType::eDrinkFromWaterskin);
    });
}

template void GoalDrinkFromWaterskin::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalDrinkFromWaterskin::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalDrinkFromWaterskin)
