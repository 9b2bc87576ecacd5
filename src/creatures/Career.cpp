/*
 * Keeps a tribe member's stowed tools in step with the tool kinds it is allowed, and answers what
 * the member owns and how good its weapons are. The toolbox holds only ids, which are looked up in
 * the object manager at each use, so an object that is gone simply counts for nothing. Weapon
 * questions combine the hands, read from the member's body, with the toolbox and keep the greatest
 * value. InitPtrs has to run before the calls that reach the object manager, the map or the
 * member.
 */
#include "creatures/Career.h"

#include "core/Archive.h"
#include "core/Counter.h"
#include "creatures/Human.h"
#include "objects/items/Weapon.h"
#include "objects/manager/GOM.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"

#include <algorithm>

void Career::InitPtrs(const boost::shared_ptr<Human>& owner, const EnginePtrs& ptrs)
{
    m_owner = owner;
    m_enginePtrs = ptrs;
}

void Career::Init()
{
    // Copies the tribe's choices as they stand now; later changes to them do not reach this list
    // from here. The user tribe must already exist.
    const auto& tribe = m_enginePtrs.m_gom->m_tribeM.m_userTribe;
    for (const ObjInfo& choice : tribe->GetEquipmentChoices())
        AddTool(choice);
    m_skills.emplace(Profession::eWarrior, 5);
    m_initiated = false;
}

void Career::Update()
{
    GOM& gom = *m_enginePtrs.m_gom;
    for (int id : m_toolbox) {
        const boost::shared_ptr<VGO> tool = gom.GetObject(id);
        // A tool whose object is gone is passed over and its id stays in the toolbox. With several
        // disallowed tools, one goes per tick.
        if (tool && !HasTool(tool->GetObjInfo())) {
            m_owner->DropStoredTool(id); // changes the toolbox: the walk ends here
            break;
        }
    }
    if (HasProfession(Profession::eShaman))
        SenseRain();
}

void Career::SenseRain()
{
    // Counts down in dry weather too, so after a long dry spell the first humid tick alerts at
    // once. With 1000 ticks a day an alert sets 500, and the next can come 500 ticks later at the
    // earliest.
    --m_rainCountdown;
    const float geohumidity = m_enginePtrs.m_localMap->m_weather.GetGeohumidity();
    if (geohumidity > 90.f && m_rainCountdown <= 0) {
        m_rainCountdown = m_enginePtrs.m_counter->GetTicksPerDay() / 2;
        m_owner->Alert("Rain! Rain!", "The Shaman senses rain approaching");
    }
}

void Career::Release()
{
    if (m_owner) {
        // GetToolbox returns a copy, so DropStoredTool can change the real toolbox while this loop
        // runs.
        for (int id : GetToolbox())
            m_owner->DropStoredTool(id);
    }
    m_owner.reset();
}

void Career::AddProfession(Profession::Type profession)
{
    if (!HasProfession(profession))
        m_professions.push_back(profession);
}

bool Career::HasProfession(Profession::Type profession) const
{
    return std::find(m_professions.begin(), m_professions.end(), profession) != m_professions.end();
}

void Career::RemoveProfession(Profession::Type profession)
{
    m_professions.remove(profession);
}

void Career::AddTool(const ObjInfo& info)
{
    if (!HasTool(info))
        m_allowedTools.push_back(info);
}

bool Career::HasTool(const ObjInfo& info) const
{
    return std::find(m_allowedTools.begin(), m_allowedTools.end(), info) != m_allowedTools.end();
}

void Career::RemoveFromToolbox(int id)
{
    m_toolbox.erase(std::remove(m_toolbox.begin(), m_toolbox.end(), id), m_toolbox.end());
}

std::list<ObjInfo> Career::GetMissingTools()
{
    // Starts from every allowed kind and strikes out those the toolbox has. Tools in the hands are
    // not looked at, so a kind that is only held still counts as missing.
    std::list<ObjInfo> missing = m_allowedTools;
    GOM& gom = *m_enginePtrs.m_gom;
    for (int id : m_toolbox) {
        if (const boost::shared_ptr<VGO> tool = gom.GetObject(id))
            missing.remove(tool->GetObjInfo());
    }
    return missing;
}

boost::shared_ptr<VGO> Career::FindOwnedObject(const ObjInfo& info)
{
    // The hands are asked before the toolbox, so a held object wins over a stowed one of the same
    // kind. Without a member only the toolbox is searched.
    if (m_owner) {
        if (boost::shared_ptr<VGO> held = m_owner->m_body.FindHeld(info.m_type, info.m_name))
            return held;
    }
    GOM& gom = *m_enginePtrs.m_gom;
    for (int id : m_toolbox) {
        const boost::shared_ptr<VGO> tool = gom.GetObject(id);
        if (tool && VGO::MatchesObjInfo(info, tool))
            return tool;
    }
    return {};
}

std::string Career::GetOwnedLetter(const ObjInfo& info)
{
    return FindOwnedObject(info) ? "O" : "L";
}

boost::shared_ptr<VGO> Career::GetWeapon(int id)
{
    if (id == -1)
        return {};
    boost::shared_ptr<VGO> object = m_enginePtrs.m_gom->GetObject(id);
    // The category is checked here, while callers that need weapon values also cast to Weapon; an
    // object failing either test adds nothing.
    return object && object->m_category == ObjType::eWeapon ? object : nullptr;
}

float Career::GetWeaponValue(int id, const std::string& ability)
{
    const auto weapon = boost::dynamic_pointer_cast<Weapon>(GetWeapon(id));
    return weapon ? weapon->GetDamage(ability) : 0.f;
}

float Career::GetToolModifier(const std::string& ability)
{
    // No ability gives the neutral 1, whereas an ability that no weapon has gives 0. Values of 3
    // and 5 in the hands and 4 in the toolbox give 5.
    if (ability.empty())
        return 1.f;
    float best = 0.f;
    if (m_owner) {
        best = std::max(GetWeaponValue(m_owner->m_body.m_rightHand, ability),
                        GetWeaponValue(m_owner->m_body.m_leftHand, ability));
    }
    for (int id : m_toolbox)
        best = std::max(best, GetWeaponValue(id, ability));
    return best;
}

void Career::MergeBestValues(const std::map<std::string, float>& source,
                             std::map<std::string, float>& target)
{
    for (const auto& [ability, value] : source) {
        // The emplace leaves an existing entry alone and returns it, so one lookup serves both
        // cases. Merging 2 into a kept 3 leaves 3; a negative value leaves a new entry at 0.
        float& kept = target.emplace(ability, 0.f).first->second;
        kept = std::max(kept, value);
    }
}

std::map<std::string, float> Career::GetHeldToolAbilities()
{
    std::map<std::string, float> best;
    if (!m_owner)
        return best;
    // An empty hand's -1 is turned away by GetWeapon. An object held in both hands is merged
    // twice, which changes nothing because only the greater value is kept.
    for (int id : {m_owner->m_body.m_leftHand, m_owner->m_body.m_rightHand}) {
        if (const auto weapon = boost::dynamic_pointer_cast<Weapon>(GetWeapon(id)))
            MergeBestValues(weapon->GetAbilities(), best);
    }
    return best;
}

std::map<std::string, float> Career::GetToolAbilities()
{
    std::map<std::string, float> best;
    for (int id : m_toolbox) {
        if (const auto weapon = boost::dynamic_pointer_cast<Weapon>(GetWeapon(id)))
            MergeBestValues(weapon->GetAbilities(), best);
    }
    MergeBestValues(GetHeldToolAbilities(), best);
    return best;
}

template <class Archive> void Career::serialize(Archive& ar, unsigned)
{
    const int format = SaveFormat(ar, 1, this);
    ar& m_professions& m_skills& m_toolbox& m_allowedTools& m_initiated;
    // The field must stay last and behind this test: a format 0 save has no such value, and
    // reading one would take the data that follows. The countdown then keeps the value it had.
    if (format >= 1)
        ar& m_rainCountdown; // added in format 1
    if constexpr (Archive::is_loading::value)
        FixUpAfterLoad();
}

void Career::FixUpAfterLoad()
{
    // Saves made before the kit was added once list a founder's knife and waterskin twice.
    std::list<ObjInfo> allowed;
    // The swap empties the member list first, so that AddTool compares each kind only with those
    // already put back. A list of A, B, A becomes A, B, with the first occurrence keeping its
    // place.
    allowed.swap(m_allowedTools);
    for (const ObjInfo& kind : allowed)
        AddTool(kind);
}

template void Career::serialize(boost::archive::text_oarchive&, unsigned);
template void Career::serialize(SaveIn&, unsigned);
