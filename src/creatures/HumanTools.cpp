// A tribe member's tools between hands and toolbox, its choice of tool, what it still lacks
// and wants to wear, and its tidying up.

#include "creatures/Human.h"

#include "core/Counter.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "objects/items/Weapon.h"
#include "objects/manager/GOM.h"
#include "tribes/UserTribe.h"

#include <algorithm>

// The hand is emptied before the id enters the toolbox, so one tool is not listed in both. If
// neither hand holds it, the toolbox stays as it was.
void Human::StowTool(int id)
{
    if (m_body.IsInRightHand(id)) {
        m_body.SetRightHand(-1);
    } else if (m_body.IsInLeftHand(id)) {
        m_body.SetLeftHand(-1);
    } else {
        Log("ALERT: Could not find tool to add in either hand", GetPosText());
        return;
    }
    m_career.AddToToolbox(id);
}

// The right hand comes first; the left serves only when the right is full or disabled. With
// neither available the tool stays in the toolbox, since the removal happens inside the branch
// that also fills a hand.
void Human::TakeToolFromToolbox(int id)
{
    if (!m_body.IsRightHandFull() && !m_body.IsRightHandDisabled()) {
        m_career.RemoveFromToolbox(id);
        m_body.SetRightHand(id);
    } else if (m_body.IsLeftHandFull() || m_body.IsLeftHandDisabled()) {
        Log("ALERT: Taketoolfromtoolbox failed, hands should have been freed");
    } else {
        m_career.RemoveFromToolbox(id);
        m_body.SetLeftHand(id);
    }
}

// The id leaves the toolbox even when the object manager no longer finds the object, so a stale id
// does not linger.
void Human::DropStoredTool(int id)
{
    m_career.RemoveFromToolbox(id);
    if (const boost::shared_ptr<VGO> tool = m_enginePtrs.m_gom->GetObject(id)) {
        const sf::Vector2i cell = GetPos();
        tool->DropContentAt(cell.x, cell.y);
    }
}

// An empty hand or anything but a weapon counts as 0, which lets ChooseTool compare hands and
// toolbox without separate null checks.
float Human::GetHeldValue(const boost::shared_ptr<VGO>& held, const std::string& attribute)
{
    if (!held || held->m_category != ObjType::eWeapon)
        return 0.f;
    const auto weapon = boost::dynamic_pointer_cast<Weapon>(held);
    return weapon ? weapon->GetDamage(attribute) : 0.f;
}

boost::shared_ptr<VGO> Human::ChooseTool(const std::string& attribute)
{
    const auto [left, right] = m_body.GetHeldObjects();
    const float r = GetHeldValue(right, attribute);
    const float l = GetHeldValue(left, attribute);
    GOM& gom = *m_enginePtrs.m_gom;
    boost::shared_ptr<VGO> best;
    float k = 0.f;
    // Starting from 0 with a strict comparison, a tool worth nothing for the attribute is never
    // picked, and among equals the first in the toolbox wins.
    for (int id : m_career.GetToolbox()) {
        const boost::shared_ptr<VGO> tool = gom.GetObject(id);
        const float v = GetHeldValue(tool, attribute);
        if (v > k) {
            best = tool;
            k = v;
        }
    }
    // A tie favours the hands: with 5 in the left hand and 5 in the toolbox nothing is swapped and
    // the left tool is returned.
    if (best && k > r && k > l) {
        // Held tools of allowed kinds the toolbox lacks are kept, stowed; the rest is dropped.
        for (const ObjInfo& kind : m_career.GetMissingTools()) {
            // The pointers date from before the loop, so the hand is asked again: a second missing
            // kind of the same name would otherwise stow a tool already put away and raise
            // StowTool's alert.
            if (right && right->m_name == kind.m_name && m_body.IsInRightHand(right->m_id))
                StowTool(right->m_id);
            else if (left && left->m_name == kind.m_name && m_body.IsInLeftHand(left->m_id))
                StowTool(left->m_id);
        }
        if (right && left) {
            Log("HoldTool still stuff in hands not wanted, drop all");
            m_body.DropAll(GetPos());
        }
        TakeToolFromToolbox(best->m_id);
        return best;
    }
    if (r > l)
        return right;
    if (l > r)
        return left;
    return nullptr;
}

// A kind counts as needed only when it is neither in the toolbox nor in a hand. The list is
// rebuilt from scratch each time.
void Human::RefreshNeededTools()
{
    m_neededTools.clear();
    for (const ObjInfo& kind : m_career.GetMissingTools()) {
        if (!m_body.FindHeld(kind.m_type, kind.m_name))
            m_neededTools.push_back(kind);
    }
}

bool Human::NeedsTools()
{
    // The period is drawn anew on each call: a draw of 7 gives 7 % 5 + 30 = 32, so a sum of 64
    // passes and 65 does not.
    const int period = m_enginePtrs.m_randGen->m_objRand.Next() % 5 + 30;
    if ((m_enginePtrs.m_counter->GetTick() + GetRandSeed()) % period != 0)
        return false;
    const sf::Vector2i cell = GetPos();
    if (!m_enginePtrs.m_gom->m_tribeM.m_userTribe->IsInInfluence(cell.x, cell.y))
        return false;
    // Reached only when both tests above pass; after an earlier return m_neededTools still holds
    // the previous result.
    RefreshNeededTools();
    return !m_neededTools.empty();
}

bool Human::WantsToWear()
{
    const sf::Vector2i cell = GetPos();
    if (!m_enginePtrs.m_gom->m_tribeM.m_userTribe->IsInInfluence(cell.x, cell.y))
        return false;
    // Drawn after the influence test, unlike in NeedsTools, so a call from outside the influence
    // uses up no random number.
    const int period = m_enginePtrs.m_randGen->m_objRand.Next() % 5 + 90;
    if ((m_enginePtrs.m_counter->GetTick() + GetRandSeed()) % period != 0)
        return false;
    return !m_body.GetFreeWearParts().empty();
}

std::vector<ObjInfo> Human::GetWantedWearables()
{
    std::vector<ObjInfo> wanted;
    for (BodyPart::Part part : m_body.GetFreeWearParts()) {
        for (const ObjInfo& kind : m_enginePtrs.m_gom->GetWearablesForBodyPart(part)) {
            if (m_body.HasWearChoice(part, kind)) {
                wanted.push_back(kind);
                // One kind per free part is enough: the first match in the list's order wins, and
                // a part without a match adds nothing.
                break;
            }
        }
    }
    return wanted;
}

void Human::DropUnwantedObjects()
{
    // A local tally: each object kept as a tool strikes out one entry. With one axe allowed and
    // two carried, the second axe must pass the held or worn test below or be dropped.
    std::list<ObjInfo> allowed = m_career.GetToolList();
    std::list<boost::shared_ptr<VGO>> worn = m_body.GetWornObjects();
    GOM& gom = *m_enginePtrs.m_gom;
    for (int id : GetContents()) {
        const boost::shared_ptr<VGO> object = gom.GetObject(id);
        if (!object) {
            Log("ALERT: Idle allowed tools not exist", id);
            continue;
        }
        const ObjInfo info = object->GetObjInfo();
        const auto kept = std::find(allowed.begin(), allowed.end(), info);
        if (kept != allowed.end()) {
            allowed.erase(kept);
            continue;
        }
        if (m_body.IsHeld(id))
            continue;
        const auto wornOne = std::find(worn.begin(), worn.end(), object);
        // Being worn is not enough; the kind must still be a wear choice, or the object is
        // dropped.
        if (wornOne != worn.end() && m_body.IsWearChoice(info)) {
            worn.erase(wornOne);
            continue;
        }
        const sf::Vector2i cell = GetPos();
        DropObject(id, cell.x, cell.y);
    }
}

// The category decides whether the toolbox is touched, so the object must still be known to the
// object manager at this point.
void Human::RemoveContent(int id)
{
    Bipedal::RemoveContent(id);
    const boost::shared_ptr<VGO> object = m_enginePtrs.m_gom->GetObject(id);
    if (object && IsItemType(object->m_category))
        m_career.RemoveFromToolbox(id);
}

// Stowed tools count as contents too, which is how DropUnwantedObjects gets to see them.
std::vector<int> Human::GetContents() const
{
    std::vector<int> ids = Bipedal::GetContents();
    const std::vector<int> toolbox = m_career.GetToolbox();
    ids.insert(ids.end(), toolbox.begin(), toolbox.end());
    return ids;
}
