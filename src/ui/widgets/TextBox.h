#pragma once

#include "ui/widgets/WidgetThread.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Vector2.hpp>

#include <string>

namespace sf {
class Event;
class RenderTarget;
} // namespace sf
class ArtManager;
class Button;
class Clicker;
class UI;

// The single-line text entry: a caption, a box with a blinking cursor and the typed text, and an
// optional confirm button beside it. A left press in the box gives it the focus; Return confirms
// and the owner takes the confirmed text. Only printable ASCII is typed, up to the maximum length;
// what is refused as it is typed leaves a notice for the owner to show.
//
// Main thread only. In-game boxes are registered with the news panel, which switches the game's
// hotkeys off while one has the focus; the owner unregisters a box before deleting it. Owns its
// confirm button.
class TextBox {
public:
    TextBox() { DOZ_ASSERT_WIDGET_THREAD(); }
    TextBox(const TextBox&) = delete;
    TextBox& operator=(const TextBox&) = delete;
    ~TextBox();

    // Fonts, the box picture ("TextBox152x32"...) and the cursor.
    void Init(ArtManager* art, const std::string& image);
    // A registered box for an in-game panel; null without an art manager.
    static TextBox* Create(ArtManager* art, UI* ui, const std::string& image);
    // A box for the front end, not registered.
    static TextBox* Create(ArtManager* art, const std::string& image);
    void Unregister(UI* ui);

    void SetPosition(sf::Vector2f position, float scale);
    void Draw(sf::RenderTarget& target);
    // Focus, confirmation and typing; the owner passes every window event while it shows the box.
    void HandleEvent(const Clicker* clicker, const sf::Event& event);
    void Confirm();
    bool HasConfirmedText() const { return !m_confirmed.empty(); }
    // Returns the confirmed text and empties the box.
    std::string TakeConfirmedText();
    // Why the last character refused was ("At most 12 characters!"), "" when none was since the
    // last call; taking it empties it.
    std::string TakeNotice();
    // For in-game boxes: takes the notice and shows it as the HUD's message (none without a UI).
    void ShowNoticeIn(UI* ui);

    void SetActive(bool active) { m_active = active; }
    bool IsActive() const { return m_active; }
    void SetLabelInside(bool inside) { m_labelInside = inside; }
    void SetLabel(const std::string& label);
    void SetMaxLength(unsigned length) { m_maxLength = length; }
    // "Button96x32" with "Rename", for example.
    void CreateButton(ArtManager* art, const std::string& image, const std::string& label);
    bool IsButtonClicked(Clicker* clicker);
    bool HasFocus() const { return m_focus; }
    // The focus without a click: a panel that opens for typing.
    void SetFocus(bool focus) { m_focus = focus; }
    // Over the caption.
    bool IsMouseOver(const Clicker* clicker) const;
    std::string GetText() const;
    // Replaces the typed text as it stands, whatever its length: owners fill the box.
    void SetText(const std::string& text);

    // The cursor of a focused box shows for the first half of every second.
    static bool IsCursorShown(float seconds, bool focus) { return focus && seconds < 0.5f; }

    const sf::Text& GetLabelText() const { return m_label; }
    const sf::Sprite& GetBox() const { return m_box; }
    const sf::Sprite& GetCursor() const { return m_cursor; }
    const Button* GetButton() const { return m_button; }

private:
    void Type(sf::Uint32 code);
    // The typed text as the box shows it: its end, shortened to the box.
    void FitShownText();

    bool m_active = true;
    sf::Text m_input;
    sf::Text m_shown;
    sf::String m_shownFrom; // the typed text that m_shown was fitted from
    std::string m_confirmed;
    std::string m_notice;
    bool m_focus = false;
    sf::Text m_label;
    bool m_labelInside = false;
    unsigned m_maxLength = 12;
    sf::Sprite m_cursor;
    sf::Clock m_blinkClock;
    Button* m_button = nullptr;
    sf::Sprite m_box;
};
