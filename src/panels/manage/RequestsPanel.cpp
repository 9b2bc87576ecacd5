/*
 * Lists offered requests and current objectives, shows the texts of the clicked one and passes the
 * player's answer to the achievements manager. Build fills both lists with rows that carry an
 * achievement id; HandleClick uses that id to find the event and later to accept, decline or
 * delete. Each answer empties and rebuilds everything, since the manager's lists have changed.
 * Detail texts and answer buttons are raw owned pointers, null while absent, and they are deleted
 * and drawn under uiMutex.
 */
#include "panels/manage/RequestsPanel.h"

#include "core/Conversions.h"
#include "core/Counter.h"
#include "core/GlobalLocks.h"
#include "core/Log.h"
#include "core/TextFormat.h"
#include "events/AchieveMg.h"
#include "events/EventGeneric.h"
#include "shell/ArtManager.h"
#include "shell/Clicker.h"
#include "ui/hud/UI.h"

#include <SFML/Graphics/RenderTarget.hpp>

namespace {

// Taking the pointer by reference lets it be reset, so the null checks elsewhere hold and a second
// clearing does no harm.
void DeleteButton(ButtonText*& button)
{
    delete button;
    button = nullptr;
}

} // namespace

std::string FormatDaysToAccept(int ticksLeft, int ticksPerDay)
{
    // The cast avoids integer division: 3600 ticks at 7200 a day give 0.5, not 0. A day length of
    // zero or less gives "0.0 days to accept" instead of a division by zero.
    const float days = ticksPerDay > 0 ? static_cast<float>(ticksLeft) / ticksPerDay : 0.f;
    return FloatToString(days, 1) + " days to accept";
}

RequestsPanel::~RequestsPanel()
{
    ClearDetails();
}

void RequestsPanel::Build()
{
    ArtManager* art = m_enginePtrs.m_artManager;
    AchieveMg* achieve = m_enginePtrs.m_achieveMg;
    UI* ui = m_enginePtrs.m_ui;
    if (art != nullptr) {
        m_requestList.Init(art, "Requests", true);
        m_currentList.Init(art, "Current", true);
    }
    m_requestList.m_rows = 12;
    m_currentList.m_rows = 12;
    // The lists already have their titles and row counts here, so without a manager or UI they are
    // simply empty.
    if (achieve == nullptr || ui == nullptr)
        return;
    const int ticksPerDay =
        m_enginePtrs.m_counter != nullptr ? m_enginePtrs.m_counter->GetTicksPerDay() : 7200;
    // The days left are worked out once per row, at this moment; a later Build makes new rows with
    // new values.
    for (const Objective& offer : achieve->GetOffers()) {
        ButtonText* row = ui->CreateButtonText(offer.m_event.GetDisplayTitle(), "Button192x36");
        if (row != nullptr)
            row->SetValue(FormatDaysToAccept(offer.GetTimeLeft(), ticksPerDay), 200);
        m_requestList.AddItem(row, offer.m_achievement.GetID());
    }
    for (const Objective& objective : achieve->GetObjectives()) {
        // An event that does not differ from a default one has no ID. It is logged and left out of
        // the list; offers get no such check.
        if (!objective.m_event.IdDiffers(EventGeneric())) {
            Log("WARNING: There is an event with no ID", objective.m_event.m_id);
            continue;
        }
        m_currentList.AddItem(
            ui->CreateButtonText(objective.m_event.GetDisplayTitle(), "Button192x36"),
            objective.m_achievement.GetID());
    }
}

void RequestsPanel::Clear()
{
    m_requestList.Clear();
    m_currentList.Clear();
    ClearDetails();
}

void RequestsPanel::ClearDetails()
{
    // Drawn under the lock: the texts go under it too.
    LockGuard lock(uiMutex);
    // Each pointer becomes null as its text goes, which is how Draw and SetPosition know to skip
    // it.
    for (ButtonText*& text : m_detailTexts)
        DeleteButton(text);
    DeleteButton(m_acceptButton);
    DeleteButton(m_declineButton);
    DeleteButton(m_deleteObjectiveButton);
}

void RequestsPanel::ShowDetails(const EventGeneric& event)
{
    ArtManager* art = m_enginePtrs.m_artManager;
    if (art == nullptr)
        return;
    // The order matters: SetPosition gives each index its own height, with the main text on top.
    const std::string texts[] = {event.m_mainText, event.GetSubText(1), event.GetSubText(2)};
    // The floor of 1 is applied before the cast, as a negative int would turn into a huge unsigned
    // size: a text size of 3 gives -1, held to 1.
    const unsigned size = static_cast<unsigned>(std::max(1, art->GetTextSize() - 4));
    for (int k = 0; k < 3; ++k) {
        // The old pointers are overwritten without being deleted, so callers run ClearDetails
        // first.
        m_detailTexts[k] =
            CreateButtonText(WrapText(60, texts[k]), "Button128x40", size, art, "FONT3");
        if (m_detailTexts[k] != nullptr)
            m_detailTexts[k]->Hide();
    }
}

void RequestsPanel::HandleClick(Clicker* clicker)
{
    AchieveMg* achieve = m_enginePtrs.m_achieveMg;
    UI* ui = m_enginePtrs.m_ui;
    if (clicker == nullptr || achieve == nullptr || ui == nullptr)
        return;
    const auto offer = m_requestList.GetClickedItem(*clicker);
    if (offer.button != nullptr) {
        // This also removes a "Delete" button left from an objective, so the answer buttons always
        // belong to the row shown last.
        ClearDetails();
        ShowDetails(achieve->GetOfferByID(offer.value).m_event);
        m_acceptButton = ui->CreateButtonText("Accept", "Button128x40");
        m_declineButton = ui->CreateButtonText("Decline", "Button128x40");
        m_requestList.UpdateHover(*clicker);
    }
    const auto current = m_currentList.GetClickedItem(*clicker);
    if (current.button != nullptr) {
        ClearDetails();
        const EventGeneric event = achieve->GetEventByID(current.value);
        // An event without an ID leaves the details empty and offers no "Delete".
        if (event.IdDiffers(EventGeneric())) {
            ShowDetails(event);
            // Only an objective whose achievement has its flag set can be dropped by the player.
            if (achieve->GetAchievementByID(current.value).GetFlag())
                m_deleteObjectiveButton = ui->CreateButtonText("Delete", "Button128x40");
        }
        m_currentList.UpdateHover(*clicker);
    }
    // The answer usually comes in a later click than the choice of the row, so the id is taken
    // from the list's remembered clicked row. It has to be read before Rebuild, which clears the
    // lists.
    if (m_acceptButton != nullptr && m_acceptButton->IsClicked(*clicker)) {
        achieve->AcceptOffer(m_requestList.GetClicked().value);
        Rebuild();
    } else if (m_declineButton != nullptr && m_declineButton->IsClicked(*clicker)) {
        achieve->RemoveOffer(m_requestList.GetClicked().value);
        Rebuild();
    } else if (m_deleteObjectiveButton != nullptr && m_deleteObjectiveButton->IsClicked(*clicker)) {
        achieve->RemoveObjective(m_currentList.GetClicked().value);
        Rebuild();
    }
}

void RequestsPanel::Rebuild()
{
    // Build appends to the lists, so without this the rows would appear twice. It also removes the
    // details of a request that may be gone.
    Clear();
    Build();
}

void RequestsPanel::Hover(Clicker* clicker)
{
    if (clicker == nullptr)
        return;
    for (Button* scroll : {m_currentList.GetButtonUp(), m_currentList.GetButtonDown(),
                           m_requestList.GetButtonUp(), m_requestList.GetButtonDown()}) {
        // The scroll buttons may be null, so each one is checked.
        if (scroll != nullptr)
            scroll->UpdatePressed(*clicker);
    }
}

// Texts and buttons made by a click get their places here, not in HandleClick, so a layout has to
// follow it. Offsets are scaled: with x = 100 and scale 0.5 the details start at 100 + 240 = 340.
void RequestsPanel::SetPosition(float x, float y, float scale)
{
    m_requestList.SetPosition(x, y, scale);
    m_requestList.OffsetScrollButtons(96, 0);
    m_currentList.SetPosition(x, y + 384 * scale, scale);
    m_currentList.OffsetScrollButtons(96, 0);
    const float textYs[] = {64, 256, 352};
    for (int k = 0; k < 3; ++k) {
        if (m_detailTexts[k] != nullptr)
            m_detailTexts[k]->SetPosition(x + 480 * scale, y + textYs[k] * scale, scale);
    }
    if (m_acceptButton != nullptr)
        m_acceptButton->SetPosition(x + 480 * scale, y + 448 * scale, scale);
    // Decline and Delete share one place, because ClearDetails runs before either is made and they
    // never exist together.
    for (ButtonText* button : {m_declineButton, m_deleteObjectiveButton}) {
        if (button != nullptr)
            button->SetPosition(x + 672 * scale, y + 448 * scale, scale);
    }
}

void RequestsPanel::Draw(sf::RenderTarget& target)
{
    m_requestList.Draw(target);
    m_currentList.Draw(target);
    // ClearDetails deletes under the same mutex, so a text cannot be deleted by it while it is
    // being drawn.
    LockGuard lock(uiMutex);
    for (ButtonText* button : {m_detailTexts[0], m_detailTexts[1], m_detailTexts[2], m_acceptButton,
                               m_declineButton, m_deleteObjectiveButton}) {
        if (button != nullptr)
            button->Draw(target);
    }
}
