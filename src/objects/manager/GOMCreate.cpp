#include "objects/manager/GOM.h"

#include "core/ObjType.h"
#include "core/RandGen.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "objects/items/Item.h"
#include "world/map/LocalMap.h"

#include <boost/make_shared.hpp>

boost::shared_ptr<VGO> GOM::CreateObject(const ObjInfo& kind, int x, int y, int containerID)
{
    RandGen* rand = m_enginePtrs.m_randGen;
    if (rand == nullptr || !rand->m_objRand.Chance(kind.m_chance))
        return nullptr;

    // The category as the sheet gives it (the group's when the entry has none); a kind no sheet
    // holds is logged by the readers and still made.
    ObjType::Type category = ObjType::eUndefined;
    if (const XMLStore* store = m_enginePtrs.m_xmlStore) {
        const XMLDoc* sheet = store->GetSheetForInfo(kind);
        ObjTypeTable table;
        table.AddSheet(sheet, {kind});
        category = table.InfoToEnum(kind);
    }

    auto item = boost::make_shared<Item>();
    AddObject(item);
    item->m_ownPtr = item;
    item->m_group = kind.m_type;
    item->m_name = kind.m_name;
    item->m_category = category;
    item->InitPtrs(m_enginePtrs);
    item->SetObjPos(x, y);
    if (containerID > 0) {
        if (boost::shared_ptr<VGO> container = GetObject(containerID)) {
            container->m_contents.push_back(item->m_id);
            item->m_containerID = containerID;
            return item;
        }
    }
    LocalMap* map = m_enginePtrs.m_localMap;
    if (map != nullptr && map->IsInMap(x, y))
        map->m_cells[x][y].AddObject(item->m_id);
    return item;
}
