/*
 * Activate makes the whole choice once: a bare body part, a clothing kind in stock for it and the
 * nearest piece of that kind, turned into three subgoals. Process then only runs those subgoals
 * and takes over their result. Nothing chosen is kept in the goal itself; the subgoals hold the
 * clothing's id and cell.
 */
#include "ai/goals/GoalWear.h"

#include "ai/goals/GoalNavigate.h"
#include "ai/goals/GoalPickUpObj.h"
#include "ai/goals/GoalStoreObjOnSelf.h"
#include "core/ObjInfo.h"
#include "core/RandGen.h"
#include "creatures/Human.h"
#include "objects/manager/GOM.h"
#include "tribes/UserTribe.h"

#include <boost/serialization/base_object.hpp>

GoalWear::GoalWear()
{
    m_type = GoalType::eWear;
}

GoalWear::GoalWear(const boost::shared_ptr<Animal>& owner) : GoalComposite(owner)
{
    m_type = GoalType::eWear;
}

void GoalWear::Activate()
{
    m_status = eActive;
    auto* member = dynamic_cast<Human*>(m_owner.get());
    if (member == nullptr) {
        Terminate();
        return;
    }
    for (BodyPart::Part part : member->m_body.GetFreeWearParts()) {
        const std::vector<ObjInfo> kinds = KindsInStock(*member, part);
        if (kinds.empty())
            continue;
        // The remainder turns the draw into an index: with three kinds, a draw of 7 picks
        // kinds[1]. The empty test above also keeps this from dividing by zero.
        const ObjInfo& kind =
            kinds[m_owner->m_enginePtrs.m_randGen->m_objRand.Next() % kinds.size()];
        // Only the first part in stock is tried, reachable or not.
        const boost::shared_ptr<VGO> clothing = m_owner->FindNearest(kind);
        if (!clothing)
            return;
        const sf::Vector2i cell = clothing->GetPos();
        // The steps are added in reverse: the walk, added last, has to come before the pick-up,
        // and the pick-up before the putting on.
        AddSubgoal(new GoalStoreObjOnSelf(m_owner, clothing->m_id, true));
        AddSubgoal(new GoalPickUpObj(m_owner, clothing->m_id, false));
        AddSubgoal(new GoalNavigate(m_owner, cell.x, cell.y, 0));
        return;
    }
    // Reached when no bare part has a suitable kind in stock.
    Terminate();
}

std::vector<ObjInfo> GoalWear::KindsInStock(Human& member, BodyPart::Part part) const
{
    GOM& gom = *m_owner->GetGOM();
    const boost::shared_ptr<UserTribe>& tribe = gom.m_tribeM.m_userTribe;
    std::vector<ObjInfo> kept;
    // Without a player tribe the list is empty, which Activate treats like a part with nothing in
    // stock.
    if (!tribe)
        return kept;
    for (const ObjInfo& kind : gom.GetWearablesForBodyPart(part)) {
        if (tribe->CountInContainers(kind) > 0 && member.m_body.HasWearChoice(part, kind))
            kept.push_back(kind);
    }
    return kept;
}

int GoalWear::Process()
{
    ActivateIfInactive();
    // Whatever the subgoals report, failure included, becomes the goal's own status.
    m_status = ProcessSubgoals();
    return m_status;
}

void GoalWear::Terminate()
{
    // (-1, -1) is no cell of the map, so HerdRoute::Of gives an empty route for a leader with this
    // target.
    m_owner->m_pathfinder.SetTarget(-1, -1);
    m_status = eCompleted;
}

template <class Archive> void GoalWear::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        ar& boost::serialization::base_object<GoalComposite>(*this);
        CheckLoadedType(ar, GoalType::eWear);
    });
}

template void GoalWear::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalWear::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalWear)
