#pragma once

#include "events/EventGeneric.h"
#include "events/Reward.h"
#include "ui/hud/HandlerCalls.h"
#include "ui/hud/HitArea.h"

#include <list>

class Clicker;

// The open panel of an event or notification: its text, its choices and its close button. For
// now where it lies, the clicks it is handed and whether they finished it; its pages come with
// the panels work. Main thread.
class EventsPanel {
public:
    // Option choice, Close, Delete, zoom to the event's place; a finishing click sets the state.
    void ProcessClick(Clicker*)
    {
        m_calls.Record("ProcessClick");
        if (m_finishesOnClick)
            m_state = 1;
    }
    int GetState() const { return m_state; }
    // Whether the next click finishes the panel (its Close button is under the cursor).
    void SetFinishesOnClick(bool finishes) { m_finishesOnClick = finishes; }

    // The event shown, and for a reward choice the rewards offered.
    EventGeneric m_event;
    std::list<Reward> m_rewardOptions;
    HitArea m_area;
    HandlerCalls m_calls;

private:
    int m_state = 0;
    bool m_finishesOnClick = false;
};
