#pragma once

#include "ui/hud/HandlerCalls.h"

class Clicker;

// The end-of-game page of the news panel: the statistics text and its graphs. For now its text
// size and the clicks it is handed; the page comes with the panels work. Main thread.
class WinPage {
public:
    void Hover(Clicker*) { m_calls.Record("Hover"); }
    // Buttons and graph choice; the quit button stops the running game.
    void HandleClick(Clicker*) { m_calls.Record("HandleClick"); }
    void ChangeTextSize(int delta) { m_textSize += delta; }
    int GetTextSize() const { return m_textSize; }

    HandlerCalls m_calls;

private:
    int m_textSize = 20;
};
