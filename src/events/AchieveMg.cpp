/*
 * Carries objectives from insertion to the archive and drives the manager's per-tick and
 * once-a-second work. An objective enters m_objectives with an id, gains progress from the
 * counting calls or the timed measures, is marked completed once, ages in the timed pass and moves
 * to m_achievements. Methods hold m_achieveMutex while they search or change the lists, and
 * complete objectives or post to the HUD only after releasing it, since the mutex is not recursive
 * and CompleteObjective locks it again. FindObjective and the helpers ending in Locked rely on the
 * caller's lock.
 */
#include "events/AchieveMg.h"

#include "core/Archive.h"
#include "core/Counter.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "core/UIRequests.h"
#include "events/EventsM.h"
#include "objects/manager/GOM.h"
#include "platform/Steam.h"
#include "shell/Audio.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UI.h"

#include <cassert>

namespace {

constexpr int kArchiveAge = 11; // a completed objective leaves the list at this age

} // namespace

void AchieveMg::Update()
{
    UpdateMissions();
    UpdateRewards();
    TickOffers();
}

void AchieveMg::UpdateTimed()
{
    Counter* clock = m_enginePtrs.m_counter;
    if (clock == nullptr || !clock->IntervalPassedSec(1, "AchieveMg"))
        return;
    // The measures go first, so a win step they complete is already marked when the win chain is
    // checked in the same pass.
    CheckAchievements();
    CheckWinConditions();
    // Only the platform work below depends on Steam; the measures and the win chain have run by
    // now.
    if (!IsSteamActive())
        return;
    SteamAPI_RunCallbacks();
    if (const UserTribe* tribe = PlayerTribe()) {
        SetStat("ach_population", tribe->GetPopulation());
        SetStat("ach_food", tribe->CountFoodItems());
    }
}

UserTribe* AchieveMg::PlayerTribe() const
{
    GOM* gom = m_enginePtrs.m_gom;
    // A borrowed pointer, null without an object manager or a player's tribe, so callers test it.
    return gom != nullptr ? gom->m_tribeM.m_userTribe.get() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Lookups

Objective* AchieveMg::FindObjective(int id)
{
    for (Objective& objective : m_objectives) {
        if (objective.m_achievement.m_id == id)
            return &objective;
    }
    return nullptr;
}

const Objective* AchieveMg::FindObjective(int id) const
{
    // The cast is harmless because the search itself changes nothing; it spares a second copy of
    // the loop.
    return const_cast<AchieveMg*>(this)->FindObjective(id);
}

Achievement AchieveMg::GetAchievementByID(int id) const
{
    {
        Lock lock(m_achieveMutex);
        // The active list is asked first: while AgeObjectives archives an objective, it is briefly
        // in both lists.
        if (const Objective* objective = FindObjective(id))
            return objective->m_achievement;
        for (const Achievement& archived : m_achievements) {
            if (archived.m_id == id)
                return archived;
        }
    }
    Log("WARNING: No achievement with ID", id);
    return Achievement();
}

EventGeneric AchieveMg::GetEventByID(int id) const
{
    {
        Lock lock(m_achieveMutex);
        if (const Objective* objective = FindObjective(id))
            return objective->m_event;
    }
    Log("WARNING: No eventinfo with ID", id);
    return EventGeneric();
}

bool AchieveMg::IsNamedObjectiveComplete(const std::string& name) const
{
    Lock lock(m_achieveMutex);
    return IsCompleteLocked(name);
}

bool AchieveMg::IsCompleteLocked(const std::string& name) const
{
    for (const Objective& objective : m_objectives) {
        if (objective.m_achievement.m_name == name && objective.m_achievement.IsCompleted())
            return true;
    }
    for (const Achievement& archived : m_achievements) {
        if (archived.m_name == name && archived.IsCompleted())
            return true;
    }
    return false;
}

bool AchieveMg::IsPendingLocked(const std::string& name) const
{
    // Pointers, because a braced list of the lists themselves would copy them.
    for (const std::list<Objective>* list : {&m_objectives, &m_offers}) {
        for (const Objective& objective : *list) {
            if (objective.m_achievement.m_name == name && !objective.m_achievement.IsCompleted())
                return true;
        }
    }
    return false;
}

bool AchieveMg::IsObjectivePending(const std::string& name) const
{
    Lock lock(m_achieveMutex);
    return IsPendingLocked(name);
}

int AchieveMg::FindAchievementByTarget(ObjType::Type category, int type) const
{
    Lock lock(m_achieveMutex);
    for (const Objective& objective : m_objectives) {
        const Achievement& a = objective.m_achievement;
        if (a.m_type == type && a.m_category == category)
            return a.m_id;
    }
    return -1;
}

int AchieveMg::FindAchievementByObjInfo(const ObjInfo& info, int type) const
{
    Lock lock(m_achieveMutex);
    for (const Objective& objective : m_objectives) {
        const Achievement& a = objective.m_achievement;
        if (a.m_type == type && a.m_objInfo == info)
            return a.m_id;
    }
    return -1;
}

int AchieveMg::FindGiftObjective(int tribeID) const
{
    Lock lock(m_achieveMutex);
    for (const Objective& objective : m_objectives) {
        const Achievement& a = objective.m_achievement;
        // Unlike the two searches above, this one passes over completed objectives, so a second
        // gift objective for the same tribe is found while the first is still ageing.
        if (a.m_type == AchievementType::eGift && a.m_tribeID == tribeID && !a.IsCompleted())
            return a.m_id;
    }
    return -1;
}

std::list<Objective> AchieveMg::GetObjectives() const
{
    Lock lock(m_achieveMutex);
    return m_objectives;
}

std::list<Achievement> AchieveMg::GetArchive() const
{
    Lock lock(m_achieveMutex);
    return m_achievements;
}

// ---------------------------------------------------------------------------------------------
// Objective lifecycle

void AchieveMg::AssignObjectiveID(BaseFactor& record)
{
    // The counter is raised before use, so the first id is 1. Zero and below mean "no id yet",
    // which leaves -1 free as the searches' "none". A record that already has an id keeps it.
    if (record.m_id <= 0)
        record.m_id = ++m_objectiveCount;
}

std::string AchieveMg::LineText(const Objective& objective)
{
    const std::string desc = objective.m_event.GetObjectiveDesc();
    return desc.empty() ? objective.m_achievement.m_description : desc;
}

void AchieveMg::InsertObjective(Achievement& achievement, EventGeneric event, int rewardTier)
{
    std::string text;
    {
        Lock lock(m_achieveMutex);
        // The text is built under the lock, from the stored objective; once the lock is gone,
        // another thread may remove that objective.
        text = InsertLocked(achievement, event, rewardTier);
    }
    // The id is read only now because InsertLocked may just have written it into the caller's
    // record.
    PostLine(achievement.m_id, text);
}

std::string AchieveMg::InsertLocked(Achievement& achievement, const EventGeneric& event,
                                    int rewardTier)
{
    AssignObjectiveID(achievement);
    m_objectives.emplace_back(achievement, event, rewardTier);
    return LineText(m_objectives.back());
}

void AchieveMg::PostLine(int id, const std::string& text) const
{
    // Captured by value, as the request may run after this call has returned.
    PostToHud([id, text](UIRequestTarget& hud) { hud.AddAchievementButton(id, text); });
}

void AchieveMg::AddObjective(Achievement& achievement, const EventGeneric& event)
{
    InsertObjective(achievement, event, 0);
}

void AchieveMg::RemoveObjective(int id)
{
    {
        Lock lock(m_achieveMutex);
        m_objectives.remove_if(
            [id](const Objective& objective) { return objective.m_achievement.m_id == id; });
    }
    // Posted even when no objective had the id, so a line left without its objective goes too.
    PostToHud([id](UIRequestTarget& hud) { hud.RemoveAchievementLine(id); });
}

void AchieveMg::AddProgress(int id, int amount)
{
    Lock lock(m_achieveMutex);
    for (Objective& objective : m_objectives) {
        if (objective.m_achievement.m_id == id)
            objective.m_achievement.m_progress += amount;
    }
}

void AchieveMg::CountTarget(ObjType::Type category, int type)
{
    const int id = FindAchievementByTarget(category, type);
    // The lock is released between the search and the count. If the objective is removed in
    // between, AddProgress finds no match and changes nothing.
    if (id > 0)
        AddProgress(id, 1);
}

void AchieveMg::CountObjInfo(const ObjInfo& info, int type)
{
    const int id = FindAchievementByObjInfo(info, type);
    if (id > 0)
        AddProgress(id, 1);
}

bool AchieveMg::SetProgress(int id, int value)
{
    return ApplyMeasure(id, value, std::nullopt);
}

bool AchieveMg::ApplyMeasure(int id, std::optional<int> value, std::optional<int> target)
{
    {
        Lock lock(m_achieveMutex);
        Objective* objective = FindObjective(id);
        if (objective == nullptr)
            return false;
        Achievement& a = objective->m_achievement;
        // A missing value leaves the field alone: a prosperity measure sets only the progress, the
        // comparison with foreign tribes sets both, and eProduced passes neither and is merely
        // compared.
        a.m_target = target.value_or(a.m_target);
        a.m_progress = value.value_or(a.m_progress);
        // Reaching the target is enough: with a target of 5, a progress of 4 returns here and 5
        // completes.
        if (a.m_progress < a.m_target)
            return false;
    }
    CompleteObjective(id);
    // True says that the target is reached, not that this call did the completing:
    // CompleteObjective ignores an objective that is already completed.
    return true;
}

// Returns nothing, so a counted objective that completes here does not end the walk of
// CheckAchievements, as a measured one does.
void AchieveMg::CheckProgress(int id)
{
    bool reached = false;
    {
        Lock lock(m_achieveMutex);
        const Objective* objective = FindObjective(id);
        reached = objective != nullptr &&
                  objective->m_achievement.m_progress >= objective->m_achievement.m_target;
    }
    if (reached)
        CompleteObjective(id);
}

void AchieveMg::CompleteObjective(int id)
{
    int tier = 0;
    {
        // The test and the set of the age are one step: a completion reported by both
        // threads at once pays once.
        Lock lock(m_achieveMutex);
        Objective* objective = FindObjective(id);
        if (objective == nullptr || objective->m_achievement.IsCompleted())
            return;
        objective->m_achievement.SetCompleted();
        // Copied under the lock, because the pointer may dangle once another thread can remove the
        // objective.
        tier = objective->m_rewardTier;
    }
    if (Audio* audio = m_enginePtrs.m_audio)
        audio->PlayUISound("sfxNotification");
    // An objective without a tier ends here, before the random draw. That is what lets the main
    // thread complete such objectives.
    if (tier <= 0)
        return;
    EventGeneric event;
    event.SetTitle("Objective Completed!");
    event.m_mainText = "You have completed an objective and motivated everyone! Select an effect:";
    event.SetRewardTier(tier);
    event.SetKind(2);
    // Set before the event is handed on, so that the events manager and the panel are given the
    // same seed.
    event.SetRanSeed(m_enginePtrs.m_randGen->m_baseRand.Next());
    m_enginePtrs.m_eventsM->AddEvent(event);
    // Without a UI the event is still filed with the events manager; just the panel is left out.
    if (UI* ui = m_enginePtrs.m_ui)
        ui->CreateRewardEventsPanel(event);
}

void AchieveMg::CompleteObjectivesOfType(int type, const std::string& name)
{
    int match = -1;
    {
        Lock lock(m_achieveMutex);
        for (const Objective& objective : m_objectives) {
            const Achievement& a = objective.m_achievement;
            if (a.m_type != type)
                continue;
            Log("AchivementID", a.m_name);
            if (name.empty() || name == a.m_name) {
                // The HUD completes by name from the main thread, which draws no seed.
                assert(objective.m_rewardTier == 0);
                match = a.m_id;
                break;
            }
        }
    }
    // Done after the loop and outside the lock, since CompleteObjective takes the lock itself.
    if (match != -1)
        CompleteObjective(match);
}

void AchieveMg::CompleteAllObjectives()
{
    // The ids are copied first because CompleteObjective locks for itself. An objective removed in
    // the meantime is simply not found, and one completed earlier is not paid again.
    std::list<int> ids;
    {
        Lock lock(m_achieveMutex);
        for (const Objective& objective : m_objectives)
            ids.push_back(objective.m_achievement.m_id);
    }
    for (int id : ids)
        CompleteObjective(id);
}

void AchieveMg::AgeObjectives()
{
    int archived = -1;
    {
        Lock lock(m_achieveMutex);
        for (auto it = m_objectives.begin(); it != m_objectives.end(); ++it) {
            it->m_achievement.AgeCompleted();
            if (it->m_achievement.m_completed >= kArchiveAge) {
                archived = it->m_achievement.m_id;
                m_achievements.push_back(it->m_achievement);
                // Stops the pass, so two objectives due at the same time leave in two passes, and
                // one archived id is all that has to be remembered.
                break;
            }
        }
    }
    // RemoveObjective takes the lock itself, so it has to wait for the block above to end. It
    // drops the active copy and the HUD line; the archive keeps its own copy.
    if (archived != -1)
        RemoveObjective(archived);
}

template <class Archive> void AchieveMg::serialize(Archive& ar, unsigned)
{
    const int format = SaveFormat(ar, 1, this);
    ar& m_objectives;
    ar& m_objectiveCount;
    bool firstToWin = false;
    // The value is thrown away, but it has to be read: skipping it would shift everything that
    // follows in a format 0 save.
    if (format < 1)
        ar& firstToWin; // format 0 only, unused: the win objective itself shows the step
    // After a format 0 load these members keep their defaults: empty lists, no stats and the game
    // not won.
    if (format >= 1)    // added in format 1
        ar& m_achievements& m_rewards& m_rewardCount& m_offers& m_gameWon& m_stats;
}

template void AchieveMg::serialize(boost::archive::text_oarchive&, unsigned);
template void AchieveMg::serialize(SaveIn&, unsigned);
