#include "core/XMLStore.h"

#include "core/Log.h"
#include "core/TaskTypeNames.h"

#include <tinyxml2.h>

#include <algorithm>

using tinyxml2::XMLElement;

namespace {

bool IsObj(const XMLElement* elem)
{
    return elem->Attribute("type", "obj") != nullptr;
}

// Calls f(group, entry) for every entry of an object sheet, in document order.
template <class F> void ForEachEntry(const XMLDoc* sheet, F f)
{
    const XMLElement* root = sheet ? sheet->RootElement() : nullptr;
    if (!root)
        return;
    for (const XMLElement* group = root->FirstChildElement(); group;
         group = group->NextSiblingElement()) {
        if (!IsObj(group))
            continue;
        for (const XMLElement* entry = group->FirstChildElement(); entry;
             entry = entry->NextSiblingElement()) {
            if (IsObj(entry))
                f(group, entry);
        }
    }
}

// A file that cannot be loaded reads as an empty document, whether it was missing or broken:
// whatever the parser kept of a broken file is dropped.
XMLDoc* LoadDocument(const char* path)
{
    auto* doc = new XMLDoc(true, tinyxml2::PRESERVE_WHITESPACE);
    tinyxml2::XMLError result = doc->LoadFile(path);
    if (result != tinyxml2::XML_SUCCESS) {
        Log("ERROR: XMLStore cannot load",
            std::string(path) + " " + tinyxml2::XMLDocument::ErrorIDToName(result));
        doc->Clear();
    }
    PrimeForSharedReads(doc);
    return doc;
}

} // namespace

XMLStore::XMLStore() : m_taskTypeNames(TaskTypeNames())
{
    m_resourcesSheet = LoadDocument("data/resources.xml");
    m_uiSheet = LoadDocument("data/UI.xml");
    m_localMapSheet = LoadDocument("data/localmap.xml");
    m_buildingSheet = LoadDocument("data/building.xml");
    m_floraSheet = LoadDocument("data/flora.xml");
    m_animalSheet = LoadDocument("data/animal.xml");
    m_itemSheet = LoadDocument("data/item.xml");
    m_remainsSheet = LoadDocument("data/remains.xml");
    m_tribesSheet = LoadDocument("data/tribes.xml");
    m_optionsSheet = LoadDocument("data/options.xml");

    m_itemEntries = ListSheetEntries(m_itemSheet);
    m_resourcesEntries = ListSheetEntries(m_resourcesSheet);
    m_animalEntries = ListSheetEntries(m_animalSheet);
    m_floraEntries = ListSheetEntries(m_floraSheet);
    m_remainsEntries = ListSheetEntries(m_remainsSheet);
    m_buildingEntries = ListSheetEntries(m_buildingSheet);
}

XMLStore::~XMLStore()
{
    delete m_resourcesSheet;
    delete m_uiSheet;
    delete m_localMapSheet;
    delete m_buildingSheet;
    delete m_floraSheet;
    delete m_animalSheet;
    delete m_itemSheet;
    delete m_remainsSheet;
    delete m_tribesSheet;
    delete m_optionsSheet;
}

XMLDoc* XMLStore::GetSheetForInfo(const ObjInfo& info) const
{
    const std::pair<const std::list<ObjInfo>*, XMLDoc*> order[] = {
        {&m_itemEntries, m_itemSheet},       {&m_resourcesEntries, m_resourcesSheet},
        {&m_animalEntries, m_animalSheet},   {&m_floraEntries, m_floraSheet},
        {&m_remainsEntries, m_remainsSheet}, {&m_buildingEntries, m_buildingSheet},
    };
    for (const auto& [entries, sheet] : order) {
        if (std::find(entries->begin(), entries->end(), info) != entries->end())
            return sheet;
    }
    Log("ALERT: GetSheetForInfo no sheet", info.GetDesc());
    return m_itemSheet;
}

std::string XMLStore::GetTaskTypeName(int type) const
{
    auto it = m_taskTypeNames.find(type);
    return it == m_taskTypeNames.end() ? std::string() : it->second;
}

std::list<ObjInfo> ListSheetEntries(const XMLDoc* sheet)
{
    std::list<ObjInfo> entries;
    ForEachEntry(sheet, [&](const XMLElement* group, const XMLElement* entry) {
        entries.emplace_back(group->Name(), entry->Name());
    });
    return entries;
}

std::list<ObjInfo> ListEntriesOfCategory(const XMLDoc* sheet, const std::string& category)
{
    std::list<ObjInfo> entries;
    ForEachEntry(sheet, [&](const XMLElement* group, const XMLElement* entry) {
        if (ReadCCCString(sheet, group->Name(), entry->Name(), "category") == category)
            entries.emplace_back(group->Name(), entry->Name());
    });
    return entries;
}
