#include "creatures/Bipedal.h"

#include "core/Log.h"

#include <algorithm>

namespace {

constexpr std::size_t kMaxThoughts = 180;
constexpr std::size_t kRepeatWindow = 3; // a thought not allowed to repeat is tested this far

} // namespace

void Bipedal::AddThought(const std::string& text, const std::string& detail, bool showLabel,
                         bool allowRepeat, bool keepLabel, int kind)
{
    {
        std::lock_guard<std::mutex> lock(thoughtMutex);
        // The newest ones: a full list would otherwise compare with stale thoughts for ever.
        if (!allowRepeat) {
            const std::size_t from = m_thoughts.size() - std::min(m_thoughts.size(), kRepeatWindow);
            for (std::size_t i = from; i < m_thoughts.size(); ++i) {
                if (m_thoughts[i].GetText() == text)
                    return;
            }
        }
        ++m_thoughtSerial;
        m_thoughts.emplace_back(m_thoughtSerial, text, detail, kind);
        // The oldest goes, so a busy creature's list keeps its latest thoughts.
        if (m_thoughts.size() > kMaxThoughts)
            m_thoughts.pop_front();
    }
    // After the thought lock: the label takes the object manager's lock, which comes first.
    if (showLabel)
        SetLabel(text, keepLabel);
}

std::vector<Thought> Bipedal::GetThoughts() const
{
    std::lock_guard<std::mutex> lock(thoughtMutex);
    return std::vector<Thought>(m_thoughts.begin(), m_thoughts.end());
}

int Bipedal::GetThoughtSerial() const
{
    std::lock_guard<std::mutex> lock(thoughtMutex);
    return m_thoughtSerial;
}

void Bipedal::SetLoadedThoughts(std::vector<Thought> thoughts, int serial)
{
    if (thoughts.size() > kMaxThoughts) {
        Log("ALERT: Loaded thoughts over the limit", static_cast<int>(thoughts.size()));
        thoughts.erase(thoughts.begin(),
                       thoughts.end() - static_cast<std::ptrdiff_t>(kMaxThoughts));
    }
    // New thoughts must not reuse a serial the person window has shown.
    if (!thoughts.empty() && serial < thoughts.back().GetSerial()) {
        Log("ALERT: Loaded thought serial below the last thought", serial);
        serial = thoughts.back().GetSerial();
    }
    std::lock_guard<std::mutex> lock(thoughtMutex);
    m_thoughts.assign(thoughts.begin(), thoughts.end());
    m_thoughtSerial = serial;
}

void Bipedal::Say(const std::string& text, const std::string& detail)
{
    AddThought(text, detail, false, true, false, Thought::eAction);
}

void Bipedal::Announce(const std::string& text)
{
    AddThought(text, "", true, false, false, Thought::ePlain);
}

void Bipedal::AddFeeling(const std::string& text, const std::string& detail)
{
    AddThought(text, detail, false, false, true, Thought::eFeeling);
}

void Bipedal::AddNote(const std::string& text, const std::string& detail)
{
    AddThought(text, detail, false, false, false, Thought::ePlain);
}

void Bipedal::Alert(const std::string& text, const std::string& detail)
{
    AddThought(text, detail, true, false, false, Thought::ePlain);
}
