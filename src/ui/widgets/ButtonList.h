#pragma once

#include "core/GlobalLocks.h"
#include "core/Log.h"
#include "shell/ArtManager.h"
#include "ui/widgets/Button.h"
#include "ui/widgets/DrawProbe.h"
#include "ui/widgets/Latin1.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

#include <algorithm>
#include <string>
#include <vector>

class Clicker;

// A paged list of buttons, each carrying a value that a click gives back to the owner. Entries
// flow down columns (or along lines when horizontal) in pages of m_rows x m_columns, under a
// title, with an optional pair of scroll buttons that page through them.
//
// The owner sets the layout fields, adds entries and calls SetPosition whenever the entries, the
// page, its place or the UI scale change; the list never lays itself out (only the removals move
// the buttons after the removed one). The list owns its entry buttons and its scroll buttons; a
// removed entry's button goes back to the caller, who deletes it once.
//
// An entry may hold a null button: a headless HUD keeps its values without widgets. Layout,
// drawing, hit tests and hover skip it; removals and moves work by value.
//
// Threads: drawn, clicked and hovered on the main thread. Draw, CreateScrollButtons, the
// removal step of RemoveItem and RemoveValue, and the scroll buttons' deletion take uiMutex.
template <class ButtonClass, class Value> class ButtonList {
public:
    struct Entry {
        ButtonClass* button = nullptr;
        Value value{};
        bool operator==(const Entry& other) const
        {
            return button == other.button && value == other.value;
        }
        bool operator!=(const Entry& other) const { return !(*this == other); }
    };

    ButtonList() = default;
    ButtonList(const ButtonList&) = delete;
    ButtonList& operator=(const ButtonList&) = delete;
    ~ButtonList()
    {
        DeleteEntryButtons();
        DeleteButtonPair(m_buttonUp, m_buttonDown);
    }

    // Layout fields: the owner sets them, then calls SetPosition.
    bool m_horizontal = false; // entries go along lines, lines stack down
    int m_columns = 1;         // columns (lines) of a page
    bool m_visible = true;     // Draw draws nothing while false; hit tests still answer
    bool m_hideItems = false;  // Draw draws the title only
    bool m_rightTitle = false; // the title is right-aligned within m_spacingX
    float m_spacingX = 0;      // unscaled step between entries; both 0: the first button's size
    float m_spacingY = 0;
    int m_rows = 20; // entries per column (line)

    // The title in "FONT2" at the large text size, and the scroll buttons when asked.
    void Init(ArtManager* art, const std::string& title, bool withScrollButtons)
    {
        m_title.setCharacterSize(static_cast<unsigned>(art->GetLargeTextSize()));
        SetTitle(title);
        m_title.setFont(art->GetFont("FONT2"));
        if (withScrollButtons) {
            CreateScrollButtons(art);
        }
    }
    void SetTitle(const std::string& title) { m_title.setString(Latin1ToString(title)); }
    sf::Text& Title() { return m_title; }
    const sf::Text& Title() const { return m_title; }

    // Panels rebuild their lists with scroll buttons again and again: the old pair goes first.
    void CreateScrollButtons(ArtManager* art)
    {
        LockGuard lock(uiMutex);
        DeleteButtonPair(m_buttonUp, m_buttonDown);
        m_buttonUp = Button::Create("ButtonUp", art);
        m_buttonDown = Button::Create("ButtonDown", art);
    }
    Button* GetButtonUp() const { return m_buttonUp; }
    Button* GetButtonDown() const { return m_buttonDown; }
    void DeleteScrollButtons() { DeleteButtonPair(m_buttonUp, m_buttonDown); }

    void AddItem(ButtonClass* button, const Value& value) { m_items.push_back({button, value}); }
    // Deletes every entry button; the title and the scroll buttons stay.
    void Clear()
    {
        DeleteEntryButtons();
        m_clicked = Entry();
        m_page = 0;
    }

    const std::vector<Entry>& GetItems() const { return m_items; }
    // The owner changes values in place (under uiMutex where the list is drawn beside it).
    std::vector<Entry>& GetItems() { return m_items; }
    int GetPage() const { return m_page; }
    Entry GetClicked() const { return m_clicked; }
    int GetPageSize() const { return m_rows * m_columns; }
    // The entry at that index lies on the page shown.
    bool IsOnPage(std::size_t index) const
    {
        return static_cast<int>(index) / GetPageSize() == m_page;
    }

    void SetPosition(float x, float y, float scale)
    {
        float titleHeight = 0;
        float titleWidth = 0;
        if (!m_title.getString().isEmpty()) {
            const float w = m_title.getLocalBounds().width;
            const float titleX = m_rightTitle ? x + (m_spacingX - w - 12) * scale : x;
            m_title.setPosition(titleX, y);
            m_title.setScale(scale, scale);
            titleHeight = m_title.getCharacterSize() + 8.0f;
            titleWidth = w + 8;
        }
        if (m_buttonUp != nullptr) {
            m_buttonUp->SetPosition(x + 288 * scale, y + titleHeight * scale, scale);
        }
        if (m_buttonDown != nullptr) {
            const float upHeight = m_buttonUp != nullptr ? m_buttonUp->GetSize().y : 0;
            m_buttonDown->SetPosition(x + 288 * scale, y + (upHeight + titleHeight) * scale, scale);
        }
        if (m_items.empty()) {
            return;
        }
        sf::Vector2f cursor = m_horizontal ? sf::Vector2f(x + titleWidth * scale, y)
                                           : sf::Vector2f(x, y + titleHeight * scale);
        PlaceFrom(static_cast<std::size_t>(m_page) * GetPageSize(), cursor, scale);
    }

    // Moves the scroll buttons by (dx, dy) at their scale; the down button stays under the up.
    void OffsetScrollButtons(float dx, float dy)
    {
        if (m_buttonUp == nullptr || m_buttonDown == nullptr) {
            return;
        }
        const float s = m_buttonUp->GetScale();
        const sf::Vector2f up = m_buttonUp->GetPosition() + sf::Vector2f(dx * s, dy * s);
        m_buttonUp->SetPosition(up.x, up.y, s);
        m_buttonDown->SetPosition(up.x, up.y + m_buttonUp->GetSize().y * s, s);
    }

    void Draw(sf::RenderTarget& target)
    {
        if (!m_visible) {
            return;
        }
        LockGuard lock(uiMutex);
        DrawText(target, m_title);
        if (m_hideItems) {
            return;
        }
        for (std::size_t k = 0; k < m_items.size(); ++k) {
            if (m_items[k].button != nullptr && IsOnPage(k)) {
                m_items[k].button->Draw(target);
            }
        }
        for (Button* scroll : {m_buttonUp, m_buttonDown}) {
            if (scroll != nullptr) {
                scroll->Draw(target);
            }
        }
    }

    // The clicked entry of the page shown, kept as the clicked one; otherwise the scroll buttons
    // page and the null entry comes back. Every enabled button under the cursor sounds, also one
    // of another page left at the same spot. A label longer than its picture runs under the
    // buttons drawn after it: the one drawn last, on top, takes the press, as the player sees.
    Entry GetClickedItem(Clicker& clicker)
    {
        // A list with only a horizontal spacing has no page height: its buttons page by one.
        const int amount = std::max(1, static_cast<int>(Step().y * m_rows));
        if (m_buttonUp != nullptr && m_buttonUp->IsClicked(clicker) && !m_items.empty()) {
            ScrollPage(amount);
            m_buttonUp->ShowNormal();
            return Entry();
        }
        if (m_buttonDown != nullptr && m_buttonDown->IsClicked(clicker) && !m_items.empty()) {
            ScrollPage(-amount);
            m_buttonDown->ShowNormal();
            return Entry();
        }
        std::size_t hit = m_items.size();
        for (std::size_t k = 0; k < m_items.size(); ++k) {
            ButtonClass* button = m_items[k].button;
            if (button != nullptr && button->IsClicked(clicker) && IsOnPage(k))
                hit = k;
        }
        if (hit == m_items.size())
            return Entry();
        m_clicked = m_items[hit];
        return m_clicked;
    }

    // The entry of the page shown under the cursor; the one drawn last where labels overlap.
    Entry GetHoveredItem(const Clicker& clicker) const
    {
        for (std::size_t k = m_items.size(); k-- > 0;) {
            const ButtonClass* button = m_items[k].button;
            if (button != nullptr && IsOnPage(k) && button->IsMouseOver(clicker)) {
                return m_items[k];
            }
        }
        return Entry();
    }

    // Every entry under the cursor dimmed, whatever its page; the others normal.
    void UpdateHover(const Clicker& clicker)
    {
        ForEachButton([](ButtonClass& b) { b.ResetLook(); });
        ForEachButton([&clicker](ButtonClass& b) {
            if (b.IsMouseOver(clicker)) {
                b.DimIfEnabled();
            }
        });
    }

    // One page back (delta > 0) or forward (delta < 0); 0 changes nothing. Never before the
    // first page nor past the last.
    void ScrollPage(int delta)
    {
        if (delta > 0 && m_page > 0) {
            --m_page;
        } else if (delta < 0 &&
                   static_cast<std::size_t>(m_page + 1) * GetPageSize() < m_items.size()) {
            ++m_page;
        }
    }

    std::vector<Value> GetValues() const
    {
        std::vector<Value> values;
        for (const Entry& e : m_items) {
            values.push_back(e.value);
        }
        return values;
    }

    Entry FindItem(const Value& value) const
    {
        for (const Entry& e : m_items) {
            if (e.value == value) {
                return e;
            }
        }
        return Entry();
    }

    // Dims every entry of the value and remembers the first.
    void SelectValue(const Value& value)
    {
        if (m_items.empty()) {
            return;
        }
        ForEachButton([](ButtonClass& b) { b.ResetLook(); });
        m_clicked = Entry();
        for (const Entry& e : m_items) {
            if (!(e.value == value)) {
                continue;
            }
            if (e.button != nullptr) {
                e.button->DimIfEnabled();
            }
            if (m_clicked == Entry()) {
                m_clicked = e;
            }
        }
    }

    // The buttons from the removed one on move back one step along the flow, at their scale.
    void RemoveItem(const Entry& entry)
    {
        const sf::Vector2f step = Step();
        ShiftFrom(FirstIndexOf([&entry](const Entry& e) { return e.button == entry.button; }),
                  [this, step](ButtonClass& b) {
                      const float s = b.GetScale();
                      return m_horizontal ? sf::Vector2f(-step.x * s, 0)
                                          : sf::Vector2f(0, -step.y * s);
                  });
        Erase(entry);
    }

    // The buttons from the removed one on move straight up by the unscaled vertical step.
    void RemoveValue(const Value& value)
    {
        const float dy = Step().y;
        ShiftFrom(FirstIndexOf([&value](const Entry& e) { return e.value == value; }),
                  [dy](ButtonClass&) { return sf::Vector2f(0, -dy); });
        Erase(FindItem(value));
    }

    // Takes the first entry of the value to the front; the others keep their order.
    void MoveToFront(const Value& value)
    {
        const std::size_t k = FirstIndexOf([&value](const Entry& e) { return e.value == value; });
        if (k == m_items.size()) {
            Log("WARNING: Reached end of buttonlist without button to move");
            return;
        }
        std::rotate(m_items.begin(), m_items.begin() + static_cast<long>(k),
                    m_items.begin() + static_cast<long>(k) + 1);
    }

    // The unscaled step from one entry to the next: the spacings, or the first entry's size when
    // both are 0.
    sf::Vector2f Step() const
    {
        if (m_spacingX != 0 || m_spacingY != 0) {
            return sf::Vector2f(m_spacingX, m_spacingY);
        }
        if (m_items.empty() || m_items.front().button == nullptr) {
            return sf::Vector2f(0, 0);
        }
        return m_items.front().button->GetSize();
    }

private:
    void PlaceFrom(std::size_t first, sf::Vector2f cursor, float scale)
    {
        const sf::Vector2f step = Step() * scale;
        int placed = 0;
        int linesBegun = 1;
        for (std::size_t k = first; k < m_items.size(); ++k) {
            if (m_items[k].button != nullptr) {
                m_items[k].button->SetPosition(cursor.x, cursor.y, scale);
            }
            if (m_horizontal) {
                cursor.x += step.x;
            } else {
                cursor.y += step.y;
            }
            ++placed;
            if (placed % m_rows == 0 && linesBegun < m_columns) {
                ++linesBegun;
                if (m_horizontal) {
                    cursor += sf::Vector2f(-step.x * m_rows, step.y);
                } else {
                    cursor += sf::Vector2f(step.x, -step.y * m_rows);
                }
            }
        }
    }

    template <class Test> std::size_t FirstIndexOf(Test test) const
    {
        const auto it = std::find_if(m_items.begin(), m_items.end(), test);
        return static_cast<std::size_t>(it - m_items.begin());
    }

    template <class Offset> void ShiftFrom(std::size_t first, Offset offset)
    {
        for (std::size_t k = first; k < m_items.size(); ++k) {
            ButtonClass* b = m_items[k].button;
            if (b != nullptr) {
                const sf::Vector2f to = b->GetPosition() + offset(*b);
                b->SetPosition(to.x, to.y, b->GetScale());
            }
        }
    }

    // The caller deletes the removed button, so the clicked entry must not keep it.
    void Erase(const Entry& entry)
    {
        LockGuard lock(uiMutex);
        m_items.erase(std::remove(m_items.begin(), m_items.end(), entry), m_items.end());
        if (m_clicked == entry) {
            m_clicked = Entry();
        }
    }

    template <class Action> void ForEachButton(Action action)
    {
        for (Entry& e : m_items) {
            if (e.button != nullptr) {
                action(*e.button);
            }
        }
    }

    void DeleteEntryButtons()
    {
        for (Entry& e : m_items) {
            delete e.button;
        }
        m_items.clear();
    }

    std::vector<Entry> m_items;
    int m_page = 0;
    sf::Text m_title;
    Button* m_buttonUp = nullptr;
    Button* m_buttonDown = nullptr;
    Entry m_clicked;
};
