#pragma once

#include "core/UIRequests.h"
#include "events/Objective.h"

#include <string>

// A short-lived line of the HUD's news list: the poster fills it and hands a copy to the news
// panel, which ages it by its countdown. Not saved.
class News : public BaseFactor {
public:
    std::string GetText() const { return m_text; }
    void SetText(const std::string& text) { m_text = text; }
    int GetCountdown() const { return m_countdown; }
    void SetCountdown(int countdown) { m_countdown = countdown; }
    // One step of ageing; a countdown at 0 or below stays.
    void Tick()
    {
        if (m_countdown > 0)
            --m_countdown;
    }

    std::string m_text;
    int m_countdown = 0;
};

// Two lines are the same line when their names are equal.
inline bool operator==(const News& a, const News& b)
{
    return a.GetName() == b.GetName();
}

// Hands a copy of the line to the news panel as a popup; dropped in a world without a HUD.
inline void PostPopup(UIRequests* requests, const News& news)
{
    if (requests == nullptr)
        return;
    requests->Post([news](UIRequestTarget& hud) {
        hud.AddPopup(news.m_name, news.m_text, news.m_pos, news.m_countdown);
    });
}
