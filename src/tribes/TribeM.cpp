#include "tribes/TribeM.h"

#include "core/Log.h"
#include "core/RandGen.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"

#include <boost/make_shared.hpp>

#include <algorithm>
#include <stdexcept>

std::recursive_mutex& TribeM::GetMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

TribeM::TribeM() : m_userTribe(boost::make_shared<UserTribe>())
{
}

void TribeM::CreateTribes(const TribeData& tribeData)
{
    CreateForeignTribes(tribeData.GetNumForeignTribes());
    m_userTribe->SetPointers(m_enginePtrs);
    m_userTribe->Init(tribeData.GetName());
    m_userTribe->SetHairColour(tribeData.GetHairColour());
    m_userTribe->SetColour(tribeData.GetColour());
    m_userTribe->SetTattoo(tribeData.GetTattoo());
    m_userTribe->SetTattooColour(tribeData.GetTattooColour());
    m_userTribe->Prepare();
    m_userTribe->SetID(++m_lastTribeID);
}

void TribeM::CreateForeignTribes(int count)
{
    std::vector<std::string> names;
    for (int attempts = 100; count > static_cast<int>(names.size()) && attempts > 0; --attempts) {
        const std::string one = GetRandomTribeName("one");
        const std::string two = GetRandomTribeName("two");
        const std::string name = one + " " + two + " " + GetRandomTribeName("three");
        if (std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    for (const std::string& name : names)
        CreateForeignTribe(name);
}

void TribeM::CreateForeignTribe(const std::string& name)
{
    auto tribe = boost::make_shared<HomoTribe>();
    tribe->SetPointers(m_enginePtrs);
    for (const auto& other : m_foreignTribes) {
        if (other->GetName() == name) {
            Log("WARNING: Devav name already used", name);
            return;
        }
    }
    tribe->SetID(++m_lastTribeID);
    tribe->Prepare();
    tribe->Init(name);
    SetForeignLooks(*tribe, static_cast<int>(m_foreignTribes.size()));
    m_foreignTribes.push_back(tribe);
}

void TribeM::SetForeignLooks(HomoTribe& tribe, int index)
{
    // Fixed looks by creation order, so that making a tribe costs no random draw.
    static const sf::Color kSkins[] = {sf::Color(150, 110, 80), sf::Color(110, 80, 60),
                                       sf::Color(190, 150, 115), sf::Color(90, 65, 50)};
    static const char* const kTattoos[] = {"TattooBand", "TattooDots", "TattooSpiral"};
    static const sf::Color kInks[] = {sf::Color(150, 30, 30), sf::Color(30, 60, 150),
                                      sf::Color(40, 110, 40)};
    tribe.SetColour(kSkins[index % 4]);
    tribe.SetTattoo(kTattoos[index % 3]);
    tribe.SetTattooColour(kInks[(index / 3) % 3]);
}

void TribeM::DistributePointers()
{
    m_userTribe->SetPointers(m_enginePtrs);
    m_userTribe->Prepare();
    for (const auto& tribe : m_foreignTribes) {
        tribe->SetPointers(m_enginePtrs);
        tribe->Prepare();
    }
}

std::string TribeM::GetRandomTribeName(const std::string& part)
{
    const XMLStore* store = m_enginePtrs.m_xmlStore;
    const int draw = m_enginePtrs.m_randGen->m_objRand.Next();
    if (store == nullptr)
        return "";
    const std::vector<std::string> names =
        ReadCCCTexts(store->m_tribesSheet, "allNames", "tribeNames", part);
    return names.empty() ? "" : names[draw % names.size()];
}

boost::shared_ptr<HomoTribe> TribeM::GetForeignTribe(int id) const
{
    if (id <= 0)
        return {};
    for (const auto& tribe : m_foreignTribes) {
        if (tribe->GetID() == id)
            return tribe;
    }
    Log("ALERT: No foreign tribe with this id", id);
    return {};
}

int TribeM::GetRandomForeignTribeID(int r) const
{
    if (m_foreignTribes.empty()) {
        Log("ERROR: No foreign tribes");
        return -1;
    }
    const int count = static_cast<int>(m_foreignTribes.size());
    return (*std::next(m_foreignTribes.begin(), ((r % count) + count) % count))->GetID();
}

std::list<boost::shared_ptr<HomoTribe>> TribeM::GetForeignTribes() const
{
    return m_foreignTribes;
}

void TribeM::RemoveTattoo(const std::string& name)
{
    m_freeTattoos.erase(std::remove(m_freeTattoos.begin(), m_freeTattoos.end(), name),
                        m_freeTattoos.end());
}

template <class Archive> void TribeM::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_foreignTribes& m_userTribe& m_lastTribeID& m_hostilityThreshold& m_freeTattoos;
    // A damaged save must not leave the game without the player's tribe, nor a gap in the list.
    if (Archive::is_loading::value && !m_userTribe)
        throw std::runtime_error("TribeM: no player's tribe in the save");
    if (Archive::is_loading::value)
        m_foreignTribes.remove(boost::shared_ptr<HomoTribe>());
}

template void TribeM::serialize(boost::archive::text_oarchive&, unsigned);
template void TribeM::serialize(boost::archive::text_iarchive&, unsigned);
