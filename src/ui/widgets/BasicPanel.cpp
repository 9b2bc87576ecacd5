/*
 * Lays out and draws a message window with a title, a wrapped text and up to two corner buttons,
 * and records which button was clicked. Init prepares the textures and fonts and marks the panel
 * ready. Draw shows nothing until then, nor before SetPosition has run twice, because each pass
 * measures sizes as the previous pass scaled them. The click result stays until another button is
 * clicked or Init runs again.
 */
#include "ui/widgets/BasicPanel.h"

#include "core/HexGeometry.h"
#include "core/Log.h"
#include "core/TextFormat.h"
#include "shell/ArtManager.h"
#include "shell/Clicker.h"
#include "ui/widgets/ButtonText.h"
#include "ui/widgets/DrawProbe.h"
#include "ui/widgets/Latin1.h"

#include <SFML/Graphics/RenderTarget.hpp>

namespace {

const unsigned kMessageWidth = 52;
// Stops the counter from growing each frame; Draw needs only 2.
const int kMaxLayoutCount = 30;

} // namespace

BasicPanel::~BasicPanel()
{
    delete m_button1;
    delete m_button2;
}

void BasicPanel::Init()
{
    if (m_art == nullptr) {
        Log("ERROR: BasicPanel without art manager");
        return;
    }
    m_result = kNone;
    m_background.setTexture(m_art->GetUITexture("PanelEvent"));
    m_state = false;
    m_message.setFont(m_art->GetFont("FONT3"));
    // The message is 4 smaller than the title: a text size of 20 gives 16.
    m_message.setCharacterSize(static_cast<unsigned>(m_art->GetTextSize() - 4));
    m_title.setFont(m_art->GetFont("FONT3"));
    m_title.setCharacterSize(static_cast<unsigned>(m_art->GetTextSize()));
    m_ready = true;
}

int BasicPanel::SetPosition(float x, float y, float scale)
{
    // Measured before the new scale is set, so it is the size of the previous pass. A background
    // 400 wide at scale 2 reads 400 on the first pass and 800 on the second.
    const sf::FloatRect before = m_background.getGlobalBounds();
    m_background.setPosition(x, y);
    m_background.setScale(scale, scale);
    m_message.setPosition(x + 8 * scale, y + 48 * scale);
    m_message.setScale(scale, scale);
    const sf::FloatRect title = m_title.getGlobalBounds();
    // Centres within a box at the origin, so x is added afterwards. Only the horizontal result is
    // used; the title's height is fixed at 4 scaled pixels from the top.
    const float cx = CentreIn(title.width, title.height, before.width, before.height, 0, 0).x;
    m_title.setPosition(x + cx, y + 4 * scale);
    m_title.setScale(scale, scale);
    if (m_button1 != nullptr) {
        const sf::Vector2f size = m_button1->GetSize();
        // The panel's width already includes the scale, while the button's size does not and is
        // multiplied here. A button 128 wide in a panel 400 wide at scale 1 lands at x + 264.
        m_button1->SetPosition(x + before.width - (size.x + 8) * scale,
                               y + before.height - (size.y + 8) * scale, scale);
    }
    if (m_button2 != nullptr) {
        const sf::Vector2f size = m_button2->GetSize();
        m_button2->SetPosition(x + 8 * scale, y + before.height - (size.y + 8) * scale, scale);
    }
    if (m_layoutCount < kMaxLayoutCount) {
        ++m_layoutCount;
    }
    return m_layoutCount;
}

void BasicPanel::Draw(sf::RenderTarget& target)
{
    if (!m_ready || m_layoutCount < 2) {
        return;
    }
    target.draw(m_background);
    const PanelScope panel(target, m_background, "message panel");
    DrawText(target, m_message);
    DrawText(target, m_title);
    for (ButtonText* button : {m_button1, m_button2}) {
        if (button != nullptr) {
            button->Draw(target);
        }
    }
}

void BasicPanel::ProcessClick(Clicker& clicker)
{
    if (m_button1 != nullptr && m_button1->IsClicked(clicker)) {
        m_result = kButton1;
    }
    // Not an else: if both buttons report a click, button 2 decides the result.
    if (m_button2 != nullptr && m_button2->IsClicked(clicker)) {
        m_result = kButton2;
    }
}

void BasicPanel::SetTitle(const std::string& text)
{
    m_title.setString(Latin1ToString(text));
}

void BasicPanel::SetMessage(const std::string& text)
{
    m_message.setString(Latin1ToString(WrapText(kMessageWidth, text)));
}

ButtonText* BasicPanel::CreateButton1(const std::string& label, const std::string& tip)
{
    return CreateButton(m_button1, label, tip);
}

ButtonText* BasicPanel::CreateButton2(const std::string& label, const std::string& tip)
{
    return CreateButton(m_button2, label, tip);
}

ButtonText* BasicPanel::CreateButton(ButtonText*& slot, const std::string& label,
                                     const std::string& tip)
{
    if (m_art == nullptr) {
        Log("ERROR: BasicPanel without art manager");
        return nullptr;
    }
    // The slot is the member pointer itself, so a replaced button is freed here and pointers
    // returned for it earlier become invalid.
    delete slot;
    slot = CreateButtonText(label, "Button128x32", m_art);
    slot->SetTip(tip);
    return slot;
}

void BasicPanel::SetButton1Disabled(bool disabled)
{
    if (m_button1 != nullptr) {
        m_button1->SetDisabled(disabled);
    }
}

bool BasicPanel::IsMouseOver(const Clicker& clicker) const
{
    // Before Init the sprite has no texture and empty bounds, so no point lies over it.
    return m_background.getGlobalBounds().contains(clicker.GetPosition());
}

sf::Vector2f BasicPanel::GetSize() const
{
    const sf::FloatRect bounds = m_background.getGlobalBounds();
    return sf::Vector2f(bounds.width, bounds.height);
}
