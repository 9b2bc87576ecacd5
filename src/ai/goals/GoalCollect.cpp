/*
 * Turns a list of object ids into one queue of walks, pick-ups and drops, then only runs that
 * queue. Activate plans every trip from where the objects lie at that moment, so an object moved
 * later is not followed to its new cell. It leaves the goal inactive, and the subgoals' result
 * assigned in Process is what takes it out of that state.
 */
#include "ai/goals/GoalCollect.h"

#include "ai/goals/GoalDropObj.h"
#include "ai/goals/GoalNavigate.h"
#include "ai/goals/GoalPickUpObj.h"
#include "core/HexGeometry.h"
#include "core/Log.h"
#include "creatures/Animal.h"
#include "objects/manager/GOM.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/vector.hpp>

GoalCollect::GoalCollect()
{
    m_type = GoalType::eCollect;
}

// The id list is copied, so later changes to the caller's list do not reach this goal.
GoalCollect::GoalCollect(const boost::shared_ptr<Animal>& owner,
                         const std::vector<int>& materialIDs, int column, int row,
                         bool completeOnDrop, bool forbidOnDrop)
    : GoalComposite(owner), m_materialIDs(materialIDs), m_target(column, row),
      m_completeOnDrop(completeOnDrop), m_forbidOnDrop(forbidOnDrop)
{
    m_type = GoalType::eCollect;
}

void GoalCollect::Activate()
{
    GOM& gom = *m_owner->GetGOM();
    for (int id : m_materialIDs) {
        const boost::shared_ptr<VGO> material = gom.GetObject(id);
        // An object that is gone is left out, and the others are still fetched.
        if (!material)
            continue;
        const sf::Vector2i at = material->GetPos();
        // Store-on-self has no site: every object counts as away from it.
        if (!m_storeOnSelf && HexDistance(at.x, at.y, m_target.x, m_target.y) <= 1)
            continue;
        if (m_storeOnSelf) {
            AddSubgoal(new GoalPickUpObj(m_owner, id, std::make_pair(false, true)));
        } else {
            // Added back to front, since the last subgoal runs first: walk to the object, pick it
            // up, walk to the target, drop it. With ids 7 and 9, the steps for 9 end up on top and
            // run first.
            AddSubgoal(new GoalDropObj(m_owner, id, m_completeOnDrop, m_forbidOnDrop, m_target.x,
                                       m_target.y));
            AddSubgoal(new GoalNavigate(m_owner, m_target.x, m_target.y, 0));
            AddSubgoal(new GoalPickUpObj(m_owner, id, false));
        }
        AddSubgoal(new GoalNavigate(m_owner, at.x, at.y, 0));
    }
}

int GoalCollect::Process()
{
    ActivateIfInactive();
    m_status = ProcessSubgoals();
    // Only logged: the failure is still returned unchanged.
    if (m_status == eEpicFailed && !m_owner->HasTask())
        Log("ALERT: GoalCollect no curTask");
    return m_status;
}

void GoalCollect::Terminate()
{
    m_status = eCompleted;
}

template <class Archive> void GoalCollect::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<GoalComposite>(*this);
        ar& m_target& m_completeOnDrop& m_forbidOnDrop& m_storeOnSelf& m_materialIDs;
        CheckLoadedType(ar, GoalType::eCollect);
    });
}

template void GoalCollect::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalCollect::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalCollect)
