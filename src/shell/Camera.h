#pragma once

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/View.hpp>
#include <SFML/System/Vector2.hpp>

#include <atomic>
#include <optional>
#include <utility>

namespace sf {
class RenderWindow;
}
class Audio;
class Clicker;
class Options;
class UI;

// The arithmetic of the camera, kept free of the window so that it can be checked on its own.

// One zoom step of the target (a wheel notch, or a frame of a held zoom key). The target stays
// within 0.5 and 4.25. Returns whether it changed.
bool StepZoomIn(float& target);
bool StepZoomOut(float& target);
// One frame of the zoom's approach: a quarter of the remaining gap, until within 0.01.
// Returns whether the zoom moved.
bool ApproachZoom(float& zoom, float target);
// One frame of the glide after a scroll: both components lose a quarter while either is
// beyond +-0.01. Returns whether it glided (the view then moves by the new momentum).
bool GlideStep(sf::Vector2f& momentum);

// The cells under a view of that centre and size.
struct CellSpan {
    int firstColumn = 0;
    int lastColumn = 0;
    int firstRow = 0;
    int lastRow = 0;
};
CellSpan VisibleCells(sf::Vector2f centre, sf::Vector2f size);
// A visible range widened by two cells on each side and cut at 0 and at the map's size, which
// is one past the last cell: callers treat the upper bound as exclusive.
std::pair<int, int> WidenedRange(int first, int last, int limit);

// The move of an edge scroll for a mouse at that desktop position: a cubic speed curve from
// the window's centre, doubled in a corner, each axis clamped to the speed. (0, 0) away from
// the edges.
sf::Vector2f EdgeScrollDelta(sf::Vector2f mouse, sf::Vector2i windowPos, sf::Vector2f windowSize,
                             float zoom, int mapScroll);
// Whether the view already stands at a limit towards which the move goes. The limits let the
// view reach 1024 x zoom world pixels beyond the map on each side.
bool EdgeScrollBlocked(sf::Vector2f move, sf::Vector2f centre, sf::Vector2f size, float zoom,
                       int mapWidth, int mapHeight);

// The world position under a mouse at a desktop position.
sf::Vector2f MouseWorldPos(sf::Vector2f viewTopLeft, float zoom, sf::Vector2f mouse,
                           sf::Vector2i windowPos);

// The held state of the camera's key actions, sampled once per frame.
struct CameraKeys {
    bool zoomIn = false;
    bool zoomOut = false;
    bool up = false;
    bool right = false;
    bool down = false;
    bool left = false;
};

// The world view (map and objects) and the UI view (HUD, tooltip, cursor) of the one window,
// with the zoom, the scrolling and the cells in view. Main thread only, except the column and
// row ranges, which the logic thread reads every tick.
class Camera {
public:
    // The audio may be null (no sound factor to keep up to date).
    Camera(sf::RenderWindow* window, Audio* audio);
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    void SetOptions(Options* options);
    // The HUD and the cursor of a running game; both null in the front end.
    void SetPointers(UI* ui, Clicker* clicker);

    void Reset();
    void Update();
    void ResizeToWindow();
    void UpdateVisibleRange();
    // Once per frame: reads the window's desktop position afresh and places the UI view on it.
    void UpdateUIView();
    const sf::View& GetWorldView() const { return m_worldView; }
    const sf::View& GetUIView() const { return m_uiView; }

    float GetZoom() const { return m_zoom; }
    float GetTargetZoom() const { return m_targetZoom; }
    sf::Vector2f GetMomentum() const { return m_momentum; }
    float GetUIScale() const;
    // The largest UI scale whose panels fit the window (LargestUIScale).
    float GetLargestUIScale() const;
    sf::IntRect GetViewRect() const;
    sf::Vector2f GetViewTopLeft() const;
    sf::IntRect GetMapPixelRect(int mapWidth, int mapHeight) const;
    std::pair<int, int> GetColumnRange(int mapWidth, int mapHeight) const;
    std::pair<int, int> GetRowRange(int mapWidth, int mapHeight) const;
    sf::Vector2f GetMouseWorldPos() const;
    // The window's desktop position as the frame's UI view was placed with it: asking the
    // window system costs a round trip to the display server, and every panel's layout, hit
    // test and mouse position asks for it, so it is read once per frame (UpdateUIView) or at
    // the first call before it.
    sf::Vector2i GetWindowPosition() const;
    sf::Vector2f GetWindowSize() const;
    sf::Vector2f GetHalfWindowSize() const;
    int GetWindowRight() const;
    int GetWindowBottom() const;

    void Move(float dx, float dy);
    void CenterOnTile(int column, int row);
    void ZoomIn();
    void ZoomOut();
    // Once per frame of a running game: reads the focus and the key map, then HandleInput.
    void HandleKeys();
    // The frame's work for input already sampled: zoom keys, scroll keys, glide, zoom approach.
    // Without the focus nothing moves.
    void HandleInput(bool hasFocus, const CameraKeys& held);
    void EdgeScroll(int mapWidth, int mapHeight, float mouseX, float mouseY);

private:
    void OnZoomChanged();

    sf::RenderWindow* m_window;
    mutable std::optional<sf::Vector2i> m_windowPosition; // the frame's, once read
    sf::View m_worldView;
    float m_zoom = 1.0f;
    float m_targetZoom = 1.0f;
    sf::View m_uiView;
    // The logic thread reads these every tick without a lock; a range from just before or
    // just after a scroll will do.
    std::atomic<int> m_firstColumn{0};
    std::atomic<int> m_lastColumn{0};
    std::atomic<int> m_firstRow{0};
    std::atomic<int> m_lastRow{0};
    sf::Vector2f m_momentum;
    Audio* m_audio;
    Options* m_options = nullptr;
    UI* m_ui = nullptr;
    Clicker* m_clicker = nullptr;
};

// The largest UI scale, in hundredths, at which the HUD and the front end fit a window of that
// size: the management panels' ground is 1440 wide and the side menu 820 tall at scale 1, and
// the front end's window box with its tabs must stay clear of the scale slider's row. Never
// below 0.25, the smallest scale the options file takes.
float LargestUIScale(sf::Vector2f window);
