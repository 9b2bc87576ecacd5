#pragma once

#include "ui/hud/HitArea.h"

#include <vector>

// Entry i, counted from 1, is on page p of a list showing `perPage` entries a page.
inline bool IsOnPage(int entry, int page, int perPage)
{
    return page * perPage < entry && entry <= (page + 1) * perPage;
}

// The HUD's paged list of notification buttons, 4 rows by 2 columns, on its background. For now
// where its buttons lie and the page shown; the buttons come with the HUD work. Main thread.
class NotificationList {
public:
    static constexpr int kRows = 4;
    static constexpr int kColumns = 2;

    // A button of the page shown lies under the point.
    bool IsMouseOverButton(sf::Vector2f point) const
    {
        for (int i = 0; i < static_cast<int>(m_buttons.size()); ++i) {
            if (IsOnPage(i + 1, m_page, kRows * kColumns) && m_buttons[i].Contains(point))
                return true;
        }
        return false;
    }
    void SetPage(int page) { m_page = page; }

    std::vector<HitArea> m_buttons; // oldest first
    HitArea m_background;

private:
    int m_page = 0;
};
