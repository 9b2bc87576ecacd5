#pragma once

#include "ui/widgets/WidgetThread.h"

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/Vector2.hpp>

#include <string>

namespace sf {
class RenderTarget;
}
namespace tinyxml2 {
class XMLElement;
}
class ArtManager;
class Clicker;

// The widget base: one picture from the art sheets, drawn as a sprite whose colour shows the
// look, with a tooltip text, a free name and data string and an alert badge in its corner.
// Owners create buttons with Create (or a subclass's factory), place them on every layout pass,
// ask them about the cursor and delete them through the virtual destructor. Main thread only; a
// button has no lock of its own.
class Button {
public:
    Button() { DOZ_ASSERT_WIDGET_THREAD(); }
    Button(const Button&) = delete;
    Button& operator=(const Button&) = delete;
    virtual ~Button() = default;

    // Null without an art manager: a headless game makes no widgets.
    static Button* Create(const std::string& image, ArtManager* art);
    // The picture, and "AlertCircle" for the badge.
    void Init(const std::string& image, ArtManager* art);
    // Takes the first of the UI, terrain and objects sheets that has the name, keeping the
    // texture rectangle; an unknown name keeps the old picture. Clears the dimmed flag either way.
    void SetImage(const std::string& name, ArtManager* art);
    // The attribute "image", and the tip from the "string" of the first "tip" child.
    virtual void LoadFromXML(const tinyxml2::XMLElement* element, ArtManager* art);

    virtual void SetPosition(float x, float y, float scale);
    sf::Vector2f GetPosition() const { return m_sprite.getPosition(); }
    // The texture rectangle's size, unscaled.
    sf::Vector2f GetSize() const;
    virtual void Draw(sf::RenderTarget& target);
    virtual void Rotate(float degrees);
    void SetTextureRect(const sf::IntRect& rect) { m_sprite.setTextureRect(rect); }
    // Shows the left part of the picture (a progress bar); the hit area stays the whole picture.
    void SetFillPercent(int percent);

    // Over the whole unrotated texture at the sprite's scale; a button that never had a picture
    // is under no cursor and logs where it and the cursor are.
    virtual bool IsMouseOver(const Clicker& clicker) const;
    // Enabled and under the cursor; plays the click sound.
    bool IsClicked(Clicker& clicker);
    // The pressed look while the left button is held over it, the normal look once released.
    void UpdatePressed(const Clicker& clicker);
    bool IsMouseOverOverlay(const Clicker& clicker) const;
    // The badge takes its place at the next SetPosition.
    void SetShowOverlay(bool show) { m_showOverlay = show; }

    void ShowNormal();
    void ShowPressed();
    void Dim();
    void ClearDim();
    void DimIfEnabled();
    void SetHighlighted(bool highlighted);
    void Disable();
    void Enable();
    void SetDisabled(bool disabled);
    void SetAlpha(sf::Uint8 alpha);
    void Hide();
    void SetColour(const sf::Color& colour) { m_sprite.setColor(colour); }
    // The normal look unless disabled; a disabled button stays black and keeps its dimmed flag.
    virtual void ResetLook();

    sf::Color GetColour() const { return m_sprite.getColor(); }
    bool IsDimmed() const { return m_dimmed; }
    bool IsDisabled() const { return m_disabled; }
    const sf::Texture* GetTexture() const { return m_sprite.getTexture(); }
    sf::IntRect GetTextureRect() const { return m_sprite.getTextureRect(); }
    float GetScale() const { return m_sprite.getScale().x; }
    float GetRotation() const { return m_sprite.getRotation(); }
    sf::FloatRect GetGlobalBounds() const { return m_sprite.getGlobalBounds(); }
    sf::FloatRect GetOverlayBounds() const { return m_overlay.getGlobalBounds(); }

    std::string GetTip() const { return m_tip; }
    void SetTip(const std::string& tip) { m_tip = tip; }
    std::string GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    std::string GetData() const { return m_data; }
    void SetData(const std::string& data) { m_data = data; }

protected:
    // The picture and the badge; the name tells the layout tests which control it is.
    void DrawPicture(sf::RenderTarget& target, const std::string& name);
    const sf::Sprite& Picture() const { return m_sprite; }
    // The picture is drawn and seen (IsSeen).
    bool IsPictureShown() const;

private:
    std::string m_tip = "No description";
    bool m_dimmed = false;
    bool m_disabled = false;
    sf::Sprite m_sprite;
    sf::Sprite m_overlay;
    bool m_showOverlay = false;
    std::string m_name;
    std::string m_data;
};

// The whole texture of a sprite at its scale, anchored at its bounds' top-left: the hit area of
// buttons and badges.
bool IsOverSprite(const sf::Sprite& sprite, sf::Vector2f point);

// Deletes each button that exists, under uiMutex, and nulls both pointers: for pairs that are
// drawn while they go (scroll buttons).
void DeleteButtonPair(Button*& first, Button*& second);
