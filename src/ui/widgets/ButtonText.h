#pragma once

#include "ui/widgets/Button.h"

#include <SFML/Graphics/Text.hpp>

#include <string>

namespace sf {
class Font;
}

// A button with a label and a value over its picture; the value stands a fixed number of
// pixels right of the label's start, so rows of buttons show their values in one column.
// Texts keep to their room: a label ends before the value's column, and both end inside the
// picture while it shows (or inside the room the owner gives); what is longer is shortened with
// an ellipsis (TextFit.h). A text that starts right of the picture, or on a picture that is not
// seen, stands beside it, free, unless the owner gives a room.
class ButtonText : public Button {
public:
    ButtonText() = default;
    // Shows the label (the stored label stays empty until SetLabel).
    ButtonText(const std::string& label, const sf::Font& font, unsigned size);

    void SetFont(const sf::Font& font);
    void SetCharacterSize(unsigned size);
    void SetTextColour(const sf::Color& colour);
    unsigned GetCharacterSize() const { return m_labelText.getCharacterSize(); }
    sf::Color GetTextColour() const { return m_labelText.getFillColor(); }

    void SetLabel(const std::string& label);
    void SetValue(const std::string& value, int offset);
    std::string GetLabel() const { return m_label; }
    std::string GetValue() const { return m_value; }
    void UpdateTexts();
    // These take effect at the next SetPosition.
    void SetTextShift(int shift) { m_textShift = shift; }
    void SetCentred(bool centred) { m_centred = centred; }
    void SetRightAligned(bool rightAligned) { m_rightAligned = rightAligned; }
    void SetShowText(bool show) { m_showText = show; }
    // The unscaled width, from the button's left end, past which no text reaches (0: no
    // limit but the picture's): for texts that stand beside their picture. Takes effect at the
    // next SetPosition.
    void SetTextRoom(float room) { m_textRoom = room; }
    // x: value offset + label width + value width; y: label height; unscaled.
    sf::Vector2f GetTextWidth() const;

    void Draw(sf::RenderTarget& target) override;
    void SetPosition(float x, float y, float scale) override;
    // The attribute "name" becomes the shown label.
    void LoadFromXML(const tinyxml2::XMLElement* element, ArtManager* art) override;
    // The picture, or the label where it runs past the picture's right end.
    bool IsMouseOver(const Clicker& clicker) const override;
    // The picture and the label turn; the value does not.
    void Rotate(float degrees) override;
    // Both texts turn white, also on a disabled button.
    void ResetLook() override;

    const sf::Text& GetLabelText() const { return m_labelText; }
    const sf::Text& GetValueText() const { return m_valueText; }

private:
    // The label's drawn right end, kept for the hit test that lists run over every entry.
    void KeepLabelEnd();
    // The label's unscaled start inside the button, as placed.
    float LabelStart() const;
    bool IsLabelOnPicture() const;
    void SetFullTexts(const sf::String& label, const sf::String& value);
    // The drawn texts from the full ones, shortened to their room.
    void FitTexts();

    std::string m_value;
    int m_valueOffset = 0;
    std::string m_label;
    bool m_rightAligned = false;
    bool m_centred = false;
    int m_textShift = 0;
    sf::Text m_labelText;
    sf::Text m_valueText;
    bool m_showText = true;
    float m_labelEnd = 0;
    float m_textRoom = 0;
    sf::String m_fullLabel; // what the label shows before it is fitted
    sf::String m_fullValue;
    // The rooms the drawn texts were fitted to, and whether the full texts changed since.
    float m_labelRoom = -1;
    float m_valueRoom = -1;
    bool m_textsChanged = true;
};

// Gives every button of the list (a ButtonList of ButtonText) that room for its texts.
template <class List> void SetTextRoom(const List& list, float room)
{
    for (const auto& entry : list.GetItems()) {
        if (entry.button != nullptr)
            entry.button->SetTextRoom(room);
    }
}

// Ready buttons in the interface's fonts; the caller owns the result. Each gives null without an
// art manager (a headless game makes no widgets).
// "FONT1" at the normal text size (24).
ButtonText* CreateButtonText(const std::string& label, const std::string& image, ArtManager* art);
// "FONT1" at the large text size (34).
ButtonText* CreateButtonTextLarge(const std::string& label, const std::string& image,
                                  ArtManager* art);
ButtonText* CreateButtonText(const std::string& label, const std::string& image, unsigned size,
                             ArtManager* art, const std::string& font);
