#pragma once

#include "core/ObjInfo.h"
#include "core/XMLReaders.h"

#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace ObjType {
// The numbers are stored in saves: never renumber.
enum Type {
    eUndefined = 0,
    eArea = 1,
    eBag = 2,
    eBed = 3,
    eBurial = 4,
    eCarcass = 5,
    eEdible = 6,
    eFire = 7,
    eHome = 8,
    eHomo = 9,
    eHuman = 10,
    eMammal = 11,
    eMeeting = 12,
    ePath = 13,
    ePiece = 14,
    ePit = 15,
    ePlant = 16,
    eProjectile = 17,
    eRawFood = 18,
    eResource = 19,
    eStructure = 20,
    eTrap = 21,
    eTrinket = 22,
    eWeapon = 23,
    eClothing = 24,
    eWood = 25,
};
// One above the largest category: a saved category outside 0 to this is no category at all.
constexpr int kTypeCount = eWood + 1;
} // namespace ObjType

// Turns the data sheets' "category" texts, and object kinds, into categories. Filled at each game
// start and only read afterwards, from both threads: no look-up inserts anything.
class ObjTypeTable {
public:
    ObjTypeTable();

    // Records the category of every entry of one object sheet (the group's when the entry has
    // none of its own). Unknown texts are not checked here but when converted.
    void AddSheet(const XMLDoc* sheet, const std::list<ObjInfo>& entries);

    // The category of a text, exactly as written ("Wood", not "wood"); 0 and an alert otherwise.
    ObjType::Type CategoryToEnum(const std::string& text) const;
    // The category of a kind, from the first sheet added that holds it; 0 and an error otherwise.
    ObjType::Type InfoToEnum(const ObjInfo& info) const;
    std::string TypeToString(ObjType::Type type) const;

    // Every category, in the byte order of their texts (the order panels list them in).
    std::vector<ObjType::Type> GetAllTypes() const;
    std::vector<ObjType::Type> GetCarriableTypes() const;

private:
    std::map<std::string, ObjType::Type> m_typeByName;
    std::list<std::pair<ObjInfo, std::string>> m_entryCategories;
};

bool IsAnimalType(ObjType::Type type);
bool IsHomoType(ObjType::Type type);
bool IsEdibleType(ObjType::Type type);
bool IsItemType(ObjType::Type type);
bool IsCarriableType(ObjType::Type type); // items and carcasses
bool IsMaterialType(ObjType::Type type);
bool IsHomeType(ObjType::Type type);
bool IsStructureType(ObjType::Type type);
bool IsPlantType(ObjType::Type type);
bool IsGatherableType(ObjType::Type type); // carriables, plants and resources
