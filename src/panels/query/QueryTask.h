#pragma once

#include "panels/query/QueryPanel.h"

// The query window of one task of the player's tribe: repeats, progress, place, worker, ability,
// materials found and missing, cooldown and object, with a button that cancels the task. It keeps
// only the task's id and looks the task up every frame; once the task is gone its lines stay as
// they were.
//
// Threads: main thread. The task's counters are atomics; its other fields are copied together
// under the task-list lock. The cancel and the tutorial step it completes run on the logic thread.
class QueryTask : public QueryPanel {
public:
    void Init(const QuerySelection& selection, const EnginePtrs& ptrs) override;
    void Update() override;
    void HandleClick(Clicker* clicker) override;
    void UpdateTitle() override;

    int GetTaskID() const { return m_selectedTaskID; }
    // Asks for the task's removal and closes the window.
    void Cancel();

private:
    int m_selectedTaskID = -1;
};
