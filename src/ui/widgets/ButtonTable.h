#pragma once

#include "shell/ArtManager.h"
#include "ui/widgets/ArrowButtons.h"
#include "ui/widgets/ButtonList.h"
#include "ui/widgets/ButtonText.h"
#include "ui/widgets/DrawProbe.h"
#include "ui/widgets/Latin1.h"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Text.hpp>

#include <list>
#include <string>

class Clicker;

// A grid of buttons: row labels at the left (the header) and data columns to their right, each
// a list under a slanted title and keyed by the owner. When more columns exist than are shown,
// the left and right arrows page sideways through them; a click gives the cell with its
// column's key and its row's value.
//
// Order of use: Clear, Init, AddColumn per column, then the owner adds the row labels to the
// header and one cell per row to each column's list. Main thread; the lists lock uiMutex as they
// draw and go. Owns its columns and arrows.
template <class Value> class ButtonTable {
public:
    using List = ButtonList<ButtonText, Value>;
    struct Column {
        List list;
        int key = 0;
    };
    struct Cell {
        ButtonText* button = nullptr;
        Value value{};
        int key = 0;
        bool operator==(const Cell& other) const
        {
            return button == other.button && value == other.value && key == other.key;
        }
    };

    ButtonTable() = default;
    ButtonTable(const ButtonTable&) = delete;
    ButtonTable& operator=(const ButtonTable&) = delete;
    ~ButtonTable()
    {
        Clear();
        ReleaseArrows();
    }

    bool m_horizontal = false; // header and columns start at the title's height, not below it
    int m_columnFactor = 1;
    bool m_visible = true;
    List m_header;
    int m_visibleColumns = 20;

    void Init(ArtManager& art, const std::string& title, const std::string& headerTitle,
              bool withArrows)
    {
        m_title.setCharacterSize(static_cast<unsigned>(art.GetLargeTextSize()));
        m_title.setString(Latin1ToString(title));
        m_title.setFont(art.GetFont("FONT2"));
        m_header.Init(&art, headerTitle, false);
        m_header.Title().setCharacterSize(static_cast<unsigned>(art.GetTextSize()));
        if (withArrows) {
            ReleaseArrows();
            m_arrows = ArrowButtons::Create(&art);
            m_arrows->CreateLeftRight(&art);
        }
    }

    // An empty column at the right end; the header's rows take its height.
    List& AddColumn(ArtManager& art, const std::string& title, int key, float spacingX,
                    float spacingY)
    {
        Column& column = m_columnList.emplace_back();
        column.key = key;
        column.list.Init(&art, title, false);
        column.list.m_rows = 20;
        column.list.Title().setRotation(-45);
        column.list.Title().setCharacterSize(static_cast<unsigned>(art.GetTextSize()));
        column.list.m_spacingX = spacingX;
        column.list.m_spacingY = spacingY;
        m_header.m_spacingX = 160;
        m_header.m_spacingY = spacingY;
        return column.list;
    }

    std::list<Column>& Columns() { return m_columnList; }
    int GetFirstColumn() const { return m_firstColumn; }
    Cell GetClicked() const { return m_clicked; }
    ArrowButtons* GetArrows() const { return m_arrows; }

    // The 1-based column lies in the window shown.
    bool IsInWindow(int column) const
    {
        return m_columnFactor * m_firstColumn < column &&
               column <= m_firstColumn + m_columnFactor * m_visibleColumns;
    }

    // The columns scrolled past lie left of x; the first one shown starts at x.
    void SetPosition(float x, float y, float scale)
    {
        float titleHeight = 0;
        if (!m_title.getString().isEmpty()) {
            m_title.setPosition(x, y);
            m_title.setScale(scale, scale);
            titleHeight = m_title.getCharacterSize() + 8 * scale;
        }
        if (m_arrows != nullptr) {
            m_arrows->SetPosition(x + 288 * scale, y + titleHeight * scale, scale);
        }
        if (m_columnList.empty()) {
            return;
        }
        if (!m_horizontal) {
            y += titleHeight * scale;
        }
        const float step = m_columnList.front().list.m_spacingX;
        m_header.SetPosition(x - scale * m_header.m_spacingX, y, scale);
        int k = 0;
        for (Column& column : m_columnList) {
            column.list.SetPosition(x - step * m_firstColumn * scale + k * step * scale, y, scale);
            ++k;
        }
    }

    void Draw(sf::RenderTarget& target)
    {
        if (!m_visible) {
            return;
        }
        DrawText(target, m_title);
        m_header.Draw(target);
        int j = 1;
        for (Column& column : m_columnList) {
            if (IsInWindow(j++)) {
                column.list.Draw(target);
            }
        }
        if (m_arrows != nullptr) {
            m_arrows->Draw(target);
        }
    }

    // The clicked cell of a shown column; otherwise the arrows page and the null cell comes back.
    Cell GetClickedItem(Clicker& clicker)
    {
        if (m_columnList.empty()) {
            return Cell();
        }
        int j = 1;
        for (Column& column : m_columnList) {
            const typename List::Entry candidate = Candidate(column.list, clicker);
            if (candidate.button != nullptr && IsInWindow(j)) {
                m_clicked = Cell{candidate.button, candidate.value, column.key};
                return m_clicked;
            }
            ++j;
        }
        Page(clicker);
        return Cell();
    }

    // Empties the header and removes every column; the window, the arrows and the title stay.
    void Clear()
    {
        m_header.Clear();
        m_columnList.clear();
    }

private:
    // The first entry of the page shown that reports a click; each one under the cursor sounds.
    static typename List::Entry Candidate(List& list, Clicker& clicker)
    {
        const auto& items = list.GetItems();
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i].button != nullptr && items[i].button->IsClicked(clicker) &&
                list.IsOnPage(i)) {
                return items[i];
            }
        }
        return typename List::Entry();
    }

    void Page(Clicker& clicker)
    {
        if (m_arrows == nullptr) {
            return;
        }
        const int columns = static_cast<int>(m_columnList.size());
        const int rows = static_cast<int>(m_columnList.front().list.GetItems().size());
        m_arrows->ProcessClick(clicker, 0, rows, 0, columns);
        const int offset = m_arrows->GetHorizontalOffset();
        if (offset < 0 && m_firstColumn == 0) {
            return;
        }
        if (offset <= m_firstColumn || columns > m_firstColumn + m_visibleColumns) {
            m_firstColumn = offset;
        }
    }

    void ReleaseArrows()
    {
        if (m_arrows != nullptr) {
            m_arrows->DeleteButtons();
            delete m_arrows;
            m_arrows = nullptr;
        }
    }

    std::list<Column> m_columnList;
    int m_firstColumn = 0;
    sf::Text m_title;
    ArrowButtons* m_arrows = nullptr;
    Cell m_clicked;
};
