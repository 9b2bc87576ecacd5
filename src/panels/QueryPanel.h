#pragma once

#include "ui/HandlerCalls.h"
#include "ui/HitArea.h"

class Clicker;

// The query panel of the manage bar: what the selection is and does. For now where it lies and
// the clicks it is handed; its tabs and texts come with the panels work. Main thread.
class QueryPanel {
public:
    virtual ~QueryPanel() = default;
    // Filter toggle, tab change, close button.
    virtual void HandleClick(Clicker*) { m_calls.Record("HandleClick"); }

    HitArea m_area;
    HandlerCalls m_calls;
};
