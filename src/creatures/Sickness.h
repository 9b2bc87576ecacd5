#pragma once

#include "core/EnginePtrs.h"

#include <string>
#include <vector>

// One illness of one creature: the signs it can show, those it has shown, what is left of it
// and the remedy points that speed its end, with two flags of its data entry. A plain value:
// the disease module (DiseaseM) makes it from the "sickness" entries of the world-rules file,
// holds it by value and advances it.
//
// The flags are not saved; the disease module reads them again after a load (LoadFlags).
class Sickness {
public:
    // Replaces the name, the signs and the duration; the shown symptoms, the flags and the
    // remedy stay.
    void Set(const std::string& name, const std::vector<std::string>& signs, int duration);
    // The "immunity" and "shamanHelp" flags of the entry of this name, else the group's
    // default, else off.
    void LoadFlags(const EnginePtrs& ptrs);

    std::string GetName() const { return m_name; }
    bool GetImmunityFlag() const { return m_immunityFlag; }
    bool IsShamanHelped() const { return m_shamanHelp; }
    int GetDuration() const { return m_duration; }
    int GetRemedy() const { return m_remedy; }
    void AddDuration(int n) { m_duration += n; }
    void AddRemedy(int n) { m_remedy += n; }
    std::vector<std::string> GetSigns() const { return m_signs; }
    std::vector<std::string> GetSymptoms() const { return m_symptoms; }
    bool HasSymptom(const std::string& name) const;

    // The sign at r mod the number of signs starts to show and is returned; "" when it already
    // shows (the draw is spent) or when every sign shows.
    std::string RevealSign(int r);

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    std::vector<std::string> m_signs;    // in the data's order
    std::vector<std::string> m_symptoms; // the signs shown, in the order they appeared
    std::string m_name = "Undefined Sick";
    bool m_immunityFlag = false; // eaten remedies count; not saved
    int m_duration = 100;        // ends below 1
    int m_remedy = 0;
    bool m_shamanHelp = false; // a shaman of the player's tribe speeds it; not saved
};
