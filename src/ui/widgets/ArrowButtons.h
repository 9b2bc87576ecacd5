#pragma once

#include "ui/widgets/WidgetThread.h"

#include <SFML/System/Vector2.hpp>

namespace sf {
class RenderTarget;
}
class ArtManager;
class Button;
class Clicker;

// Up to four arrows stepping two offsets: the vertical one by up and down (counting down from
// 0, optionally wrapping), the horizontal one by left and right (never wrapping), within limits
// the owner passes on every click. It knows nothing of what the offsets select.
//
// Owns its arrows, which DeleteButtons frees; the owner calls it before destroying the object.
class ArrowButtons {
public:
    ArrowButtons() { DOZ_ASSERT_WIDGET_THREAD(); }
    ArrowButtons(const ArrowButtons&) = delete;
    ArrowButtons& operator=(const ArrowButtons&) = delete;

    // Up and down arrows; null without an art manager.
    static ArrowButtons* Create(ArtManager* art);
    // Also resets both offsets and steps.
    void CreateUpDown(ArtManager* art);
    void CreateLeftRight(ArtManager* art);

    void SetSteps(int horizontal, int vertical);
    void SetWrap(bool wrap) { m_wrap = wrap; }
    void SetVerticalOffset(int offset) { m_verticalOffset = offset; }
    int GetVerticalOffset() const { return m_verticalOffset; }
    int GetHorizontalOffset() const { return m_horizontalOffset; }

    // Up at (x, y), down under it, left and right beside the up arrow's column, halfway down.
    void SetPosition(float x, float y, float scale);
    sf::Vector2f GetPosition() const;
    float GetScale() const;
    void Draw(sf::RenderTarget& target);
    void UpdatePressed(const Clicker& clicker);
    // One step of the clicked arrow; an arrow at its limit still sounds.
    void ProcessClick(Clicker& clicker, int upLimit, int downCount, int leftLimit, int rightLimit);
    void DeleteButtons();

    Button* GetUp() const { return m_up; }
    Button* GetDown() const { return m_down; }
    Button* GetLeft() const { return m_left; }
    Button* GetRight() const { return m_right; }

private:
    template <class Action> void ForEachArrow(Action action) const;

    Button* m_left = nullptr;
    Button* m_right = nullptr;
    int m_horizontalOffset = 0;
    bool m_wrap = false;
    Button* m_up = nullptr;
    Button* m_down = nullptr;
    int m_verticalOffset = 0;
    int m_horizontalStep = 0;
    int m_verticalStep = 0;
};
