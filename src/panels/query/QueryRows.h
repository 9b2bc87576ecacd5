#pragma once

#include "core/GlobalLocks.h"
#include "ui/widgets/ButtonList.h"
#include "ui/widgets/ButtonText.h"

#include <SFML/Graphics/Color.hpp>

#include <algorithm>
#include <string>
#include <vector>

// The rows of one list of a query window: what each row shows, kept beside the paged list of its
// widgets. A headless game makes no widgets (its entries hold null buttons), yet its windows keep
// the same texts, so what a window shows can be read without a display. A row and its entry are
// added and removed together and found by the row's key, so the two stay in step.
//
// Threads: main thread only. A removed row's button is deleted under uiMutex, once; clearing
// deletes every button (ButtonList::Clear).
template <class Key> class QueryRows {
public:
    struct Row {
        Key key{};
        std::string label;
        std::string value;
        std::string tip;
        std::string image;
        sf::Color colour = sf::Color::White;
        int fill = 100; // percent of a progress row
    };

    ButtonList<ButtonText, Key>& List() { return m_list; }
    const ButtonList<ButtonText, Key>& List() const { return m_list; }
    const std::vector<Row>& Rows() const { return m_rows; }
    std::size_t Size() const { return m_rows.size(); }

    void SetTitle(const std::string& title)
    {
        m_title = title;
        m_list.SetTitle(title);
    }
    std::string GetTitle() const { return m_title; }

    const Row* Find(const Key& key) const
    {
        const auto it = Position(key);
        return it == m_rows.end() ? nullptr : &*it;
    }
    bool Has(const Key& key) const { return Find(key) != nullptr; }
    // The row's button; null when the row is missing or the game is headless.
    ButtonText* GetButton(const Key& key) const
    {
        return Has(key) ? m_list.FindItem(key).button : nullptr;
    }

    // Appends the row with its button (null headless); the list owns the button from here.
    void Add(const Row& row, ButtonText* button)
    {
        m_rows.push_back(row);
        m_list.AddItem(button, row.key);
    }

    void SetValue(const Key& key, const std::string& value, int offset)
    {
        Edit(key, [&](Row& r, ButtonText* b) {
            r.value = value;
            if (b != nullptr)
                b->SetValue(value, offset);
        });
    }
    void SetLabel(const Key& key, const std::string& label)
    {
        Edit(key, [&](Row& r, ButtonText* b) {
            r.label = label;
            if (b != nullptr)
                b->SetLabel(label);
        });
    }
    void SetTip(const Key& key, const std::string& tip)
    {
        Edit(key, [&](Row& r, ButtonText* b) {
            r.tip = tip;
            if (b != nullptr)
                b->SetTip(tip);
        });
    }
    void SetImage(const Key& key, const std::string& image, ArtManager* art)
    {
        Edit(key, [&](Row& r, ButtonText* b) {
            if (r.image == image)
                return;
            r.image = image;
            if (b != nullptr)
                b->SetImage(image, art);
        });
    }
    void SetFill(const Key& key, int percent)
    {
        Edit(key, [&](Row& r, ButtonText* b) {
            r.fill = percent;
            if (b != nullptr)
                b->SetFillPercent(percent);
        });
    }

    // The rows after it move up; the list forgets the button, which goes here.
    void Remove(const Key& key)
    {
        const auto it = Position(key);
        if (it == m_rows.end())
            return;
        const auto entry = m_list.FindItem(key);
        m_list.RemoveItem(entry);
        m_rows.erase(it);
        LockGuard lock(uiMutex);
        delete entry.button;
    }

    void Clear()
    {
        m_list.Clear();
        m_rows.clear();
    }

private:
    typename std::vector<Row>::iterator Position(const Key& key)
    {
        return std::find_if(m_rows.begin(), m_rows.end(),
                            [&](const Row& r) { return r.key == key; });
    }
    typename std::vector<Row>::const_iterator Position(const Key& key) const
    {
        return std::find_if(m_rows.begin(), m_rows.end(),
                            [&](const Row& r) { return r.key == key; });
    }
    template <class Change> void Edit(const Key& key, Change change)
    {
        const auto it = Position(key);
        if (it != m_rows.end())
            change(*it, m_list.FindItem(key).button);
    }

    ButtonList<ButtonText, Key> m_list;
    std::vector<Row> m_rows; // in the list's order
    std::string m_title;
};
