// How tribe members come and go: the factories, newcomers, founders, births, the death the
// tribe mourns, and the call to arms of a member's attack.

#include "creatures/Human.h"

#include "core/Counter.h"
#include "core/HexGeometry.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "creatures/CreatureFactory.h"
#include "events/EventsM.h"
#include "objects/manager/GOM.h"
#include "tribes/TaskManager.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"

namespace {

constexpr int kCallToArmsSteps = 6;
constexpr float kMourningProcreate = -0.12f;
constexpr float kMourningNomad = -0.25f;

} // namespace

// The other factories and GiveBirth end up here, so this is where a member gets onto the tribe's
// list. Children are listed too, but without a profession. An empty result means nothing was
// created, and callers have to check for it before they equip the member.
boost::shared_ptr<Human> Human::Create(const ObjInitParams& params, const FamilyParams& family)
{
    boost::shared_ptr<Human> human = CreateCreature<Human>(params, family);
    if (!human)
        return human;
    if (human->m_age.IsAdult()) {
        human->InitProfession(Profession::eWarrior);
        human->InitProfession(Profession::eCommon);
    }
    if (const auto& tribe = params.m_enginePtrs.m_gom->m_tribeM.m_userTribe)
        tribe->AddMember(human->m_id);
    return human;
}

boost::shared_ptr<Human> Human::CreateRandom(const EnginePtrs& ptrs, int x, int y)
{
    const ObjInitParams params(x, y, "Homo", "Human", ptrs);
    RandUnit& draws = ptrs.m_randGen->m_objRand;
    const bool isMale = draws.Next() % 2 == 1; // the sex is drawn before the age
    // The remainder runs from 0 to 21: a draw of 43 leaves 21 and gives age 39.
    const int age = 18 + draws.Next() % 22;
    return Create(params, FamilyParams{nullptr, age, isMale});
}

// Equips a member in three passes: the kinds are allowed, the objects are made and stowed one by
// one, then the clothes are drawn. Stowing at once matters, because three tools would not fit in
// two hands.
boost::shared_ptr<Human> Human::CreateFounder(const ObjInitParams& params,
                                              const FamilyParams& family, const std::string& weapon)
{
    boost::shared_ptr<Human> founder = Create(params, family);
    if (!founder)
        return founder;
    const ObjInfo kit[] = {ObjInfo("Knife", "Stone"), ObjInfo("Weapon", weapon),
                           ObjInfo("Bag", "Waterskin")};
    // All kinds are allowed before an object exists, since DropUnwantedObjects keeps only objects
    // of allowed kinds.
    for (const ObjInfo& tool : kit)
        founder->m_career.AddTool(tool);
    Body& body = founder->m_body;
    for (const ObjInfo& tool : kit) {
        // The ids from before the creation show which hand took the tool. If the right hand goes
        // from -1 to 57, object 57 is stowed and the hand is free for the next tool. If neither id
        // changes, nothing is stowed.
        const int right = body.m_rightHand;
        const int left = body.m_leftHand;
        founder->CreateAndHold(tool);
        // Whichever hand took the new object; none when nothing was made.
        if (body.m_rightHand != right)
            founder->StowTool(body.m_rightHand);
        else if (body.m_leftHand != left)
            founder->StowTool(body.m_leftHand);
    }
    for (BodyPart::Part part :
         {BodyPart::eHead, BodyPart::eTorso, BodyPart::eRightLeg, BodyPart::eLeftLeg})
        founder->CreateAndWear(part);
    return founder;
}

boost::shared_ptr<Human> Human::GiveStartingTools(const ObjInitParams& params,
                                                  const FamilyParams& family)
{
    return CreateFounder(params, family, "Spear");
}

boost::shared_ptr<Human> Human::CreateFounderB(const ObjInitParams& params,
                                               const FamilyParams& family)
{
    return CreateFounder(params, family, "Axe");
}

std::list<boost::shared_ptr<Human>> Human::CreateStartingTribe(const ObjInitParams& params,
                                                               const FamilyParams& family)
{
    std::list<boost::shared_ptr<Human>> couple;
    boost::shared_ptr<Human> first = GiveStartingTools(params, family);
    if (!first)
        return couple;
    couple.push_back(first);
    // Takes the family from the created founder, not from the parameter, so that both share one
    // even if the caller passed none. A founder man of 25 gets a woman of 25. If the partner can't
    // be made, the list holds the founder alone.
    FamilyParams partner{first->m_family, family.m_age, !family.m_isMale};
    if (boost::shared_ptr<Human> second = CreateFounderB(params, partner))
        couple.push_back(second);
    return couple;
}

void Human::GiveBirth()
{
    if (IsMale()) {
        Log("ALERT: Asking male to make a baby");
        return;
    }
    // Half of the range counts as male: a draw of 0.5 or 0.73 gives a boy, 0.49 a girl.
    const bool isMale = m_enginePtrs.m_randGen->m_objRand.NextUnit() >= 0.5f;
    const sf::Vector2i cell = GetPos();
    // The baby gets the mother's group and name as its kind, and her cell as its place.
    const ObjInitParams params(cell.x, cell.y, m_group, m_name, m_enginePtrs);
    Create(params, FamilyParams{m_family, 0, isMale});
    EventsM& events = *m_enginePtrs.m_eventsM;
    EventGeneric event = events.MakeEvent("RadiruBirth");
    event.ReplaceInText("radiru", GetName());
    event.m_zoomCell = cell;
    events.AddEvent(event);
}

bool Human::RollProcreate(int hours)
{
    const float chance = m_enginePtrs.m_gom->m_tribeM.m_userTribe->GetProcreateChance(hours);
    return m_enginePtrs.m_randGen->m_objRand.Chance(chance);
}

bool Human::Attack(const boost::shared_ptr<VGO>& target)
{
    const bool result = Bipedal::Attack(target);
    // Only a successful attack by a listed member raises the call. The result handed back is
    // Bipedal's alone, whether or not anyone answers.
    if (result && target && m_tribe && m_tribe->IsMember(m_ownPtr))
        EngageTarget(target->m_id);
    return result;
}

// Works on whoever stands near, found through the map and filtered here. The attacker is not
// excluded, so it engages the target by the same rules as the others.
void Human::EngageTarget(int targetID)
{
    const sf::Vector2i cell = GetPos();
    GOM& gom = *m_enginePtrs.m_gom;
    const boost::shared_ptr<UserTribe>& tribe = gom.m_tribeM.m_userTribe;
    for (int id : m_enginePtrs.m_localMap->GetAnimalsNear(cell.x, cell.y)) {
        const boost::shared_ptr<VGO> object = gom.GetObject(id);
        // This test is what makes the unchecked cast below valid; other creatures near by are
        // passed over.
        if (!object || object->m_category != ObjType::eHuman)
            continue;
        const auto member = boost::static_pointer_cast<Human>(object);
        const sf::Vector2i at = member->GetPos();
        // The segments reach further than the call, so the distance is measured as well: a warrior
        // 6 steps away joins, one 7 steps away does not. One that already has a target keeps it.
        if (tribe->IsMember(member) && member->m_career.HasProfession(Profession::eWarrior) &&
            HexDistance(cell.x, cell.y, at.x, at.y) <= kCallToArmsSteps &&
            !member->m_fight.HasTarget())
            member->m_fight.Engage(targetID);
    }
}

// The order matters: the task fails while the member is still listed, the mourning needs the tribe
// pointer, and only then are the tribe, the tools and the combat orders let go.
void Human::LeaveWorld()
{
    Bipedal::LeaveWorld();
    GOM* gom = m_enginePtrs.m_gom;
    // A game torn down is no death: the tribe neither mourns nor loses anything.
    const bool death = gom != nullptr && !gom->m_destroying;
    if (death) {
        // Its task fails while the member is still on the list.
        if (HasTask())
            m_enginePtrs.m_taskManager->FailTask(m_taskID);
        MournDeath();
    }
    // MournDeath reads the tribe's name through this pointer, so the reset comes after it.
    m_tribe.reset();
    // Three endings for the toolbox: a member that dies away takes its stowed objects out of the
    // game, one that dies on the map leaves them to the career's Release, and a teardown only cuts
    // the link to the owner.
    if (death && IsInBuilding()) {
        // What an away member stowed is off the map with it, like the rest it carries.
        for (int id : m_career.GetToolbox())
            gom->RemoveObject(id);
        m_career.ReleaseOwner();
    } else if (death) {
        m_career.Release();
    } else {
        m_career.ReleaseOwner();
    }
    m_dCombatMod.ReleaseOwner();
}

void Human::MournDeath()
{
    const std::string tribeName = m_tribe ? m_tribe->GetName() : "";
    m_enginePtrs.m_eventsM->m_timeline.Append(
        TimelineEvent(1, m_enginePtrs.m_counter->GetDay(), GetName(), tribeName, m_causeOfDeath));
    // Uses the object manager's tribe rather than m_tribe, which is only needed for the name and
    // may be empty.
    const boost::shared_ptr<UserTribe>& tribe = m_enginePtrs.m_gom->m_tribeM.m_userTribe;
    tribe->RemoveMember(m_id);
    tribe->AddProcreateModifier(kMourningProcreate);
    tribe->AddNomadModifier(kMourningNomad);
    PlaySound(IsMale() ? "sfxAargh" : "sfxAarghF");
}
