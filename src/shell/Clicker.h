#pragma once

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/Vector2.hpp>

#include <string>

namespace sf {
class Event;
class RenderWindow;
} // namespace sf
class ArtManager;
class Audio;
class Camera;

// No cell at all.
inline const sf::Vector2i kNoCell(-9999, -9999);

// Where the current left press began. One step per frame with the cell under the mouse: the
// cell of a press held over two frames or more survives the first frame after the release, so
// the map click that the release triggers still finds it.
struct LeftPressTracker {
    sf::Vector2i pressed = kNoCell;
    int countdown = 0;

    void Step(bool held, sf::Vector2i cell);
    // The press event's own cell. A cell that this frame's step took from the pointer, which may
    // have moved on since the press, gives way to it; the cell of a press kept from an earlier
    // frame stays.
    void Began(sf::Vector2i cell);
};

// Where the current right press began: taken when the button is first seen held, kept while it
// is held, forgotten ((-999999, -1)) once it is up.
sf::Vector2f RightPressStep(bool held, sf::Vector2f position, sf::Vector2f start);

// Whether a desktop position lies inside a window's desktop rectangle (right and bottom edges
// excluded).
bool IsInsideWindowRect(sf::Vector2f position, sf::Vector2i windowPos, sf::Vector2u windowSize);

// Puts an image on a cell: a normal 80 x 80 image with its top-left at the cell's pixel
// origin, a large 176 x 208 one (a building) on the same centre; turned by steps of 60 degrees.
void SetSpriteOnHex(sf::Sprite& sprite, int column, int row, bool large, int steps);

// The mouse cursor: follows the mouse in desktop pixels (the UI view's coordinates), draws the
// game's own cursor image, carries the hex cursor on the cell under the mouse and remembers
// where the current presses began. It is the input's one view of the mouse and the window:
// FollowMouse takes the window's position, size and focus with the mouse, and a headless game
// (or a test) sets them itself. Main thread only.
class Clicker {
public:
    // The audio may be null (silent clicks); the art and the camera may be null in a headless
    // game.
    Clicker(ArtManager* art, Audio* audio, Camera* camera);
    Clicker(const Clicker&) = delete;
    Clicker& operator=(const Clicker&) = delete;

    void FollowMouse(const sf::RenderWindow& window);
    sf::Vector2f GetPosition() const { return m_position; }
    sf::Vector2f GetWindowMousePos() const;
    bool IsInsideWindow(const sf::RenderWindow& window) const;
    // The cursor moves to the desktop position.
    void MoveTo(sf::Vector2f position);
    // A button event moves the cursor to where it happened, so that a press acts there: the
    // pointer is read once a pass, and a slow pass takes the events that came after the read.
    void FollowButtonEvent(const sf::Event& event);
    // The window's desktop position and size and whether it has the focus.
    void SetWindowState(sf::Vector2i position, sf::Vector2u size, bool focus);
    sf::Vector2i GetWindowPos() const { return m_windowPos; }
    bool HasWindowFocus() const { return m_windowFocus; }
    // The cursor lies inside the window as last seen.
    bool IsInsideWindow() const;
    void UpdateMovement();
    sf::Vector2f GetMovement() const { return m_movement; }

    void TrackLeftPress(sf::Vector2i cell);
    // At a left press event, with the cell under the cursor.
    void BeginLeftPress(sf::Vector2i cell) { m_leftPress.Began(cell); }
    sf::Vector2i GetPressedTile() const { return m_leftPress.pressed; }
    void TrackRightPress(sf::Vector2f position);
    // At a right press event: the press starts where the cursor is.
    void BeginRightPress() { m_rightPressStart = m_position; }
    sf::Vector2f GetRightPressPos() const { return m_rightPressStart; }

    void SetCursorImage(const std::string& name);
    void SetCursor(const std::string& name, bool large);
    void SetHoverCursor();
    const std::string& GetCursorImage() const { return m_hexCursorImage; }
    bool IsLargeCursor() const { return m_largeHexCursor; }
    void PlaceHexCursor(int column, int row);
    void AddRotation(int steps);
    int GetRotationSteps() const { return m_rotationSteps; }
    const sf::Sprite& GetHexCursor() const { return m_hexCursor; }
    void DrawHexCursor(sf::RenderWindow& window) const;

    void Draw(sf::RenderWindow& window) const;
    void SetCustomCursor(bool on) { m_customCursor = on; }
    bool IsCustomCursor() const { return m_customCursor; }
    void PlayClickSound();

    // Written and read by the in-game input and the HUD's map click.
    sf::Vector2i m_clickTile;
    sf::Vector2i m_rightClickTile;
    bool m_showHexCursor = true;

private:
    LeftPressTracker m_leftPress;
    sf::Vector2f m_rightPressStart;
    sf::Vector2f m_position;
    sf::Vector2f m_movement;
    sf::Vector2f m_previousPosition;
    sf::Vector2i m_windowPos;
    sf::Vector2u m_windowSize;
    bool m_windowFocus = false;
    bool m_largeHexCursor = false;
    sf::Sprite m_hexCursor;
    std::string m_hexCursorImage;
    int m_rotationSteps = 0;
    sf::Sprite m_cursor;
    bool m_customCursor = true;
    ArtManager* m_art;
    Audio* m_audio;
    Camera* m_camera;
};
