/*
 * Gathers the entries of the object sheets into one list and a category table, and answers queries
 * by filtering that list. Build has to run first, since until then the list is empty and there is
 * no store to read sheets from.
 */
#include "objects/manager/ObjectCatalogue.h"

#include "core/XMLReaders.h"
#include "core/XMLStore.h"

// Keeps the address of the store, not a copy, so the store must outlive later wearable queries.
// The table and the list are both emptied first, so a second build does not double the entries.
void ObjectCatalogue::Build(const XMLStore& store)
{
    m_store = &store;
    m_objTypeTable = ObjTypeTable();
    m_objTypeTable.AddSheet(store.m_animalSheet, store.m_animalEntries);
    m_objTypeTable.AddSheet(store.m_buildingSheet, store.m_buildingEntries);
    m_objTypeTable.AddSheet(store.m_floraSheet, store.m_floraEntries);
    m_objTypeTable.AddSheet(store.m_itemSheet, store.m_itemEntries);
    m_objTypeTable.AddSheet(store.m_remainsSheet, store.m_remainsEntries);
    m_objTypeTable.AddSheet(store.m_resourcesSheet, store.m_resourcesEntries);

    m_catalogue.clear();
    for (const auto* entries :
         {&store.m_itemEntries, &store.m_resourcesEntries, &store.m_animalEntries,
          &store.m_buildingEntries, &store.m_floraEntries, &store.m_remainsEntries})
        m_catalogue.insert(m_catalogue.end(), entries->begin(), entries->end());
}

std::vector<ObjInfo> ObjectCatalogue::GetInfosOfCategory(ObjType::Type category) const
{
    std::vector<ObjInfo> infos;
    for (const ObjInfo& info : m_catalogue) {
        if (m_objTypeTable.InfoToEnum(info) == category)
            infos.push_back(info);
    }
    return infos;
}

std::vector<ObjInfo> ObjectCatalogue::GetWearablesForBodyPart(BodyPart::Part part) const
{
    std::vector<ObjInfo> infos;
    if (!m_store)
        return infos;
    // The body part is not kept in the catalogue; it is read from the kind's sheet on every call.
    for (const ObjInfo& info : GetInfosOfCategory(ObjType::eClothing)) {
        const XMLDoc* sheet = m_store->GetSheetForInfo(info);
        if (BodyPart::PartFromName(ReadCCCString(sheet, info.m_type, info.m_name, "bodyPart")) ==
            part)
            infos.push_back(info);
    }
    return infos;
}
