#include "events/EventsM.h"

#include "core/Archive.h"
#include "core/Log.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "creatures/Mammal.h"
#include "objects/manager/GOM.h"
#include "world/map/LocalMap.h"

#include <mutex>

void EventsM::Update()
{
}

void EventsM::SpawnHerd(const ObjInfo& kind, int column, int row, bool migrating)
{
    Log("Spawning event enter herd", kind.GetDesc());
    const XMLDoc* sheet =
        m_enginePtrs.m_xmlStore != nullptr ? m_enginePtrs.m_xmlStore->m_animalSheet : nullptr;
    const int herdMin =
        static_cast<int>(ReadCCCCFloat(sheet, kind.m_type, kind.m_name, "stats", "herdMin"));
    const int herdMax =
        static_cast<int>(ReadCCCCFloat(sheet, kind.m_type, kind.m_name, "stats", "herdMax"));
    GOM* gom = m_enginePtrs.m_gom;
    if (gom != nullptr) {
        for (const auto& animal :
             gom->GetSpawner().SpawnHerd(kind, column, row, herdMin, herdMax)) {
            if (migrating)
                animal->m_isMigrant = true;
        }
    }
    Log("Finished enter herd");
}

void EventsM::ResetCount()
{
    std::lock_guard<std::mutex> lock(m_eventsMutex);
    m_eventCount = 0;
}

void EventsM::RefreshUnique()
{
    std::lock_guard<std::mutex> lock(m_eventsMutex);
    for (EventGeneric& event : m_events) {
        event.m_unique = ReadUnique(event);
    }
}

EventGeneric EventsM::MakeTutorialEvent(const std::string& key) const
{
    return MakeEventOf("Tutorial", key);
}

EventGeneric EventsM::MakeEvent(const std::string& key) const
{
    return MakeEventOf("Events", key);
}

EventGeneric EventsM::MakeEventOf(const std::string& category, const std::string& key) const
{
    EventGeneric event;
    event.m_key = key;
    event.m_category = category;
    const XMLDoc* ui = SheetOf(m_enginePtrs.m_xmlStore, &XMLStore::m_uiSheet);
    event.m_mainText = ReadCCCString(ui, category, key, "mainText");
    event.m_subText1 = ReadCCCString(ui, category, key, "subText1");
    event.m_subText2 = ReadCCCString(ui, category, key, "subText2");
    event.m_title = ReadCCCString(ui, category, key, "title");
    event.m_objectiveDesc = ReadCCCString(ui, category, key, "objectiveDesc");
    event.m_unique = ReadUnique(event);
    return event;
}

bool EventsM::ReadUnique(const EventGeneric& event) const
{
    if (event.m_key.empty() || m_enginePtrs.m_xmlStore == nullptr) {
        return false;
    }
    return ReadCCCFloat(m_enginePtrs.m_xmlStore->m_uiSheet, event.m_category, event.m_key,
                        "unique") != 0.f;
}

std::list<EventGeneric> EventsM::GetEvents() const
{
    std::lock_guard<std::mutex> lock(m_eventsMutex);
    return m_events;
}

int EventsM::GetEventCount() const
{
    std::lock_guard<std::mutex> lock(m_eventsMutex);
    return m_eventCount;
}

void EventsM::AddEvent(EventGeneric& event)
{
    std::lock_guard<std::mutex> lock(m_eventsMutex);
    if (event.m_unique) {
        for (const EventGeneric& stored : m_events) {
            if (stored.m_key == event.m_key) {
                return;
            }
        }
    }
    event.m_id = ++m_eventCount;
    m_events.push_back(event);
}

sf::Vector2i EventsM::RandomOnOppositeEdge() const
{
    constexpr int kSides = 4;
    const int side = ((m_entrySide + 2) % kSides + kSides) % kSides;
    return m_enginePtrs.m_localMap->RandomOnEdge(side, true, true);
}

template <class Archive> void EventsM::serialize(Archive& ar, unsigned)
{
    const int format = SaveFormat(ar, 2, this);
    ar& m_eventCount;
    ar& m_events;
    if (format >= 1)
        ar& m_timeline; // added in format 1
    if (format >= 2)
        ar& m_randomEventCountdown& m_entrySide; // added in format 2
}

template void EventsM::serialize(boost::archive::text_oarchive&, unsigned);
template void EventsM::serialize(boost::archive::text_iarchive&, unsigned);
