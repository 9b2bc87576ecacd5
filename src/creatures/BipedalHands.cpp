/*
 * Moves objects between the ground, containers, buildings and a creature's hands, clothing and
 * contents, and answers what the creature has with it. Hands hold object ids, with -1 for empty,
 * and each id is looked up in the object manager when the object itself is needed. Whatever goes
 * into a hand passes through TakeInHand, which first takes it off its cell or out of its
 * container, while clothing goes to the body directly. The lookups rest on GetContents, which
 * joins the base contents with the worn and held ids.
 */
#include "creatures/Bipedal.h"

#include "core/HexGeometry.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "objects/items/Wearable.h"
#include "objects/manager/GOM.h"
#include "world/map/LocalMap.h"

#include <algorithm>
#include <iterator>

namespace {

bool ListsID(const std::vector<int>& ids, int id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

bool Bipedal::TakeInHand(int id)
{
    GOM& gom = *m_enginePtrs.m_gom;
    const boost::shared_ptr<VGO> object = gom.GetObject(id);
    // A hand can take something only when it is neither full nor disabled; with both usable, the
    // right one is filled.
    const bool right = !m_body.IsRightHandFull() && !m_body.IsRightHandDisabled();
    const bool left = !m_body.IsLeftHandFull() && !m_body.IsLeftHandDisabled();
    if (!object || (!right && !left)) {
        Log("Both hands busy! Left: " + std::to_string(m_body.m_leftHand) +
            " Right: " + std::to_string(m_body.m_rightHand));
        return false;
    }
    const sf::Vector2i cell = GetPos();
    MapCell* ground = nullptr;
    // An object inside a container skips the cell test, so callers that care where the container
    // stands must check that themselves, as PickUp does.
    if (!object->IsInContainer()) {
        LocalMap& map = *m_enginePtrs.m_localMap;
        // Taken from anywhere else, it would stay listed on a cell it no longer lies on.
        if (!map.IsInMap(cell.x, cell.y) ||
            !ListsID(map.m_cells[cell.x][cell.y].GetObjectIDs(), id)) {
            Log("TakeInHand: object not on own cell", id);
            return false;
        }
        ground = &map.m_cells[cell.x][cell.y];
    }
    // The old place lets go first. The container id still names the old holder here;
    // SetContainerID below overwrites it, after which that holder could not be found this way.
    if (ground != nullptr)
        ground->UnaddObject(id);
    else if (const boost::shared_ptr<VGO> container = gom.GetObject(object->GetContainerID()))
        container->RemoveContent(id);
    if (right)
        m_body.SetRightHand(id);
    else
        m_body.SetLeftHand(id);
    object->SetContainerID(m_id);
    object->UpdateQuad();
    return true;
}

void Bipedal::CreateAndHold(const ObjInfo& info)
{
    const sf::Vector2i cell = GetPos();
    GOM& gom = *m_enginePtrs.m_gom;
    // The object manager's chance roll may make nothing.
    if (const boost::shared_ptr<VGO> object = gom.CreateObject(info, cell.x, cell.y, m_id))
        TakeInHand(object->m_id);
    // The drawing is rebuilt whether or not anything was made or taken in hand.
    gom.m_bodyVertex.RebuildBody(m_id);
}

void Bipedal::CreateOneOf(const std::vector<ObjInfo>& kinds)
{
    if (kinds.empty())
        return;
    // The empty list returned above because a remainder by zero is undefined. The unsigned cast
    // keeps the index in range for any draw: a draw of 7 among 3 kinds picks index 1.
    const int draw = m_enginePtrs.m_randGen->m_objRand.Next();
    CreateAndHold(kinds[static_cast<std::size_t>(draw) % kinds.size()]);
}

void Bipedal::CreateAndWear(BodyPart::Part part)
{
    const std::vector<ObjInfo> kinds = m_enginePtrs.m_gom->GetWearablesForBodyPart(part);
    if (kinds.empty())
        return;
    const int draw = m_enginePtrs.m_randGen->m_objRand.Next();
    CreateAndWear(kinds[static_cast<std::size_t>(draw) % kinds.size()]);
}

void Bipedal::CreateAndWear(const ObjInfo& info)
{
    ObjInfo kind = info;
    // An empty name means any piece of this type will do, so one is drawn from the names in the
    // item sheet. If the sheet lists none, the name stays empty.
    if (kind.m_name.empty()) {
        const std::list<std::string> names =
            StringElemReaderObj(m_enginePtrs.m_xmlStore->m_itemSheet, kind.m_type);
        if (!names.empty()) {
            const int draw = m_enginePtrs.m_randGen->m_objRand.Next();
            // A list has no index, so the iterator is stepped: a draw of 8 among 5 names moves 3
            // on from the first.
            kind.m_name = *std::next(names.begin(), draw % static_cast<int>(names.size()));
        }
    }
    Log("BUGTRACKER: Creating wearable", kind.GetDesc());
    const sf::Vector2i cell = GetPos();
    ObjInitParams params(cell.x, cell.y, kind.m_type, kind.m_name, m_enginePtrs);
    params.m_containerID = m_id;
    // Wear also drops whatever was worn on the same part at the creature's cell.
    m_body.Wear(Wearable::Create(params, ""));
}

boost::shared_ptr<VGO> Bipedal::PickUp(const boost::shared_ptr<VGO>& object)
{
    if (!object) {
        Log("Object unable to be picked up: no object");
        return nullptr;
    }
    const sf::Vector2i cell = GetPos();
    const LocalMap& map = *m_enginePtrs.m_localMap;
    if (map.IsInMap(cell.x, cell.y)) {
        const MapCell& ground = map.m_cells[cell.x][cell.y];
        // The list test must come first: TakeInHand would accept an object out of a container
        // anywhere, and this test holds PickUp to things on the creature's own cell.
        if (ListsID(ground.GetObjectIDs(), object->m_id) && TakeInHand(object->m_id))
            return object;
        const boost::shared_ptr<VGO> building = ground.GetBuilding();
        // Second chance: the object may be kept in a home standing on this cell. GetContent
        // returns null when the building does not have it.
        if (building && IsHomeType(building->m_category)) {
            const boost::shared_ptr<VGO> kept = building->GetContent(object->m_id);
            if (kept && TakeInHand(kept->m_id))
                return kept;
        }
    }
    Log("Object unable to be picked up", object->m_group + " " + object->m_name);
    return nullptr;
}

bool Bipedal::DropObject(int id, int column, int row)
{
    if (m_body.IsInRightHand(id)) {
        m_body.DropRightHand(sf::Vector2i(column, row));
        return true;
    }
    if (m_body.IsInLeftHand(id)) {
        m_body.DropLeftHand(sf::Vector2i(column, row));
        return true;
    }
    // The hands were tried first because GetContent finds held objects as well; only contents and
    // clothing should get this far.
    if (const boost::shared_ptr<VGO> object = GetContent(id)) {
        // Contents, and worn clothing too: the creature's own removal takes it off the body.
        RemoveContent(id);
        // These land on the creature's own cell; the column and row passed in apply to held
        // objects only.
        const sf::Vector2i cell = GetPos();
        object->DropContentAt(cell.x, cell.y);
        return true;
    }
    Log("DropObj no obj", id);
    Log("DropObj person", GetName());
    return false;
}

bool Bipedal::StoreHeldObject(const boost::shared_ptr<VGO>& object)
{
    const int id = object ? object->m_id : -1;
    if (m_body.IsInLeftHand(id)) {
        AddContent(id);
        // Setting the hand to -1 also redraws it as empty. The object is put in the contents
        // beforehand, so it always has a place.
        m_body.SetLeftHand(-1);
        return true;
    }
    if (m_body.IsInRightHand(id)) {
        AddContent(id);
        m_body.SetRightHand(-1);
        return true;
    }
    Log("Couldn't find object for storage!");
    return false;
}

bool Bipedal::StoreInBuilding(int id, int buildingID)
{
    GOM& gom = *m_enginePtrs.m_gom;
    const sf::Vector2i cell = GetPos();
    const boost::shared_ptr<VGO> building = gom.GetObject(buildingID);
    if (!building) {
        Log("Pit does not exist, dropping on ground instead");
        // With no building the object goes to the creature's own cell and the result is still
        // true, so true does not prove that a building holds it.
        DropObject(id, cell.x, cell.y);
        return true;
    }
    const sf::Vector2i place = building->GetPos();
    // A distance of 0 or 1 passes, meaning the same cell or a neighbouring one.
    if (HexDistance(cell.x, cell.y, place.x, place.y) > 1) {
        Log("Bipedal and building too far away", cell);
        Log("BuildingPos", place);
        return false;
    }
    const bool left = m_body.IsInLeftHand(id);
    if (!left && !m_body.IsInRightHand(id)) {
        Log("Couldn't find object for storage!");
        return false;
    }
    if (!gom.GetObject(id))
        return false;
    // Each refusal above comes before any change, so a false result leaves the object in the hand.
    building->AddContent(id);
    if (left)
        m_body.SetLeftHand(-1);
    else
        m_body.SetRightHand(-1);
    return true;
}

// ---------------------------------------------------------------------------------------------
// What the creature has

float Bipedal::GetContentsWeight() const
{
    float weight = VGO::GetContentsWeight();
    const auto [left, right] = m_body.GetHeldObjects();
    for (const boost::shared_ptr<VGO>& held : {left, right}) {
        if (held)
            weight += held->GetWeight();
    }
    return weight;
}

std::vector<int> Bipedal::GetContents() const
{
    std::vector<int> ids = VGO::GetContents();
    // Places with nothing on them stay in the map as 0 or -1, so only positive ids count.
    for (const auto& worn : m_body.m_wornIds) {
        if (worn.second > 0)
            ids.push_back(worn.second);
    }
    if (m_body.IsRightHandFull())
        ids.push_back(m_body.m_rightHand);
    if (m_body.IsLeftHandFull())
        ids.push_back(m_body.m_leftHand);
    return ids;
}

boost::shared_ptr<VGO> Bipedal::GetContentByInfo(const ObjInfo& info) const
{
    GOM& gom = *m_enginePtrs.m_gom;
    // The first match wins, so the order in GetContents decides between equals: base contents,
    // clothing, right hand, left hand.
    for (int id : GetContents()) {
        const boost::shared_ptr<VGO> object = gom.GetObject(id);
        if (object && object->m_group == info.m_type && object->m_name == info.m_name)
            return object;
    }
    return nullptr;
}

boost::shared_ptr<VGO> Bipedal::GetContentByCategory(ObjType::Type category) const
{
    GOM& gom = *m_enginePtrs.m_gom;
    for (int id : GetContents()) {
        const boost::shared_ptr<VGO> object = gom.GetObject(id);
        if (object && gom.GetCatalogue().GetCategory(object->GetObjInfo()) == category)
            return object;
    }
    return nullptr;
}

boost::shared_ptr<VGO> Bipedal::GetContent(int id) const
{
    // The manager knows objects everywhere, so the id must be among this creature's own before it
    // is looked up.
    if (!ListsID(GetContents(), id))
        return nullptr;
    return m_enginePtrs.m_gom->GetObject(id);
}

std::string Bipedal::GetRightHandText() const
{
    return HandText(m_body.m_rightHand);
}

std::string Bipedal::GetLeftHandText() const
{
    return HandText(m_body.m_leftHand);
}

std::string Bipedal::HandText(int id) const
{
    // An id that no longer leads to an object reads as "Empty", just like -1.
    const boost::shared_ptr<VGO> held = id != -1 ? m_enginePtrs.m_gom->GetObject(id) : nullptr;
    return held ? held->m_name : "Empty";
}
