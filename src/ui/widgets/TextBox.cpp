/*
 * Keeps two texts: m_input holds everything typed, and m_shown holds the part of it that fits the
 * box. Window events change m_input through HandleEvent and Type, after which SetPosition refits
 * m_shown and moves the cursor behind it. Confirm copies the typed text to m_confirmed, where it
 * waits until the owner takes it. Init has to come before placing and drawing, since both work
 * with its font and pictures.
 */
#include "ui/widgets/TextBox.h"

#include "core/InputTests.h"
#include "core/Log.h"
#include "shell/ArtManager.h"
#include "shell/Clicker.h"
#include "ui/hud/UI.h"
#include "ui/widgets/ButtonText.h"
#include "ui/widgets/DrawProbe.h"
#include "ui/widgets/Latin1.h"
#include "ui/widgets/TextFit.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Window/Event.hpp>

#include <cmath>
#include <string>

TextBox::~TextBox()
{
    delete m_button;
}

// The fonts and textures must outlive the box, because SFML texts and sprites keep only pointers
// to them. m_input and m_shown need the same font and size: FitShownText measures with the one to
// fill the other.
void TextBox::Init(ArtManager* art, const std::string& image)
{
    const unsigned size = static_cast<unsigned>(art->GetTextSize());
    for (sf::Text* text : {&m_input, &m_shown, &m_label}) {
        text->setFont(art->GetFont("FONT1"));
        text->setCharacterSize(size);
    }
    m_box.setTexture(art->GetUITexture(image));
    m_cursor.setTexture(art->GetUITexture("Blinker"));
}

// The caller owns the box. With a null ui it still gets one, only not registered.
TextBox* TextBox::Create(ArtManager* art, UI* ui, const std::string& image)
{
    TextBox* box = Create(art, image);
    if (box != nullptr && ui != nullptr) {
        ui->m_newsPanel.RegisterTextBox(box);
    }
    return box;
}

TextBox* TextBox::Create(ArtManager* art, const std::string& image)
{
    if (art == nullptr) {
        return nullptr;
    }
    TextBox* box = new TextBox();
    box->Init(art, image);
    return box;
}

// Unlike Create, this needs a ui that is not null.
void TextBox::Unregister(UI* ui)
{
    ui->m_newsPanel.UnregisterTextBox(this);
}

void TextBox::SetPosition(sf::Vector2f position, float scale)
{
    const float x = position.x;
    const float y = position.y;
    m_box.setPosition(x, y);
    m_box.setScale(scale, scale);
    m_input.setPosition(x + 6 * scale, y);
    m_input.setScale(scale, scale);
    m_shown.setPosition(m_input.getPosition());
    m_shown.setScale(scale, scale);
    // The refit comes before the cursor is placed, whose x depends on the width of m_shown.
    FitShownText();
    const sf::FloatRect box = m_box.getLocalBounds();
    const float captionWidth = m_label.getLocalBounds().width;
    m_label.setScale(scale, scale);
    const float labelY = y + (box.height - m_label.getCharacterSize()) * scale * 0.5f - 4;
    // An outside caption ends 6 scaled pixels left of the box. With x 300, scale 2 and a caption
    // 50 wide it starts at 312 - 124 = 188 and ends at 288.
    const float labelX =
        m_labelInside ? x + 6 * scale : x + 6 * scale - (captionWidth + 12) * scale;
    m_label.setPosition(labelX, labelY);
    float cursorX = std::trunc(m_shown.getPosition().x);
    if (!m_shown.getString().isEmpty()) {
        cursorX = std::trunc(cursorX + scale * m_shown.getLocalBounds().width);
    }
    m_cursor.setPosition(cursorX + 4 * scale, y + 4 * scale);
    m_cursor.setScale(scale, scale);
    if (m_button != nullptr) {
        m_button->SetPosition(x + (box.width + 4) * scale, y, scale);
    }
}

void TextBox::Draw(sf::RenderTarget& target)
{
    // The caption is drawn for an inactive box too; the rest is not.
    DrawText(target, m_label, m_labelInside ? &m_box : nullptr);
    if (!m_active) {
        return;
    }
    DrawControl(target, m_box, "name box");
    const float seconds = m_blinkClock.getElapsedTime().asSeconds();
    // At 0.7 seconds neither branch runs and the cursor is hidden; from 1 second on the clock
    // restarts, and the next draw shows it again.
    if (IsCursorShown(seconds, m_focus)) {
        target.draw(m_cursor);
    } else if (seconds >= 1) {
        m_blinkClock.restart();
    }
    FitShownText();
    DrawText(target, m_shown, &m_box);
    if (m_button != nullptr) {
        m_button->Draw(target);
    }
}

void TextBox::FitShownText()
{
    // Comparing with the text last fitted saves measuring the glyphs on every draw, and also
    // catches changes made by SetText.
    const sf::String& typed = m_input.getString();
    if (typed == m_shownFrom)
        return;
    m_shownFrom = typed;
    // The end stays in view, where the typing goes on; the cursor needs a little room too.
    m_shown.setString(FitEndToWidth(m_input, typed, m_box.getLocalBounds().width - 16));
}

void TextBox::HandleEvent(const Clicker* clicker, const sf::Event& event)
{
    if (IsLeftPressEvent(event)) {
        // A left press outside the box takes the focus away.
        m_focus = m_box.getGlobalBounds().contains(clicker->GetPosition());
    }
    // Confirm drops the focus, so another release of Return does nothing until the box is focused
    // again.
    if (m_focus && IsKeyReleaseOf(event, sf::Keyboard::Return)) {
        Log("Enter key pressed");
        Confirm();
        return;
    }
    if (m_button != nullptr) {
        m_button->UpdatePressed(*clicker);
    }
    if (event.type == sf::Event::TextEntered && m_focus && m_active) {
        Type(event.text.unicode);
        // Same place and scale: this call is for the refit and the cursor, which follow the new
        // text.
        SetPosition(m_box.getPosition(), m_box.getScale().x);
    }
}

void TextBox::Type(sf::Uint32 code)
{
    if (code > 127) {
        m_notice = "Only plain letters can be typed!";
        return;
    }
    if (IsKeyDown(sf::Keyboard::LControl) || IsKeyDown(sf::Keyboard::Return)) {
        return;
    }
    // BackSpace is its own event's code: by the time a busy frame reads the event, the key
    // may be up again, or still down while a letter typed after it comes in.
    const sf::Uint32 backSpace = 8;
    sf::String text = m_input.getString();
    if (code == backSpace) {
        if (!text.isEmpty()) {
            text.erase(text.getSize() - 1);
        }
    } else if (code < 32 || code == 127) {
        return; // control codes (Tab, Escape, DEL, Right-Control letters) would end up in names
    } else if (text.getSize() < m_maxLength) {
        // With a maximum of 12, the twelfth character is added and a thirteenth only leaves the
        // notice.
        text += code;
    } else {
        m_notice = "At most " + std::to_string(m_maxLength) + " characters!";
    }
    m_input.setString(text);
}

std::string TextBox::TakeNotice()
{
    std::string notice;
    notice.swap(m_notice);
    return notice;
}

void TextBox::ShowNoticeIn(UI* ui)
{
    // The notice is taken before ui is tested, so with a null ui it is gone.
    const std::string notice = TakeNotice();
    if (!notice.empty() && ui != nullptr) {
        ui->ShowMessage(notice);
    }
}

void TextBox::Confirm()
{
    // An empty box confirms as "", which HasConfirmedText reports as nothing confirmed.
    m_confirmed = GetText();
    m_focus = false;
}

std::string TextBox::TakeConfirmedText()
{
    const std::string text = m_confirmed;
    Log("LastConfirmedText", text);
    m_confirmed.clear();
    m_input.setString("");
    return text;
}

void TextBox::SetLabel(const std::string& label)
{
    m_label.setString(Latin1ToString(label));
}

void TextBox::CreateButton(ArtManager* art, const std::string& image, const std::string& label)
{
    // Any pointer got earlier from GetButton is invalid after this. SetPosition places the new
    // button.
    delete m_button;
    m_button = CreateButtonText(label, image, art);
}

bool TextBox::IsButtonClicked(Clicker* clicker)
{
    return m_button != nullptr && m_button->IsClicked(*clicker);
}

bool TextBox::IsMouseOver(const Clicker* clicker) const
{
    return m_label.getGlobalBounds().contains(clicker->GetPosition());
}

std::string TextBox::GetText() const
{
    return StringToLatin1(m_input.getString());
}

void TextBox::SetText(const std::string& text)
{
    m_input.setString(Latin1ToString(text));
}
