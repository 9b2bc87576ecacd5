#pragma once

#include <list>

namespace Profession {
// 2 has no display text: every adult member gets it at creation.
enum Type { eWarrior = 0, eShaman = 1, eCommon = 2 };
} // namespace Profession

// A tribe member's professions. For now the list and its two questions; tools, skills and the
// shaman's sense of rain come with the professions work, and with them its save record.
// Logic thread.
class Career {
public:
    // Each profession at most once.
    void AddProfession(Profession::Type profession);
    bool HasProfession(Profession::Type profession) const;

private:
    std::list<Profession::Type> m_professions;
};
