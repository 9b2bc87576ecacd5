#pragma once

#include "core/EnginePtrs.h"
#include "ui/widgets/ButtonList.h"
#include "ui/widgets/ButtonText.h"

#include <array>

namespace sf {
class RenderTarget;
}
class Clicker;
class EventGeneric;

// The task panel's "Requests" tab: the requests the foreign tribes offer ("Requests", with the
// days left to accept each) and the objectives being pursued ("Current"). A click shows the
// texts of its event, with "Accept" and "Decline" for an offer and "Delete" for an objective the
// player may drop. The lists are built when the tab opens and after each answer; the days left
// do not count down on screen.
//
// Main thread. The achievements manager takes its own lock for every read and change.
class RequestsPanel {
public:
    RequestsPanel() = default;
    RequestsPanel(const RequestsPanel&) = delete;
    RequestsPanel& operator=(const RequestsPanel&) = delete;
    ~RequestsPanel();

    void InitPtrs(const EnginePtrs& ptrs) { m_enginePtrs = ptrs; }
    // Both lists from the offers and objectives as they stand; Clear first.
    void Build();
    void Clear();
    // The detail texts and the answer buttons.
    void ClearDetails();
    void HandleClick(Clicker* clicker);
    // The scroll buttons' pressed looks.
    void Hover(Clicker* clicker);
    // (x, y) the task panel's content origin.
    void SetPosition(float x, float y, float scale);
    void Draw(sf::RenderTarget& target);

    const ButtonList<ButtonText, int>& GetRequestList() const { return m_requestList; }
    const ButtonList<ButtonText, int>& GetCurrentList() const { return m_currentList; }
    // The detail texts, null while nothing is shown.
    const std::array<ButtonText*, 3>& GetDetailTexts() const { return m_detailTexts; }
    const ButtonText* GetAcceptButton() const { return m_acceptButton; }
    const ButtonText* GetDeclineButton() const { return m_declineButton; }
    const ButtonText* GetDeleteButton() const { return m_deleteObjectiveButton; }

private:
    // The three texts of the event, wrapped at 60, in the small font.
    void ShowDetails(const EventGeneric& event);
    // The answer ran: both lists again, nothing shown.
    void Rebuild();

    ButtonList<ButtonText, int> m_currentList;     // objective ids
    ButtonList<ButtonText, int> m_requestList;     // offered objective ids
    std::array<ButtonText*, 3> m_detailTexts{};    // owned
    ButtonText* m_acceptButton = nullptr;          // owned
    ButtonText* m_declineButton = nullptr;         // owned
    ButtonText* m_deleteObjectiveButton = nullptr; // owned
    EnginePtrs m_enginePtrs;
};

// "1.5 days to accept" for 10800 ticks at 7200 ticks a day.
std::string FormatDaysToAccept(int ticksLeft, int ticksPerDay);
