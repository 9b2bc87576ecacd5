#include "ai/goals/CGoalTreatPain.h"

#include "ai/framework/GoalThink.h"
#include "ai/goals/GoalNavigate.h"
#include "ai/goals/GoalPickUpObj.h"
#include "ai/goals/GoalUseInHands.h"
#include "core/ObjInfo.h"
#include "core/RandGen.h"
#include "creatures/Bipedal.h"
#include "objects/items/Consumable.h"
#include "objects/manager/GOM.h"
#include "tribes/UserTribe.h"

#include <boost/serialization/base_object.hpp>

namespace {
constexpr int kAreaMargin = 5;
constexpr int kUseTicks = 90;
constexpr int kCooldown = 1800;

// The stock the member may draw from: what lies near the tribe's area, then what its Homes
// and Pits hold. An id listed twice counts twice.
std::vector<int> Candidates(GOM& gom)
{
    const boost::shared_ptr<UserTribe>& tribe = gom.m_tribeM.m_userTribe;
    if (!tribe)
        return {};
    std::vector<int> ids = tribe->GetObjectIdsNearArea(kAreaMargin);
    const std::vector<int> stored = tribe->GetContainerItems();
    ids.insert(ids.end(), stored.begin(), stored.end());
    return ids;
}

// The kind at the draw's place in the list; false for an empty list. Each decision draws, even
// from an empty list, so that a loaded game replays the unit.
bool DrawKind(RandUnit& draws, const std::vector<ObjInfo>& kinds, ObjInfo& chosen)
{
    const int r = draws.Next();
    if (kinds.empty())
        return false;
    chosen = kinds[std::size_t(r) % kinds.size()];
    return true;
}

} // namespace

CGoalTreatPain::CGoalTreatPain()
{
    m_type = GoalType::eTreatPain;
}

CGoalTreatPain::CGoalTreatPain(const boost::shared_ptr<Animal>& owner) : GoalComposite(owner)
{
    m_type = GoalType::eTreatPain;
}

void CGoalTreatPain::Activate()
{
    m_status = eActive;
    GOM& gom = *m_owner->GetGOM();
    std::vector<ObjInfo> medicines, painRemedies;
    for (int id : Candidates(gom)) {
        const auto remedy = boost::dynamic_pointer_cast<Consumable>(gom.GetObject(id));
        if (!remedy || remedy->m_category != ObjType::eEdible)
            continue;
        if (remedy->GetDiseaseRev() > 0)
            medicines.push_back(remedy->GetObjInfo());
        if (remedy->GetBodyRev() > 0)
            painRemedies.push_back(remedy->GetObjInfo());
    }
    ObjInfo chosen;
    if (ChooseKind(medicines, painRemedies, chosen))
        PlanFetch(chosen);
    else
        Terminate();
}

bool CGoalTreatPain::ChooseKind(const std::vector<ObjInfo>& medicines,
                                const std::vector<ObjInfo>& painRemedies, ObjInfo& chosen) const
{
    RandUnit& draws = m_owner->m_enginePtrs.m_randGen->m_objRand;
    if (NeedsMedicine() && DrawKind(draws, medicines, chosen))
        return true;
    return m_owner->m_body.NeedsTreatment() && DrawKind(draws, painRemedies, chosen);
}

bool CGoalTreatPain::NeedsMedicine() const
{
    const auto* bipedal = dynamic_cast<const Bipedal*>(m_owner.get());
    if (bipedal == nullptr)
        return false;
    for (const Sickness& sickness : bipedal->m_diseaseM.GetSicknesses()) {
        // Medicine acts only on sicknesses with the immunity flag.
        if (sickness.GetRemedy() < 1 && sickness.GetImmunityFlag())
            return true;
    }
    return false;
}

void CGoalTreatPain::PlanFetch(const ObjInfo& kind)
{
    // The nearest of the kind, which need not be the item whose kind was drawn.
    const boost::shared_ptr<VGO> item = m_owner->FindNearest(kind);
    if (!item)
        return;
    const sf::Vector2i cell = item->GetPos();
    AddSubgoal(new GoalUseInHands(m_owner, item->m_id, kUseTicks));
    AddSubgoal(new GoalPickUpObj(m_owner, item->m_id, false));
    AddSubgoal(new GoalNavigate(m_owner, cell.x, cell.y, 0));
}

int CGoalTreatPain::Process()
{
    ActivateIfInactive();
    m_status = ProcessSubgoals();
    return m_status;
}

void CGoalTreatPain::Terminate()
{
    if (GoalThink* brain = m_owner->GetBrain())
        brain->SetGoalCooldown(GoalType::eTreatPain, kCooldown);
    m_status = eCompleted;
}

template <class Archive> void CGoalTreatPain::serialize(Archive& ar, unsigned)
{
    GuardSerialize("ALERT: Exception caught", [&] {
        ar& boost::serialization::base_object<GoalComposite>(*this);
        CheckLoadedType(ar, GoalType::eTreatPain);
    });
}

template void CGoalTreatPain::serialize(boost::archive::text_oarchive&, unsigned);
template void CGoalTreatPain::serialize(SaveIn&, unsigned);

BOOST_CLASS_EXPORT_IMPLEMENT(CGoalTreatPain)
