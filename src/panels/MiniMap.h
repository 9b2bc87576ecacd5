#pragma once

#include "ui/HitArea.h"

#include <set>

// The minimap of the HUD. For now the markers of the buildings it shows and the bounds of its
// sprite; drawing comes with the panels work.
//
// Threads: main thread only; buildings post their markers through the UI request queue.
class MiniMap {
public:
    // Adds the id unless it is marked already.
    void AddMarker(int id);
    void RemoveMarker(int id);
    bool HasMarker(int id) const;
    int GetMarkerCount() const;

    HitArea m_sprite;

private:
    std::set<int> m_markers;
};
