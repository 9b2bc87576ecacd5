/*
 * Plans a scouting trip as a chain of subgoals and keeps a news item up while the scout collects
 * or walks. Activate looks for the nearest map edge and ends the mission if the cell it gets is
 * not on the edge; otherwise Plan queues the steps in reverse, because the subgoal added last runs
 * first. Process runs the chain and then updates the news. Planning needs a Human owner with a
 * task, which supplies the goods and is given the edge as its cell.
 */
#include "ai/goals/GoalScoutMission.h"

#include "ai/goals/GoalCollect.h"
#include "ai/goals/GoalNavigate.h"
#include "ai/goals/GoalScoutOffMap.h"
#include "core/Counter.h"
#include "core/DebugSwitches.h"
#include "core/Log.h"
#include "creatures/Human.h"
#include "events/News.h"
#include "objects/manager/GOM.h"
#include "tribes/Task.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"
#include "world/paths/PathM.h"

#include <boost/serialization/base_object.hpp>

namespace {
constexpr int kEdgeSearchLimit = 2000;
constexpr int kDebugOffMapTicks = 90;
constexpr int kNewsTicks = 240;
} // namespace

GoalScoutMission::GoalScoutMission()
{
    m_type = GoalType::eScoutMission;
}

GoalScoutMission::GoalScoutMission(const boost::shared_ptr<Animal>& owner) : GoalComposite(owner)
{
    m_type = GoalType::eScoutMission;
}

void GoalScoutMission::Activate()
{
    m_status = eActive;
    if (!m_owner->HasTask())
        return;
    const sf::Vector2i own = m_owner->GetPos();
    const sf::Vector2i edge =
        m_owner->m_enginePtrs.m_pathM->FindNearestEdge(own.x, own.y, kEdgeSearchLimit);
    Log("Closeest edge found", edge);
    if (!m_owner->GetLocalMap()->IsEdgeCell(edge.x, edge.y)) {
        Log("Could not reach mapedge, terminating GoalScoutMission", m_owner->GetPosText());
        Terminate();
        return;
    }
    Plan(edge);
}

void GoalScoutMission::Plan(sf::Vector2i edge)
{
    const auto* scout = dynamic_cast<const Human*>(m_owner.get());
    const boost::shared_ptr<Task> task = scout != nullptr ? scout->GetCurrentTask() : nullptr;
    if (!task)
        return;
    const boost::shared_ptr<UserTribe>& tribe = m_owner->GetGOM()->m_tribeM.m_userTribe;
    // Home is the influence cell nearest the edge the scout leaves by, not the one nearest to
    // where it stands now.
    const sf::Vector2i home =
        tribe ? tribe->GetNearestInfluenceCell(edge.x, edge.y, true, false) : sf::Vector2i(-1, -1);
    // The run order is the reverse of the calls below: collect, walk to the edge, stay off the
    // map, walk home.
    AddSubgoal(new GoalNavigate(m_owner, home.x, home.y, 0));
    auto* offMap = new GoalScoutOffMap(m_owner);
    offMap->SetDuration(OffMapTicks());
    AddSubgoal(offMap);
    AddSubgoal(new GoalNavigate(m_owner, edge.x, edge.y, 0));
    task->SetCell(edge.x, edge.y);
    if (task->GetReservedCount() > 0) {
        // The goods go with the scout, in its own storage: no site to carry them to.
        auto* collect = new GoalCollect(m_owner, task->m_reservedMaterials, -1, -1, false, false);
        collect->SetFlag(true);
        AddSubgoal(collect);
    }
}

// The result is fixed when the trip is planned, so showing the debug panel later does not shorten
// it. Integer division drops a remainder: a day of 2401 ticks gives 1200.
int GoalScoutMission::OffMapTicks() const
{
    const DebugSwitches* debug = m_owner->m_enginePtrs.m_debugSwitches;
    if (debug != nullptr && debug->m_panelShown)
        return kDebugOffMapTicks;
    return m_owner->m_enginePtrs.m_counter->GetTicksPerDay() / 2;
}

std::string GoalScoutMission::NewsName() const
{
    return std::to_string(m_owner->m_id) + "ScoutMission";
}

int GoalScoutMission::Process()
{
    ActivateIfInactive();
    m_status = ProcessSubgoals();
    // The comparison is with subgoal types, so the news depends on the step in progress and not on
    // this goal's own eScoutMission.
    const int type = GetType();
    if (type == GoalType::eCollect || type == GoalType::eNavigate) {
        News news;
        news.SetName(NewsName());
        news.SetText(m_owner->GetName() + " scouting");
        news.m_pos = m_owner->GetPos();
        // Each pass of a collecting or walking step posts the news again with the full countdown.
        news.SetCountdown(kNewsTicks);
        m_owner->ShowNotification(news);
    } else {
        m_owner->AddNews(NewsName());
    }
    return m_status;
}

void GoalScoutMission::Terminate()
{
    m_owner->AddNews(NewsName());
    m_status = eCompleted;
}

template <class Archive> void GoalScoutMission::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<GoalComposite>(*this);
        ar& m_reservedFlag;
        CheckLoadedType(ar, GoalType::eScoutMission);
    });
}

template void GoalScoutMission::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalScoutMission::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalScoutMission)
