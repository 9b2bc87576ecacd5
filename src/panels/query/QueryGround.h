#pragma once

#include "panels/query/QueryPanel.h"

class MapCell;

// The query window of one map cell: what its ground and water hold and how it behaves, titled
// with the name of its top ground type. Its ten lines come from the map's layers every frame,
// whatever the filter.
//
// Threads: main thread, in the frame's world-lock section; the layers' cells are relaxed atomics
// and the cell's own values are read under the designation lock.
class QueryGround : public QueryPanel {
public:
    void Init(const QuerySelection& selection, const EnginePtrs& ptrs) override;
    void Update() override;
    void UpdateTitle() override;

private:
    MapCell* m_cell = nullptr; // the map owns its cells for the whole game
};
