#pragma once

#include "core/EnginePtrs.h"
#include "events/EventGeneric.h"
#include "ui/widgets/BasicPanel.h"
#include "ui/widgets/ButtonList.h"
#include "ui/widgets/ButtonText.h"

#include <memory>
#include <mutex>
#include <string>

class Clicker;

// The framed window that shows one event: kind 1 a notification with "Close" and "Delete" (and
// the event's own option from the UI data, such as "Show on map"), kind 2 the choice of a reward
// with its options and "OK". The HUD owns it, lays it out, draws it, hands it left clicks and
// deletes it once its state is set.
//
// Threads: main thread only; the logic thread posts its popups to the HUD's request queue. The
// events-panel lock (static, recursive, after worldMutex2 in the global order) still guards the
// set-up, the options, the layout, the draw and the clicks, and the option list's draw takes
// uiMutex inside it. Without an art manager (a headless game) the panel keeps the event, its kind
// and its option values without widgets.
class EventsPanel : public BasicPanel {
public:
    enum Kind { kNotification = 1, kRewardChoice = 2 };

    // A panel of the kind set up with a copy of the event; an id below 1 is logged first.
    static std::unique_ptr<EventsPanel> Create(const EnginePtrs& ptrs, const EventGeneric& event,
                                               int kind);
    static std::recursive_mutex& GetMutex();

    EventsPanel() = default;
    ~EventsPanel() override;

    virtual void InitPtrs(const EnginePtrs& ptrs);
    virtual void Setup(const EventGeneric& event, int kind);
    // One option row on "Button608x36"; the value is what a confirmation grants. "OK" waits
    // for a choice from now on.
    void AddOption(const std::string& value, const std::string& label);

    int SetPosition(float x, float y, float scale) override;
    void Update() override {}
    void Draw(sf::RenderTarget& target) override;
    // A button ends the panel (its state becomes true); an option is chosen or acted on.
    void ProcessClick(Clicker& clicker) override;
    virtual void Hover(Clicker&) {}

    // What a click on the first button (kButton1: "Close" or "OK") or on the second ("Delete")
    // does, also without a click. "OK" does nothing while no option is chosen.
    void Press(int result);
    // What a click on the option of the value does.
    void Choose(const std::string& value);

    const EventGeneric& GetEvent() const { return m_event; }
    int GetKind() const { return m_kind; }
    std::vector<std::string> GetOptionValues() const;
    // The option chosen last; empty before any.
    std::string GetChosen() const;
    bool IsConfirmDisabled() const { return m_awaitingChoice; }
    ButtonList<ButtonText, std::string>& GetOptions() { return m_options; }

private:
    // The event's own option from root/<category>/<key>/"Button", else the category's.
    void AddDataOption();
    // Takes the event off the HUD and out of the events manager.
    void DeleteEvent();

    ButtonList<ButtonText, std::string> m_options;
    int m_kind = 0;
    EnginePtrs m_enginePtrs;
    EventGeneric m_event;
    bool m_awaitingChoice = false; // "OK" disabled: options offered, none chosen yet
};
