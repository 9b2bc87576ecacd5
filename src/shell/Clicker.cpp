/*
 * Keeps one mouse position in desktop pixels and derives from it the window test, the movement and
 * the places where presses began. FollowMouse stores the live pointer together with the window's
 * state; FollowButtonEvent then replaces the position with the event's own, using that stored
 * window position. The press helpers take the button state as an argument, and the Track methods
 * feed them and keep the result. A second sprite marks a map cell; its size and rotation reach it
 * through PlaceHexCursor.
 */
#include "shell/Clicker.h"

#include "core/HexGeometry.h"
#include "core/InputTests.h"
#include "shell/ArtManager.h"
#include "shell/Audio.h"
#include "shell/Camera.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Mouse.hpp>

namespace {

// Desktop x can be negative on a monitor left of the main one, so the mark for no press lies far
// beyond that. RightPressStep tests x alone against the limit below and needs no exact float
// comparison.
const sf::Vector2f kNoRightPress(-999999.0f, -1.0f);
const float kNoRightPressBelow = -9999.0f;

} // namespace

// From the second held step on, the countdown stands at 2: the first released step lowers it to 1
// and keeps the cell, the second reaches 0 and clears it. A press seen for one step leaves the
// countdown at 0, so its first released step clears it.
void LeftPressTracker::Step(bool held, sf::Vector2i cell)
{
    if (held) {
        if (pressed == kNoCell) {
            pressed = cell;
        } else {
            countdown = 2;
        }
        return;
    }
    if (countdown > 0) {
        --countdown;
        if (countdown > 0) {
            return;
        }
    }
    pressed = kNoCell;
}

void LeftPressTracker::Began(sf::Vector2i cell)
{
    if (countdown == 0) {
        pressed = cell;
    }
}

sf::Vector2f RightPressStep(bool held, sf::Vector2f position, sf::Vector2f start)
{
    if (!held) {
        return kNoRightPress;
    }
    return start.x < kNoRightPressBelow ? position : start;
}

bool IsInsideWindowRect(sf::Vector2f position, sf::Vector2i windowPos, sf::Vector2u windowSize)
{
    // Converted before the sum, since adding an unsigned width to a negative int would wrap. With
    // left 100 and width 800, x = 100 is inside and x = 900 is not.
    const float left = static_cast<float>(windowPos.x);
    const float top = static_cast<float>(windowPos.y);
    return left <= position.x && position.x < left + static_cast<float>(windowSize.x) &&
           top <= position.y && position.y < top + static_cast<float>(windowSize.y);
}

void SetSpriteOnHex(sf::Sprite& sprite, int column, int row, bool large, int steps)
{
    // The origin is the image's own centre and lands 40 pixels in from the cell's corner, so
    // turning does not shift the image off the cell.
    sprite.setPosition(TileToPixel(column, row) + sf::Vector2f(40, 40));
    sprite.setOrigin(large ? sf::Vector2f(88, 104) : sf::Vector2f(40, 40));
    // SFML brings the angle into one turn: 7 steps (420 degrees) show as 60, and -1 step as 300.
    sprite.setRotation(static_cast<float>(steps * 60));
}

Clicker::Clicker(ArtManager* art, Audio* audio, Camera* camera)
    : m_clickTile(0, 0), m_rightClickTile(0, 0), m_rightPressStart(kNoRightPress), m_art(art),
      m_audio(audio), m_camera(camera)
{
    SetHoverCursor();
    m_hexCursor.setColor(sf::Color(255, 255, 255, 160));
    if (m_art != nullptr)
        m_cursor.setTexture(m_art->GetUITexture("Cursor"), true);
}

void Clicker::FollowMouse(const sf::RenderWindow& window)
{
    const sf::Vector2i desktop = sf::Mouse::getPosition(window) + window.getPosition();
    MoveTo(sf::Vector2f(desktop));
    SetWindowState(window.getPosition(), window.getSize(), window.hasFocus());
}

void Clicker::MoveTo(sf::Vector2f position)
{
    m_position = position;
    m_cursor.setPosition(m_position);
}

void Clicker::FollowButtonEvent(const sf::Event& event)
{
    // These types fill event.mouseButton, a union member that holds other data for other events.
    if (event.type != sf::Event::MouseButtonPressed && event.type != sf::Event::MouseButtonReleased)
        return;
    MoveTo(sf::Vector2f(m_windowPos + sf::Vector2i(event.mouseButton.x, event.mouseButton.y)));
}

void Clicker::SetWindowState(sf::Vector2i position, sf::Vector2u size, bool focus)
{
    m_windowPos = position;
    m_windowSize = size;
    m_windowFocus = focus;
}

bool Clicker::IsInsideWindow() const
{
    return IsInsideWindowRect(m_position, m_windowPos, m_windowSize);
}

sf::Vector2f Clicker::GetWindowMousePos() const
{
    return m_position - sf::Vector2f(m_camera->GetWindowPosition());
}

bool Clicker::IsInsideWindow(const sf::RenderWindow& window) const
{
    return IsInsideWindowRect(m_position, window.getPosition(), window.getSize());
}

void Clicker::UpdateMovement()
{
    // Old minus new, so the sign runs against the mouse: moving from x 100 to 110 gives -10.
    m_movement = m_previousPosition - m_position;
    m_previousPosition = m_position;
}

void Clicker::TrackLeftPress(sf::Vector2i cell)
{
    m_leftPress.Step(IsLeftMouseDown(), cell);
}

void Clicker::TrackRightPress(sf::Vector2f position)
{
    m_rightPressStart = RightPressStep(IsRightMouseDown(), position, m_rightPressStart);
}

void Clicker::SetCursorImage(const std::string& name)
{
    // Terrain, object and UI images are searched in that order, so the first match wins. An
    // unknown name leaves the image and the stored name as they were.
    const sf::Texture* texture = nullptr;
    if (m_art == nullptr) {
        m_hexCursorImage = name; // a headless game keeps the name alone
    } else if (m_art->HasTerrainTexture(name)) {
        texture = &m_art->GetTerrainTexture(name);
    } else if (m_art->HasObjectTexture(name)) {
        texture = &m_art->GetObjectTexture(name);
    } else if (m_art->HasUITexture(name)) {
        texture = &m_art->GetUITexture(name);
    }
    if (texture != nullptr) {
        m_hexCursor.setTexture(*texture, true);
        m_hexCursorImage = name;
    }
    m_largeHexCursor = false;
}

void Clicker::SetCursor(const std::string& name, bool large)
{
    SetCursorImage(name);
    // Must follow SetCursorImage, which resets the size to normal.
    m_largeHexCursor = large;
}

void Clicker::SetHoverCursor()
{
    SetCursorImage("MouseHover");
}

void Clicker::PlaceHexCursor(int column, int row)
{
    SetSpriteOnHex(m_hexCursor, column, row, m_largeHexCursor, m_rotationSteps);
}

void Clicker::AddRotation(int steps)
{
    m_rotationSteps += steps;
}

void Clicker::DrawHexCursor(sf::RenderWindow& window) const
{
    if (m_showHexCursor) {
        window.draw(m_hexCursor);
    }
}

void Clicker::Draw(sf::RenderWindow& window) const
{
    // Set on every draw, so a change of m_customCursor shows at once and also holds on a recreated
    // window, where SFML makes the system pointer visible again.
    if (m_customCursor) {
        window.draw(m_cursor);
        window.setMouseCursorVisible(false);
    } else {
        window.setMouseCursorVisible(true);
    }
}

void Clicker::PlayClickSound()
{
    if (m_audio != nullptr) {
        m_audio->PlayUISound("leftclick");
    }
}
