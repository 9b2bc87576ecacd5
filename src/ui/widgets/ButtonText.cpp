/*
 * Draws a button that carries a label and a value, each cut to the room it has. The full strings
 * are kept apart from the drawn ones, so a text shortened for a narrow room comes back whole when
 * the room grows. Changes of string, font, size, rotation or position all end in FitTexts, which
 * measures again only when a text or a room differs from last time. SetPosition then places the
 * fitted texts and keeps the label's right end, which widens the area that counts as under the
 * mouse.
 */
#include "ui/widgets/ButtonText.h"

#include "shell/ArtManager.h"
#include "shell/Clicker.h"
#include "ui/widgets/DrawProbe.h"
#include "ui/widgets/Latin1.h"
#include "ui/widgets/TextFit.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <tinyxml2.h>

#include <algorithm>
#include <limits>

namespace {

// Between a label and the value column, and between a text and its picture's edge.
const float kGap = 8;
const float kMargin = 6;
// Marks a text without a limit. FitTexts compares with it before subtracting, so an open room
// stays exactly this value and equals the one kept from the last fit.
const float kUnbounded = std::numeric_limits<float>::max();

} // namespace

ButtonText::ButtonText(const std::string& label, const sf::Font& font, unsigned size)
{
    m_fullLabel = Latin1ToString(label);
    SetFont(font);
    SetCharacterSize(size);
}

void ButtonText::KeepLabelEnd()
{
    // The local width is unscaled, hence the factor: a label at x 100, 80 wide at scale 1.5, ends
    // at 220. This must run again after any change of string, position or scale.
    m_labelEnd =
        m_labelText.getPosition().x + m_labelText.getLocalBounds().width * m_labelText.getScale().x;
}

void ButtonText::SetFont(const sf::Font& font)
{
    m_labelText.setFont(font);
    m_valueText.setFont(font);
    m_textsChanged = true;
    FitTexts();
}

void ButtonText::SetCharacterSize(unsigned size)
{
    m_labelText.setCharacterSize(size);
    m_valueText.setCharacterSize(size);
    m_textsChanged = true;
    FitTexts();
}

void ButtonText::SetTextColour(const sf::Color& colour)
{
    m_labelText.setFillColor(colour);
    m_valueText.setFillColor(colour);
}

void ButtonText::SetLabel(const std::string& label)
{
    m_label = label;
    UpdateTexts();
}

void ButtonText::SetValue(const std::string& value, int offset)
{
    m_value = value;
    // A new offset changes the rooms at once, but the value moves to it only at the next
    // SetPosition.
    m_valueOffset = offset;
    UpdateTexts();
}

void ButtonText::UpdateTexts()
{
    SetFullTexts(Latin1ToString(m_label), Latin1ToString(m_value));
}

void ButtonText::SetFullTexts(const sf::String& label, const sf::String& value)
{
    if (label != m_fullLabel || value != m_fullValue) {
        m_fullLabel = label;
        m_fullValue = value;
        m_textsChanged = true;
    }
    FitTexts();
}

float ButtonText::LabelStart() const
{
    // The real start of such a label depends on its fitted width, which is not known yet, so the
    // fit assumes the leftmost start.
    if (m_centred || m_rightAligned)
        return kMargin;
    // The same sum as in SetPosition, at scale 1: a shift of -40 gives 6 - (-40 + 8) = 38. Zero
    // means no shift at all, so the 8 is then left out too.
    return m_textShift != 0 ? kMargin - (m_textShift + 8) : kMargin;
}

bool ButtonText::IsLabelOnPicture() const
{
    const float start = LabelStart();
    return IsPictureShown() && GetRotation() == 0 && start >= 0 && start + kMargin < GetSize().x;
}

void ButtonText::FitTexts()
{
    const float start = LabelStart();
    const float width = GetSize().x;
    const bool onPicture = IsLabelOnPicture();
    // A text ends a margin inside the picture it starts on, and no further than the room the
    // owner gives; one that starts past the picture, or on a picture not seen, stands beside it.
    const float room = m_textRoom > 0 ? m_textRoom : kUnbounded;
    // Example: a shown picture 192 wide, start 6, value offset 100, no room from the owner. Both
    // ends are 186; the label gets min(180, 100 - 8) = 92 and the value 186 - 106 = 80.
    const float valueStart = start + m_valueOffset;
    const float labelEnd = std::min(onPicture ? width - kMargin : kUnbounded, room);
    const float valueEnd =
        std::min(onPicture && valueStart < width ? width - kMargin : kUnbounded, room);
    float labelRoom = labelEnd < kUnbounded ? labelEnd - start : kUnbounded;
    // A turned label runs across the value's line, not into its column.
    if (!m_fullValue.isEmpty() && m_valueOffset > 0 && GetRotation() == 0)
        labelRoom = std::min(labelRoom, m_valueOffset - kGap);
    const float valueRoom = valueEnd < kUnbounded ? valueEnd - valueStart : kUnbounded;
    // Measuring is the costly part: layouts run every frame, the texts and rooms seldom change.
    if (!m_textsChanged && labelRoom == m_labelRoom && valueRoom == m_valueRoom)
        return;
    m_textsChanged = false;
    m_labelRoom = labelRoom;
    m_valueRoom = valueRoom;
    m_labelText.setString(labelRoom < kUnbounded ? FitToWidth(m_labelText, m_fullLabel, labelRoom)
                                                 : m_fullLabel);
    m_valueText.setString(valueRoom < kUnbounded ? FitToWidth(m_valueText, m_fullValue, valueRoom)
                                                 : m_fullValue);
    KeepLabelEnd();
}

sf::Vector2f ButtonText::GetTextWidth() const
{
    const sf::FloatRect label = m_labelText.getLocalBounds();
    return sf::Vector2f(m_valueOffset + label.width + m_valueText.getLocalBounds().width,
                        label.height);
}

void ButtonText::Draw(sf::RenderTarget& target)
{
    // The full label names the control, so the name does not depend on the fit; it is converted
    // only while a probe listens.
    DrawPicture(target, IsDrawProbed() ? StringToLatin1(m_fullLabel) : std::string());
    if (!m_showText) {
        return;
    }
    const sf::Sprite* picture = IsLabelOnPicture() ? &Picture() : nullptr;
    DrawText(target, m_labelText, picture);
    if (!m_valueText.getString().isEmpty()) {
        // The value can start past the picture while the label stands on it, so it is judged by
        // its own start.
        const bool valueOnPicture = LabelStart() + m_valueOffset < GetSize().x;
        DrawText(target, m_valueText, valueOnPicture ? picture : nullptr);
    }
}

void ButtonText::SetPosition(float x, float y, float scale)
{
    Button::SetPosition(x, y, scale);
    // Fitting comes first: centring and right alignment below need the width of the text as it
    // will be drawn.
    FitTexts();
    const sf::Vector2f size = GetSize();
    const float labelWidth = m_labelText.getLocalBounds().width;
    const float characterSize = static_cast<float>(m_labelText.getCharacterSize());
    float px = x + 6 * scale;
    // The 4, like the 8 for centred labels, is not scaled. At scale 1, a button 36 high with size
    // 24 gives y + 6 - 4.
    float py = y + (size.y - characterSize) * scale * 0.5f - 4;
    if (m_centred) {
        px = x + (size.x - labelWidth) * scale * 0.5f;
        py = y + (size.y - characterSize) * scale * 0.5f - 8;
    }
    if (m_textShift != 0) {
        px -= (m_textShift + 8) * scale;
    }
    if (m_rightAligned) {
        // The 12 is the margin on both sides: a lone label 100 wide on a button 192 wide starts at
        // 6 + 80 = 86 and ends at 186.
        px += (size.x - GetTextWidth().x - 12) * scale;
    }
    m_labelText.setPosition(px, py);
    m_valueText.setPosition(px + m_valueOffset * scale, py);
    m_labelText.setScale(scale, scale);
    m_valueText.setScale(scale, scale);
    KeepLabelEnd();
}

void ButtonText::LoadFromXML(const tinyxml2::XMLElement* element, ArtManager* art)
{
    Button::LoadFromXML(element, art);
    const char* name = element->Attribute("name");
    // A missing attribute gives an empty label. m_label is not touched, so GetLabel does not
    // return this name.
    SetFullTexts(Latin1ToString(name != nullptr ? name : ""), m_fullValue);
}

bool ButtonText::IsMouseOver(const Clicker& clicker) const
{
    if (Button::IsMouseOver(clicker)) {
        return true;
    }
    const float scale = GetScale();
    const sf::Vector2f origin = GetPosition();
    // The strip runs from the button's left edge to 8 scaled pixels past the label, over the
    // button's full height; the value does not extend it.
    const float right = m_labelEnd + 8 * scale;
    const float bottom = origin.y + GetSize().y * scale;
    const sf::Vector2f cursor = clicker.GetPosition();
    return origin.x <= cursor.x && cursor.x < right && origin.y <= cursor.y && cursor.y < bottom;
}

void ButtonText::Rotate(float degrees)
{
    Button::Rotate(degrees);
    m_labelText.rotate(degrees);
    // The rotation decides whether the label is held inside the picture and before the value's
    // column, so the rooms must be worked out again.
    FitTexts();
}

void ButtonText::ResetLook()
{
    Button::ResetLook();
    SetTextColour(sf::Color::White);
}

ButtonText* CreateButtonText(const std::string& label, const std::string& image, ArtManager* art)
{
    return art != nullptr ? CreateButtonText(label, image, art->GetTextSize(), art, "FONT1")
                          : nullptr;
}

ButtonText* CreateButtonTextLarge(const std::string& label, const std::string& image,
                                  ArtManager* art)
{
    return art != nullptr ? CreateButtonText(label, image, art->GetLargeTextSize(), art, "FONT1")
                          : nullptr;
}

ButtonText* CreateButtonText(const std::string& label, const std::string& image, unsigned size,
                             ArtManager* art, const std::string& font)
{
    if (art == nullptr) {
        return nullptr;
    }
    ButtonText* button = new ButtonText(label, art->GetFont(font), size);
    // The constructor fills only the shown text; this stores the label for GetLabel and for later
    // calls of UpdateTexts.
    button->SetLabel(label);
    button->Init(image, art);
    return button;
}
