#pragma once

#include "core/ObjInfo.h"
#include "core/ObjType.h"
#include "creatures/BodyPart.h"

#include <vector>

class XMLStore;

// The world's kinds of object: every entry of the six object sheets, and the category of each.
// Built once per game, new or loaded, from the current sheets and never saved; afterwards it is
// only read, from both threads. The object manager owns it.
class ObjectCatalogue {
public:
    // Fills the category table sheet by sheet (animal, building, flora, item, remains,
    // resources), then lists item, resources, animal, building, flora and remains entries.
    void Build(const XMLStore& store);

    // Each query gives a new list, in catalogue order.
    std::vector<ObjInfo> GetAllInfos() const { return m_catalogue; }
    std::vector<ObjInfo> GetInfosOfCategory(ObjType::Type category) const;
    std::vector<ObjInfo> GetWeaponInfos() const { return GetInfosOfCategory(ObjType::eWeapon); }
    // The clothing kinds worn on the part; a kind with no or an unknown "bodyPart" is worn on
    // the torso.
    std::vector<ObjInfo> GetWearablesForBodyPart(BodyPart::Part part) const;

    // The category of a kind; undefined (with an error line) for a kind no sheet holds.
    ObjType::Type GetCategory(const ObjInfo& info) const { return m_objTypeTable.InfoToEnum(info); }
    const ObjTypeTable& GetTypeTable() const { return m_objTypeTable; }

private:
    ObjTypeTable m_objTypeTable;
    std::vector<ObjInfo> m_catalogue;
    const XMLStore* m_store = nullptr;
};
