/*
 * Turns the names in the panel's command and overlay lists into actions. A command click reaches
 * RunCommand, which notes the name as the current tool, then flips a switch, resets the Steam
 * stats or queues the matching function of WorldCommands. A later map click reaches
 * ApplyToolAtCell, which looks the noted name up in CellTools and queues the change for one cell.
 * The weather read-outs go the other way: ShowCellInfo leaves numbers on the logic thread and
 * SetReadouts writes them into the widgets.
 */
#include "frontend/DebugCommands.h"

#include "core/Conversions.h"
#include "core/Counter.h"
#include "core/GlobalLocks.h"
#include "core/Log.h"
#include "core/RandGen.h"
#include "events/AchieveMg.h"
#include "events/EventsM.h"
#include "frontend/DebugPanel.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "platform/Steam.h"
#include "tribes/HomoTribe.h"
#include "tribes/UserTribe.h"
#include "ui/hud/UI.h"
#include "world/map/LocalMap.h"

#include <algorithm>
#include <map>

// The commands and tools change the world only inside requests of the object manager's queue:
// they run on the logic thread at its next removal pass, in click order, with the world's own
// random units and no widget in reach.

namespace {

using WorldChange = void (*)(const EnginePtrs&);

const int kRaiders = 8;
const float kEnmity = -100.f;

// A foreign tribe's id by one draw of the object unit; -1 (logged by the tribes) when none.
int RandomForeignTribeID(const EnginePtrs& p)
{
    return p.m_gom->m_tribeM.GetRandomForeignTribeID(p.m_randGen->m_objRand.Next());
}

// Callers test the pointer before using it, since the draw may find no tribe and look up -1.
boost::shared_ptr<HomoTribe> RandomForeignTribe(const EnginePtrs& p)
{
    return p.m_gom->m_tribeM.GetForeignTribe(RandomForeignTribeID(p));
}

// The user tribe must exist by the time the queued request runs, as the pointer is dereferenced
// here.
UserTribe& Player(const EnginePtrs& p)
{
    return *p.m_gom->m_tribeM.m_userTribe;
}

void HerdRandom(const EnginePtrs& p)
{
    Log("DBP:Entering Random Herd");
    p.m_eventsM->SpawnRandomHerd();
}

void StartRain(const EnginePtrs& p)
{
    p.m_localMap->m_weather.SetRaining(true);
}

void KillEnemies(const EnginePtrs& p)
{
    Log("DBP:Killing all animals");
    GOM& gom = *p.m_gom;
    for (int id : gom.GetAnimalIDs()) {
        const boost::shared_ptr<VGO> creature = gom.GetObject(id);
        // An id may no longer lead to an object, hence the null test. Humans are spared even if
        // the type test counts them as animals.
        if (creature && IsAnimalType(creature->m_category) &&
            creature->m_category != ObjType::eHuman)
            gom.RemoveObject(id);
    }
}

void Discovery(const EnginePtrs& p)
{
    if (const auto tribe = RandomForeignTribe(p))
        tribe->AddKnowledge(1.f);
}

void EventAttackingTribe(const EnginePtrs& p)
{
    p.m_eventsM->LaunchAttackingTribe(RandomForeignTribeID(p));
}

void MissionBurnCarcass(const EnginePtrs& p)
{
    p.m_achieveMg->OfferBurnMission("MissionBurnCarcass", ObjType::eCarcass, 1);
}

void MissionFoodSecurity(const EnginePtrs& p)
{
    // The goal is set from the current stock, so it lies ahead when offered: with 5 food items the
    // mission is offered for 7.
    p.m_achieveMg->OfferFoodSecurityMission(Player(p).CountFoodItems() + 2);
}

void MissionAntiNature(const EnginePtrs& p)
{
    p.m_achieveMg->OfferCraftMission("MissionAntiNature", ObjType::eWood, 4);
}

void MissionExpandInfluence(const EnginePtrs& p)
{
    p.m_achieveMg->OfferExpandInfluenceMission("MissionExpandInfluence",
                                               Player(p).GetInfluenceArea() + 2);
}

void MissionForeignGifts(const EnginePtrs& p)
{
    p.m_achieveMg->OfferGiftMission("MissionForeignGifts", RandomForeignTribeID(p), 100);
}

void MissionGreatHunt(const EnginePtrs& p)
{
    p.m_achieveMg->OfferGreatHuntMission("MissionGreatHunt", 2);
}

void MissionHut(const EnginePtrs& p)
{
    // One home more than the tracker counts now: with 3 homes the argument is 4.
    p.m_achieveMg->OfferBuildHutMission("MissionBuildHut",
                                        Player(p).m_tracker.GetCount(ObjType::eHome) + 1);
}

void CompleteAchievements(const EnginePtrs& p)
{
    p.m_achieveMg->CompleteAllObjectives();
}

void TimeChange(const EnginePtrs& p)
{
    // One hour of game time, converted to the clock's own ticks.
    p.m_counter->Advance(p.m_counter->GetTicksPerHour());
}

void EnemyMaker(const EnginePtrs& p)
{
    const auto tribe = RandomForeignTribe(p);
    if (!tribe)
        return;
    UserTribe& player = Player(p);
    // Both directions are changed, one call per tribe, so neither side keeps its old relation to
    // the other.
    tribe->ChangeRelation(player.GetID(), kEnmity);
    player.ChangeRelation(tribe->GetID(), kEnmity);
}

void LaunchRaid(const EnginePtrs& p)
{
    const int playerID = Player(p).GetID();
    // Ten independent draws, so the same hostile tribe can come up repeatedly and raids each time
    // it does. If the only foreign tribe is hostile, all ten draws hit it and the draw below adds
    // an eleventh raid.
    for (int draw = 0; draw < 10; ++draw) {
        const auto tribe = RandomForeignTribe(p);
        if (tribe && !tribe->IsNotHostile(playerID)) {
            Log("Debugpanel launching raid");
            tribe->LaunchRaid(kRaiders);
        }
    }
    // This last draw ignores hostility, so at least one raid is ordered whenever a foreign tribe
    // is found.
    if (const auto tribe = RandomForeignTribe(p)) {
        Log("Debugpanel launching normal tribe");
        tribe->LaunchRaid(kRaiders);
    }
}

// The commands that change the world, each queued whole.
const std::map<std::string, WorldChange>& WorldCommands()
{
    // A key must also stand in kDebugCommands, or RunCommand turns the name away before it looks
    // here. The table is built once, on the first call.
    static const std::map<std::string, WorldChange> commands = {
        {"HerdRandom", HerdRandom},
        {"StartRain", StartRain},
        {"KillEnemies", KillEnemies},
        {"Discovery", Discovery},
        {"EventAttackingTribe", EventAttackingTribe},
        {"MissionBurnCarcass", MissionBurnCarcass},
        {"MissionFoodSecurity", MissionFoodSecurity},
        {"MissionAntiNature", MissionAntiNature},
        {"MissionExpandInfluence", MissionExpandInfluence},
        {"MissionForeignGifts", MissionForeignGifts},
        {"MissionGreatHunt", MissionGreatHunt},
        {"MissionHut", MissionHut},
        {"CompleteAchievements", CompleteAchievements},
        {"TimeChange", TimeChange},
        {"EnemyMaker", EnemyMaker},
        {"LaunchRaid", LaunchRaid},
    };
    return commands;
}

using CellChange = void (*)(const EnginePtrs&, int, int);

void RemoveWater(const EnginePtrs& p, int x, int y)
{
    p.m_localMap->m_waterLayer.ClearWaterAround(x, y);
}

void DeleteObjects(const EnginePtrs& p, int x, int y)
{
    // Indexes the cells directly, so x and y must lie on the map; ApplyToolAtCell checks that
    // before it queues the change.
    for (int id : p.m_localMap->m_cells[x][y].GetObjectIDs())
        p.m_gom->RemoveObject(id);
}

void SoakInWater(const EnginePtrs& p, int x, int y)
{
    Log("SoakInWater", x, y);
    p.m_localMap->FloodAround(x, y);
}

void LowerHeight(const EnginePtrs& p, int x, int y)
{
    p.m_localMap->m_groundLayer.RemoveHeightLevel(x, y);
}

const std::map<std::string, CellChange>& CellTools()
{
    // No name here is also in WorldCommands: a tool only arms on its click and waits for a cell,
    // while a world command is queued straight away.
    static const std::map<std::string, CellChange> tools = {
        {"RemoveWater", RemoveWater},
        {"DeleteObjects", DeleteObjects},
        {"SoakInWater", SoakInWater},
        {"LowerHeight", LowerHeight},
    };
    return tools;
}

} // namespace

void DebugPanel::ClickOverlayTab(Clicker& clicker)
{
    const TextList::Entry entry = m_overlayList.GetClickedItem(clicker);
    if (entry.button == nullptr)
        return;
    if (UI* ui = m_enginePtrs.m_ui)
        ui->m_dataOverlay.SetMode(entry.value, false);
    m_overlayList.UpdateHover(clicker);
}

void DebugPanel::ClickCommandTab(Clicker& clicker)
{
    const TextList::Entry entry = m_commandList.GetClickedItem(clicker);
    if (entry.button == nullptr)
        return;
    RunCommand(entry.value);
    m_commandList.UpdateHover(clicker);
}

void DebugPanel::RunCommand(const std::string& name)
{
    if (std::find(kDebugCommands.begin(), kDebugCommands.end(), name) == kDebugCommands.end())
        return;
    {
        LockGuard lock(uiMutex);
        m_toolName = name; // as the list's clicked entry: a tool's name, or none
        // Other commands overwrite the name but leave the flag set. After "LowerHeight" and then
        // "StartRain" the tool still counts as armed, yet a map click does nothing because
        // "StartRain" is not in CellTools.
        if (CellTools().count(name) != 0)
            m_toolArmed = true;
    }
    if (name == "NeedsDebug")
        ToggleSwitch("Setting needs debug", &DebugSwitches::m_needsDebug);
    else if (name == "FasterPlants")
        ToggleSwitch("Setting faster plants debug", &DebugSwitches::m_fasterPlants);
    else if (name == "Lightning")
        ToggleSwitch("Setting faster lightning to", &DebugSwitches::m_fasterLightning);
    else if (name == "ResetSteamAch")
        ResetSteamStats();
    const auto command = WorldCommands().find(name);
    // Switches, the Steam reset and the click tools end here, as none of them has an entry in
    // WorldCommands.
    if (command == WorldCommands().end() || m_enginePtrs.m_gom == nullptr)
        return;
    // The request runs later on another thread, so it captures copies and not the panel itself.
    // The engine objects behind the copied pointers must still exist by then.
    const WorldChange change = command->second;
    const EnginePtrs ptrs = m_enginePtrs;
    m_enginePtrs.m_gom->QueueRequest([change, ptrs] { change(ptrs); });
}

void DebugPanel::ToggleSwitch(const std::string& logText, std::atomic<bool> DebugSwitches::*flag)
{
    DebugSwitches* debug = m_enginePtrs.m_debugSwitches;
    if (debug == nullptr)
        return;
    // Load and store are two separate steps, so this relies on flips coming from one thread, which
    // for clicks is the main thread.
    const bool on = !(debug->*flag).load();
    (debug->*flag).store(on);
    Log(logText, on ? 1 : 0);
}

void DebugPanel::ResetSteamStats()
{
    // Steam gives pipe 0 when its API is not initialised, for instance when the game runs without
    // the client.
    const HSteamPipe pipe = SteamAPI_GetHSteamPipe();
    if (pipe == 0)
        return;
    // A client without the interface is skipped, as the unlocks skip it.
    if (ISteamUserStats* stats = SteamAPI_GetUserStats(pipe, kSteamUserStatsVersion))
        stats->ResetAllStats(true);
}

void DebugPanel::ApplyToolAtCell(int column, int row)
{
    std::string tool;
    {
        // The lock is held just long enough to copy the name; the lookup and the queuing work on
        // the copy.
        LockGuard lock(uiMutex);
        tool = m_toolName;
    }
    const auto found = CellTools().find(tool);
    const LocalMap* map = m_enginePtrs.m_localMap;
    GOM* gom = m_enginePtrs.m_gom;
    // The cell is checked here because the tool functions do not check it themselves. The armed
    // flag is neither read nor cleared, so the same tool can be applied to cell after cell.
    if (found == CellTools().end() || map == nullptr || gom == nullptr ||
        !map->IsInMap(column, row))
        return;
    const CellChange change = found->second;
    const EnginePtrs ptrs = m_enginePtrs;
    gom->QueueRequest([change, ptrs, column, row] { change(ptrs, column, row); });
}

void DebugPanel::ShowCellInfo()
{
    const LocalMap* map = m_enginePtrs.m_localMap;
    if (map == nullptr)
        return;
    // The tick writes both on this thread: read here, shown by the main thread.
    m_geohumidity.store(map->m_weather.GetGeohumidity());
    m_geovapour.store(map->m_weather.m_geovapour);
    // Set after both values, so an Update that sees the mark reads numbers at least as new as this
    // tick's.
    m_readoutsFresh.store(true);
}

void DebugPanel::SetReadouts(float geohumidity, float geovapour)
{
    const std::string humidity = "Geohumidity: " + FloatToString(geohumidity, 2);
    const std::string vapour = "Geovapour: " + FloatToString(geovapour, 2);
    LockGuard lock(uiMutex);
    for (const TextList::Entry& entry : m_readoutList.GetItems()) {
        if (entry.button == nullptr)
            continue;
        // The values compared are the row names given in Init; a row renamed there without a
        // change here would keep its old label.
        if (entry.value == "Geohumidity")
            entry.button->SetLabel(humidity);
        else if (entry.value == "Geovapour")
            entry.button->SetLabel(vapour);
    }
}
