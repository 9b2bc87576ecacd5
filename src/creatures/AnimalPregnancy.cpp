/*
 * Counts a pregnancy in m_pregnancy, which is 0 when there is none: StartPregnancy sets 1, the
 * creature tick has UpdatePregnancy raise it step by step, and a value above kLastHour ends in
 * GiveBirth and a return to 0.
 */
#include "creatures/Animal.h"

#include "core/Log.h"
#include "core/UIRequests.h"
#include "events/News.h"

#include <string>

namespace {

constexpr int kLastHour = 8; // a pregnancy above it ends in a birth at the next hourly step

} // namespace

void Animal::StartPregnancy()
{
    if (m_pregnancy != 0) {
        Log("WARNING: Activating pregnancy when already pregnant", m_pregnancy);
        return;
    }
    m_pregnancy = 1;
    Alert("Pregnant!", "Baby contained inside");
}

void Animal::UpdatePregnancy()
{
    if (m_pregnancy > kLastHour) {
        GiveBirth();
        m_pregnancy = 0;
        if (!IsPlayerTribe())
            return;
        AddNews(PregnancyNewsKey());
        if (UIRequests* requests = m_enginePtrs.m_uiRequests)
            requests->Post([](UIRequestTarget& hud) { hud.MakeTutorialEvent("TutChild"); });
        return;
    }
    if (m_pregnancy < 1)
        return;
    // Taken before the increment: the first step after StartPregnancy reads 1 and tells 7 hours,
    // the step at 8 tells 0, and the ninth gives birth.
    const int hoursLeft = kLastHour - m_pregnancy;
    ++m_pregnancy;
    if (!IsPlayerTribe())
        return;
    News news;
    news.SetName(PregnancyNewsKey());
    news.m_pos = GetPos();
    news.SetCountdown(750);
    news.SetText(GetName() + " is pregnant (" + std::to_string(hoursLeft) + " hours until birth)");
    ShowNotification(news);
}

std::string Animal::PregnancyNewsKey() const
{
    return std::to_string(m_id) + "Pregnant";
}
