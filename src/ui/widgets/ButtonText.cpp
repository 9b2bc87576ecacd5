#include "ui/widgets/ButtonText.h"

#include "shell/ArtManager.h"
#include "shell/Clicker.h"
#include "ui/widgets/Latin1.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <tinyxml2.h>

ButtonText::ButtonText(const std::string& label, const sf::Font& font, unsigned size)
{
    m_labelText.setString(Latin1ToString(label));
    SetFont(font);
    SetCharacterSize(size);
}

void ButtonText::KeepLabelEnd()
{
    m_labelEnd =
        m_labelText.getPosition().x + m_labelText.getLocalBounds().width * m_labelText.getScale().x;
}

void ButtonText::SetFont(const sf::Font& font)
{
    m_labelText.setFont(font);
    m_valueText.setFont(font);
    KeepLabelEnd();
}

void ButtonText::SetCharacterSize(unsigned size)
{
    m_labelText.setCharacterSize(size);
    m_valueText.setCharacterSize(size);
    KeepLabelEnd();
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
    m_valueOffset = offset;
    UpdateTexts();
}

void ButtonText::UpdateTexts()
{
    m_labelText.setString(Latin1ToString(m_label));
    m_valueText.setString(Latin1ToString(m_value));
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
    Button::Draw(target);
    if (!m_showText) {
        return;
    }
    target.draw(m_labelText);
    if (!m_valueText.getString().isEmpty()) {
        target.draw(m_valueText);
    }
}

void ButtonText::SetPosition(float x, float y, float scale)
{
    Button::SetPosition(x, y, scale);
    const sf::Vector2f size = GetSize();
    const float labelWidth = m_labelText.getLocalBounds().width;
    const float characterSize = static_cast<float>(m_labelText.getCharacterSize());
    float px = x + 6 * scale;
    float py = y + (size.y - characterSize) * scale * 0.5f - 4;
    if (m_centred) {
        px = x + (size.x - labelWidth) * scale * 0.5f;
        py = y + (size.y - characterSize) * scale * 0.5f - 8;
    }
    if (m_textShift != 0) {
        px -= (m_textShift + 8) * scale;
    }
    if (m_rightAligned) {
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
    m_labelText.setString(Latin1ToString(name != nullptr ? name : ""));
    KeepLabelEnd();
}

bool ButtonText::IsMouseOver(const Clicker& clicker) const
{
    if (Button::IsMouseOver(clicker)) {
        return true;
    }
    const float scale = GetScale();
    const sf::Vector2f origin = GetPosition();
    const float right = m_labelEnd + 8 * scale;
    const float bottom = origin.y + GetSize().y * scale;
    const sf::Vector2f cursor = clicker.GetPosition();
    return origin.x <= cursor.x && cursor.x < right && origin.y <= cursor.y && cursor.y < bottom;
}

void ButtonText::Rotate(float degrees)
{
    Button::Rotate(degrees);
    m_labelText.rotate(degrees);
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
    button->SetLabel(label);
    button->Init(image, art);
    return button;
}
