/*
 * Draws a bar with a knob and two texts, and keeps its state as one fraction of the bar's width.
 * SetRange derives the fraction from a value, UpdateDrag from the cursor, and GetValue maps it
 * back into the range. Both writers refresh the value text, but the knob moves only in
 * SetPosition, so a new range needs a layout pass to show.
 */
#include "ui/widgets/ButtonSlider.h"

#include "core/Conversions.h"
#include "shell/ArtManager.h"
#include "shell/Clicker.h"
#include "ui/widgets/DrawProbe.h"
#include "ui/widgets/Latin1.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <cmath>

void ButtonSlider::SetLabel(const std::string& label)
{
    m_labelText.setString(Latin1ToString(label));
}

void ButtonSlider::SetKnobImage(ArtManager* art, const std::string& name)
{
    m_knob.setTexture(art->GetUITexture(name));
}

void ButtonSlider::SetRange(float value, float min, float max)
{
    m_min = min;
    m_max = max;
    // An empty range would divide by zero: it shows its minimum.
    m_fraction = max != min ? (value - min) / (max - min) : 0;
    ShowValue();
}

float ButtonSlider::GetValue() const
{
    // With a range of 0 to 200, a fraction of 0.03 gives 0 rather than 6.
    if (m_fraction < 0.05f) {
        return m_min;
    }
    if (m_fraction > 0.95f) {
        return m_max;
    }
    const float value = m_min + m_fraction * (m_max - m_min);
    return m_roundToInt ? std::floor(value) : value;
}

void ButtonSlider::UpdateDrag(const Clicker& clicker)
{
    if (!IsMouseOver(clicker)) {
        return;
    }
    // Dividing by the scaled width undoes the UI scale: a bar 152 wide at scale 2, its left edge
    // at 100, gives 76 / 304 = 0.25 for a cursor at 176.
    m_fraction =
        (clicker.GetPosition().x - GetGlobalBounds().left) / (GetSize().x * m_knob.getScale().x);
    ShowValue();
    SetPosition(GetPosition().x, GetPosition().y, m_knob.getScale().x);
}

void ButtonSlider::Draw(sf::RenderTarget& target)
{
    DrawPicture(target, IsDrawProbed() ? StringToLatin1(m_labelText.getString()) : std::string());
    target.draw(m_knob);
    DrawText(target, m_labelText);
    DrawText(target, m_valueText);
}

void ButtonSlider::SetPosition(float x, float y, float scale)
{
    Button::SetPosition(x, y, scale);
    const float bar = GetSize().x;
    const float knob = m_knob.getLocalBounds().width;
    // Centres the knob on the fraction, cut to a whole pixel: x 100, scale 2, knob 16, bar 152 and
    // fraction 0.5 give 100 - 16 + 152 = 236.
    m_knob.setPosition(std::trunc(x - knob * scale * 0.5f + bar * m_fraction * scale), y);
    m_knob.setScale(scale, scale);
    // Scaled before it is placed, because the offset to the left uses the label's scaled width.
    m_labelText.setScale(scale, scale);
    if (m_labelAbove) {
        m_labelText.setPosition(x, y - m_knob.getGlobalBounds().height - 4 * scale);
    } else {
        m_labelText.setPosition(x - m_labelText.getGlobalBounds().width - 8 * scale, y);
    }
    m_valueText.setPosition(x + bar * scale + 4 * scale, y);
    m_valueText.setScale(scale, scale);
}

void ButtonSlider::SetFont(const sf::Font& font, unsigned size)
{
    for (sf::Text* text : {&m_labelText, &m_valueText}) {
        text->setFont(font);
        text->setCharacterSize(size);
    }
}

void ButtonSlider::ShowValue()
{
    // Goes through GetValue, so the text shows the snapped or floored value.
    m_valueText.setString(FloatToString(GetValue(), 1));
}

ButtonSlider* CreateSlider(ArtManager* art, const std::string& barImage, const std::string& label,
                           const std::string& knobImage, float value, float min, float max)
{
    if (art == nullptr) {
        return nullptr;
    }
    ButtonSlider* slider = new ButtonSlider();
    slider->Init(barImage, art);
    slider->SetLabel(label);
    slider->SetKnobImage(art, knobImage);
    slider->SetFont(art->GetFont("FONT1"), static_cast<unsigned>(art->GetTextSize()));
    slider->SetRange(value, min, max);
    return slider;
}

ButtonSlider* CreateSlider(ArtManager* art, const std::string& label, float value, float min,
                           float max)
{
    return CreateSlider(art, "SliderBar152x32", label, "Slider", value, min, max);
}
