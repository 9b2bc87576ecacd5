/*
 * Digs at the ground cell of the owner's task, one pass per unit of its amount. Activate rejects a
 * task with no amount left, a cell off the map or ground too hard to dig, then queues the dig and
 * the walk in reverse order of running. Process compares the ground with the kind the task wants
 * on each pass, even during the walk, and gives the task up if they differ. After a finished dig
 * it extracts from the ground layer, counts the pass and replans.
 */
#include "ai/goals/GoalTGroundExtract.h"

#include "ai/goals/GoalCreateOnTop.h"
#include "ai/goals/GoalNavigate.h"
#include "ai/goals/TaskWork.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "creatures/Human.h"
#include "events/Reward.h"
#include "objects/manager/GOM.h"
#include "tribes/Task.h"
#include "world/map/LocalMap.h"

#include <boost/serialization/base_object.hpp>

namespace {
} // namespace

GoalTGroundExtract::GoalTGroundExtract()
{
    m_type = GoalType::eTGroundExtract;
}

GoalTGroundExtract::GoalTGroundExtract(const boost::shared_ptr<Animal>& owner)
    : GoalComposite(owner)
{
    m_type = GoalType::eTGroundExtract;
}

float GoalTGroundExtract::DigSpeed(int x, int y) const
{
    const float hardness =
        m_owner->GetLocalMap()->m_groundLayer.GetGroundDataAt(x, y).GetHardness();
    float dig = 1.f;
    const TribeData& tribe = m_owner->GetGOM()->m_tribeData;
    // The trait speeds up only members of the player's tribe; others keep a factor of 1.
    if (m_owner->IsPlayerTribe() && tribe.HasTrait("TRAITDIG"))
        dig = 1.f + tribe.GetTraitValue("TRAITDIG");
    return (1.f + m_owner->GetRewardMod(RewardType::eExtractMod)) * (1.f - hardness) * dig;
}

bool GoalTGroundExtract::GroundMatches(int x, int y, int groundKind) const
{
    const LocalMap& map = *m_owner->GetLocalMap();
    // The map test comes first so that the ground layer is not asked about a cell outside it.
    return map.IsInMap(x, y) && map.m_groundLayer.GetGroundID(x, y) == groundKind;
}

void GoalTGroundExtract::Activate()
{
    m_status = eActive;
    const boost::shared_ptr<Task> task = HeldTask(*m_owner);
    if (!task)
        return;
    if (task->GetAmount() < 1) {
        Terminate();
        ReleaseHeldTask(*m_owner);
        return;
    }
    const sf::Vector2i cell = task->GetCell();
    LocalMap& map = *m_owner->GetLocalMap();
    if (!map.IsInMap(cell.x, cell.y)) {
        Log("ALERT: Extract ground cell off the map", cell.x, cell.y);
        Terminate();
        ReleaseHeldTask(*m_owner);
        return;
    }
    const float speed = DigSpeed(cell.x, cell.y);
    // Written as a negated comparison so that a NaN speed is refused along with zero and negative
    // ones.
    if (!(speed > 0.f)) {
        // A dig at no speed would never end.
        Log("ERROR: Ground too hard to extract", cell.x, cell.y);
        Terminate();
        ReleaseHeldTask(*m_owner);
        return;
    }
    const std::vector<sf::Vector2i> around = map.GetNeighbourCells(cell.x, cell.y);
    const int draw = m_owner->m_enginePtrs.m_randGen->m_objRand.Next();
    // The empty case is split off because a modulo by zero is undefined. With 8 neighbours, a draw
    // of 13 picks index 5.
    const sf::Vector2i landing =
        around.empty() ? sf::Vector2i(0, 0) : around[static_cast<size_t>(draw) % around.size()];
    auto* dig = new GoalCreateOnTop(m_owner);
    dig->SetPositions(cell.x, cell.y, landing.x, landing.y);
    dig->SetSpeed(speed);
    dig->SetSection("extract");
    dig->SetSpareFlag(true);
    dig->SetCreateFrom(CreateFrom::eTaskGround);
    AddSubgoal(dig);
    if (ToolModifierFor(*m_owner, task->m_ability) == 0.f) {
        Log("ALERT: could not find goalTExtractGround ability", m_owner->GetName());
        Terminate();
        return;
    }
    AddSubgoal(new GoalNavigate(m_owner, cell.x, cell.y, 0));
}

int GoalTGroundExtract::Process()
{
    ActivateIfInactive();
    m_status = ProcessSubgoals();
    const boost::shared_ptr<Task> task = HeldTask(*m_owner);
    if (!task)
        return m_status;
    const sf::Vector2i cell = task->GetCell();
    // Tested before the completion check, so ground that changed while the member was still
    // walking ends the goal early.
    if (!GroundMatches(cell.x, cell.y, task->GetGroundKind())) {
        const LocalMap& map = *m_owner->GetLocalMap();
        Log("Ground doesn't match, terminating",
            map.IsInMap(cell.x, cell.y) ? map.m_groundLayer.GetGroundID(cell.x, cell.y) : -1);
        TaskWorker(*m_owner)->ReleaseTask(task);
        Terminate();
        return m_status;
    }
    if (m_status != eCompleted)
        return m_status;
    LayerGround& ground = m_owner->GetLocalMap()->m_groundLayer;
    // A failed roll of the making counts as a dig all the same.
    if (ground.IsExtractable(cell.x, cell.y))
        ground.ExtractGround(cell.x, cell.y, -1);
    // Counted after the ground was extracted, so a replanned pass takes its speed from the ground
    // as it is now.
    if (CountTaskPass(*m_owner, task))
        Activate();
    return m_status;
}

void GoalTGroundExtract::Terminate()
{
    m_status = eCompleted;
}

template <class Archive> void GoalTGroundExtract::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        // No format number is written here, unlike in GoalTExtract; adding one would shift the
        // layout that existing saves are read with.
        ar& boost::serialization::base_object<GoalComposite>(*this);
        CheckLoadedType(ar, GoalType::eTGroundExtract);
    });
}

template void GoalTGroundExtract::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalTGroundExtract::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalTGroundExtract)
