#include "core/XMLStore.h"

#include "core/Log.h"
#include "core/TaskTypeNames.h"
#include "core/XMLSalvage.h"

#include <tinyxml2.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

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

std::string FileText(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a failed load tells the player about the file.
std::string LoadFault(const char* path, tinyxml2::XMLError result, int line)
{
    const std::string file(path);
    switch (result) {
    case tinyxml2::XML_ERROR_FILE_NOT_FOUND:
        return file + " is missing.";
    case tinyxml2::XML_ERROR_FILE_COULD_NOT_BE_OPENED:
    case tinyxml2::XML_ERROR_FILE_READ_ERROR:
        return file + " cannot be read.";
    case tinyxml2::XML_ERROR_EMPTY_DOCUMENT:
        return file + " is empty.";
    default:
        return file + " is damaged near line " + std::to_string(line) + ".";
    }
}

// A file that cannot be loaded reads as an empty document, whether it was missing or broken:
// whatever the parser kept of a broken file is dropped, and `fault` says what went wrong. Of a
// file given its `salvagedRoot` (the player's options, which hold the player's choices rather
// than the game's rules) the document keeps what can still be read, under a top element of that
// name if it lost its own.
XMLDoc* LoadDocument(const char* path, std::string& fault, const char* salvagedRoot = nullptr)
{
    auto* doc = new XMLDoc(true, tinyxml2::PRESERVE_WHITESPACE);
    tinyxml2::XMLError result = doc->LoadFile(path);
    if (result != tinyxml2::XML_SUCCESS) {
        Log("ERROR: XMLStore cannot load",
            std::string(path) + " " + tinyxml2::XMLDocument::ErrorIDToName(result));
        fault = LoadFault(path, result, doc->ErrorLineNum());
        doc->Clear();
        if (salvagedRoot != nullptr && result != tinyxml2::XML_ERROR_FILE_NOT_FOUND) {
            const std::string kept = SalvageXML(FileText(path));
            if (doc->Parse(kept.c_str(), kept.size()) == tinyxml2::XML_SUCCESS)
                Log("ERROR: Kept what could be read of", std::string(path));
            else
                doc->Clear();
        }
    }
    // Sections side by side at the top lost the element above them: it is put back.
    if (salvagedRoot != nullptr && doc->RootElement() != nullptr &&
        doc->RootElement()->NextSiblingElement() != nullptr) {
        Log("ERROR: Put the top element back into", std::string(path));
        XMLElement* root = doc->NewElement(salvagedRoot);
        while (XMLElement* section = doc->FirstChildElement())
            root->InsertEndChild(section);
        doc->InsertEndChild(root);
    }
    PrimeForSharedReads(doc);
    return doc;
}

// The nine files of the game's rules and content in load order, with the sections (on an object
// sheet, the groups) below the top element that the game cannot do without.
struct DataFile {
    const char* path;
    XMLDoc* XMLStore::*sheet;
    std::vector<const char*> sections;
};

const DataFile kDataFiles[] = {
    {"data/resources.xml", &XMLStore::m_resourcesSheet, {"Fire", "Ground"}},
    {"data/UI.xml",
     &XMLStore::m_uiSheet,
     {"Tutorial", "Events", "Mission", "Rewards", "buttons", "speedButtons", "manageButtons",
      "stateToImage", "professions", "sideSubMenu"}},
    {"data/localmap.xml",
     &XMLStore::m_localMapSheet,
     {"abilities", "hair", "border", "temperatureUpdateFrequency", "waterUpdateFrequency",
      "maxNumWater", "drownWaterThreshold", "waterMoveCost", "waterMoveSpeed", "gen", "sickness",
      "symptom"}},
    {"data/building.xml", &XMLStore::m_buildingSheet, {"Meeting"}},
    {"data/flora.xml", &XMLStore::m_floraSheet, {"Tree"}},
    {"data/animal.xml", &XMLStore::m_animalSheet, {"Homo"}},
    {"data/item.xml", &XMLStore::m_itemSheet, {"Wood", "Chunk", "Knife", "Bag"}},
    {"data/remains.xml", &XMLStore::m_remainsSheet, {"Carcass"}},
    {"data/tribes.xml",
     &XMLStore::m_tribesSheet,
     {"allNames", "traits", "tattoos", "foreignTribes", "tribeRelation"}},
};

// What is wrong with a document that loaded, "" when nothing is.
std::string SectionFault(const DataFile& file, const XMLDoc* doc)
{
    const XMLElement* root = doc->RootElement();
    if (root == nullptr)
        return std::string(file.path) + " holds no element.";
    // The sign of a file whose top element was lost: its sections stand side by side.
    if (root->NextSiblingElement() != nullptr)
        return std::string(file.path) + " has more than one top element.";
    std::string missing;
    for (const char* section : file.sections) {
        if (root->FirstChildElement(section) == nullptr)
            missing += (missing.empty() ? "\"" : ", \"") + std::string(section) + "\"";
    }
    return missing.empty() ? "" : std::string(file.path) + " lacks " + missing + ".";
}

} // namespace

XMLStore::XMLStore() : m_taskTypeNames(TaskTypeNames())
{
    for (const DataFile& file : kDataFiles) {
        std::string fault;
        this->*file.sheet = LoadDocument(file.path, fault);
        if (fault.empty())
            fault = SectionFault(file, this->*file.sheet);
        if (!fault.empty())
            m_dataFaults.push_back(fault);
    }
    // What cannot be read of the player's options takes the shipped values: no fault of the start.
    std::string optionsFault;
    m_optionsSheet = LoadDocument("data/options.xml", optionsFault, "options");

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
