#pragma once

#include "core/ObjInfo.h"
#include "core/XMLReaders.h"

#include <list>
#include <map>
#include <string>
#include <vector>

// The ten data documents, loaded once at start-up from "data/" under the working directory and
// kept until shutdown, with the entry index of the six object sheets.
//
// On an object sheet a child of the root marked type="obj" is a group (the object type) and a
// child of a group marked type="obj" is an entry (the object's name); the group's other children
// are defaults for its entries. Only the options document is ever changed (main thread only).
class XMLStore {
public:
    XMLStore();
    ~XMLStore();
    XMLStore(const XMLStore&) = delete;
    XMLStore& operator=(const XMLStore&) = delete;

    // The object sheet that defines the kind, searched item, resources, animal, flora, remains,
    // building. A kind that no sheet holds logs an alert and gives the item sheet.
    XMLDoc* GetSheetForInfo(const ObjInfo& info) const;

    // The display name of a task type, "" for a type without one.
    std::string GetTaskTypeName(int type) const;

    // What is wrong with the nine data files of the rules and content, one sentence per file
    // naming it ("data/UI.xml is missing."): a file missing, empty, unreadable or damaged, or
    // without a section the game reads. Empty when the game can start. The options file is not
    // among them: what cannot be read of it takes its defaults.
    const std::vector<std::string>& GetDataFaults() const { return m_dataFaults; }

    // Never null once constructed; a file that is missing or broken reads as an empty document.
    XMLDoc* m_animalSheet = nullptr;
    XMLDoc* m_buildingSheet = nullptr;
    XMLDoc* m_itemSheet = nullptr;
    XMLDoc* m_floraSheet = nullptr;
    XMLDoc* m_remainsSheet = nullptr;
    XMLDoc* m_resourcesSheet = nullptr;
    XMLDoc* m_uiSheet = nullptr;
    XMLDoc* m_localMapSheet = nullptr;
    XMLDoc* m_tribesSheet = nullptr;
    XMLDoc* m_optionsSheet = nullptr;

    // Read with find, never operator[]: both threads read it.
    std::map<int, std::string> m_taskTypeNames;

    std::list<ObjInfo> m_animalEntries;
    std::list<ObjInfo> m_buildingEntries;
    std::list<ObjInfo> m_itemEntries;
    std::list<ObjInfo> m_floraEntries;
    std::list<ObjInfo> m_remainsEntries;
    std::list<ObjInfo> m_resourcesEntries;

private:
    std::vector<std::string> m_dataFaults;
};

// One sheet of the store, null without a store (worlds made without the game's data): the
// readers take a null sheet as an empty one.
inline const XMLDoc* SheetOf(const XMLStore* store, XMLDoc* XMLStore::*sheet)
{
    return store != nullptr ? store->*sheet : nullptr;
}

// Every entry of an object sheet, group by group in document order, with chance 1.0.
std::list<ObjInfo> ListSheetEntries(const XMLDoc* sheet);

// The entries whose "category" (the group's when the entry has none) is exactly the text.
std::list<ObjInfo> ListEntriesOfCategory(const XMLDoc* sheet, const std::string& category);
