#pragma once

#include "core/EnginePtrs.h"
#include "core/ObjInfo.h"
#include "creatures/Sickness.h"

#include <boost/shared_ptr.hpp>

#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

class Animal;

namespace tinyxml2 {
class XMLDocument;
}

// The diseases of a two-legged creature: the sicknesses it holds, how it catches them (by
// cause, against its immunity) and recovers, the signs they show as symptoms and what those do
// to it, and the variety of its recent food that keeps its immunity up. Sicknesses and symptoms
// are the "sickness" and "symptom" entries of the world-rules file.
//
// It holds its creature, which owns it: the creature's removal breaks that cycle with
// ReleaseOwner. Logic thread, inside the creature's update; the copying queries are for the
// creature panels, which take them under their own rule.
class DiseaseM {
public:
    // The causes a caller passes to CatchSickness and CureByCause; each selects the entries
    // whose "mode" is its name (CauseName).
    enum DiseaseCause {
        eInfection = 0,
        eAir = 1,
        eWater = 2,
        eCold = 3,
        eHot = 4,
        eHungry = 5,
        eThirsty = 6,
        eShamanInit = 7,
    };

    void InitPtrs(const boost::shared_ptr<Animal>& owner, const EnginePtrs& ptrs)
    {
        m_owner = owner;
        m_enginePtrs = ptrs;
    }
    void ReleaseOwner() { m_owner.reset(); }
    // A new creature's immunity.
    void Init()
    {
        m_immunity = 100.f;
        m_immunityMod = 0.f;
    }
    // The data flags of the held sicknesses, which a save does not keep.
    void ReloadFlags();
    // The periodic work, each tick the creature lives through: hourly temperature, food,
    // immunity and infection of bruises; two-hourly symptoms and progress; six-hourly new
    // symptoms. Always true.
    bool Update();

    // Catching and recovering.

    // One of the cause's sicknesses, drawn; nothing while the tribe settings switch diseases
    // off. One already held changes nothing, though its draw is spent.
    void CatchSickness(int cause);
    // True when one draw of the object unit, mod n, beats the immunity chance. A draw is taken
    // whatever n is, so a loaded game replays the unit's count; n below 1 never makes sick.
    bool RollExposure(int n);
    // Recovers from every held sickness of the cause.
    void CureByCause(int cause);
    // Takes back the symptoms' effects and drops the sickness, with a timeline line; it can be
    // caught again at once.
    void Recover(const std::string& name);
    // Appends a copy unless one of that name is held; true when appended.
    bool AddSickness(const Sickness& sickness);
    // The mode text of a cause; "" for an unknown one.
    static std::string CauseName(int cause);

    // Queries (copies).

    bool HasSickness(const std::string& name) const;
    // Some sickness has shown "Coma".
    bool IsInComa() const;
    std::vector<std::string> GetSicknessNames() const;
    // The shown symptoms of each sickness in turn, duplicates kept.
    std::vector<std::string> GetAllSymptoms() const;
    std::list<Sickness> GetSicknesses() const { return m_sicknesses; }

    // Food, symptoms and immunity.

    // A meal: the food joins the variety, or its age starts again.
    void AddFoodVariety(const std::string& name);
    // The food's "diseaseRev", truncated, as remedy to each sickness with the immunity flag.
    void ApplyEatenItem(const ObjInfo& food);
    // Hourly: every food one hour older; gone after two.
    void UpdateFoodVariety();
    // Hourly: 100 + 10 per food of the variety - the age in days + the symptoms' modifier.
    void UpdateImmunity();
    // The immunity, and for the player's tribe 100 x its "TRAITIMMUNE".
    float GetImmunityChance() const;
    std::map<std::string, int> GetFoodVariety() const { return m_foodVariety; }
    // The symptom's "activate" effects: mobility and immunity, added, or taken back when off.
    void ApplySymptomEffects(const tinyxml2::XMLDocument* doc, const std::string& symptom, bool on);
    // One two-hour step of a shown symptom: its sound, its shiver, its "continuous" effects.
    void TickSymptoms(const tinyxml2::XMLDocument* doc, const std::string& symptom);
    // The symptom's "continuous" pairs, then its "activate" pairs, in document order.
    std::vector<std::pair<std::string, float>> GetSymptomEffects(const std::string& symptom) const;

    template <class Archive> void serialize(Archive& ar, unsigned);

    float m_immunity = 100.f;
    float m_immunityMod = 0.f; // the "Immunity" effects of the shown symptoms

private:
    void UpdateTemperature();
    void UpdateInfection();
    void UpdateProgress();
    void RevealSymptoms();
    bool IsShamanNear() const;
    // A plain line of the tribe's history: the creature's name, then `what`.
    void AddTimeline(const std::string& what) const;
    const tinyxml2::XMLDocument* RulesDoc() const;

    std::list<Sickness> m_sicknesses;         // in the order caught, one of each name
    std::map<std::string, int> m_foodVariety; // food name to its age in hours
    boost::shared_ptr<Animal> m_owner;        // not saved: handed over again after a load
    EnginePtrs m_enginePtrs;                  // not saved: given again after a load
};
