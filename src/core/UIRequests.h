#pragma once

#include <SFML/System/Vector2.hpp>

#include <functional>
#include <mutex>
#include <string>
#include <vector>

// The HUD shows events as the events manager stores them; core names the record only.
class EventGeneric;

// What world code may ask of the HUD. The UI answers each on the main thread, when it runs the
// pending requests; world code only ever names this interface, never a widget.
class UIRequestTarget {
public:
    virtual ~UIRequestTarget() = default;

    // A popup of the news panel; a line with the key of one shown replaces its text, cell and
    // countdown.
    virtual void AddPopup(const std::string& key, const std::string& text, sf::Vector2i cell,
                          int countdown) = 0;
    // The popup with the key closes soon.
    virtual void RefreshNews(const std::string& key) = 0;
    // A tutorial step, when the tutorial is on and the step still pending.
    virtual void MakeTutorialEvent(const std::string& step) = 0;
    // A tutorial step raised late in the game.
    virtual void GetLateTutorialEvent(const std::string& step) = 0;
    // The weather box: the season (0..3) and the weather kind (0..8).
    virtual void SetSeason(int season) = 0;
    virtual void SetWeather(int kind) = 0;
    // The weather box's texts: the map's air temperature (Celsius) and relative humidity.
    virtual void SetClimate(float celsius, float humidity) = 0;
    // The summary strip's figures read afresh from the player's tribe, with the food in store as
    // the logic thread counted it, and its blink stepped.
    virtual void RefreshSummary(int food) = 0;
    // A creature's or building's dot on the minimap.
    virtual void AddMapMarker(int id) = 0;
    virtual void RemoveMapMarker(int id) = 0;
    // The hover text beside the cursor.
    virtual void SetToolTipText(const std::string& text) = 0;
    // The alert badge of a manage-bar button, by the button's name.
    virtual void SetManageButtonAlert(const std::string& button, bool on) = 0;
    // Every button of the side menu enabled; the game-speed buttons enabled or not.
    virtual void EnableAllSideButtons() = 0;
    virtual void SetSpeedButtonsDisabled(bool disabled) = 0;
    // A stored event's notification, put at the front of the list.
    virtual void AddNotification(const EventGeneric& event) = 0;
    // The notification of the stored event with the id, moved to the front.
    virtual void MoveNotificationToFront(int eventID) = 0;
    // The events panel with the event; a reward-choice event opens the reward panel instead.
    virtual void CreateEventsPanel(const EventGeneric& event) = 0;
    virtual void CreateRewardEventsPanel(const EventGeneric& event) = 0;
    // The objectives list's line of an objective, and of an active reward, added or removed.
    virtual void AddAchievementButton(int objectiveID, const std::string& text) = 0;
    virtual void RemoveAchievementLine(int objectiveID) = 0;
    virtual void AddRewardButton(int rewardID) = 0;
    virtual void RemoveRewardLine(int rewardID) = 0;
};

// The one way from the logic thread to the HUD. Either thread posts a request; the main thread
// runs every pending one at the start of its next UI update, in posting order. A request carries
// values, never a pointer into the world: by the time it runs, the object may be gone.
//
// Threads and locks: the queue's lock is the last of the global lock order (core/GlobalLocks.h),
// after every leaf and the file lock, so a request may be posted under any other lock. It is held
// only to append a request and to take the pending list out: nothing else is locked, logged or
// called under it. The requests run with no lock of the queue held; one posted meanwhile waits
// for the next run.
//
// Every world (shell/World.h) owns one and hands it out in EnginePtrs; an object never handed the
// view has none there, and drops its requests.
class UIRequests {
public:
    using Request = std::function<void(UIRequestTarget&)>;

    void Post(Request request);
    // Main thread.
    void RunPending(UIRequestTarget& target);

private:
    std::mutex m_mutex;
    std::vector<Request> m_pending; // oldest first
};
