/*
 * Ties a tribe member's parts together: wiring, starting values, repair after a load, the tick and
 * the save format. InitPtrs passes the member to its career and combat orders as their owner;
 * LoadStats and Load then reach the object manager through m_enginePtrs unchecked, so the pointers
 * must be set before either runs. Update lets the brain act first and the body, career and clothes
 * follow.
 */
#include "creatures/Human.h"

#include "core/Archive.h"
#include "core/Log.h"
#include "events/AchieveMg.h"
#include "objects/manager/GOM.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"
#include "world/paths/PathM.h"

#include <boost/serialization/base_object.hpp>

namespace {

constexpr float kWornOut = 15.f; // durability below which clothes are felt to fall apart

} // namespace

void Human::InitProfession(int profession)
{
    if (profession == Profession::eWarrior || profession == Profession::eCommon)
        m_career.AddProfession(static_cast<Profession::Type>(profession));
    else
        Log("ALERT: Init profession no defined", profession);
}

void Human::InitPtrs(const EnginePtrs& ptrs)
{
    // Only a damaged save loads a member without its brain; Animal's makes it a new one.
    if (m_brain == nullptr && ptrs.m_gom != nullptr && ptrs.m_gom->IsLoadingObjects())
        Log("ALERT: Human without brain, making a new one");
    // The test above has to come before this call, because afterwards the brain is no longer null
    // and the alert would not be logged.
    Bipedal::InitPtrs(ptrs);
    const boost::shared_ptr<Human> self = boost::static_pointer_cast<Human>(m_ownPtr);
    m_career.InitPtrs(self, ptrs);
    m_dCombatMod.SetOwner(self);
}

void Human::LoadStats(const ObjInitParams& params, const FamilyParams& family)
{
    Bipedal::LoadStats(params, family);
    m_category = ObjType::eHuman;
    m_dCombatMod.ClearTarget();
    m_career.Init();
    m_taskID = -1;
    m_spareID = -1;
    m_comfort = 0;
    m_tribe = m_enginePtrs.m_gom->m_tribeM.m_userTribe;
    // After the health was set, so a new member starts without the constitution bonus.
    m_isTribeMember = true;
}

void Human::Load()
{
    Bipedal::Load();
    GOM& gom = *m_enginePtrs.m_gom;
    if (gom.IsLoadingObjects()) {
        const sf::Vector2i size = m_enginePtrs.m_localMap->m_mapData.m_size;
        m_dCombatMod.FixUpAfterLoad(size.x, size.y);
        // Saves before the member kept its tribe, and damaged ones, name none.
        if (!m_tribe) {
            Log("ALERT: Human without tribe, joining the player's tribe", GetName());
            m_tribe = gom.m_tribeM.m_userTribe;
        }
    }
    m_dCombatMod.RebuildArrows();
    // Waits until the tribe is settled above, since the tint and tattoo come from it.
    ShowTribeLooks(); // cover and hair came with Bipedal's
}

bool Human::CanMoveTo(int fromX, int fromY, int toX, int toY)
{
    // Only the target cell is tested, so a member already standing on a forbidden cell can still
    // step off it.
    return Animal::CanMoveTo(fromX, fromY, toX, toY) &&
           !m_enginePtrs.m_pathM->IsMovementForbidden(toX, toY);
}

bool Human::Update()
{
    // Runs before the building test, so a member inside a building goes on thinking while its
    // creature update, career and clothes stand still.
    RunBrain();
    if (IsInBuilding())
        return false;
    if (!Bipedal::Update())
        return false;
    m_career.Update();
    if (IsPeriod(1)) {
        for (const boost::shared_ptr<VGO>& worn : m_body.GetWornObjects()) {
            if (worn && worn->m_durability < kWornOut)
                AddFeeling("My " + worn->GetName() + " is falling apart", "");
        }
    }
    return true;
}

boost::shared_ptr<GenTribe> Human::GetTribe() const
{
    return m_tribe;
}

float Human::GetRewardMod(int rewardType) const
{
    const AchieveMg* achievements = m_enginePtrs.m_achieveMg;
    // Without an achievements manager the bonus is 0, which leaves the decay steps in UpdateNeeds
    // at their full size.
    return achievements != nullptr ? achievements->GetRewardMod(rewardType) : 0.f;
}

bool Human::IsDirectCombatActive() const
{
    return m_enginePtrs.m_gom->m_combatSelection.IsActive();
}

template <class Archive> void Human::serialize(Archive& ar, unsigned)
{
    // Loading reads the fields in the order saving wrote them, so a new field goes at the end
    // behind a higher format number. A format 0 save stops after the brain; the remaining members
    // keep their constructor values, and Load then fills the empty tribe.
    const int format = SaveFormat(ar, 2, this);
    ar& boost::serialization::base_object<Bipedal>(*this);
    SerializeBrain(ar, m_brain, *this);
    if (format >= 1)
        ar& m_dCombatMod; // added in format 1
    if (format >= 2)
        ar& m_taskID& m_spareID& m_career& m_comfort& m_tribe; // added in format 2
}

template void Human::serialize(boost::archive::text_oarchive&, unsigned);
template void Human::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(Human)
