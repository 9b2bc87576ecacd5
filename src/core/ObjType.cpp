/*
 * Turns category texts from the data sheets into enum values and sorts those values into
 * overlapping families. The table keeps two stores: a fixed map from text to value, and a list of
 * kinds with their raw category text, which grows with each sheet. A kind is looked up in the list
 * first, and its text then goes through the map. The family tests at the end use no table state,
 * and the broader ones build on the narrower.
 */
#include "core/ObjType.h"

#include "core/Log.h"

using namespace ObjType;

// eUndefined has no text here, so it is never listed among the types. A new enum value needs a row
// too, or its text converts to eUndefined.
ObjTypeTable::ObjTypeTable()
    : m_typeByName{
          {"Area", eArea},
          {"Bag", eBag},
          {"Bed", eBed},
          {"Burial", eBurial},
          {"Carcass", eCarcass},
          {"Edible", eEdible},
          {"Fire", eFire},
          {"Home", eHome},
          {"Homo", eHomo},
          {"Human", eHuman},
          {"Mammal", eMammal},
          {"Meeting", eMeeting},
          {"Path", ePath},
          {"Piece", ePiece},
          {"Pit", ePit},
          {"Plant", ePlant},
          {"Projectile", eProjectile},
          {"RawFood", eRawFood},
          {"Resource", eResource},
          {"Structure", eStructure},
          {"Trap", eTrap},
          {"Trinket", eTrinket},
          {"Weapon", eWeapon},
          {"Clothing", eClothing},
          {"Wood", eWood},
      }
{
}

void ObjTypeTable::AddSheet(const XMLDoc* sheet, const std::list<ObjInfo>& entries)
{
    // Repeated kinds are appended, not replaced, so the earliest one keeps winning the look-up.
    for (const ObjInfo& entry : entries)
        m_entryCategories.emplace_back(
            entry, ReadCCCString(sheet, entry.m_type, entry.m_name, "category"));
}

Type ObjTypeTable::CategoryToEnum(const std::string& text) const
{
    auto it = m_typeByName.find(text);
    if (it == m_typeByName.end()) {
        Log("ALERT: Could not find obj category for string", text);
        return eUndefined;
    }
    return it->second;
}

Type ObjTypeTable::InfoToEnum(const ObjInfo& info) const
{
    // A linear scan that ignores chance. The text is converted on every call, so an unknown one
    // logs its alert each time.
    for (const auto& [entry, category] : m_entryCategories) {
        if (entry == info)
            return CategoryToEnum(category);
    }
    Log("ERROR: InfoToEnum returning undefined", info.GetDesc());
    return eUndefined;
}

std::string ObjTypeTable::TypeToString(Type type) const
{
    for (const auto& [text, value] : m_typeByName) {
        if (value == type)
            return text;
    }
    return "could not get objType string";
}

std::vector<Type> ObjTypeTable::GetAllTypes() const
{
    std::vector<Type> types;
    // Map order differs from enum order: Clothing (24) follows Carcass (5).
    for (const auto& entry : m_typeByName)
        types.push_back(entry.second);
    return types;
}

std::vector<Type> ObjTypeTable::GetCarriableTypes() const
{
    std::vector<Type> types;
    for (Type type : GetAllTypes()) {
        if (IsCarriableType(type))
            types.push_back(type);
    }
    return types;
}

bool IsAnimalType(Type type)
{
    return type == eHomo || type == eHuman || type == eMammal;
}

bool IsHomoType(Type type)
{
    return type == eHomo || type == eHuman;
}

bool IsEdibleType(Type type)
{
    // Raw food is an item but does not count as edible.
    return type == eEdible;
}

bool IsItemType(Type type)
{
    switch (type) {
    case eBag:
    case eEdible:
    case ePiece:
    case eProjectile:
    case eRawFood:
    case eTrinket:
    case eWeapon:
    case eClothing:
    case eWood:
        return true;
    default:
        return false;
    }
}

bool IsCarriableType(Type type)
{
    return IsItemType(type) || type == eCarcass;
}

bool IsMaterialType(Type type)
{
    return type == ePiece || type == eWood;
}

bool IsHomeType(Type type)
{
    return type == eHome || type == ePit;
}

bool IsStructureType(Type type)
{
    // Every home type is also listed here; eFire is not.
    switch (type) {
    case eArea:
    case eBed:
    case eBurial:
    case eHome:
    case eMeeting:
    case ePath:
    case ePit:
    case eStructure:
    case eTrap:
        return true;
    default:
        return false;
    }
}

bool IsPlantType(Type type)
{
    return type == ePlant;
}

bool IsGatherableType(Type type)
{
    return IsCarriableType(type) || type == ePlant || type == eResource;
}
