/*
 * Small, fixed object sheets replace the store's own, so that tests can state exact lists and
 * counts. Filling parses each text into its sheet, prepares the sheet for shared reads and then
 * rebuilds the matching entry list. The sheets hold eleven entries: six items and one each of
 * resource, animal, building, plant and remains. Tests can swap a single sheet later, but a
 * catalogue follows only when it is built again.
 */
#pragma once

// Object sheets with one or a few entries each, loaded into a store in a temporary working
// folder, for the catalogue and stockpile tests.

#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "support/TempWorkDir.h"

#include <tinyxml2.h>

#include <memory>
#include <string>

namespace objects_test {

// The folder is declared before the store because members are built in that order and destroyed in
// reverse, so it exists for the store's whole life.
struct CatalogueKit {
    testing_support::TempWorkDir dir;
    std::unique_ptr<XMLStore> store = std::make_unique<XMLStore>();

    CatalogueKit() { Fill(*store); }

    // The kit's sheets in place of the store's own object sheets.
    static void Fill(XMLStore& store)
    {
        // The three garments differ on purpose: the tunic's body part stands on the named entry,
        // the hat's on the type above it, and the cloak has none.
        Load(store.m_itemSheet, store.m_itemEntries,
             "<items>"
             "<Spear type='obj'><category>Weapon</category><Wooden type='obj'/></Spear>"
             "<Tunic type='obj'><category>Clothing</category>"
             "  <Hide type='obj'><bodyPart>Torso</bodyPart></Hide></Tunic>"
             "<Hat type='obj'><category>Clothing</category><bodyPart>Head</bodyPart>"
             "  <Fur type='obj'/></Hat>"
             "<Cloak type='obj'><category>Clothing</category><Plain type='obj'/></Cloak>"
             "<Wood type='obj'><category>Wood</category><Twig type='obj'/>"
             "  <Log type='obj'/></Wood>"
             "</items>");
        Load(store.m_resourcesSheet, store.m_resourcesEntries,
             "<resources><Rock type='obj'><category>Resource</category><Granite type='obj'/>"
             "</Rock></resources>");
        Load(store.m_animalSheet, store.m_animalEntries,
             "<animals><Deer type='obj'><category>Mammal</category><Red type='obj'/>"
             "</Deer></animals>");
        Load(store.m_buildingSheet, store.m_buildingEntries,
             "<buildings><Hut type='obj'><category>Home</category><Small type='obj'/>"
             "</Hut></buildings>");
        Load(store.m_floraSheet, store.m_floraEntries,
             "<flora><Tree type='obj'><category>Plant</category><Oak type='obj'/>"
             "</Tree></flora>");
        Load(store.m_remainsSheet, store.m_remainsEntries,
             "<remains><Bones type='obj'><category>Carcass</category><Old type='obj'/>"
             "</Bones></remains>");
    }

    // Sheet and entry list must change together, or the list would still name objects of the
    // former text. The list is assigned, not extended, so loading twice leaves no doubles.
    static void Load(XMLDoc* sheet, std::list<ObjInfo>& entries, const std::string& text)
    {
        sheet->Parse(text.c_str());
        PrimeForSharedReads(sheet);
        entries = ListSheetEntries(sheet);
    }

    std::string Log() const { return dir.ReadFile("log.txt"); }
};

} // namespace objects_test
