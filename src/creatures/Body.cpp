/*
 * Keeps what one creature holds, wears, may wear and suffers, and copies hands and clothing onto
 * its drawing layers. Held and worn things are stored as ids and looked up in the object manager
 * when needed; an empty hand is -1, an empty wear place is zero or less. SetOwner must come first,
 * since drawing, dropping and lookups go through the owner and the engine pointers, and
 * RemoveFromWorld ends this by letting the owner go. Defence is a base figure read in Init plus
 * the armour on a part, while bruises and cuts gather in part records that Update heals.
 */
#include "creatures/Body.h"

#include "core/Archive.h"
#include "core/Conversions.h"
#include "core/HexGeometry.h"
#include "core/IntRange.h"
#include "core/LoadRelease.h"
#include "core/Log.h"
#include "core/Telegram.h"
#include "core/XMLReaders.h"
#include "core/XMLStore.h"
#include "creatures/Animal.h"
#include "objects/items/Wearable.h"
#include "objects/manager/GOM.h"
#include "tribes/UserTribe.h"

#include <algorithm>
#include <iterator>

namespace {

// The part an object is worn on; anything that is not clothing counts as worn on the torso.
BodyPart::Part WornPart(const VGO& object)
{
    const auto* clothing = dynamic_cast<const Wearable*>(&object);
    return clothing != nullptr ? clothing->GetBodyPart() : BodyPart::eTorso;
}

} // namespace

void Body::SetOwner(const boost::shared_ptr<Animal>& owner, const EnginePtrs& ptrs)
{
    // The creature holds this body and the body holds the creature, so neither is freed until this
    // pointer is reset, as RemoveFromWorld does at its end.
    m_owner = owner;
    m_enginePtrs = ptrs;
}

void Body::Init()
{
    BodyVertex& drawing = m_enginePtrs.m_gom->m_bodyVertex;
    // The drawing entry is made first, as the show call and the layer changes address it by the
    // owner's id. A creature inside a container or building gets its entry but is not shown.
    drawing.AddBody(m_owner->m_id);
    if (!m_owner->IsInContainer() && !m_owner->IsInBuilding() && IsHomoType(m_owner->m_category))
        drawing.ShowBody(m_owner->m_id);
    const std::pair<BodyPart::Part, float> factors[] = {
        {BodyPart::eHead, 0.9f},     {BodyPart::eTorso, 0.1f},    {BodyPart::eRightHand, 0.1f},
        {BodyPart::eLeftHand, 0.1f}, {BodyPart::eRightLeg, 0.7f}, {BodyPart::eLeftLeg, 0.7f},
    };
    // Indexing creates the missing records, so these six parts exist even when unhurt and the
    // defence averages count them.
    for (const auto& [part, factor] : factors)
        m_parts[part].SetFactor(factor);
    m_baseDefense = m_owner->ReadStatIn("combat", "def", -1000.f, 1000.f);
}

void Body::LoadWearChoices()
{
    GOM& gom = *m_enginePtrs.m_gom;
    if (m_owner->m_category == ObjType::eHuman) {
        const XMLStore& store = *m_enginePtrs.m_xmlStore;
        // A human's choices come from the user tribe, and the item sheet names the part each kind
        // belongs to. Other creatures, below, may wear whatever the manager lists for a part.
        for (const ObjInfo& kind : gom.m_tribeM.m_userTribe->GetClothingChoices()) {
            const std::string part =
                ReadCCCString(store.GetSheetForInfo(kind), kind.m_type, kind.m_name, "bodyPart");
            AddWearChoice(BodyPart::PartFromName(part), kind);
        }
    } else {
        for (BodyPart::Part part : BodyPart::DefaultPartList()) {
            // A part that already has an entry keeps it, even if its list is empty, so earlier
            // choices are not overwritten.
            if (m_wearChoices.count(part) != 0)
                continue;
            const std::vector<ObjInfo> kinds = gom.GetWearablesForBodyPart(part);
            m_wearChoices[part] = std::list<ObjInfo>(kinds.begin(), kinds.end());
        }
    }
    // The ids are set directly, without dropping anything or redrawing the layers, so this belongs
    // before the creature takes something in hand.
    m_rightHand = -1;
    m_leftHand = -1;
}

void Body::RemoveFromWorld()
{
    if (!m_owner)
        return; // left the world already
    const bool away = m_owner->IsInBuilding();
    // The objects are dropped before any is removed, and the returned list keeps them alive until
    // the loop is done.
    for (const boost::shared_ptr<VGO>& object : DropWornOnDeath()) {
        // A creature that left the map leaves nothing behind on it.
        if (away)
            m_enginePtrs.m_gom->RemoveObject(object->m_id);
    }
    BodyVertex& drawing = m_enginePtrs.m_gom->m_bodyVertex;
    if (IsHomoType(m_owner->m_category))
        drawing.HideBody(m_owner->m_id);
    drawing.RemoveBody(m_owner->m_id);
    m_wornIds.clear();
    // This comes last because the calls above need the owner's id. It breaks the ring of shared
    // pointers and makes a second call return at the top.
    m_owner.reset();
}

void Body::Update()
{
    if (!m_owner->IsPeriod(48))
        return;
    for (auto& entry : m_parts)
        entry.second.Heal();
}

// ---------------------------------------------------------------------------------------------
// Hands

void Body::SetRightHand(int id)
{
    // Only the id and the picture change. The caller must already have moved the old object
    // elsewhere and set the container of the new one.
    m_rightHand = id;
    SetHand();
}

void Body::SetLeftHand(int id)
{
    m_leftHand = id;
    SetHand();
}

void Body::DropHand(int& hand, sf::Vector2i cell)
{
    // The hand is passed by reference, so one routine clears either member. An id that finds no
    // object is simply forgotten.
    if (hand != -1) {
        if (boost::shared_ptr<VGO> object = m_enginePtrs.m_gom->GetObject(hand))
            object->DropContentAt(cell.x, cell.y);
    }
    hand = -1;
    SetHand();
}

void Body::DropRightHand(sf::Vector2i cell)
{
    DropHand(m_rightHand, cell);
}

void Body::DropLeftHand(sf::Vector2i cell)
{
    DropHand(m_leftHand, cell);
}

void Body::DropAll(sf::Vector2i cell)
{
    Log("Dropping all objects");
    DropRightHand(cell);
    DropLeftHand(cell);
}

void Body::DropHeldObject(int id)
{
    // An id of -1 matches an empty hand, for which DropHand drops nothing and only redraws.
    if (id == m_rightHand)
        DropRightHand(m_owner->GetPos());
    if (id == m_leftHand)
        DropLeftHand(m_owner->GetPos());
}

std::pair<boost::shared_ptr<VGO>, boost::shared_ptr<VGO>> Body::GetHeldObjects() const
{
    GOM& gom = *m_enginePtrs.m_gom;
    // The left hand comes first in the pair. Callers unpack it by position, so swapping the order
    // would silently exchange the hands.
    return {m_leftHand != -1 ? gom.GetObject(m_leftHand) : nullptr,
            m_rightHand != -1 ? gom.GetObject(m_rightHand) : nullptr};
}

boost::shared_ptr<VGO> Body::GetHeldOfCategory(int category) const
{
    const auto [left, right] = GetHeldObjects();
    // The left hand wins here when both match, whereas FindHeld prefers the right.
    if (left && left->m_category == category)
        return left;
    if (right && right->m_category == category)
        return right;
    return nullptr;
}

boost::shared_ptr<VGO> Body::FindHeld(const std::string& type, const std::string& name) const
{
    // Both hands, right first: a tool in the left hand is found too.
    const auto [left, right] = GetHeldObjects();
    for (const boost::shared_ptr<VGO>& held : {right, left}) {
        if (VGO::MatchesInfo(type, name, held))
            return held;
    }
    return nullptr;
}

bool Body::UseHeld(int id)
{
    // Any existing object passes, held or not; false means only that the id led to none. What
    // using it does is left to the handler of the message.
    boost::shared_ptr<VGO> object = m_enginePtrs.m_gom->GetObject(id);
    if (!object)
        return false;
    m_owner->AddNote("Used " + object->GetName(), "");
    m_enginePtrs.m_gom->m_messenger.Dispatch(-1, m_owner->m_id, id, MsgType::eUse);
    return true;
}

void Body::SetHand()
{
    const std::pair<int, BodyPart::Part> hands[] = {{m_rightHand, BodyPart::eRightHeld},
                                                    {m_leftHand, BodyPart::eLeftHeld}};
    // Both layers are redrawn whichever hand changed. A hand whose id finds no object keeps its
    // last picture.
    for (const auto& [hand, layer] : hands) {
        if (hand == -1) {
            ShowOnLayer(layer, "Empty");
        } else if (boost::shared_ptr<VGO> object = m_enginePtrs.m_gom->GetObject(hand)) {
            ShowOnLayer(layer, object->m_sprite.GetImage());
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Worn clothing

bool Body::Wear(const boost::shared_ptr<VGO>& object)
{
    if (!object) {
        Log("ALERT: Wearable is SNULL");
        return false;
    }
    GOM& gom = *m_enginePtrs.m_gom;
    // The old container must be found before SetContainerID puts the owner's id in its place.
    if (object->IsInContainer()) {
        if (boost::shared_ptr<VGO> container = gom.GetObject(object->GetContainerID()))
            container->RemoveContent(object->m_id);
    }
    object->SetContainerID(m_owner->m_id);
    // Indexing adds a missing place with the value 0. A first hat thus reads 0 for the head,
    // nothing is dropped, and PutOn then writes the hat's id.
    const int worn = m_wornIds[WornPart(*object)];
    if (worn > 0) {
        if (boost::shared_ptr<VGO> old = gom.GetObject(worn)) {
            const sf::Vector2i cell = m_owner->GetPos();
            old->DropContentAt(cell.x, cell.y);
        }
    }
    PutOn(object);
    return true;
}

bool Body::IsWorn(int id) const
{
    for (const auto& entry : m_wornIds) {
        // Empty places hold 0 or -1, so without the test for a positive id, asking about -1 would
        // match one of them.
        if (id > 0 && entry.second == id)
            return true;
    }
    return false;
}

void Body::PutOn(const boost::shared_ptr<VGO>& object)
{
    const BodyPart::Part part = WornPart(*object);
    // Only the record and the picture are set here; the container id and the piece worn before are
    // handled in Wear. The part's value also serves as its layer number.
    m_wornIds[part] = object->m_id;
    ShowOnLayer(part, object->m_sprite.GetImage());
}

void Body::RemoveFromBodyWear(const boost::shared_ptr<VGO>& object)
{
    if (!object) {
        Log("ALERT: RemoveFromBodyWear removing nothing");
        return;
    }
    for (auto& [part, id] : m_wornIds) {
        if (id == object->m_id) {
            // The place is marked empty rather than erased, so GetFreeWearParts goes on offering
            // it.
            id = -1;
            ShowOnLayer(part, "Empty");
        }
    }
}

boost::shared_ptr<VGO> Body::GetWornOnPart(BodyPart::Part part) const
{
    // Indexing would add a place for the part, so find is used; a part without an entry gives
    // null.
    const auto worn = m_wornIds.find(part);
    return worn != m_wornIds.end() ? m_enginePtrs.m_gom->GetObject(worn->second) : nullptr;
}

std::list<boost::shared_ptr<VGO>> Body::GetWornObjects() const
{
    std::list<boost::shared_ptr<VGO>> worn;
    for (const auto& entry : m_wornIds) {
        if (entry.second <= 0)
            continue;
        if (boost::shared_ptr<VGO> object = m_enginePtrs.m_gom->GetObject(entry.second))
            worn.push_back(object);
    }
    return worn;
}

boost::shared_ptr<VGO> Body::FindWorn(const std::string& type, const std::string& name) const
{
    for (const boost::shared_ptr<VGO>& worn : GetWornObjects()) {
        if (VGO::MatchesInfo(type, name, worn))
            return worn;
    }
    return nullptr;
}

float Body::GetClothingWarmth() const
{
    float warmth = 0.f;
    for (const boost::shared_ptr<VGO>& object : GetWornObjects()) {
        if (const auto* clothing = dynamic_cast<const Wearable*>(object.get()))
            warmth += clothing->GetInsulation();
    }
    return warmth;
}

std::list<BodyPart::Part> Body::GetFreeWearParts() const
{
    std::list<BodyPart::Part> free;
    // Only places already in the map are offered. A part gets its entry when something is worn on
    // it or when GetDefense is asked about it, so a bare head shows up here after its first
    // GetDefense call.
    for (const auto& entry : m_wornIds) {
        if (entry.second <= 0)
            free.push_back(entry.first);
    }
    return free;
}

std::list<boost::shared_ptr<VGO>> Body::DropWornOnDeath()
{
    std::list<boost::shared_ptr<VGO>> dropped;
    GOM& gom = *m_enginePtrs.m_gom;
    const sf::Vector2i cell = m_owner->GetPos();
    for (auto& entry : m_wornIds) {
        if (entry.second <= 0)
            continue;
        if (boost::shared_ptr<VGO> object = gom.GetObject(entry.second)) {
            dropped.push_back(object);
            object->DropContentAt(cell.x, cell.y);
            entry.second = -1;
        }
    }
    // Pointers to the two members let one loop empty both hands. The id is cleared before SetHand
    // so that the layer is drawn as "Empty".
    for (int* hand : {&m_rightHand, &m_leftHand}) {
        if (*hand == -1)
            continue;
        if (boost::shared_ptr<VGO> object = gom.GetObject(*hand)) {
            dropped.push_back(object);
            object->DropContentAt(cell.x, cell.y);
            *hand = -1;
            SetHand();
        }
    }
    return dropped;
}

// ---------------------------------------------------------------------------------------------
// Wear choices

void Body::AddWearChoice(BodyPart::Part part, const ObjInfo& info)
{
    m_wearChoices[part].push_back(info);
}

void Body::RemoveWearChoice(BodyPart::Part part, const ObjInfo& info)
{
    // Takes out every equal entry, which matters because AddWearChoice appends without looking for
    // duplicates.
    m_wearChoices[part].remove(info);
}

bool Body::HasWearChoice(BodyPart::Part part, const ObjInfo& info) const
{
    const auto choices = m_wearChoices.find(part);
    return choices != m_wearChoices.end() &&
           std::find(choices->second.begin(), choices->second.end(), info) != choices->second.end();
}

bool Body::IsWearChoice(const ObjInfo& info) const
{
    for (BodyPart::Part part : BodyPart::DefaultPartList()) {
        if (HasWearChoice(part, info))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Drawing layers

void Body::ShowOnLayer(int layer, const std::string& image)
{
    m_enginePtrs.m_gom->m_bodyVertex.SetBodyPartTexture(m_owner->m_id, layer, image);
}

void Body::SetTattoo(const std::string& image, const sf::Color& colour)
{
    ShowOnLayer(BodyPart::eTattoo, image);
    m_enginePtrs.m_gom->m_bodyVertex.SetBodyPartColour(m_owner->m_id, BodyPart::eTattoo, colour);
}

void Body::SetCover(const std::string& image)
{
    ShowOnLayer(BodyPart::eCover, image);
}

void Body::SetHair(const std::string& image, const sf::Color& colour)
{
    const HSV hsv = RGBToHSV(colour);
    // Hair is drawn duller and darker than the colour given, with zero as the floor: saturation 40
    // and value 200 become 8 and 136, while 20 and 50 both become 0.
    const sf::Color darker = HSVToRGB(hsv.h, std::max(hsv.s - 32, 0), std::max(hsv.v - 64, 0));
    ShowOnLayer(BodyPart::eHair, image);
    m_enginePtrs.m_gom->m_bodyVertex.SetBodyPartColour(m_owner->m_id, BodyPart::eHair, darker);
}

// ---------------------------------------------------------------------------------------------
// Injuries

BodyPart::Part Body::HitLocation(int index)
{
    // The index is a position in this list: 0 is the torso and 5 the head. Reordering the list
    // changes which part a given index strikes; -1 or 6 falls back to the torso.
    static const BodyPart::Part kStruck[] = {BodyPart::eTorso,    BodyPart::eRightHand,
                                             BodyPart::eLeftHand, BodyPart::eRightLeg,
                                             BodyPart::eLeftLeg,  BodyPart::eHead};
    if (index < 0 || index >= static_cast<int>(std::size(kStruck))) {
        Log("ALERT: Body part hit not defined, defaulting torso");
        return BodyPart::eTorso;
    }
    return kStruck[index];
}

void Body::AddPartBruise(BodyPart::Part part, int amount)
{
    BodyPart& record = m_parts[part];
    record.AddBruise(amount);
    // The gathered total decides, not the single blow: 100 leaves the part working, 101 disables
    // it.
    if (record.GetBruise() > 100)
        record.SetDisabled(true);
}

void Body::AddPartCut(BodyPart::Part part, int amount)
{
    BodyPart& record = m_parts[part];
    record.AddCut(amount);
    if (record.GetCut() > 0)
        m_owner->AddBleeding(amount / 5);
    if (record.GetCut() > 100)
        record.SetDisabled(true);
}

const BodyPart& Body::PartRecord(BodyPart::Part part) const
{
    // One shared blank record stands in for parts without an entry, so the reference stays valid
    // and a const lookup adds nothing.
    static const BodyPart unhurt;
    const auto found = m_parts.find(part);
    return found != m_parts.end() ? found->second : unhurt;
}

float Body::GetDefense(BodyPart::Part part)
{
    m_wornIds.emplace(part, 0); // a struck part is a wear place from now on
    return WornDefense(part);
}

float Body::WornDefense(BodyPart::Part part) const
{
    const boost::shared_ptr<VGO> worn = GetWornOnPart(part);
    // A bare part still has the base defence, and armour is added to it: base 5 with armour 3
    // gives 8. A worn object that is not clothing adds 0.
    if (!worn)
        return m_baseDefense;
    const auto* clothing = dynamic_cast<const Wearable*>(worn.get());
    return m_baseDefense + (clothing != nullptr ? clothing->GetArmor() : 0.f);
}

int Body::PeekAverageDefense() const
{
    if (m_parts.empty())
        return 0;
    int sum = 0;
    for (const auto& entry : m_parts)
        sum = TruncToInt(static_cast<float>(sum) + WornDefense(entry.first));
    return sum / static_cast<int>(m_parts.size());
}

int Body::GetAverageDefense()
{
    if (m_parts.empty())
        return 0; // a body that never had its parts made
    int sum = 0;
    for (const auto& entry : m_parts)
        sum = TruncToInt(static_cast<float>(sum) + GetDefense(entry.first));
    return sum / static_cast<int>(m_parts.size());
}

void Body::WearDamage(BodyPart::Part part, int amount)
{
    // A bare part has nothing to wear down. The amount is negated because AddDurability adds.
    if (const boost::shared_ptr<VGO> worn = GetWornOnPart(part))
        worn->AddDurability(static_cast<float>(-amount));
}

int Body::GetTotalPain() const
{
    int pain = 0;
    for (const auto& entry : m_parts)
        pain = AddWithinInt(AddWithinInt(pain, entry.second.GetBruise()), entry.second.GetCut());
    return pain;
}

bool Body::NeedsTreatment() const
{
    return std::any_of(m_parts.begin(), m_parts.end(), [](const auto& entry) {
        const BodyPart& part = entry.second;
        // A hurt part that still has herbs on it does not count, so a treated creature asks again
        // only once a hurt part has none left.
        return part.GetBruise() + part.GetCut() > 0 && part.GetHerbs() <= 0;
    });
}

void Body::ApplyItemEffects(const ObjInfo& item)
{
    const XMLDoc* sheet = m_enginePtrs.m_xmlStore->GetSheetForInfo(item);
    // The fraction is dropped, so 2.9 gives 2 and 0.9 gives none. Each part gets the full amount,
    // hurt or not.
    const int herbs =
        TruncToInt(ReadCCCCFloat(sheet, item.m_type, item.m_name, "stats", "bodyRev"));
    for (auto& entry : m_parts)
        entry.second.AddHerbs(herbs);
}

// ---------------------------------------------------------------------------------------------
// Save record

template <class Map> void Body::DropBadKeys(Map& map)
{
    for (auto it = map.begin(); it != map.end();) {
        if (it->first >= 0 && it->first < BodyPart::kLayerCount) {
            ++it;
            continue;
        }
        Log("ALERT: Loaded body part out of range dropped", static_cast<int>(it->first));
        // Erasing invalidates the iterator, so the loop goes on from the one erase returns and
        // steps forward itself only past keys it keeps.
        it = map.erase(it);
    }
}

template <class Archive> void Body::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    // One line both writes and reads, so its order is the layout of the save; changing it makes
    // existing saves unreadable. The engine pointers and base defence are not in it and must be
    // set again after loading.
    ar& m_owner& m_wornIds& m_wearChoices& m_rightHand& m_leftHand& m_parts;
    if (Archive::is_loading::value) {
        // The creature holds itself through its body too: let go if the load is refused.
        ReleaseOnRefusal::Add([owner = m_owner] {
            // The owner is null for a body saved after it left the world.
            if (owner)
                owner->m_body.ReleaseOwner();
        });
        // A damaged save's keys would address drawing layers that do not exist.
        DropBadKeys(m_wornIds);
        DropBadKeys(m_wearChoices);
        DropBadKeys(m_parts);
    }
}

// The template is defined in this file, so each archive type used elsewhere needs its own line
// here to link.
template void Body::serialize(boost::archive::text_oarchive&, unsigned);
template void Body::serialize(SaveIn&, unsigned);
