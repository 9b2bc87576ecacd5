/*
 * Runs a creature's illnesses from catching to recovery, driven by Update. Exposure rolls and body
 * temperature lead to CatchSickness, which draws an entry from the rules sheet and adds it to the
 * held list. From then on RevealSymptoms brings out its signs over time, and UpdateProgress
 * applies their running effects and counts the duration down until Recover removes it. Effects
 * applied when a sign appears are taken back at recovery, so the two must stay matched. Recent
 * food, age and those effects make up the immunity that the exposure rolls are tested against.
 */
#include "creatures/DiseaseM.h"

#include "core/Archive.h"
#include "core/Counter.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "core/UIRequests.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "creatures/Animal.h"
#include "events/EventsM.h"
#include "objects/manager/GOM.h"
#include "tribes/UserTribe.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kColdBody = 35.f;
constexpr float kHotBody = 38.f;
constexpr float kTemperatureChance = 0.05f;
constexpr int kStepDuration = 4;
constexpr int kRemedyStep = 4;
constexpr int kFoodHours = 2; // a food counts for this many hourly steps after a meal
// A data value held to what an int counter can take without overflowing as it is stepped.
constexpr float kDataBound = 1000000.f;

// Indexed by DiseaseCause, so both must keep the same order: eCold is 3 and gives "cold".
const char* const kCauseNames[] = {"infection", "air",    "water",   "cold",
                                   "hot",       "hungry", "thirsty", "shamanInit"};

// Clamped before the cast, because converting a float outside the range of int is undefined. The
// cast drops the fraction: 3.9 becomes 3.
int DataInt(float value, const std::string& what)
{
    return static_cast<int>(ClampDataValue(value, -kDataBound, kDataBound, what));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The tick

void DiseaseM::ReloadFlags()
{
    // Needs the engine pointers, so after a load InitPtrs has to come first.
    for (Sickness& sickness : m_sicknesses)
        sickness.LoadFlags(m_enginePtrs);
}

bool DiseaseM::Update()
{
    if (!m_owner)
        return true;
    // The order matters. Temperature may end a sickness and so change the immunity modifier; food
    // that is too old must go before the foods are counted; and the infection rolls use the
    // immunity just worked out.
    if (m_owner->IsPeriod(24)) {
        UpdateTemperature();
        UpdateFoodVariety();
        UpdateImmunity();
        UpdateInfection();
    }
    if (m_sicknesses.empty())
        return true;
    if (m_owner->IsPeriod(12))
        UpdateProgress();
    // Tested again because UpdateProgress may have ended the last sickness.
    if (m_owner->IsPeriod(4) && !m_sicknesses.empty())
        RevealSymptoms();
    return true;
}

// A draw is spent only when the body is below 35 or above 38. A second success while the sickness
// is held adds nothing, but it does put off recovery for that hour.
void DiseaseM::UpdateTemperature()
{
    RandUnit& draws = m_enginePtrs.m_randGen->m_objRand;
    const float t = m_owner->m_bodyTemp;
    // A draw that fails falls through to recovery: a creature still cold recovers from
    // hypothermia that hour as a warm one would.
    if (t < kColdBody && draws.Chance(kTemperatureChance))
        CatchSickness(eCold);
    else if (t > kHotBody && draws.Chance(kTemperatureChance))
        CatchSickness(eHot);
    else if (HasSickness("Hypothermia"))
        Recover("Hypothermia");
    else if (HasSickness("Hyperthermia"))
        Recover("Hyperthermia");
}

void DiseaseM::UpdateInfection()
{
    const std::map<BodyPart::Part, BodyPart> parts = m_owner->m_body.m_parts;
    for (const auto& [part, record] : parts) {
        // The bruise is the range of the roll, so a larger one is more dangerous. Against an
        // immunity chance of 40, a bruise of 60 infects on remainders 41 to 59, while one of 41 or
        // less cannot. Each bruised part rolls separately.
        const int bruise = record.GetBruise();
        if (bruise >= 1 && RollExposure(bruise))
            CatchSickness(eInfection);
    }
}

// A two-hour step takes 4 off the duration, 1 more with a shaman's help and 4 more while remedy is
// left. A duration of 48 thus lasts 12 steps, or a day, unaided. A remedy of 10 helps on three
// steps, at 10, 6 and 2.
void DiseaseM::UpdateProgress()
{
    const XMLDoc* doc = RulesDoc();
    for (Sickness& sickness : m_sicknesses) {
        for (const std::string& symptom : sickness.GetSymptoms())
            TickSymptoms(doc, symptom);
        if (sickness.IsShamanHelped() && IsShamanNear())
            sickness.AddDuration(-1);
        sickness.AddDuration(-kStepDuration);
        if (sickness.GetRemedy() >= 1) {
            sickness.AddDuration(-kRemedyStep);
            sickness.AddRemedy(-kRemedyStep);
        }
        // Only the first sickness to end goes in a step; those after it wait for the next.
        if (sickness.GetDuration() < 1) {
            Recover(sickness.GetName());
            // Recover has erased the list entry this loop stands on, so the loop cannot go on.
            return;
        }
    }
}

void DiseaseM::RevealSymptoms()
{
    const XMLDoc* doc = RulesDoc();
    RandUnit& draws = m_enginePtrs.m_randGen->m_objRand;
    for (Sickness& sickness : m_sicknesses) {
        // Each held sickness uses one draw here, even when no sign comes out. A sign that does
        // come out has its one-off effects applied at this point.
        const std::string symptom = sickness.RevealSign(draws.Next());
        if (!symptom.empty())
            ApplySymptomEffects(doc, symptom, true);
    }
}

// Asks about the user's tribe as a whole and compares no positions; without an object manager or a
// tribe the answer is no.
bool DiseaseM::IsShamanNear() const
{
    GOM* gom = m_enginePtrs.m_gom;
    const UserTribe* tribe = gom != nullptr ? gom->m_tribeM.m_userTribe.get() : nullptr;
    return tribe != nullptr && tribe->AnyMemberHasProfession();
}

// ---------------------------------------------------------------------------------------------
// Catching and recovering

void DiseaseM::CatchSickness(int cause)
{
    GOM* gom = m_enginePtrs.m_gom;
    if (gom == nullptr || !gom->m_tribeData.GetFlag())
        return;
    const XMLDoc* doc = RulesDoc();
    const std::string mode = CauseName(cause);
    const std::list<std::string> names = ReadCCValuesGivenAtt(doc, "sickness", "mode", mode);
    if (names.empty()) {
        Log("ALERT: SickList is empty", mode);
        return;
    }
    // Unsigned, so the remainder is a valid index: with 3 names, a draw of 7 picks the second
    // (index 1).
    const unsigned r = static_cast<unsigned>(m_enginePtrs.m_randGen->m_objRand.Next());
    const std::string pick = *std::next(names.begin(), static_cast<long>(r % names.size()));
    Sickness sickness;
    sickness.Set(pick, ReadCCCTexts(doc, "sickness", pick, "sign"),
                 DataInt(ReadCCCFloat(doc, "sickness", pick, "duration"), "sickness duration"));
    sickness.LoadFlags(m_enginePtrs);
    if (!AddSickness(sickness))
        return;
    AddTimeline(" became sick with " + pick);
    if (UIRequests* requests = m_enginePtrs.m_uiRequests)
        requests->Post([](UIRequestTarget& hud) { hud.GetLateTutorialEvent("TutDisease"); });
}

bool DiseaseM::RollExposure(int n)
{
    const int draw = m_enginePtrs.m_randGen->m_objRand.Next();
    // Testing n first also keeps the remainder from dividing by zero.
    return n > 0 && static_cast<float>(draw % n) > GetImmunityChance();
}

void DiseaseM::CureByCause(int cause)
{
    for (const std::string& name :
         ReadCCValuesGivenAtt(RulesDoc(), "sickness", "mode", CauseName(cause))) {
        if (HasSickness(name))
            Recover(name);
    }
}

void DiseaseM::Recover(const std::string& name)
{
    const XMLDoc* doc = RulesDoc();
    for (auto it = m_sicknesses.begin(); it != m_sicknesses.end();) {
        if (it->GetName() != name) {
            ++it;
            continue;
        }
        // The amounts are read from the sheet again, not remembered, so they cancel what was
        // applied only if the sheet still holds the same values.
        for (const std::string& symptom : it->GetSymptoms())
            ApplySymptomEffects(doc, symptom, false);
        AddTimeline(" recovered from " + name);
        it = m_sicknesses.erase(it);
    }
}

bool DiseaseM::AddSickness(const Sickness& sickness)
{
    if (HasSickness(sickness.GetName()))
        return false;
    m_sicknesses.push_back(sickness);
    return true;
}

std::string DiseaseM::CauseName(int cause)
{
    if (cause < 0 || cause >= static_cast<int>(std::size(kCauseNames)))
        return "";
    return kCauseNames[cause];
}

void DiseaseM::AddTimeline(const std::string& what) const
{
    if (!m_owner || m_enginePtrs.m_eventsM == nullptr || m_enginePtrs.m_counter == nullptr)
        return;
    m_enginePtrs.m_eventsM->m_timeline.Append(
        TimelineEvent(m_enginePtrs.m_counter->GetDay(), m_owner->GetName() + what));
}

// ---------------------------------------------------------------------------------------------
// Queries

bool DiseaseM::HasSickness(const std::string& name) const
{
    return std::any_of(m_sicknesses.begin(), m_sicknesses.end(),
                       [&](const Sickness& s) { return s.GetName() == name; });
}

bool DiseaseM::IsInComa() const
{
    return std::any_of(m_sicknesses.begin(), m_sicknesses.end(),
                       [](const Sickness& s) { return s.HasSymptom("Coma"); });
}

std::vector<std::string> DiseaseM::GetSicknessNames() const
{
    std::vector<std::string> names;
    for (const Sickness& sickness : m_sicknesses)
        names.push_back(sickness.GetName());
    return names;
}

std::vector<std::string> DiseaseM::GetAllSymptoms() const
{
    std::vector<std::string> symptoms;
    for (const Sickness& sickness : m_sicknesses) {
        // Held in one vector so that begin and end belong to the same container.
        const std::vector<std::string> shown = sickness.GetSymptoms();
        symptoms.insert(symptoms.end(), shown.begin(), shown.end());
    }
    return symptoms;
}

// ---------------------------------------------------------------------------------------------
// Food, symptoms and immunity

void DiseaseM::AddFoodVariety(const std::string& name)
{
    // emplace leaves an existing entry as it is, so a repeated food has its age set back by hand
    // below.
    auto [it, added] = m_foodVariety.emplace(name, 0);
    if (!added) {
        it->second = 0;
        Log("Food variety exists, resetting time");
    }
}

void DiseaseM::ApplyEatenItem(const ObjInfo& food)
{
    const XMLStore* store = m_enginePtrs.m_xmlStore;
    if (store == nullptr)
        return;
    const float x = ReadCCCCFloat(store->GetSheetForInfo(food), food.m_type, food.m_name, "stats",
                                  "diseaseRev");
    const int n = DataInt(x, "diseaseRev");
    for (Sickness& sickness : m_sicknesses) {
        if (sickness.GetImmunityFlag())
            sickness.AddRemedy(n);
    }
}

void DiseaseM::UpdateFoodVariety()
{
    for (auto it = m_foodVariety.begin(); it != m_foodVariety.end();) {
        // The age goes up before the test: a food eaten at age 0 is kept at 1 and 2 and erased
        // when it reaches 3.
        if (++it->second > kFoodHours)
            it = m_foodVariety.erase(it);
        else
            ++it;
    }
}

void DiseaseM::UpdateImmunity()
{
    // Worked out afresh each time, so a changed modifier shows at the next hourly step. With 3
    // foods, age 30 and a modifier of -20 the result is 100 + 30 - 30 - 20 = 80. No limit is
    // applied at either end.
    m_immunity = 100.f + 10.f * static_cast<float>(m_foodVariety.size()) - m_owner->m_age.GetAge() +
                 m_immunityMod;
}

float DiseaseM::GetImmunityChance() const
{
    const GOM* gom = m_enginePtrs.m_gom;
    if (!m_owner || gom == nullptr || !m_owner->IsPlayerTribe())
        return m_immunity;
    return m_immunity + 100.f * gom->m_tribeData.GetTraitValue("TRAITIMMUNE");
}

void DiseaseM::ApplySymptomEffects(const XMLDoc* doc, const std::string& symptom, bool on)
{
    if (!m_owner)
        return;
    for (const std::string& key : ReadCCCCValueList(doc, "symptom", symptom, "activate")) {
        const float v = ReadCCCCFloat(doc, "symptom", symptom, "activate", key);
        // An "Immunity" value of -20 lowers the modifier by 20 when the sign appears and raises it
        // by 20 at recovery. Keys other than the two below are ignored.
        const float signedV = on ? v : -v;
        if (key == "motorEffect")
            m_owner->m_motor.AddMobility(signedV);
        else if (key == "Immunity")
            m_immunityMod += signedV;
    }
}

void DiseaseM::TickSymptoms(const XMLDoc* doc, const std::string& symptom)
{
    if (!m_owner)
        return;
    const std::string sound = ReadCCCString(doc, "symptom", symptom, "sound");
    if (!sound.empty())
        m_owner->PlaySoundZoomed(sound);
    if (ReadCCCString(doc, "symptom", symptom, "animate") == "activateshivering")
        m_owner->m_sprite.AnimateShiver();
    for (const std::string& key : ReadCCCCValueList(doc, "symptom", symptom, "continuous")) {
        const float v = ReadCCCCFloat(doc, "symptom", symptom, "continuous", key);
        if (key == "Hunger")
            m_owner->m_needs.m_food += v;
        else if (key == "Thirst")
            m_owner->m_needs.m_water += v;
        else if (key == "Stamina")
            m_owner->m_motor.AddStamina(-1.f);
    }
}

std::vector<std::pair<std::string, float>>
DiseaseM::GetSymptomEffects(const std::string& symptom) const
{
    const XMLDoc* doc = RulesDoc();
    std::vector<std::pair<std::string, float>> effects;
    for (const char* kind : {"continuous", "activate"}) {
        for (const std::string& key : ReadCCCCValueList(doc, "symptom", symptom, kind))
            effects.emplace_back(key, ReadCCCCFloat(doc, "symptom", symptom, kind, key));
    }
    return effects;
}

const XMLDoc* DiseaseM::RulesDoc() const
{
    return SheetOf(m_enginePtrs.m_xmlStore, &XMLStore::m_localMapSheet);
}

// ---------------------------------------------------------------------------------------------
// Save record

template <class Archive> void DiseaseM::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    // The modifier is saved as a running sum, so a load must not apply the shown symptoms' effects
    // again. The field order is part of the save format.
    ar& m_sicknesses& m_foodVariety& m_immunity& m_immunityMod;
}

template void DiseaseM::serialize(boost::archive::text_oarchive&, unsigned);
template void DiseaseM::serialize(SaveIn&, unsigned);
