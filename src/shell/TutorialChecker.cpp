// The tutorial's main chain: once a second the running game shows every pending step whose gate
// objective is completed, with the step's own objective.

#include "shell/TileEngine.h"

#include "core/Counter.h"
#include "events/AchieveMg.h"
#include "events/EventsM.h"
#include "objects/manager/GOM.h"
#include "tribes/TaskManager.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UI.h"

#include <optional>

namespace {

const int kGameSpeedTick = 60;
const int kWaterTick = 300;
const int kStoreTask = 10;
const int kButcherTask = 7;
const int kConstructBuildingTask = 9;

std::string CategoryName(const EnginePtrs& ptrs, int category)
{
    return ptrs.m_gom->GetCatalogue().GetTypeTable().TypeToString(
        static_cast<ObjType::Type>(category));
}

// A step of the main chain: shown when it is pending and the gate objective is completed, with
// its objective (none for a message), then the row's follow-up.
struct TutorialRow {
    const char* step;
    const char* gate;
    std::optional<Achievement> (*objective)(const EnginePtrs&);
    const char* nextStep; // shown right after this one, and read after it
    bool nomads;          // newcomers arrive with it
};

std::optional<Achievement> Edibles(const EnginePtrs& ptrs)
{
    const int edible = 6;
    return Achievement::MakeCategoryCount(static_cast<ObjType::Type>(edible),
                                          AchievementType::eOwnedItems, 6,
                                          "Collect " + CategoryName(ptrs, edible));
}

std::optional<Achievement> Clothing(const EnginePtrs&)
{
    const int clothing = 24;
    return Achievement::MakeCategoryCount(static_cast<ObjType::Type>(clothing),
                                          AchievementType::eProduced, 2, "");
}

std::optional<Achievement> None(const EnginePtrs&)
{
    return std::nullopt;
}

std::optional<Achievement> Pit(const EnginePtrs& ptrs)
{
    const int pit = 15;
    return Achievement::MakeConstruct(static_cast<ObjType::Type>(pit), 1, CategoryName(ptrs, pit));
}

std::optional<Achievement> TwigPile(const EnginePtrs&)
{
    return Achievement::MakeStockpileCells(8, ObjInfo("Wood", "Twig"));
}

std::optional<Achievement> Twigs(const EnginePtrs&)
{
    return Achievement::MakeObjInfoCount(ObjInfo("Wood", "Twig"), AchievementType::eProduced, 4,
                                         "Collect");
}

std::optional<Achievement> CampFire(const EnginePtrs&)
{
    return Achievement::MakeObjInfoCount(ObjInfo("Fire", "Camp"), AchievementType::eBuildings, 1,
                                         "Ignite");
}

template <AchievementType::Type Type> std::optional<Achievement> FlintChunk(const EnginePtrs&)
{
    return Achievement::MakeObjInfoCount(ObjInfo("Chunk", "Flint"), Type, 1, "");
}

std::optional<Achievement> StoneKnife(const EnginePtrs&)
{
    return Achievement::MakeObjInfoCount(ObjInfo("Knife", "Stone"), AchievementType::eProduced, 1,
                                         "Craft");
}

template <int TaskType> std::optional<Achievement> OneDesignation(const EnginePtrs&)
{
    return Achievement::MakeDesignations(TaskType, 1);
}

std::optional<Achievement> Prosperity(const EnginePtrs&)
{
    return Achievement::MakeProsperity(500);
}

// The targets of these two are taken when the step opens.
std::optional<Achievement> WiderInfluence(const EnginePtrs& ptrs)
{
    return Achievement::MakeInfluence(ptrs.m_gom->m_tribeM.m_userTribe->GetInfluenceArea() + 8);
}

std::optional<Achievement> OneMoreBuilding(const EnginePtrs& ptrs)
{
    return Achievement::MakeDesignations(
        kConstructBuildingTask,
        ptrs.m_taskManager->GetDesignationCount(kConstructBuildingTask) + 1);
}

std::optional<Achievement> TaskQuery(const EnginePtrs&)
{
    return Achievement::MakeTaskQuery();
}

std::optional<Achievement> Foreigners(const EnginePtrs&)
{
    return Achievement::MakePanelOpened("TutForeigners");
}

std::optional<Achievement> EnterCombat(const EnginePtrs&)
{
    return Achievement::MakeCombatAction("TutEnterCombat");
}

std::optional<Achievement> CombatAttack(const EnginePtrs&)
{
    return Achievement::MakeCombatAction("TutCombatAttack");
}

std::optional<Achievement> ExitCombat(const EnginePtrs&)
{
    return Achievement::MakeCombatAction("TutExitCombat");
}

// In the order they are tested; several may open in one pass.
const TutorialRow kRows[] = {
    // step, gate, objective, step shown right after, newcomers
    {"TutHarvest", "TutWater", Edibles, nullptr, false},
    {"TutBuild", "TutHarvest", Pit, nullptr, false},
    {"TutStockpile", "TutBuild", TwigPile, nullptr, false},
    {"TutWood", "TutStockpile", Twigs, nullptr, false},
    {"TutFire", "TutWood", CampFire, "TutTools", false},
    {"TutStokeFire", "TutFire", None, nullptr, false},
    {"TutEnterCombat", "TutFire", EnterCombat, nullptr, false},
    {"TutCombatAttack", "TutEnterCombat", CombatAttack, nullptr, false},
    {"TutExitCombat", "TutCombatAttack", ExitCombat, nullptr, false},
    {"TutStoreObjs", "TutExitCombat", OneDesignation<kStoreTask>, nullptr, false},
    {"TutButcher", "TutStoreObjs", OneDesignation<kButcherTask>, nullptr, false},
    {"TutStone1", "TutButcher", FlintChunk<AchievementType::eProduced>, nullptr, false},
    {"TutOnlyNearbyObjs", "TutStoreObjs", None, nullptr, false},
    {"TutStone2", "TutStone1", FlintChunk<AchievementType::eBuildings>, nullptr, false},
    {"TutCraft", "TutStone2", StoneKnife, nullptr, false},
    {"TutTasks", "TutCraft", None, nullptr, false},
    {"TutProsperity", "TutCraft", Prosperity, nullptr, false},
    {"TutClothing", "TutProsperity", Clothing, nullptr, true},
    {"TutInfluence", "TutClothing", WiderInfluence, nullptr, false},
    {"TutAdvBuilding", "TutInfluence", OneMoreBuilding, nullptr, false},
    {"TutTaskMapMenu", "TutAdvBuilding", TaskQuery, nullptr, false},
    {"TutTaskQuery", "TutTaskMapMenu", None, nullptr, false},
    {"TutForeigners", "AchieveFirstToWin", Foreigners, nullptr, false},
    {"TutDiplomacyPanel", "TutForeigners", None, nullptr, false},
};

// Shows the step and adds its objective, named after the step, with the step's event.
void OpenStep(const EnginePtrs& ptrs, const char* step, std::optional<Achievement> objective)
{
    const EventGeneric event = ptrs.m_ui->MakeTutorialEvent(step);
    if (!objective)
        return;
    objective->SetName(step);
    ptrs.m_achieveMg->AddObjective(*objective, event);
}

} // namespace

void TileEngine::CheckTutorials()
{
    const EnginePtrs& ptrs = GetPtrs();
    UI* ui = ptrs.m_ui;
    // Each gate test and each opening takes its own lock and lets go: the objectives' counts
    // take the tribes and task locks, which come before the achievements lock.
    const int tick = ptrs.m_counter->GetTick();
    if (tick > kGameSpeedTick) {
        if (ui->IsTutorialStepPending("TutGameSpeed"))
            ui->MakeTutorialEvent("TutGameSpeed");
        if (tick > kWaterTick && ui->IsTutorialStepPending("TutWater")) {
            OpenStep(ptrs, "TutWater", Achievement::MakeWaterSupply(20));
            ui->MakeTutorialFollowUp("TutToolTips");
        }
    }
    for (const TutorialRow& row : kRows) {
        if (!ui->IsTutorialStepPending(row.step) ||
            !ptrs.m_achieveMg->IsNamedObjectiveComplete(row.gate))
            continue;
        OpenStep(ptrs, row.step, row.objective(ptrs));
        if (row.nextStep != nullptr)
            ui->MakeTutorialFollowUp(row.nextStep);
        if (row.nomads)
            ptrs.m_eventsM->SpawnNomads();
    }
}
