/*
 * Keeps the scout off the map for a set number of ticks, then puts it back. Activate takes it off
 * and Terminate returns it, so each way out of Process has to go through Terminate. In between,
 * Process counts one tick a pass, writes the percentage into the scout's task and refreshes the
 * news with the hours left. The outcome methods stand apart from this count, and Process calls
 * none of them: they change the foreign tribe or exchange goods, then hand the result to
 * ReportOutcome, which posts the event.
 */
#include "ai/goals/GoalScoutOffMap.h"

#include "ai/goals/OffMap.h"
#include "ai/goals/TimedStep.h"
#include "core/Conversions.h"
#include "core/Counter.h"
#include "core/IntRange.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "creatures/Human.h"
#include "events/AchieveMg.h"
#include "events/EventsM.h"
#include "events/News.h"
#include "objects/manager/GOM.h"
#include "tribes/Task.h"
#include "tribes/TribeM.h"

#include <boost/serialization/base_object.hpp>

namespace {
// Knowledge at or above the limit is not raised, so exploring stops teaching at 5 while learning
// can go on past it.
constexpr float kExploreLimit = 5.f;
constexpr float kLearnLimit = 10.f;
constexpr int kTradeKind = 0;
constexpr int kGiftKind = 3;
constexpr int kAttackProsperity = -100;
constexpr int kAttackPopulation = -2;
} // namespace

GoalScoutOffMap::GoalScoutOffMap()
{
    m_type = GoalType::eScoutOffMap;
}

GoalScoutOffMap::GoalScoutOffMap(const boost::shared_ptr<Animal>& owner) : Goal(owner)
{
    m_type = GoalType::eScoutOffMap;
}

void GoalScoutOffMap::Activate()
{
    m_status = eActive;
    TakeOffMap(*m_owner);
}

// Looked up afresh at each use, since the task can be gone between two ticks. An owner that is not
// a Human counts as having none.
boost::shared_ptr<Task> GoalScoutOffMap::FindTask() const
{
    const auto* scout = dynamic_cast<const Human*>(m_owner.get());
    return scout != nullptr && scout->HasTask() ? scout->GetCurrentTask() : nullptr;
}

std::string GoalScoutOffMap::NewsName() const
{
    // The news is keyed by the position text, so ShowHoursLeft and Terminate reach the same item
    // only while that text is unchanged.
    return m_owner->GetPosText() + "ScoutNews";
}

int GoalScoutOffMap::Process()
{
    ActivateIfInactive();
    m_ticks = AddWithinInt(m_ticks, 1);
    const boost::shared_ptr<Task> task = FindTask();
    // Without a task there is no progress to record. Terminate still brings the scout back,
    // whatever the log line says, so it does not stay hidden.
    if (!task) {
        Log("WARNING: GoalScoutOffMap cancelled - Radiru permanently off map", m_owner->m_id);
        Terminate();
        return m_status;
    }
    // A damaged save's duration of 0 or less has nothing to count.
    if (m_duration > 0) {
        task->m_taskProgress = PercentOf(m_ticks, m_duration);
        ShowHoursLeft();
    }
    // The test is strictly greater: with the default duration of 30, the 30th tick shows 100
    // percent and the 31st ends the trip. A duration of 0 ends on the first tick.
    if (m_ticks > m_duration) {
        // Activate does not reset the count, so it is cleared here for a later run of the same
        // goal.
        m_ticks = 0;
        task->m_taskProgress = 0;
        Terminate();
    }
    return m_status;
}

void GoalScoutOffMap::ShowHoursLeft()
{
    // The subtraction is done in long long so that odd values from a save cannot overflow int.
    // With a duration of 1200, 300 ticks counted and 100 ticks to the hour, the news says 9.0
    // hours.
    const float hours = static_cast<float>(static_cast<long long>(m_duration) - m_ticks) /
                        static_cast<float>(m_owner->m_enginePtrs.m_counter->GetTicksPerHour());
    News news;
    news.SetName(NewsName());
    news.SetText(m_owner->GetName() + " is off map (" + FloatToString(hours, 1) + " hours)");
    news.m_pos = m_owner->GetPos();
    m_owner->ShowNotification(news);
}

void GoalScoutOffMap::Terminate()
{
    BringBackOnMap(*m_owner);
    m_owner->AddNews(NewsName());
    m_status = eCompleted;
}

boost::shared_ptr<HomoTribe> GoalScoutOffMap::FindTargetTribe(const Task& task) const
{
    const int id = task.GetTargetTribe();
    if (id <= 0) {
        Log("ERROR: Devav ID not set in Task");
        return nullptr;
    }
    return m_owner->GetGOM()->m_tribeM.GetForeignTribe(id);
}

// Callers treat the result as the value of the goods: OutcomeTrade only logs it, while OutcomeGift
// needs at least 1 to go on.
int GoalScoutOffMap::Exchange(const Task& task, const HomoTribe& tribe, int kind) const
{
    return m_owner->GetGOM()->m_tribeM.NoOp(task.m_reservedMaterials, task.m_requiredMaterials,
                                            tribe.GetID(), kind, m_owner->m_id);
}

bool GoalScoutOffMap::TryToLearn(HomoTribe& tribe, float limit)
{
    // The draw is taken before the limit is checked, so the random sequence advances even when
    // nothing can be learned.
    const int draw = m_owner->m_enginePtrs.m_randGen->m_objRand.Next() % 10;
    const float knowledge = tribe.GetKnowledge();
    // At knowledge 3 a draw of 3 fails and a draw of 4 succeeds, so the more is known, the rarer a
    // gain becomes. A draw is at most 9, so knowledge of 9 or more is not raised under either
    // limit.
    if (static_cast<float>(draw) <= knowledge || knowledge >= limit)
        return false;
    tribe.AddKnowledge(1.f);
    return true;
}

// The losses are applied before the event is posted; without a task or a known target tribe,
// neither happens.
void GoalScoutOffMap::OutcomeAttack()
{
    const boost::shared_ptr<Task> task = FindTask();
    if (!task)
        return;
    const boost::shared_ptr<HomoTribe> tribe = FindTargetTribe(*task);
    if (!tribe)
        return;
    Log("Foreign tribe attacked, reducing stuff");
    tribe->AddProsperity(kAttackProsperity);
    tribe->AddPopulation(kAttackPopulation);
    ReportOutcome("ScoutMissionAttack", tribe.get(), "");
}

void GoalScoutOffMap::OutcomeFailed()
{
    Log("Scout failed");
    ReportOutcome("ScoutMissionFailed", nullptr, "");
}

void GoalScoutOffMap::OutcomeTrade()
{
    const boost::shared_ptr<Task> task = FindTask();
    if (!task) {
        Log("WARNING: Scout mission trade no task");
        return;
    }
    const boost::shared_ptr<HomoTribe> tribe = FindTargetTribe(*task);
    if (!tribe)
        return;
    // The event follows whatever value the exchange returns, unlike a gift, which is dropped below
    // 1.
    Log("Sendvalue", Exchange(*task, *tribe, kTradeKind));
    ReportOutcome("ScoutMissionTrade", tribe.get(), "");
}

// Needs no task, because the tribe is picked at random. The event is posted even when nothing was
// learned, with "nothing" as its description.
void GoalScoutOffMap::OutcomeExplore()
{
    TribeM& tribes = m_owner->GetGOM()->m_tribeM;
    const int id =
        tribes.GetRandomForeignTribeID(m_owner->m_enginePtrs.m_randGen->m_objRand.Next());
    const boost::shared_ptr<HomoTribe> tribe = tribes.GetForeignTribe(id);
    if (!tribe)
        return;
    const std::string description =
        TryToLearn(*tribe, kExploreLimit) ? "more about " + tribe->GetName() : "nothing";
    ReportOutcome("ScoutMissionExplore", tribe.get(), description);
}

void GoalScoutOffMap::OutcomeLearn()
{
    const boost::shared_ptr<Task> task = FindTask();
    if (!task)
        return;
    const boost::shared_ptr<HomoTribe> tribe = FindTargetTribe(*task);
    if (!tribe)
        return;
    const std::string description = TryToLearn(*tribe, kLearnLimit)
                                        ? "learned more about " + tribe->GetName()
                                        : "learned nothing";
    ReportOutcome("ScoutMissionLearn", tribe.get(), description);
}

void GoalScoutOffMap::OutcomeGift()
{
    const boost::shared_ptr<Task> task = FindTask();
    if (!task) {
        Log("WARNING: Scout mission gift no task");
        return;
    }
    const boost::shared_ptr<HomoTribe> tribe = FindTargetTribe(*task);
    if (!tribe)
        return;
    const int value = Exchange(*task, *tribe, kGiftKind);
    Log("SendValue", value);
    // A worthless exchange ends here, with neither an event nor achievement progress.
    if (value < 1) {
        Log("Something went wrong on gift mission");
        return;
    }
    ReportOutcome("ScoutMissionGift", tribe.get(), " our gifts were graciously accepted");
    if (AchieveMg* achievements = m_owner->m_enginePtrs.m_achieveMg) {
        // Only an objective above 0 is credited, and its progress grows by the value of the gift
        // rather than by one per gift.
        const int objective = achievements->FindGiftObjective(tribe->GetID());
        if (objective > 0)
            achievements->AddProgress(objective, value);
    }
}

void GoalScoutOffMap::ReportOutcome(const std::string& key, const HomoTribe* tribe,
                                    const std::string& description)
{
    EventsM* events = m_owner->GetEventsM();
    if (events == nullptr)
        return;
    // The event is a local copy, so its cell and text have to be filled in before AddEvent hands
    // it over.
    EventGeneric event = events->MakeEvent(key);
    event.m_zoomCell = m_owner->GetPos();
    event.ReplaceInText("scoutName", m_owner->GetName());
    // OutcomeFailed passes no tribe, so its description is ignored and those two placeholders are
    // not replaced.
    if (tribe != nullptr) {
        event.ReplaceInText("foreignTribe", tribe->GetName());
        event.ReplaceInText("description", description);
    }
    events->AddEvent(event);
}

template <class Archive> void GoalScoutOffMap::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        SaveFormat(ar, 0, this);
        ar& boost::serialization::base_object<Goal>(*this);
        // The count and the duration are both saved, so a trip loaded halfway continues from its
        // tick.
        ar& m_ticks& m_duration;
        CheckLoadedType(ar, GoalType::eScoutOffMap);
    });
}

template void GoalScoutOffMap::serialize(boost::archive::text_oarchive&, unsigned);
template void GoalScoutOffMap::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(GoalScoutOffMap)
