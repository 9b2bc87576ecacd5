#pragma once

// The main thread's share of a frame in a headless game: the HUD runs its posted requests, and
// every events panel that opens is finished as a player would finish it ("Close", or the first
// reward of a choice, then "OK"), with the follow-ups the input runs. Without it a popup would
// hold the forced pause for the rest of the game.

#include "panels/hud/EventsPanel.h"
#include "ui/hud/UI.h"

namespace testing_support {

inline void FinishEventsPanels(UI& ui)
{
    // Each round finishes one panel; a tutorial follow-up or a queued one may open the next.
    for (int round = 0; round < 64 && ui.GetEventsPanel() != nullptr; ++round) {
        EventsPanel& panel = *ui.GetEventsPanel();
        const std::vector<std::string> options = panel.GetOptionValues();
        if (panel.GetKind() == EventsPanel::kRewardChoice && !options.empty())
            panel.Choose(options.front());
        panel.Press(BasicPanel::kButton1);
        if (!ui.UpdateTutorial())
            ui.CreateNextEventsPanel();
    }
}

inline void HudPass(UI& ui)
{
    ui.Update(0.f);
    FinishEventsPanels(ui);
}

} // namespace testing_support
