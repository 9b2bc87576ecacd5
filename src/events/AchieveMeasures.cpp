// The achievements manager's measures: every active objective brought up to date with the world
// once a second.

#include "events/AchieveMg.h"

#include "core/Log.h"
#include "objects/manager/GOM.h"
#include "tribes/TaskManager.h"
#include "tribes/TribeM.h"
#include "tribes/UserTribe.h"

#include <vector>

namespace {

// What a check needs of an objective, copied under the achievements lock.
struct MeasureRow {
    int id;
    int type;
    ObjInfo info;
    ObjType::Type category;
    int taskType;
};

// A measured type's value, and for two types the target it is compared with.
struct Measure {
    int value = 0;
    std::optional<int> target;
};

// Taken with no lock of the manager held: the counts take the tribes, object and task locks.
Measure TakeMeasure(const MeasureRow& row, UserTribe& tribe, const EnginePtrs& ptrs)
{
    Measure m;
    switch (row.type) {
    case AchievementType::eBuildings:
        m.value = tribe.CountBuildings(row.info);
        break;
    case AchievementType::eOwnedItems:
        m.value = tribe.CountOwnedOfType(row.category);
        break;
    case AchievementType::eWaterSupply:
        m.value = tribe.GetWaterSupplyTotal();
        break;
    case AchievementType::eConstructed: {
        TribeM::Guard tribes(TribeM::GetMutex());
        m.value = tribe.m_tracker.GetCount(row.category);
        break;
    }
    case AchievementType::eStockpileCells:
        m.value = tribe.CountStockpileCellsFor(row.info);
        break;
    case AchievementType::eDesignations:
        m.value = ptrs.m_taskManager->GetDesignationCount(row.taskType);
        break;
    case AchievementType::eProsperity:
        m.value = tribe.GetProsperity();
        break;
    case AchievementType::eInfluence:
        m.value = tribe.GetInfluenceArea();
        break;
    case AchievementType::eMostProsperous:
        m.target = ptrs.m_gom->m_tribeM.GetHighestForeignProsperity();
        m.value = tribe.GetProsperity();
        break;
    case AchievementType::eAllTribesKnown:
        m.target = static_cast<int>(ptrs.m_gom->m_tribeM.GetForeignTribes().size());
        m.value = ptrs.m_gom->m_tribeM.CountKnownTribes(1.f);
        break;
    default:
        break;
    }
    return m;
}

bool IsMeasured(int type)
{
    switch (type) {
    case AchievementType::eBuildings:
    case AchievementType::eOwnedItems:
    case AchievementType::eWaterSupply:
    case AchievementType::eConstructed:
    case AchievementType::eStockpileCells:
    case AchievementType::eDesignations:
    case AchievementType::eProsperity:
    case AchievementType::eInfluence:
    case AchievementType::eMostProsperous:
    case AchievementType::eAllTribesKnown:
        return true;
    default:
        return false;
    }
}

} // namespace

void AchieveMg::CheckAchievements()
{
    std::vector<MeasureRow> rows;
    {
        Lock lock(m_achieveMutex);
        for (const Objective& objective : m_objectives) {
            const Achievement& a = objective.m_achievement;
            rows.push_back({a.m_id, a.m_type, a.m_objInfo, a.m_category, a.m_taskType});
        }
    }
    UserTribe* tribe = PlayerTribe();
    for (const MeasureRow& row : rows) {
        bool stop = false;
        switch (row.type) {
        case AchievementType::eProduced:
            // Counted where the work is done; its own progress is compared like a measure.
            stop = ApplyMeasure(row.id, std::nullopt, std::nullopt);
            break;
        case AchievementType::eSacrificed:
        case AchievementType::eGift:
        case AchievementType::eKilled:
            CheckProgress(row.id);
            break;
        case AchievementType::eCombatAction:
        case AchievementType::ePanelOpened:
        case AchievementType::eTaskQuery:
        case AchievementType::eMeetingPoint:
            break; // completed by name
        default:
            if (!IsMeasured(row.type)) {
                Log("WARNING: Achievement type not accounted for", row.type);
            } else if (tribe != nullptr) { // a world without the player's tribe measures nothing
                const Measure m = TakeMeasure(row, *tribe, m_enginePtrs);
                stop = ApplyMeasure(row.id, m.value, m.target);
            }
            break;
        }
        if (stop)
            break;
    }
    AgeObjectives();
}
