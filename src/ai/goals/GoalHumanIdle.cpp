/*
 * Keeps a tribe member inside the tribe's area and has it tidy its load now and then. Activate
 * plans at most one walk, through WalkTo. Process runs that walk and, once no path is left, counts
 * standing ticks down to the next DropUnwantedObjects.
 */
#include "ai/goals/GoalHumanIdle.h"

#include "ai/goals/GoalNavigate.h"
#include "core/IntRange.h"
#include "creatures/Human.h"
#include "objects/manager/GOM.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"

#include <boost/serialization/base_object.hpp>

#include <algorithm>

namespace {
constexpr int kToolCheckPeriod = 99; // the check runs on the 100th standing tick
} // namespace

GoalHumanIdle::GoalHumanIdle()
{
    m_type = GoalType::eHumanIdle;
}

GoalHumanIdle::GoalHumanIdle(const boost::shared_ptr<Animal>& owner) : GoalComposite(owner)
{
    m_type = GoalType::eHumanIdle;
}

void GoalHumanIdle::WalkTo(sf::Vector2i cell, sf::Vector2i own)
{
    if (cell != own)
        AddSubgoal(new GoalNavigate(m_owner, cell.x, cell.y, 0));
}

void GoalHumanIdle::Activate()
{
    m_status = eActive;
    const boost::shared_ptr<UserTribe>& tribe = m_owner->GetGOM()->m_tribeM.m_userTribe;
    if (!tribe)
        return;
    const sf::Vector2i own = m_owner->GetPos();
    const LocalMap& map = *m_owner->GetLocalMap();
    // Being outside the area comes first: water and crowding are not looked at until the member is
    // back inside.
    if (!tribe->IsInInfluence(own.x, own.y)) {
        // An empty area answers (0, 0), which is no cell of it.
        const sf::Vector2i cell = tribe->GetRandomInfluenceCell();
        if (tribe->IsInInfluence(cell.x, cell.y))
            WalkTo(cell, own);
        return;
    }
    // Water is tested before crowding, so a cell that is both gets the wider radius of 3.
    if (map.m_waterLayer.GetWater(own.x, own.y) > 0)
        WalkTo(m_owner->RandomCellNear(own.x, own.y, 3), own);
    else if (map.m_cells[own.x][own.y].CountAnimals() > 1)
        WalkTo(m_owner->RandomCellNear(own.x, own.y, 1), own);
}

int GoalHumanIdle::Process()
{
    ActivateIfInactive();
    // Without subgoals the status is left active and the member goes on standing; an unconditional
    // call would complete the goal at once, as it does in GoalHide.
    if (HasSubgoals())
        m_status = ProcessSubgoals();
    // Walking ticks do not shorten the wait.
    if (!m_owner->m_pathfinder.IsPathEmpty())
        return m_status;
    const sf::Vector2i own = m_owner->GetPos();
    const boost::shared_ptr<UserTribe>& tribe = m_owner->GetGOM()->m_tribeM.m_userTribe;
    m_toolCheckTicks = std::min(m_toolCheckTicks, kToolCheckPeriod); // a loaded wait, at most
    // A new goal starts at 0 and so checks on its first standing tick inside the area. Outside it
    // the count keeps falling below 0, which makes the check due as soon as the member is back.
    if (m_toolCheckTicks <= 0 && tribe && tribe->IsInInfluence(own.x, own.y)) {
        // A walk that ended in this same tick may have set another status; this keeps the idling
        // going.
        m_status = eActive;
        if (const auto member = boost::dynamic_pointer_cast<Human>(m_owner))
            member->DropUnwantedObjects();
        m_toolCheckTicks = kToolCheckPeriod;
    } else {
        m_toolCheckTicks = AddWithinInt(m_toolCheckTicks, -1);
    }
    return m_status;
}

void GoalHumanIdle::Terminate()
{
    m_status = eCompleted;
}

template <class Archive> void GoalHumanIdle::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<GoalComposite>(*this);
        ar& m_toolCheckTicks;
        CheckLoadedType(ar, GoalType::eHumanIdle);
    });
}

template void GoalHumanIdle::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalHumanIdle::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalHumanIdle)
