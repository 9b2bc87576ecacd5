/*
 * Implements a picture button: it loads an image, places it with an optional overlay badge, tests
 * the mouse against it and shows its state by tinting the sprite. The looks all write the same
 * sprite colour, so the last call wins. Two flags outlive the tint: the disabled one blocks
 * clicks, and the dimmed one tells Enable which tint to restore. An image has to be set before the
 * mouse can hit the button.
 */
#include "ui/widgets/Button.h"

#include "core/GlobalLocks.h"
#include "core/InputTests.h"
#include "core/Log.h"
#include "shell/ArtManager.h"
#include "shell/Clicker.h"
#include "ui/widgets/DrawProbe.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <tinyxml2.h>

#include <algorithm>

namespace {

// SFML multiplies the texture's colours by these: white leaves the picture as it is, 127 halves
// its brightness and black leaves only a dark silhouette.
const sf::Color kNormal(255, 255, 255, 255);
const sf::Color kDimmed(127, 127, 127, 196);
const sf::Color kPressed(127, 127, 127, 255);
const sf::Color kHighlighted(220, 220, 220, 255);
const sf::Color kDisabled(0, 0, 0, 255);

// A missing attribute reads as "" with one warning: data files are player-editable.
std::string AttributeOrEmpty(const tinyxml2::XMLElement* element, const char* name)
{
    const char* value = element->Attribute(name);
    if (value == nullptr) {
        Log(std::string("WARNING: Missing attribute ") + name + " in element", element->Name());
        return "";
    }
    return value;
}

} // namespace

bool IsOverSprite(const sf::Sprite& sprite, sf::Vector2f point)
{
    const sf::Vector2f scale = sprite.getScale();
    // Lists ask every entry on each click: an unturned sprite's corner needs no bounds.
    const sf::Vector2f corner =
        sprite.getRotation() == 0 && sprite.getOrigin() == sf::Vector2f()
            ? sprite.getPosition()
            : sf::Vector2f(sprite.getGlobalBounds().left, sprite.getGlobalBounds().top);
    // The texture must not be null; callers check that first. The whole texture counts, not the
    // part shown, so a 48x48 picture at scale 2 covers 96x96 even when SetFillPercent has cut it.
    const sf::Vector2u size = sprite.getTexture()->getSize();
    return sf::FloatRect(corner.x, corner.y, size.x * scale.x, size.y * scale.y).contains(point);
}

Button* Button::Create(const std::string& image, ArtManager* art)
{
    if (art == nullptr) {
        return nullptr;
    }
    Button* button = new Button();
    button->Init(image, art);
    return button;
}

void Button::Init(const std::string& image, ArtManager* art)
{
    SetImage(image, art);
    m_overlay.setTexture(art->GetUITexture("AlertCircle"));
}

void Button::SetImage(const std::string& name, ArtManager* art)
{
    // The UI images are searched first, then terrain, then objects, so a name found in several
    // takes the earliest. An unknown name is logged and the former picture stays.
    if (art->HasUITexture(name)) {
        m_sprite.setTexture(art->GetUITexture(name));
    } else if (art->HasTerrainTexture(name)) {
        m_sprite.setTexture(art->GetTerrainTexture(name));
    } else if (art->HasObjectTexture(name)) {
        m_sprite.setTexture(art->GetObjectTexture(name));
    } else {
        Log("WARNING: Image does not exist", name);
    }
    // A new picture forgets the dimming, so a later Enable restores the normal tint.
    m_dimmed = false;
}

void Button::LoadFromXML(const tinyxml2::XMLElement* element, ArtManager* art)
{
    SetImage(AttributeOrEmpty(element, "image"), art);
    const tinyxml2::XMLElement* tip = element->FirstChildElement("tip");
    // A missing tip element silently gives an empty tip; a tip element without its text also logs
    // a warning.
    m_tip = tip != nullptr ? AttributeOrEmpty(tip, "string") : "";
}

void Button::SetPosition(float x, float y, float scale)
{
    m_sprite.setPosition(x, y);
    m_sprite.setScale(scale, scale);
    if (m_showOverlay) {
        // Scaled before it is measured, because the global bounds include the scale. For a sprite
        // 96 wide at x 10 and a badge 32 wide, the badge goes to x 74, flush with the right edge.
        // While the overlay is off it is not moved.
        m_overlay.setScale(scale, scale);
        const sf::FloatRect sprite = m_sprite.getGlobalBounds();
        const sf::FloatRect badge = m_overlay.getGlobalBounds();
        m_overlay.setPosition(x + sprite.width - badge.width, y + sprite.height - badge.height);
    }
}

sf::Vector2f Button::GetSize() const
{
    // Local bounds leave out the scale, so callers multiply by it themselves.
    const sf::FloatRect bounds = m_sprite.getLocalBounds();
    return sf::Vector2f(bounds.width, bounds.height);
}

void Button::Draw(sf::RenderTarget& target)
{
    DrawPicture(target, m_name.empty() ? m_tip : m_name);
}

void Button::DrawPicture(sf::RenderTarget& target, const std::string& name)
{
    DrawControl(target, m_sprite, name);
    if (m_showOverlay) {
        target.draw(m_overlay);
    }
}

bool Button::IsPictureShown() const
{
    return IsSeen(m_sprite);
}

void Button::Rotate(float degrees)
{
    m_sprite.rotate(degrees);
}

void Button::SetFillPercent(int percent)
{
    if (m_sprite.getTexture() == nullptr) {
        return;
    }
    // Negative widths would draw the picture mirrored.
    const float fraction = std::clamp(percent, 0, 100) / 100.0f;
    const sf::Vector2u size = m_sprite.getTexture()->getSize();
    // Keeps the left part at full height: 25 percent of a picture 48 wide shows 12 pixels.
    m_sprite.setTextureRect(
        sf::IntRect(0, 0, static_cast<int>(size.x * fraction), static_cast<int>(size.y)));
}

bool Button::IsMouseOver(const Clicker& clicker) const
{
    // IsOverSprite reads the texture without a check, so a button with no image has to stop here.
    if (m_sprite.getTexture() == nullptr) {
        Log("WARNING: Texture not set", m_sprite.getPosition().x, m_sprite.getPosition().y);
        Log("WARNING: Clicker pos", clicker.GetPosition().x, clicker.GetPosition().y);
        return false;
    }
    return IsOverSprite(m_sprite, clicker.GetPosition());
}

bool Button::IsClicked(Clicker& clicker)
{
    // More than a query: a hit plays the click sound, so ask once per click. A disabled button
    // neither sounds nor reports a hit.
    if (m_disabled || !IsMouseOver(clicker)) {
        return false;
    }
    clicker.PlayClickSound();
    return true;
}

void Button::UpdatePressed(const Clicker& clicker)
{
    // While the mouse is held and leaves the button, the pressed tint stays until the release.
    if (!IsLeftMouseDown()) {
        ShowNormal();
    } else if (IsMouseOver(clicker)) {
        ShowPressed();
    }
}

bool Button::IsMouseOverOverlay(const Clicker& clicker) const
{
    // LoadFromXML sets no overlay texture, unlike Init, hence the null test before the hit test.
    return m_showOverlay && m_overlay.getTexture() != nullptr &&
           IsOverSprite(m_overlay, clicker.GetPosition());
}

void Button::ShowNormal()
{
    m_sprite.setColor(kNormal);
}

void Button::ShowPressed()
{
    m_sprite.setColor(kPressed);
}

void Button::Dim()
{
    m_sprite.setColor(kDimmed);
    m_dimmed = true;
}

void Button::ClearDim()
{
    m_sprite.setColor(kNormal);
    m_dimmed = false;
}

void Button::DimIfEnabled()
{
    if (!m_disabled) {
        Dim();
    }
}

void Button::SetHighlighted(bool highlighted)
{
    // Changes the tint only; the dimmed and disabled flags stay as they are.
    m_sprite.setColor(highlighted ? kHighlighted : kNormal);
}

void Button::Disable()
{
    // The dimmed flag is kept, so Dim, Disable and then Enable return to the dimmed look.
    m_sprite.setColor(kDisabled);
    m_disabled = true;
}

void Button::Enable()
{
    m_sprite.setColor(m_dimmed ? kDimmed : kNormal);
    m_disabled = false;
}

void Button::SetDisabled(bool disabled)
{
    if (disabled) {
        Disable();
    } else {
        Enable();
    }
}

void Button::SetAlpha(sf::Uint8 alpha)
{
    // Replaces the whole colour, so a tint set before is lost along with the old alpha.
    m_sprite.setColor(sf::Color(255, 255, 255, alpha));
}

void Button::Hide()
{
    // Only makes the sprite transparent: the button is not disabled, and the next call that sets a
    // look makes it visible again.
    SetAlpha(0);
}

void Button::ResetLook()
{
    // A disabled button keeps its black tint and its dimmed flag.
    if (!m_disabled) {
        ClearDim();
    }
}

void DeleteButtonPair(Button*& first, Button*& second)
{
    // Held over both deletes and both resets, so other code that takes this mutex finds either the
    // two buttons or two nulls.
    LockGuard lock(uiMutex);
    delete first;
    delete second;
    first = nullptr;
    second = nullptr;
}
