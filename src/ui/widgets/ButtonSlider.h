#pragma once

#include "ui/widgets/Button.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>

#include <string>

// A horizontal slider: the button's picture is the bar, a knob stands at the fraction of its
// width, a label stands left of (or above) the bar and the value right of it with one decimal.
// The first and last 5 % of the bar snap to the range's ends. Owners feed it the mouse while
// the left button is held and read GetValue when the player confirms.
class ButtonSlider : public Button {
public:
    void SetLabel(const std::string& label);
    // From the UI sheet, keeping the texture rectangle.
    void SetKnobImage(ArtManager* art, const std::string& name);
    // Holds for every later SetPosition.
    void SetLabelAbove(bool above) { m_labelAbove = above; }
    void SetRoundToInt(bool round) { m_roundToInt = round; }
    // The knob at the value's place; an empty range puts it at the left end.
    void SetRange(float value, float min, float max);
    float GetValue() const;
    float GetFraction() const { return m_fraction; }
    // Follows the cursor while it is over the bar; elsewhere nothing changes.
    void UpdateDrag(const Clicker& clicker);

    void Draw(sf::RenderTarget& target) override;
    void SetPosition(float x, float y, float scale) override;

    const sf::Sprite& GetKnob() const { return m_knob; }
    const sf::Text& GetLabelText() const { return m_labelText; }
    const sf::Text& GetValueText() const { return m_valueText; }
    // Both texts in the font at the size.
    void SetFont(const sf::Font& font, unsigned size);

private:
    void ShowValue();

    sf::Sprite m_knob;
    sf::Text m_labelText;
    bool m_labelAbove = false;
    float m_min = 0;
    float m_max = 0;
    bool m_roundToInt = false;
    float m_fraction = 0;
    sf::Text m_valueText;
};

// A slider in "FONT1" at the normal text size; null without an art manager.
ButtonSlider* CreateSlider(ArtManager* art, const std::string& barImage, const std::string& label,
                           const std::string& knobImage, float value, float min, float max);
// The same on "SliderBar152x32" with the knob "Slider".
ButtonSlider* CreateSlider(ArtManager* art, const std::string& label, float value, float min,
                           float max);
