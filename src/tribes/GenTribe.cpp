/*
 * Keeps the state that tribes share and takes the locks around it. Changing the member ids needs
 * two locks, the tribes lock first and then GOM's; reading them needs GOM's alone. Relations live
 * in a map that fills itself: reads and changes both go through Relation, which inserts 0 for an
 * unknown tribe. RecordPopulation calls the virtual GetPopulation with the tribes lock held, and
 * HomoTribe's version takes that lock again, so it has to be re-entrant.
 */
#include "tribes/GenTribe.h"

#include "core/Archive.h"
#include "core/Counter.h"
#include "core/GlobalLocks.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "tribes/TribeM.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr float kMaxRelation = 200.f;

} // namespace

void GenTribe::Init(const std::string& name)
{
    TribeM::Guard lock(TribeM::GetMutex());
    m_name = name;
    m_prosperity = 0;
}

int GenTribe::GetPopulation() const
{
    LockGuard lock(GOM::GetMutex());
    return static_cast<int>(m_members.size());
}

void GenTribe::AddMember(int creatureID)
{
    // Tribes before GOM, the same order as in RemoveMember; taking them the other way round on
    // another thread could deadlock.
    TribeM::Guard tribes(TribeM::GetMutex());
    LockGuard lock(GOM::GetMutex());
    m_members.push_back(creatureID);
}

void GenTribe::RemoveMember(int creatureID)
{
    TribeM::Guard tribes(TribeM::GetMutex());
    LockGuard lock(GOM::GetMutex());
    m_members.remove(creatureID);
}

std::list<int> GenTribe::GetMembers() const
{
    LockGuard lock(GOM::GetMutex());
    return m_members;
}

bool GenTribe::IsMember(const boost::shared_ptr<VGO>& object) const
{
    if (!object)
        return false;
    LockGuard lock(GOM::GetMutex());
    return std::find(m_members.begin(), m_members.end(), object->m_id) != m_members.end();
}

int GenTribe::GetRandomMember() const
{
    const int draw = m_enginePtrs.m_randGen->m_objRand.Next();
    LockGuard lock(GOM::GetMutex());
    if (m_members.empty())
        return 0;
    // With 5 members a draw of 13 gives index 3, the fourth in joining order.
    return *std::next(m_members.begin(), draw % static_cast<int>(m_members.size()));
}

void GenTribe::SetTattoo(const std::string& tattoo)
{
    m_tattoo = tattoo;
    if (GOM* gom = m_enginePtrs.m_gom)
        gom->m_tribeM.RemoveTattoo(tattoo);
}

void GenTribe::SetHairColour(const sf::Color& colour)
{
    Log("Setting tribe hair colour", static_cast<int>(colour.r));
    m_hairColour = colour;
}

int GenTribe::GetProsperity() const
{
    TribeM::Guard lock(TribeM::GetMutex());
    return m_prosperity;
}

void GenTribe::SetProsperity(int prosperity)
{
    TribeM::Guard lock(TribeM::GetMutex());
    m_prosperity = prosperity;
}

void GenTribe::AddProsperity(int amount)
{
    TribeM::Guard lock(TribeM::GetMutex());
    m_prosperity += amount;
}

float GenTribe::HistoryTime() const
{
    const Counter& clock = *m_enginePtrs.m_counter;
    return static_cast<float>(clock.GetDay()) + clock.GetDayFraction();
}

void GenTribe::RecordProsperity()
{
    TribeM::Guard lock(TribeM::GetMutex());
    m_prosperityHistory.Add(static_cast<float>(m_prosperity), HistoryTime());
}

void GenTribe::RecordPopulation()
{
    TribeM::Guard lock(TribeM::GetMutex());
    m_populationHistory.Add(static_cast<float>(GetPopulation()), HistoryTime());
}

void GenTribe::InitRelations()
{
    TribeM::Guard lock(TribeM::GetMutex());
    for (const auto& tribe : m_enginePtrs.m_gom->m_tribeM.GetForeignTribes())
        m_relations.emplace(tribe->GetID(), 0.f);
}

float& GenTribe::Relation(int tribeID)
{
    // emplace leaves an existing value alone, and the reference stays valid when other entries are
    // inserted. The caller holds the tribes lock for as long as it uses the reference.
    return m_relations.emplace(tribeID, 0.f).first->second;
}

float GenTribe::GetHostilityThreshold() const
{
    const GOM* gom = m_enginePtrs.m_gom;
    return gom != nullptr ? gom->m_tribeM.GetHostilityThreshold() : TribeM::kHostilityThreshold;
}

float GenTribe::GetRelation(int tribeID)
{
    TribeM::Guard lock(TribeM::GetMutex());
    return Relation(tribeID);
}

bool GenTribe::IsNotHostile(int tribeID)
{
    return GetRelation(tribeID) >= GetHostilityThreshold();
}

int GenTribe::GetRelationLevel(int tribeID)
{
    const float relation = GetRelation(tribeID);
    const float threshold = GetHostilityThreshold();
    // The threshold is taken as negative: with -50, a relation of 50 or more gives 0, one of -50
    // or less gives 2, and 10 gives 1.
    if (relation >= -threshold)
        return 0;
    return relation <= threshold ? 2 : 1;
}

void GenTribe::ChangeRelation(int tribeID, float delta)
{
    TribeM::Guard lock(TribeM::GetMutex());
    float& relation = Relation(tribeID);
    // 195 plus 10 stops at 200, while -195 minus 10 goes on to -205.
    relation = std::min(relation + delta, kMaxRelation);
}

void GenTribe::FixUpRelationsAfterLoad()
{
    for (auto& [tribeID, relation] : m_relations) {
        // A NaN would survive later calls of ChangeRelation, since the addition and the minimum
        // both keep it.
        if (!std::isfinite(relation)) {
            Log("ALERT: Saved relation not a number, set to 0", tribeID);
            relation = 0.f;
        }
    }
}

template <class Archive> void GenTribe::serialize(Archive& ar, unsigned)
{
    // The format decides which of the later blocks pass through the archive, in this fixed order.
    // With format 2 the prosperity history and the tattoo are read, but the tattoo tint, hair
    // colour and population history keep the values the object already had.
    const int format = SaveFormat(ar, 4, this);
    ar& m_members& m_name& m_id& m_relations& m_colour& m_prosperity;
    if (format >= 1)
        ar& m_prosperityHistory;
    if (format >= 2)
        ar& m_tattoo;
    if (format >= 3)
        ar& m_tattooColour& m_hairColour;
    if (format >= 4)
        ar& m_populationHistory;
    if (Archive::is_loading::value)
        FixUpRelationsAfterLoad();
}

template void GenTribe::serialize(boost::archive::text_oarchive&, unsigned);
template void GenTribe::serialize(SaveIn&, unsigned);
