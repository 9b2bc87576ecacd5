#pragma once

#include "ui/widgets/WidgetThread.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include <string>

namespace sf {
class RenderTarget;
}
class ArtManager;
class ButtonText;
class Clicker;

// The framed message window: a background, a title, a wrapped message and up to two buttons in
// the bottom corners. A click on a button leaves a result code that the owner reads. The events
// panel and the main menu's question window derive from it.
//
// Order of use: SetArtManager, Init, then title, message and buttons; every frame SetPosition and
// Draw. Takes no lock: its owners keep one panel to one thread at a time. Owns its two buttons.
class BasicPanel {
public:
    // What the last click on a button left.
    enum Result { kNone = 0, kButton2 = 1, kButton1 = 2 };

    BasicPanel() { DOZ_ASSERT_WIDGET_THREAD(); }
    BasicPanel(const BasicPanel&) = delete;
    BasicPanel& operator=(const BasicPanel&) = delete;
    virtual ~BasicPanel();

    // Borrowed; must come before Init and the button creators.
    void SetArtManager(ArtManager* art) { m_art = art; }
    // Background, fonts, result and state; the layout count stays. Without an art manager it
    // logs and leaves the panel unready.
    virtual void Init();
    // Returns the layout passes made, counting up to 30. A pass places the title and buttons by
    // the sizes the previous pass left, so drawing waits for the second.
    virtual int SetPosition(float x, float y, float scale);
    virtual void Update() {}
    virtual void Draw(sf::RenderTarget& target);
    // Button 1 gives 2, then button 2 gives 1; a click on neither keeps the last result.
    virtual void ProcessClick(Clicker& clicker);
    virtual void OnClose(int) {}

    void SetTitle(const std::string& text);
    // Wrapped at 52 characters.
    void SetMessage(const std::string& text);
    // The bottom-right button ("Button128x32"); null without an art manager. A second call
    // replaces the first button.
    ButtonText* CreateButton1(const std::string& label, const std::string& tip);
    // The bottom-left button.
    ButtonText* CreateButton2(const std::string& label, const std::string& tip);
    void SetButton1Disabled(bool disabled);

    bool IsMouseOver(const Clicker& clicker) const;
    // The background's on-screen size.
    sf::Vector2f GetSize() const;
    bool GetState() const { return m_state; }
    void SetState(bool state) { m_state = state; }
    int GetResult() const { return m_result; }

    const sf::Text& GetTitle() const { return m_title; }
    const sf::Text& GetMessage() const { return m_message; }
    const sf::Sprite& GetBackground() const { return m_background; }
    ButtonText* GetButton1() const { return m_button1; }
    ButtonText* GetButton2() const { return m_button2; }

private:
    ButtonText* CreateButton(ButtonText*& slot, const std::string& label, const std::string& tip);

    int m_layoutCount = 0;
    sf::Text m_title;
    sf::Text m_message;
    bool m_ready = false;
    int m_result = kNone;
    ButtonText* m_button2 = nullptr;
    ButtonText* m_button1 = nullptr;
    sf::Sprite m_background;
    bool m_state = false;
    ArtManager* m_art = nullptr;
};
