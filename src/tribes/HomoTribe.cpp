/*
 * Generates a foreign tribe and moves it on hour by hour without simulating its people. Init draws
 * its looks, prosperity, head count and discoveries; Update then lets prosperity and head count
 * wander. Knowledge grows in GainKnowledge and reveals relation modifiers as it reaches
 * thresholds, and DriftRelations turns the modifiers into relation changes on both sides. Methods
 * ending in Locked expect the tribes lock, while telling the player waits until it is released.
 * Random draws come largely from the shared object stream, so adding or reordering one changes
 * later results.
 */
#include "tribes/HomoTribe.h"

#include "core/Counter.h"
#include "core/HexGeometry.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "core/UIRequests.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "creatures/FamilyParams.h"
#include "creatures/Homo.h"
#include "events/EventsM.h"
#include "events/News.h"
#include "objects/core/ObjInitParams.h"
#include "objects/manager/GOM.h"
#include "tribes/TribeM.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int kDiscoveries = 3;
constexpr int kRelationTries = 20;
constexpr float kNameKnown = 0.25f;
constexpr float kWellKnown = 0.5f;
constexpr float kDrifts = 1.f;
constexpr int kRaidNotice = 480;

// 63 minus the hue distance, times 0.05; the distance folds over from 127 on.
float HueLikeness(const sf::Color& a, const sf::Color& b)
{
    const int d = std::abs(RGBToHSV(a).h - RGBToHSV(b).h);
    // Equal hues give 3.15, hues 63 apart give 0 and 126 apart -3.15. From 127 on the score climbs
    // again, passing 0 at 192, because hue is a circle.
    return static_cast<float>(d < 127 ? (63 - d) * 0.05 : (d - 192) * 0.05);
}

} // namespace

void HomoTribe::Init(const std::string& name)
{
    GenTribe::Init(name);
    RandUnit& rand = m_enginePtrs.m_randGen->m_objRand;
    const GOM& gom = *m_enginePtrs.m_gom;
    bool alert = false;
    {
        TribeM::Guard lock(TribeM::GetMutex());
        SetColour(HSVToRGB(rand.Next() % 255, 128, 255));
        SetTattooColour(HSVToRGB(rand.Next() % 255, 192, 255));
        const std::vector<sf::Color> hair = ReadHairColours();
        const int draw = rand.Next();
        SetHairColour(hair.empty() ? sf::Color::Black
                                   : hair[static_cast<std::size_t>(draw) % hair.size()]);
        const float average = gom.m_tribeData.GetAvgProsperity();
        SetProsperity(static_cast<int>(rand.Normal(average, average / 5.f)));
        m_knowledge = 0.f;
        m_hourOffset = rand.Next();
        // Integer division: a prosperity of 1249 gives 4 people, and a negative draw gives 0
        // rather than a negative count. PeriodicUpdate aims at the same 250 per person.
        m_population = std::max(0, GetProsperity() / 250);
        ChooseDiscoveries();
        for (const TribeDiscoverData& discovery : std::vector<TribeDiscoverData>(m_discoveries)) {
            if (!discovery.m_leadsTo.empty()) {
                AddRandomRelationModifierLocked(discovery.m_leadsTo);
                alert = true;
            }
        }
        if (gom.m_tribeData.HasTrait("TRAITLIKABLE")) {
            Log("Devav is likeable, adding trait");
            AddRelationModifierLocked("TraitRela", 1.f);
        }
        // Kept ascending, because PassThreshold takes the first one reached.
        m_knowledgeThresholds = {2.f, 3.f, 5.f};
    }
    if (alert)
        SetDiplomacyAlert();
}

void HomoTribe::ChooseDiscoveries()
{
    const XMLDoc* doc = SheetOf(m_enginePtrs.m_xmlStore, &XMLStore::m_tribesSheet);
    std::list<std::string> listed = ReadCCValuesGivenAtt(doc, "tribeRelation", "type", "discovery");
    std::vector<std::string> types(listed.begin(), listed.end());
    if (types.size() < kDiscoveries)
        Log("ALERT: Not enough discovery types");
    // Runs until there are three entries even when the sheet lists fewer types: the remaining ones
    // get an empty type, and the loop still ends.
    while (m_discoveries.size() < kDiscoveries) {
        const int draw = m_enginePtrs.m_randGen->m_objRand.Next();
        TribeDiscoverData discovery;
        if (!types.empty())
            discovery.m_type = types[static_cast<std::size_t>(draw) % types.size()];
        discovery.m_measure = ReadRelationText(discovery.m_type, "measure");
        discovery.m_leadsTo = ReadRelationText(discovery.m_type, "leadsTo");
        discovery.m_tribeID = GetID();
        m_discoveries.push_back(discovery);
        // Removes every listing of the chosen type, so a listed type is not picked twice. With 5
        // different types a draw of 12 takes index 2 and leaves 4 for the next round.
        types.erase(std::remove(types.begin(), types.end(), discovery.m_type), types.end());
    }
}

std::vector<sf::Color> HomoTribe::ReadHairColours() const
{
    const XMLDoc* doc = SheetOf(m_enginePtrs.m_xmlStore, &XMLStore::m_localMapSheet);
    std::vector<sf::Color> colours;
    for (const std::string& name : ReadCCValuesGivenAtt(doc, "hair", "type", "colour")) {
        const auto channel = [&](const char* which) {
            const float value = ReadCCCFloat(doc, "hair", name, which);
            // Converting a float outside int's range is undefined, so the value is first held to
            // -1..256. Those ends lie just outside 0..255, so ClampDataValue still receives a bad
            // value as out of range: 300 arrives as 256. The argument order also turns a NaN into
            // -1.
            return static_cast<sf::Uint8>(ClampDataValue(
                static_cast<int>(std::max(-1.f, std::min(value, 256.f))), 0, 255, "hair colour"));
        };
        colours.emplace_back(channel("r"), channel("g"), channel("b"));
    }
    return colours;
}

std::string HomoTribe::ReadRelationText(const std::string& type, const std::string& what) const
{
    return ReadCCCString(SheetOf(m_enginePtrs.m_xmlStore, &XMLStore::m_tribesSheet),
                         "tribeRelation", type, what);
}

UserTribe& HomoTribe::Player() const
{
    // Dereferenced without a test: the player's tribe must exist before knowledge, likeness or
    // drift is worked out.
    return *m_enginePtrs.m_gom->m_tribeM.m_userTribe;
}

void HomoTribe::SetDiplomacyAlert() const
{
    if (UIRequests* requests = m_enginePtrs.m_uiRequests)
        requests->Post(
            [](UIRequestTarget& hud) { hud.SetManageButtonAlert("UIMDiploPanel", true); });
}

void HomoTribe::Update(GOM* gom, LocalMap* map)
{
    GenTribe::Update(gom, map);
    PeriodicUpdate();
}

// Replaces the count of member ids, which here covers only those on the map. RecordPopulation
// reaches this through the virtual call with the tribes lock already held.
int HomoTribe::GetPopulation() const
{
    TribeM::Guard lock(TribeM::GetMutex());
    return m_population;
}

void HomoTribe::PeriodicUpdate()
{
    if (!m_enginePtrs.m_counter->IsDayFractionTick(24))
        return;
    TribeM::Guard lock(TribeM::GetMutex());
    RandUnit& rand = m_enginePtrs.m_randGen->m_objRand;
    // The people are never below 0, so the spread is never negative; the draw is made for an
    // empty tribe too, which keeps the stream's count.
    const float people = static_cast<float>(m_population);
    const float target = rand.Normal(250.f * people, 25.f * people);
    // Prosperity closes a twentieth of the gap each hour: from 1500 towards a target of 2500 it
    // gains 50. The cast drops fractions, so a gap under 20 changes nothing.
    const double gap = (static_cast<double>(target) - GetProsperity()) * 0.05;
    AddProsperity(static_cast<int>(static_cast<float>(gap)));
    // The draw is cut towards 0, so the count moves only when the draw is at least 1 in size, two
    // spreads out, or roughly one hour in twenty.
    m_population = std::max(0, m_population + static_cast<int>(rand.Normal(0.f, 0.5f)));
    RecordProsperity();
    RecordPopulation();
}

float HomoTribe::GetKnowledge() const
{
    TribeM::Guard lock(TribeM::GetMutex());
    return m_knowledge;
}

void HomoTribe::AddKnowledge(float amount)
{
    TribeM::Guard lock(TribeM::GetMutex());
    // The thresholds are not tested here; a relation is revealed at the next
    // CheckKnowledgeThresholds.
    m_knowledge += amount;
}

void HomoTribe::AddPopulation(int n)
{
    TribeM::Guard lock(TribeM::GetMutex());
    m_population = std::max(0, m_population + n);
}

std::string HomoTribe::GetKnownName() const
{
    return GetKnowledge() >= kNameKnown ? GetName() : "Unknown";
}

bool HomoTribe::IsWellKnown() const
{
    return GetKnowledge() > kWellKnown;
}

ObjInfo HomoTribe::GetSpecies() const
{
    return m_species.m_info;
}

std::string HomoTribe::GetSpeciesDescription() const
{
    return m_species.m_description;
}

void HomoTribe::SetSpecies(const Species& species)
{
    m_species = species;
}

std::vector<TribeDiscoverData> HomoTribe::GetDiscoveries() const
{
    TribeM::Guard lock(TribeM::GetMutex());
    return m_discoveries;
}

std::vector<TribeDiscoverData> HomoTribe::GetRelationModifiers() const
{
    TribeM::Guard lock(TribeM::GetMutex());
    return m_relationModifiers;
}

int HomoTribe::GetHourOffset() const
{
    return m_hourOffset;
}

float HomoTribe::GetColourSimilarity() const
{
    return HueLikeness(Player().GetColour(), GetColour());
}

float HomoTribe::GetHairSimilarity() const
{
    return HueLikeness(Player().GetHairColour(), GetHairColour());
}

void HomoTribe::GainKnowledge(float periodsPerDay)
{
    {
        TribeM::Guard lock(TribeM::GetMutex());
        if (Player().IsDiplomacyUnlocked()) {
            const TribeM& tribes = m_enginePtrs.m_gom->m_tribeM;
            for (const TribeDiscoverData& discovery : m_discoveries) {
                const float effect = tribes.GetDiscoveryEffect(discovery);
                // An effect of 12 over 24 periods adds 0.005 per call, or 0.12 a day.
                m_knowledge += static_cast<float>(effect / periodsPerDay) / 100.f;
            }
        }
    }
    // Runs while diplomacy is locked too, since AddKnowledge may have raised the value. It stays
    // outside the block above because it may go on to tell the player.
    CheckKnowledgeThresholds();
}

void HomoTribe::CheckKnowledgeThresholds()
{
    bool passed = false;
    {
        TribeM::Guard lock(TribeM::GetMutex());
        passed = PassThreshold();
    }
    if (passed)
        TellDiscoveredRelation();
}

bool HomoTribe::PassThreshold()
{
    // With a knowledge of 3.5 and {2, 3, 5}, the first call spends 2, the second spends 3 and the
    // third finds nothing. A threshold is spent even when DiscoverRelationLocked finds no new
    // type.
    const auto reached = std::find_if(m_knowledgeThresholds.begin(), m_knowledgeThresholds.end(),
                                      [this](float t) { return m_knowledge >= t; });
    if (reached == m_knowledgeThresholds.end())
        return false;
    DiscoverRelationLocked();
    m_knowledgeThresholds.erase(reached);
    return true;
}

void HomoTribe::DiscoverRelation()
{
    {
        TribeM::Guard lock(TribeM::GetMutex());
        DiscoverRelationLocked();
    }
    TellDiscoveredRelation();
}

void HomoTribe::DiscoverRelationLocked()
{
    std::vector<std::string> held;
    for (const TribeDiscoverData& modifier : m_relationModifiers)
        held.push_back(modifier.m_type);
    const std::list<std::string> listed =
        ReadCCValuesGivenAtt(SheetOf(m_enginePtrs.m_xmlStore, &XMLStore::m_tribesSheet),
                             "tribeRelation", "type", "relations");
    const std::vector<std::string> candidates(listed.begin(), listed.end());
    // Draws again while the type is already held, and gives up after the last try, adding nothing.
    // With 9 of 10 types held that happens about 12 times in 100.
    for (int attempt = 0; attempt < kRelationTries; ++attempt) {
        const int draw = m_enginePtrs.m_randGen->m_objRand.Next();
        const std::string name =
            candidates.empty() ? ""
                               : candidates[static_cast<std::size_t>(draw) % candidates.size()];
        if (std::find(held.begin(), held.end(), name) == held.end()) {
            AddRandomRelationModifierLocked(name);
            return;
        }
    }
}

void HomoTribe::TellDiscoveredRelation()
{
    EventsM& events = *m_enginePtrs.m_eventsM;
    EventGeneric event = events.MakeEvent("RandomRelation");
    event.SetKind(3);
    event.ReplaceInText("foreignTribe", GetName());
    event.SetColour("Yellow");
    events.AddEvent(event);
    SetDiplomacyAlert();
    events.m_timeline.Append(TimelineEvent(m_enginePtrs.m_counter->GetDay(),
                                           "You have discovered a new relation with " + GetName()));
}

void HomoTribe::AddRelationModifier(const std::string& type, float value)
{
    TribeM::Guard lock(TribeM::GetMutex());
    AddRelationModifierLocked(type, value);
}

void HomoTribe::AddRelationModifierLocked(const std::string& type, float value)
{
    TribeDiscoverData modifier;
    modifier.m_type = type;
    modifier.m_value = value;
    modifier.m_measure = ReadRelationText(type, "measure");
    modifier.m_tribeID = GetID();
    m_relationModifiers.push_back(modifier);
}

void HomoTribe::AddRandomRelationModifier(const std::string& type)
{
    TribeM::Guard lock(TribeM::GetMutex());
    AddRandomRelationModifierLocked(type);
}

void HomoTribe::AddRandomRelationModifierLocked(const std::string& type)
{
    float sum = 0.f;
    for (const TribeDiscoverData& modifier : m_relationModifiers)
        sum += modifier.m_value;
    RandGen& rand = *m_enginePtrs.m_randGen;
    // The mean is the negated balance: at a sum of 0 the sign is a coin toss, while at 3 it comes
    // out positive only about once in 740 draws, so the weights tend to cancel out.
    const int sign = rand.m_objRand.Normal(-sum, 1.f) > 0.f ? 1 : -1;
    const int magnitude = rand.m_baseRand.Next() % 2 + 1;
    AddRelationModifierLocked(type, static_cast<float>(sign * magnitude));
}

void HomoTribe::DriftRelations(float periodsPerDay)
{
    TribeM::Guard lock(TribeM::GetMutex());
    if (m_knowledge < kDrifts)
        return;
    UserTribe& player = Player();
    const TribeM& tribes = m_enginePtrs.m_gom->m_tribeM;
    // A weight of 2 and an effect of 6 over 24 periods move both sides by 0.5.
    for (const TribeDiscoverData& modifier : m_relationModifiers)
        DriftBothWays(player,
                      static_cast<float>(modifier.m_value * tribes.GetDiscoveryEffect(modifier) /
                                         periodsPerDay));
    DriftBothWays(player, GetColourSimilarity() / periodsPerDay);
    DriftBothWays(player, GetHairSimilarity() / periodsPerDay);
}

void HomoTribe::DriftBothWays(UserTribe& player, float amount)
{
    // Returning early also keeps ChangeRelation from inserting an entry for a tribe not seen yet.
    if (amount == 0.f)
        return;
    ChangeRelation(player.GetID(), amount);
    player.ChangeRelation(GetID(), amount);
}

void HomoTribe::LaunchRaid(int count)
{
    Log("Launching raid");
    const sf::Vector2i cell = m_enginePtrs.m_localMap->RandomOnTopOrBottomEdge();
    CreateRaiders(count, cell);
    News notice;
    notice.m_name = GetName() + "Raid";
    notice.m_pos = cell;
    notice.m_countdown = kRaidNotice;
    notice.m_text = GetName() + " is launching a raid!";
    PostPopup(m_enginePtrs.m_uiRequests, notice);
}

void HomoTribe::CreateRaiders(int count, const sf::Vector2i& cell)
{
    RandUnit& rand = m_enginePtrs.m_randGen->m_objRand;
    const ObjInfo kind = GetSpecies();
    const ObjInitParams params(cell.x, cell.y, kind.m_type, kind.m_name, m_enginePtrs);
    for (int i = 0; i < count; ++i) {
        // Drawn before the age although it is used after it; swapping the two would give other
        // raiders from the same stream.
        const float u = rand.NextUnit();
        const int age = std::max(0, static_cast<int>(rand.Normal(21.f, 4.f)));
        Homo::CreateGroup(params, FamilyParams{nullptr, age, u >= 0.5f}, HomoSpawn{GetID(), 1});
    }
}

void HomoTribe::FixUpAfterLoad()
{
    // PeriodicUpdate takes its spread from the count, so a negative count would give a negative
    // spread.
    if (m_population < 0) {
        Log("ALERT: Saved tribe population below 0, set to 0", m_population);
        m_population = 0;
    }
    // A NaN fails every >= test, so it would never reach a threshold, and adding to it never mends
    // it.
    if (!std::isfinite(m_knowledge)) {
        Log("ALERT: Saved tribe knowledge not a number, set to 0", GetID());
        m_knowledge = 0.f;
    }
}

template <class Archive> void HomoTribe::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<GenTribe>(*this);
    // The thresholds still to reach are saved, so a loaded tribe does not reveal relations again
    // for those already spent.
    ar& m_knowledge& m_discoveries& m_relationModifiers& m_population& m_knowledgeThresholds;
    ar& m_hourOffset& m_species;
    if (Archive::is_loading::value)
        FixUpAfterLoad();
}

template void HomoTribe::serialize(boost::archive::text_oarchive&, unsigned);
template void HomoTribe::serialize(SaveIn&, unsigned);

// Registers the class so that Boost can save and load a HomoTribe through a GenTribe pointer; it
// pairs with the key in the header.
BOOST_CLASS_EXPORT_IMPLEMENT(HomoTribe)
