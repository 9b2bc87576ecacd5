#pragma once

#include <mutex>
#include <string>

// One line of a two-legged creature's thought list, as its person window shows it.
class Thought {
public:
    // What the person window shows beside the text.
    enum Kind { ePlain = 0, eAction = 1, eFeeling = 2 };

    Thought() = default;
    Thought(int serial, const std::string& text, const std::string& detail, int kind)
        : m_text(text), m_kind(kind), m_detail(detail), m_serial(serial)
    {
    }

    std::string GetText() const { return m_text; }
    int GetKind() const { return m_kind; }
    std::string GetDetail() const { return m_detail; }
    int GetSerial() const { return m_serial; }

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    std::string m_text;
    int m_kind = ePlain;
    std::string m_detail; // shown with feelings and actions
    int m_serial = 0;     // 1 for a creature's first thought
};

// Guards every creature's thought list: the logic thread adds thoughts while the person window
// copies a list on the main thread. A leaf of the global lock order: nothing else is taken, and
// nothing is logged, while it is held.
extern std::mutex thoughtMutex;
