#pragma once

#include "shell/EnginePtrs.h"

class Clicker;

// The summary strip of the HUD: prosperity, water and food of the stockpiles. For now the calls
// the game loop makes once a second; its texts come with the panels work.
class PanelSummary {
public:
    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // Logic thread, once a second.
    void UpdateProsperity() {}
    void Update() {}
    bool IsMouseOver(const Clicker&) const { return false; }

private:
    EnginePtrs m_enginePtrs;
};
