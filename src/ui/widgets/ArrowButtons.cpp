/*
 * Turns clicks on up to four arrow buttons into steps of a vertical and a horizontal offset.
 * Create makes the up and down pair, and CreateLeftRight adds the other two; an arrow that was not
 * created stays null and is skipped everywhere. SetSteps has to come after CreateUpDown, which
 * zeroes the steps. The limits are not stored but arrive with each ProcessClick.
 */
#include "ui/widgets/ArrowButtons.h"

#include "ui/widgets/Button.h"

template <class Action> void ArrowButtons::ForEachArrow(Action action) const
{
    for (Button* arrow : {m_down, m_up, m_left, m_right}) {
        if (arrow != nullptr) {
            action(*arrow);
        }
    }
}

ArrowButtons* ArrowButtons::Create(ArtManager* art)
{
    if (art == nullptr) {
        return nullptr;
    }
    ArrowButtons* arrows = new ArrowButtons();
    arrows->CreateUpDown(art);
    return arrows;
}

void ArrowButtons::CreateUpDown(ArtManager* art)
{
    m_down = Button::Create("ButtonDown", art);
    m_up = Button::Create("ButtonUp", art);
    m_horizontalOffset = m_verticalOffset = 0;
    m_horizontalStep = m_verticalStep = 0;
}

void ArrowButtons::CreateLeftRight(ArtManager* art)
{
    m_left = Button::Create("ButtonLeft", art);
    m_right = Button::Create("ButtonRight", art);
}

void ArrowButtons::SetSteps(int horizontal, int vertical)
{
    m_horizontalStep = horizontal;
    m_verticalStep = vertical;
}

void ArrowButtons::SetPosition(float x, float y, float scale)
{
    // The up arrow's size serves for the placing of all four. With 32x32 arrows at (100, 50) and
    // scale 1, down is at y 82, left at x 68 and right at x 132, both at y 66, which centres them
    // on the 64-pixel column.
    const sf::Vector2f size = m_up != nullptr ? m_up->GetSize() : sf::Vector2f(0, 0);
    if (m_up != nullptr) {
        m_up->SetPosition(x, y, scale);
    }
    if (m_down != nullptr) {
        m_down->SetPosition(x, y + size.y * scale, scale);
    }
    const float middle = y + size.y * scale * 0.5f;
    if (m_left != nullptr) {
        m_left->SetPosition(x - size.x * scale, middle, scale);
    }
    if (m_right != nullptr) {
        m_right->SetPosition(x + size.x * scale, middle, scale);
    }
}

sf::Vector2f ArrowButtons::GetPosition() const
{
    return m_up != nullptr ? m_up->GetPosition() : sf::Vector2f(0, 0);
}

float ArrowButtons::GetScale() const
{
    return m_up != nullptr ? m_up->GetScale() : 1.0f;
}

void ArrowButtons::Draw(sf::RenderTarget& target)
{
    ForEachArrow([&target](Button& arrow) { arrow.Draw(target); });
}

void ArrowButtons::UpdatePressed(const Clicker& clicker)
{
    ForEachArrow([&clicker](Button& arrow) { arrow.UpdatePressed(clicker); });
}

void ArrowButtons::ProcessClick(Clicker& clicker, int upLimit, int downCount, int leftLimit,
                                int rightLimit)
{
    // The chain handles one arrow per click. IsClicked comes before the limit test, so the click
    // counts for that arrow even if no step follows.
    if (m_down != nullptr && m_down->IsClicked(clicker)) {
        const int next = m_verticalOffset - m_verticalStep;
        // The offset stays above -downCount: with 5 rows and step 1 it runs from 0 to -4, and the
        // next click wraps to 0 or does nothing.
        if (next > -downCount) {
            m_verticalOffset = next;
        } else if (m_wrap) {
            m_verticalOffset = 0;
        }
    } else if (m_up != nullptr && m_up->IsClicked(clicker)) {
        if (m_verticalOffset < upLimit) {
            m_verticalOffset += m_verticalStep;
        } else if (m_wrap) {
            // Wraps to the last row, -4 for a count of 5.
            m_verticalOffset = 1 - downCount;
        }
    } else if (m_left != nullptr && m_left->IsClicked(clicker)) {
        if (m_horizontalOffset > leftLimit) {
            m_horizontalOffset -= m_horizontalStep;
        }
    } else if (m_right != nullptr && m_right->IsClicked(clicker)) {
        // Tests the offset after the step, so it stays below the limit: limit 3 with step 1 stops
        // at 2.
        if (m_horizontalOffset + m_horizontalStep < rightLimit) {
            m_horizontalOffset += m_horizontalStep;
        }
    }
}

void ArrowButtons::DeleteButtons()
{
    // Goes through the addresses of the members so that they become null themselves; a second call
    // or a later Draw then finds nothing to use.
    for (Button** arrow : {&m_down, &m_up, &m_left, &m_right}) {
        delete *arrow;
        *arrow = nullptr;
    }
}
