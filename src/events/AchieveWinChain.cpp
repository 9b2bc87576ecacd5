// The win chain: three objectives completed one after the other, each installing the next, the
// last winning the game.

#include "events/AchieveMg.h"

#include "core/Counter.h"
#include "events/EventsM.h"
#include "shell/Audio.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UI.h"

namespace {

// Wraps the call with its fixed amount, because a step's `make` takes no arguments.
Achievement MakeFirstStep()
{
    return Achievement::MakeProsperity(AchieveMg::kFirstToWinProsperity);
}

std::string TribeName(const UserTribe* tribe)
{
    return tribe != nullptr ? tribe->GetName() : "";
}

// The tribe is ignored; the parameter is there to match the signature of a step's `value`.
std::string FirstStepAmount(const UserTribe*)
{
    return std::to_string(AchieveMg::kFirstToWinProsperity);
}

} // namespace

// One step of the chain: its objective's name and condition, its "Mission" event, and the tag
// its main text fills in with its value, if any.
struct AchieveMg::WinStep {
    const char* name;
    Achievement (*make)();
    const char* eventKey;
    const char* tag;
    // Called only when `tag` is set, so a step without a tag can leave both null.
    std::string (*value)(const UserTribe*);
};

// Starts the chain. The two later steps are installed by CheckWinConditions once the step before
// them is complete.
void AchieveMg::AddFirstToWin()
{
    InstallWinStep({"AchieveFirstToWin", MakeFirstStep, "FirstToWin", "amount", FirstStepAmount});
}

void AchieveMg::AddSecondToWin()
{
    InstallWinStep(
        {"AchieveSecondToWin", Achievement::MakeAllTribesKnown, "SecondToWin", nullptr, nullptr});
}

void AchieveMg::AddFinalToWin()
{
    InstallWinStep({"AchieveFinalToWin", Achievement::MakeMostProsperous, "FinalToWin",
                    "playerTribe", TribeName});
}

// Stays true after the step is completed, so it tells whether the chain has begun, not whether its
// first step is still open.
bool AchieveMg::HasFirstToWin() const
{
    Lock lock(m_achieveMutex);
    return IsPendingLocked("AchieveFirstToWin") || IsCompleteLocked("AchieveFirstToWin");
}

bool AchieveMg::IsGameWon() const
{
    Lock lock(m_achieveMutex);
    return m_gameWon;
}

// Builds the step's event and objective, inserts the objective unless the step is already pending
// or complete, then shows the pop-up. Without an events manager nothing is installed.
void AchieveMg::InstallWinStep(const WinStep& step)
{
    EventsM* events = m_enginePtrs.m_eventsM;
    if (events == nullptr)
        return;
    EventGeneric event = events->MakeMissionEvent(step.eventKey);
    // The tag is filled before the text is copied into the achievement, so the objective and the
    // pop-up show the same finished text.
    if (step.tag != nullptr)
        event.ReplaceInText(step.tag, step.value(PlayerTribe()));
    Achievement achievement = step.make();
    achievement.SetName(step.name);
    achievement.m_text2 = event.m_mainText;
    achievement.m_flag = false;
    std::string line;
    {
        // The test and the insertion are one step: the tutorial's end (main thread) and the chain
        // (logic thread), or two closings of the last tutorial panel, install one step.
        Lock lock(m_achieveMutex);
        if (IsPendingLocked(step.name) || IsCompleteLocked(step.name))
            return;
        line = InsertLocked(achievement, event, 0);
    }
    PostLine(achievement.m_id, line);
    // Posting happens outside the achievements lock. The objective was inserted with an event that
    // had no id yet, and AddEventPopup writes the id into this local record only.
    events->AddEventPopup(event, true);
    Lock lock(m_achieveMutex);
    // The id is copied back under a fresh lock. The objective is looked up again because it may
    // have gone while the lock was free.
    if (Objective* objective = FindObjective(achievement.m_id))
        objective->m_event.m_id = event.m_id;
}

// True only between the completion of one step and the installation of the next. Installing the
// next step turns it false, which keeps a stage from being announced again.
bool AchieveMg::IsStageReached(const std::string& done, const std::string& next) const
{
    Lock lock(m_achieveMutex);
    return IsCompleteLocked(done) && !IsPendingLocked(next) && !IsCompleteLocked(next);
}

void AchieveMg::AppendTimeline(const std::string& text) const
{
    EventsM* events = m_enginePtrs.m_eventsM;
    const Counter* clock = m_enginePtrs.m_counter;
    if (events == nullptr || clock == nullptr)
        return;
    // The name and text are joined without a separator, which is why the callers' texts begin with
    // a space.
    events->m_timeline.Append(TimelineEvent(clock->GetDay(), TribeName(PlayerTribe()) + text));
}

// Moves the chain on by looking at which steps are complete. Each stage writes its timeline entry,
// installs the next objective and unlocks its achievement; completing the final step sets off the
// win.
void AchieveMg::CheckWinConditions()
{
    if (IsStageReached("AchieveFirstToWin", "AchieveSecondToWin")) {
        AppendTimeline(" has become prosperous enough for other tribes to notice");
        if (UserTribe* tribe = PlayerTribe())
            tribe->SetDiplomacyUnlocked(true);
        AddSecondToWin();
        UnlockAchievement("ach_firstToWin");
    }
    if (IsStageReached("AchieveSecondToWin", "AchieveFinalToWin")) {
        AppendTimeline(" has discovered all nearby tribes");
        AddFinalToWin();
        UnlockAchievement("ach_secondToWin");
    }
    {
        Lock lock(m_achieveMutex);
        // The flag is tested and set under one lock, so the win below is announced once even if
        // two calls overlap. The announcements wait until the lock is released.
        if (m_gameWon || !IsCompleteLocked("AchieveFinalToWin"))
            return;
        m_gameWon = true;
    }
    AppendTimeline(" has become the most prosperous tribe!");
    if (EventsM* events = m_enginePtrs.m_eventsM) {
        EventGeneric event = events->MakeMissionEvent("WinCondition");
        event.ReplaceInText("playerTribe", TribeName(PlayerTribe()));
        events->AddEventPopup(event, true);
    }
    if (UI* ui = m_enginePtrs.m_ui)
        ui->RequestWinPage(true);
    if (Audio* audio = m_enginePtrs.m_audio)
        audio->PlayUISound("sfxWinGame");
    UnlockAchievement("ach_finalToWin");
}
