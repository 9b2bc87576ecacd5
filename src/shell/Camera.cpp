/*
 * Plain functions work out zoom, glide, scroll and cell ranges, and a class applies the results to
 * the two views of one window. The zoom is world pixels per window pixel, so zooming in makes the
 * number smaller. HandleKeys samples the keys; HandleInput then steps the target zoom, scrolls,
 * glides and lets the zoom follow. A moved or resized world view needs UpdateVisibleRange, which
 * publishes the cells for the logic thread, and setView before the window draws with it.
 */
#include "shell/Camera.h"

#include "core/Conversions.h"
#include "core/HexGeometry.h"
#include "objects/manager/GOM.h"
#include "shell/Audio.h"
#include "shell/Clicker.h"
#include "shell/KeyMap.h"
#include "shell/Options.h"
#include "ui/hud/UI.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Mouse.hpp>

#include <algorithm>
#include <cmath>

namespace {

const float kMinZoom = 0.5f;
// Compared before the step: 4.0 still passes, which makes 4.25 the largest target.
const float kMaxZoomBeforeStep = 4.0f;
// A quarter is exact in binary floating point, so repeated steps land exactly on both limits.
const float kZoomStep = 0.25f;
const float kSettled = 0.01f;
const float kBeyondMap = 1024.0f; // world pixels the view may scroll past each map edge
// The distance between neighbouring columns, not a tile's width: tile sprites are 80 x 80 and
// reach over the next column and row.
const int kColumnWidth = 48;
const int kRowHeight = 64;

} // namespace

bool StepZoomIn(float& target)
{
    if (target > kMinZoom) {
        target -= kZoomStep;
        return true;
    }
    return false;
}

bool StepZoomOut(float& target)
{
    if (!(target > kMaxZoomBeforeStep)) {
        target += kZoomStep;
        return true;
    }
    return false;
}

// From 1.0 towards 1.25 the first frame gives 1.0625, and after 12 frames the zoom rests near
// 1.242. It stops just short of the target, so the two must not be compared for equality.
bool ApproachZoom(float& zoom, float target)
{
    const float gap = std::fabs(zoom - target);
    if (!(gap > kSettled)) {
        return false;
    }
    if (zoom > target) {
        zoom -= gap / 4;
    } else if (target > zoom) {
        zoom += gap / 4;
    }
    return true;
}

bool GlideStep(sf::Vector2f& momentum)
{
    const bool moving = momentum.x > kSettled || momentum.x < -kSettled || momentum.y > kSettled ||
                        momentum.y < -kSettled;
    // Momentum (8, 0) becomes 6, then 4.5. Once both components are settled the small remainder is
    // left as it is.
    if (moving) {
        momentum.x -= momentum.x / 4;
        momentum.y -= momentum.y / 4;
    }
    return moving;
}

CellSpan VisibleCells(sf::Vector2f centre, sf::Vector2f size)
{
    CellSpan span;
    // A view centred on (480, 320) and 960 x 640 in size gives columns 0 to 20 and rows 0 to 10.
    // Rounding goes towards zero, so an edge at -30 counts as column 0; WidenedRange cuts
    // negatives anyway.
    span.firstColumn = static_cast<int>(centre.x - size.x / 2) / kColumnWidth;
    span.lastColumn = static_cast<int>(centre.x + size.x / 2) / kColumnWidth;
    span.firstRow = static_cast<int>(centre.y - size.y / 2) / kRowHeight;
    span.lastRow = static_cast<int>(centre.y + size.y / 2) / kRowHeight;
    return span;
}

std::pair<int, int> WidenedRange(int first, int last, int limit)
{
    // Cells 5 to 24 of 100 give 3 and 26, so an exclusive loop covers 3 to 25. For a view wholly
    // past the map the first value can exceed the second, as in (28, 20), which callers must take
    // as empty.
    return {std::max(first - 2, 0), std::min(last + 2, limit)};
}

sf::Vector2f EdgeScrollDelta(sf::Vector2f mouse, sf::Vector2i windowPos, sf::Vector2f windowSize,
                             float zoom, int mapScroll)
{
    // Scaled by the zoom so that the scroll looks equally fast on screen at every zoom. It must
    // not be negative, since the clamp below needs its lower bound first.
    const float speed = static_cast<float>(mapScroll) * zoom;
    const float margin = 4 * zoom;
    const float px = mouse.x - static_cast<float>(windowPos.x);
    const float py = mouse.y - static_cast<float>(windowPos.y);
    // Runs from -1 at the left edge to 1 at the right; the window size must not be zero. In an
    // 800-tall window a mouse 200 from the top has fy -0.5, cubed -0.125, so at speed 20 touching
    // a side edge there also moves the view up by 2.5.
    const float fx = 2 * (px - windowSize.x / 2) / windowSize.x;
    const float fy = 2 * (py - windowSize.y / 2) / windowSize.y;
    const sf::Vector2f delta(speed * fx * fx * fx, speed * fy * fy * fy);

    const float right = static_cast<float>(static_cast<int>(windowPos.x + windowSize.x));
    const float bottom = static_cast<float>(static_cast<int>(windowPos.y + windowSize.y));
    sf::Vector2f move;
    if (mouse.x < windowPos.x + margin || mouse.x > right - margin) {
        move = delta;
    }
    if (mouse.y < windowPos.y + margin || mouse.y > bottom - margin) {
        move += delta; // a corner counts twice before the clamp
    }
    move.x = std::clamp(move.x, -speed, speed);
    move.y = std::clamp(move.y, -speed, speed);
    return move;
}

bool EdgeScrollBlocked(sf::Vector2f move, sf::Vector2f centre, sf::Vector2f size, float zoom,
                       int mapWidth, int mapHeight)
{
    const float beyond = kBeyondMap * zoom;
    const bool atLeft = centre.x <= size.x / 2 - beyond;
    const bool atTop = centre.y <= size.y / 2 - beyond;
    const bool atRight = centre.x >= kColumnWidth * mapWidth - size.x / 2 + beyond;
    const bool atBottom = centre.y >= kRowHeight * mapHeight - size.y / 2 + beyond;
    // One axis at its limit holds back the whole move, the other axis included. The test looks at
    // the view before the move, so the last step may overshoot the limit a little.
    return (move.x < 0 && atLeft) || (move.x > 0 && atRight) || (move.y < 0 && atTop) ||
           (move.y > 0 && atBottom);
}

sf::Vector2f MouseWorldPos(sf::Vector2f viewTopLeft, float zoom, sf::Vector2f mouse,
                           sf::Vector2i windowPos)
{
    // With the view's corner at x 100, zoom 2, the window at 10 and the mouse at 60, the result is
    // 100 + (120 - 20) = 200.
    return {viewTopLeft.x + (zoom * mouse.x - zoom * static_cast<float>(windowPos.x)),
            viewTopLeft.y + (zoom * mouse.y - zoom * static_cast<float>(windowPos.y))};
}

Camera::Camera(sf::RenderWindow* window, Audio* audio) : m_window(window), m_audio(audio)
{
}

void Camera::SetOptions(Options* options)
{
    m_options = options;
}

void Camera::SetPointers(UI* ui, Clicker* clicker)
{
    m_ui = ui;
    m_clicker = clicker;
}

void Camera::Reset()
{
    ResizeToWindow();
    UpdateVisibleRange();
    m_window->setView(m_worldView);
}

void Camera::Update()
{
    // The size must be set first, as the visible range is worked out from it. setView copies the
    // view, so it comes last.
    ResizeToWindow();
    UpdateVisibleRange();
    m_window->setView(m_worldView);
}

void Camera::ResizeToWindow()
{
    // A new or changed window may also stand elsewhere: the frame's Update reads it again.
    m_windowPosition.reset();
    // setSize keeps the centre, so the zoom works around the middle of the view.
    m_worldView.setSize(GetWindowSize() * m_zoom);
}

void Camera::UpdateVisibleRange()
{
    const CellSpan span = VisibleCells(m_worldView.getCenter(), m_worldView.getSize());
    // Four separate stores: a reader on the other thread may see a new first column with an old
    // last one.
    m_firstColumn.store(span.firstColumn, std::memory_order_relaxed);
    m_lastColumn.store(span.lastColumn, std::memory_order_relaxed);
    m_firstRow.store(span.firstRow, std::memory_order_relaxed);
    m_lastRow.store(span.lastRow, std::memory_order_relaxed);
}

void Camera::UpdateUIView()
{
    m_windowPosition.reset();
    const sf::Vector2f size = GetWindowSize();
    m_uiView.setSize(size);
    // Makes UI coordinates equal desktop pixels: a window of 800 x 600 at (100, 50) gets the
    // centre (500, 350) and spans x 100 to 900.
    m_uiView.setCenter(sf::Vector2f(GetWindowPosition()) + size / 2.0f);
}

float Camera::GetUIScale() const
{
    return m_options != nullptr ? m_options->uiScale : 1.0f;
}

float Camera::GetLargestUIScale() const
{
    return LargestUIScale(GetWindowSize());
}

float LargestUIScale(sf::Vector2f window)
{
    // At 1920 x 1080 this is about 1.317 and the front end's limit is 1000 / 776, about 1.288, so
    // the result is 1.28. The front end's formula comes from (height - 680 s) / 2 - 48 s >= 40,
    // solved for the scale s.
    const float hud = std::min(window.x / 1440.f, window.y / 820.f);
    // The front end's window box (680 tall, centred) keeps its tabs, 48 above it, below the
    // row of the scale slider, which stands 40 tall at the window's top at every scale.
    const float frontEnd = (window.y - 2 * 40.f) / (680.f + 2 * 48.f);
    const float fits = std::min(hud, frontEnd);
    // The small addition keeps a value that rounding left just under a whole hundredth from losing
    // that hundredth. A very low window can make the fit negative, which the lower bound catches.
    return std::max(0.25f, std::floor(fits * 100.f + 1e-3f) / 100.f);
}

sf::IntRect Camera::GetViewRect() const
{
    const sf::Vector2f centre = m_worldView.getCenter();
    const sf::Vector2f size = m_worldView.getSize();
    const int left = static_cast<int>(centre.x - size.x / 2);
    const int top = static_cast<int>(centre.y - size.y / 2);
    // The width is the cut right edge less the cut left edge: a view from 0.6 to 10.4 gives 10,
    // where cutting its size of 9.8 would give 9.
    return {left, top, static_cast<int>(centre.x + size.x / 2) - left,
            static_cast<int>(centre.y + size.y / 2) - top};
}

sf::Vector2f Camera::GetViewTopLeft() const
{
    return m_worldView.getCenter() - m_worldView.getSize() / 2.0f;
}

sf::IntRect Camera::GetMapPixelRect(int mapWidth, int mapHeight) const
{
    return {0, 0, kColumnWidth * mapWidth, kRowHeight * mapHeight};
}

std::pair<int, int> Camera::GetColumnRange(int mapWidth, int) const
{
    return WidenedRange(m_firstColumn.load(std::memory_order_relaxed),
                        m_lastColumn.load(std::memory_order_relaxed), mapWidth);
}

std::pair<int, int> Camera::GetRowRange(int, int mapHeight) const
{
    return WidenedRange(m_firstRow.load(std::memory_order_relaxed),
                        m_lastRow.load(std::memory_order_relaxed), mapHeight);
}

sf::Vector2f Camera::GetMouseWorldPos() const
{
    // Without a running game's cursor, the live mouse in the same desktop pixels.
    const sf::Vector2f mouse =
        m_clicker != nullptr ? m_clicker->GetPosition() : sf::Vector2f(sf::Mouse::getPosition());
    return MouseWorldPos(GetViewTopLeft(), m_zoom, mouse, GetWindowPosition());
}

sf::Vector2i Camera::GetWindowPosition() const
{
    if (!m_windowPosition)
        m_windowPosition = m_window->getPosition();
    return *m_windowPosition;
}

sf::Vector2f Camera::GetWindowSize() const
{
    return sf::Vector2f(m_window->getSize());
}

sf::Vector2f Camera::GetHalfWindowSize() const
{
    return GetWindowSize() / 2.0f;
}

int Camera::GetWindowRight() const
{
    return static_cast<int>(GetWindowPosition().x + GetWindowSize().x);
}

int Camera::GetWindowBottom() const
{
    return static_cast<int>(GetWindowPosition().y + GetWindowSize().y);
}

void Camera::Move(float dx, float dy)
{
    m_worldView.move(dx, dy);
    // Each move, from keys, edge or glide, becomes the momentum that the next GlideStep shrinks.
    // The window is not told here; HandleInput ends with setView for that.
    m_momentum = sf::Vector2f(dx, dy);
    UpdateVisibleRange();
}

void Camera::CenterOnTile(int column, int row)
{
    // Adds half of an 80 x 80 tile to its corner. The momentum stays, so a glide under way carries
    // on from the new place.
    m_worldView.setCenter(TileToPixel(column, row) + sf::Vector2f(40, 40));
    UpdateVisibleRange();
}

void Camera::ZoomIn()
{
    // Only the target changes; the zoom itself follows in HandleInput.
    if (StepZoomIn(m_targetZoom)) {
        OnZoomChanged();
    }
}

void Camera::ZoomOut()
{
    if (StepZoomOut(m_targetZoom)) {
        OnZoomChanged();
    }
}

void Camera::HandleKeys()
{
    const bool focus = m_window->hasFocus();
    CameraKeys held;
    KeyMap* keys = m_ui != nullptr ? m_ui->m_enginePtrs.m_keyMap : nullptr;
    // Without a HUD or key map all keys count as released, but HandleInput still runs the glide
    // and the zoom.
    if (focus && keys != nullptr) {
        held.zoomIn = keys->IsActionPressed("KMZoomIn");
        held.zoomOut = keys->IsActionPressed("KMZoomOut");
        held.up = keys->IsActionPressed("KMScrollUp");
        held.right = keys->IsActionPressed("KMScrollRight");
        held.down = keys->IsActionPressed("KMScrollDown");
        held.left = keys->IsActionPressed("KMScrollLeft");
    }
    HandleInput(focus, held);
}

void Camera::HandleInput(bool hasFocus, const CameraKeys& held)
{
    if (!hasFocus) {
        return;
    }
    // A held key steps once per frame, so 1.0 reaches 4.25 in 13 frames.
    if (held.zoomIn && StepZoomIn(m_targetZoom)) {
        OnZoomChanged();
    }
    if (held.zoomOut && StepZoomOut(m_targetZoom)) {
        OnZoomChanged();
    }
    // World pixels, not scaled by the zoom; each move replaces the momentum.
    const float k = m_options != nullptr ? static_cast<float>(m_options->keyScroll) : 0.0f;
    if (held.up) {
        Move(0, -k);
    }
    if (held.right) {
        Move(k, 0);
    }
    if (held.down) {
        Move(0, k);
    }
    if (held.left) {
        Move(-k, 0);
    }
    // Works on a copy, which Move then stores as the new momentum. With a key scroll of 20, a held
    // key moves 20 and then 15 in the same frame; after release the glide goes on with 11.25.
    sf::Vector2f glide = m_momentum;
    if (GlideStep(glide)) {
        Move(glide.x, glide.y);
    }
    if (ApproachZoom(m_zoom, m_targetZoom)) {
        Update();
    }
    // Needed even when the zoom is at rest, since Move alone does not hand the view to the window.
    m_window->setView(m_worldView);
}

void Camera::EdgeScroll(int mapWidth, int mapHeight, float mouseX, float mouseY)
{
    const int mapScroll = m_options != nullptr ? m_options->mapScroll : 0;
    const sf::Vector2f move =
        EdgeScrollDelta({mouseX, mouseY}, GetWindowPosition(), GetWindowSize(), m_zoom, mapScroll);
    // Move(0, 0) would wipe the momentum and cut a running glide short.
    if (move.x == 0 && move.y == 0) {
        return;
    }
    if (EdgeScrollBlocked(move, m_worldView.getCenter(), m_worldView.getSize(), m_zoom, mapWidth,
                          mapHeight)) {
        return;
    }
    Move(move.x, move.y);
}

void Camera::OnZoomChanged()
{
    // Both the message and the sound factor use the zoom before it approaches the new target.
    if (m_ui != nullptr) {
        m_ui->Layout();
        if (GOM* gom = m_ui->m_enginePtrs.m_gom) {
            gom->UpdateLabelPositions();
        }
        m_ui->ShowMessage("Camera zoom: " + FloatToString(m_zoom, 2));
    }
    if (m_audio != nullptr) {
        // Zoom 1 gives about 0.67 and zoom 4 about 0.22, so sounds are quieter from further out.
        // The factor is atomic and is written without the audio's mutex; live sounds follow at
        // their next request.
        m_audio->m_zoomMultiplier = 1.0f / (m_zoom + 0.5f);
    }
}
