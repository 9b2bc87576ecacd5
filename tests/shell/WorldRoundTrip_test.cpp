#include "EngineKit.h"

#include "ai/framework/GoalThink.h"
#include "ai/goals/GoalScoutMission.h"
#include "core/HexGeometry.h"
#include "core/XMLReaders.h"
#include "creatures/FamilyUnit.h"
#include "creatures/Homo.h"
#include "creatures/Human.h"
#include "creatures/Mammal.h"
#include "support/Containment.h"
#include "support/FileText.h"
#include "support/LogLines.h"
#include "support/PathSteps.h"

#include "objects/buildings/Building.h"
#include "objects/core/VGO.h"
#include "objects/fire/Fire.h"
#include "objects/items/Storage.h"
#include "objects/manager/GOM.h"
#include "objects/stockpiles/OpenStockpile.h"
#include "shell/SaveGame.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "world/map/LocalMap.h"
#include "world/paths/PathM.h"

#include <boost/weak_ptr.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <utility>

using namespace engine_test;

// The whole world survives a save and a load: a game saved, loaded and played on ends exactly
// where the same game played straight through does. Every part of the world that is saved takes
// part here; set its state up in NewMap() when it grows.
namespace {

using testing_support::ReadAll;

const int kPassesBefore = 6000; // together they cross the first day's end (7200 ticks)
const int kPassesAfter = 2000;

// Generated ground with its water, river, coast and lightning, and the seasons' regrowth of
// what plants and resources give.
MapData NewMap(int width = 32, int height = 16)
{
    MapData map = TestMap(20240611);
    map.m_size = sf::Vector2i(width, height);
    map.m_biome = "Default";
    map.m_gatherRegrowth = 20;
    map.m_isRiver = true;
    map.m_isCoast = true;
    map.m_isLightning = true;
    return map;
}

MapData TutorialWorld()
{
    MapData map = NewMap();
    map.m_isLightning = false;
    map.m_isTutorial = true;
    return map;
}

// A game as a player starts it, its meeting point set.
void StartGame(EngineKit& kit, const MapData& map)
{
    GOM::SetLastObjectID(0); // both games number their objects as a fresh run does
    kit.NewGame(map);
    if (!map.m_isScenarioStart)
        kit.Tribe().SetMeetingPoint(7, 9);
    kit.engine->SetUpdateFPSTarget(0);
}

// The dry, passable cell nearest to (x, y) along its row, for a creature to stand on.
sf::Vector2i DryCell(EngineKit& kit, int x, int y)
{
    const LocalMap& map = *kit.Ptrs().m_localMap;
    for (int dx = 0; dx < map.m_mapData.m_size.x; ++dx) {
        const int column = (x + dx) % map.m_mapData.m_size.x;
        if (map.IsPassable(column, y) && map.m_waterLayer.GetWater(column, y) == 0)
            return sf::Vector2i(column, y);
    }
    return sf::Vector2i(x, y);
}

// The cell with at least two units of water nearest to (x, y) by hex steps, the first in
// column-then-row order among equals; (x, y) on a dry map.
sf::Vector2i WetCell(EngineKit& kit, int x, int y)
{
    const LocalMap& map = *kit.Ptrs().m_localMap;
    sf::Vector2i best(x, y);
    int bestSteps = -1;
    for (int column = 0; column < map.m_mapData.m_size.x; ++column) {
        for (int row = 0; row < map.m_mapData.m_size.y; ++row) {
            const int steps = HexDistance(x, y, column, row);
            if (map.m_waterLayer.GetWater(column, row) >= 2 &&
                (bestSteps < 0 || steps < bestSteps)) {
                best = sf::Vector2i(column, row);
                bestSteps = steps;
            }
        }
    }
    return best;
}

// Creatures of every state a save keeps: a bear and her cub in one family, a bleeding boar the
// bear is engaged with, a deer away from the map, and a tribe member wearing a hat and holding a
// spear, hurt, with herbs taken and with combat orders.
void AddCreatures(EngineKit& kit)
{
    const EnginePtrs& ptrs = kit.Ptrs();
    GOM& gom = *ptrs.m_gom;
    auto at = [&](int x, int y, const char* group, const char* name) {
        const sf::Vector2i cell = DryCell(kit, x, y);
        return ObjInitParams(cell.x, cell.y, group, name, ptrs);
    };
    // A migrating herd: its leader and a cub. They take on no member: the save is to find the
    // members at work and asleep, not a camp the bears have emptied.
    boost::shared_ptr<Mammal> leader =
        Mammal::Create(at(11, 9, "Bear", "Brown"), FamilyParams{nullptr, 10, false});
    if (leader) {
        leader->m_isMigrant = true;
        leader->m_fight.m_aggression = 0;
        if (auto cub = Mammal::Create(at(11, 10, "Bear", "Brown"),
                                      FamilyParams{leader->m_family, 1, true}))
            cub->m_fight.m_aggression = 0;
    }
    const boost::shared_ptr<Mammal> boar =
        Mammal::Create(at(12, 11, "Boar", "Wild"), FamilyParams{nullptr, 5, true});
    if (boar) {
        boar->AddBleeding(30);
        // An engaged pair, the attacker mid-cooldown.
        if (leader) {
            leader->m_fight.Engage(boar->m_id);
            leader->m_fight.StartCooldown(40.f);
        }
    }
    if (auto deer = Mammal::Create(at(13, 12, "Deer", "Red"), FamilyParams{nullptr, 5, false})) {
        deer->SetInBuilding(true);
        ptrs.m_localMap->m_cells[deer->m_pos.x][deer->m_pos.y].UnaddObject(deer->m_id);
    }
    const ObjInitParams home = at(4, 9, "Homo", "Human");
    if (auto member = Human::Create(home, FamilyParams{nullptr, 20, true})) {
        if (auto hat = gom.CreateObject(ObjInfo("Hat", "Fur"), home.m_x, home.m_y, -1)) {
            ptrs.m_localMap->m_cells[home.m_x][home.m_y].UnaddObject(hat->m_id);
            member->m_body.Wear(hat);
        }
        member->CreateAndHold(ObjInfo("Weapon", "Spear"));
        member->m_body.AddPartBruise(BodyPart::eTorso, 30);
        member->m_body.AddPartCut(BodyPart::eLeftHand, 101); // disabled
        member->m_body.ApplyItemEffects(ObjInfo("Herb", "Yarrow"));
        // Combat orders: two moves, then an attack on the boar.
        member->m_dCombatMod.AddMoveOrder(home.m_x + 1, home.m_y);
        member->m_dCombatMod.AddMoveOrder(home.m_x + 2, home.m_y + 1);
        member->m_dCombatMod.AddAttackOrder(boar);
    }
    // A mother-to-be with her thoughts, a bead in hand and a tunic on.
    const ObjInitParams hers = at(5, 9, "Homo", "Human");
    if (auto mother = Human::Create(hers, FamilyParams{nullptr, 22, false})) {
        mother->StartPregnancy();
        mother->AddFeeling("Hungry!", "A meal would do");
        mother->Say("I swing my fists furiously", "");
        if (auto bead = gom.CreateObject(ObjInfo("Trinket", "Bead"), hers.m_x, hers.m_y, -1))
            mother->TakeInHand(bead->m_id);
        mother->CreateAndWear(ObjInfo("Tunic", "Hide"));
        // Sick from bad water, with a herb's remedy and a food in its diet.
        mother->m_diseaseM.CatchSickness(DiseaseM::eWater);
        mother->m_diseaseM.ApplyEatenItem(ObjInfo("Herb", "Yarrow"));
        mother->m_diseaseM.AddFoodVariety("Cooked");
    }
    // Fed and rested for the days played: a death of a need is not part of this fixture.
    for (int id : gom.GetAnimalIDs()) {
        if (auto animal = boost::dynamic_pointer_cast<Mammal>(gom.GetObject(id)))
            animal->m_needs.m_food = animal->m_needs.m_water = animal->m_needs.m_sleep = 100.f;
    }
}

// Creatures on the move and in need: a wolf running through the first step of its path, a
// hungry deer and a thirsty hare.
void AddMovingAndHungryCreatures(EngineKit& kit)
{
    const EnginePtrs& ptrs = kit.Ptrs();
    const sf::Vector2i den = DryCell(kit, 6, 12);
    if (auto wolf = Mammal::Create(ObjInitParams(den.x, den.y, "Wolf", "Grey", ptrs),
                                   FamilyParams{nullptr, 4, true})) {
        testing_support::LayPath(*wolf, {3, 2, 3, 2});
        wolf->m_motor.SetRunning(true);
        wolf->m_motor.m_progress = 1; // a step under way, which the tick finishes
    }
    // Starving and parched: both die of their needs during the run and leave bodies, which take
    // the creature's volume rather than their sheet's.
    const sf::Vector2i glade = DryCell(kit, 9, 13);
    if (auto deer = Mammal::Create(ObjInitParams(glade.x, glade.y, "Deer", "Red", ptrs),
                                   FamilyParams{nullptr, 5, true}))
        deer->m_needs.m_food = 4.f;
    const sf::Vector2i form = DryCell(kit, 12, 13);
    if (auto hare = Mammal::Create(ObjInitParams(form.x, form.y, "Rabbit", "Hare", ptrs),
                                   FamilyParams{nullptr, 2, false}))
        hare->m_needs.m_water = 6.f;
}

// Herds of the soak's kinds of their data's sizes, and a foreign group visiting from the top
// edge.
void AddHerdsAndVisitors(EngineKit& kit)
{
    Spawner& spawner = kit.Ptrs().m_gom->GetSpawner();
    const XMLDoc* sheet = kit.store->m_animalSheet;
    const struct {
        const char* group;
        const char* name;
        int x, y;
    } herds[] = {
        {"Deer", "WhiteTailed", 20, 4}, {"Boar", "Wild", 24, 10}, {"Rabbit", "Hare", 16, 8}};
    for (const auto& herd : herds) {
        const sf::Vector2i cell = DryCell(kit, herd.x, herd.y);
        const int least = static_cast<int>(ReadCCCFloat(sheet, herd.group, "stats", "herdMin"));
        const int most = static_cast<int>(ReadCCCFloat(sheet, herd.group, "stats", "herdMax"));
        spawner.SpawnHerd(ObjInfo(herd.group, herd.name), cell.x, cell.y, least, most);
    }
    HomoSpawn visit{0, 0};
    spawner.SpawnAttack(ObjInfo("Homo", "Nomad"), visit, DryCell(kit, 18, 0).x, 0, 2, 3);
}

// One task of each designated kind, with its reservations, icons and materials to find.
void DesignateEveryKind(EngineKit& kit)
{
    GOM& gom = *kit.Ptrs().m_gom;
    TaskManager& tasks = *kit.Ptrs().m_taskManager;
    kit.Tribe().m_tracker.SetExGroundAllowed(true);
    tasks.CreateExtractTask(tasks.GetExtractableAt(8, 8), 8, 8);
    gom.CreateObject(ObjInfo("Reeds", "Common"), 11, 10, -1);
    tasks.CreateGatherTask(11, 10, tasks.GetGatherableAt(11, 10));
    gom.CreateObject(ObjInfo("Carcass", "Deer"), 5, 11, -1);
    tasks.CreateButcherTask(tasks.GetButcherableAt(5, 11));
    for (int i = 0; i < 4; ++i)
        gom.CreateObject(ObjInfo("Wood", "Twig"), 8, 11, -1);
    tasks.CreateCraftTask({ObjInfo("Wood", "Twig")}, {ObjInfo("Spear", "Wooden")}, "");
    tasks.CreateConstructTask(10, 12, ObjInfo("Hut", "Leaf"), false);
    tasks.CreateStartFireTask(6, 12, tasks.GetFireAt(6, 12));
    for (int x = 2; x < 14; ++x) {
        if (tasks.CanExtractGround(x, 13)) {
            tasks.CreateGroundExtractTask(x, 13);
            break;
        }
    }
    tasks.AddDesignationCount(TaskState::eExtract, 1);
    tasks.CyclePriority(TaskState::eGather);
    std::set<int> kinds;
    for (const auto& task : tasks.GetAllTasks())
        kinds.insert(task->m_taskType);
    EXPECT_EQ(kinds, (std::set<int>{1, 3, 4, 5, 7, 8, 9})) << "a kind was refused";
}

// The front goal of each level of the creature's goal tree, the brain's own excluded.
std::set<int> FrontGoals(const Animal& animal)
{
    std::set<int> types;
    const GoalComposite* goal = animal.GetBrain();
    while (goal != nullptr && goal->HasSubgoals()) {
        const Goal* front = goal->GetSubgoals().front();
        types.insert(front->GetOwnType());
        goal = dynamic_cast<const GoalComposite*>(front);
    }
    return types;
}

// (task type, goal type) of every goal under way in the members that work on a task.
std::set<std::pair<int, int>> TaskGoalsUnderWay(EngineKit& kit)
{
    std::set<std::pair<int, int>> underWay;
    GOM& gom = *kit.Ptrs().m_gom;
    for (int id : gom.GetAnimalIDs()) {
        const auto member = boost::dynamic_pointer_cast<Human>(gom.GetObject(id));
        if (!member || !member->HasTask() || FrontGoals(*member).count(GoalType::eTask) == 0)
            continue;
        const auto task = kit.Ptrs().m_taskManager->GetTask(member->GetTaskID());
        for (int goal : FrontGoals(*member))
            underWay.emplace(task ? int(task->m_taskType) : 0, goal);
    }
    return underWay;
}

// The events and goals a save keeps: events read and deleted, an objective counting kills, an
// accepted request and an open one, one in the archive, and a reward that runs out after the save.
void AddEventsAndGoals(EngineKit& kit)
{
    EventsM& events = *kit.Ptrs().m_eventsM;
    for (const char* key : {"FireWater", "InfluenceShrink", "RadiruBirth"}) {
        EventGeneric event = events.MakeEvent(key);
        events.AddEvent(event);
    }
    events.MarkEventRead(2, true);
    events.DeleteEvent(1);
    AchieveMg& goals = *kit.Ptrs().m_achieveMg;
    Achievement kills =
        Achievement::MakeCategoryCount(ObjType::eMammal, AchievementType::eKilled, 3, "Hunt");
    goals.AddObjective(kills, events.MakeEvent("RadiruBirth"));
    goals.OfferGreatHuntMission("MissionGreatHunt", 2);
    goals.OfferBurnMission("MissionBurnCarcass", ObjType::eCarcass, 1);
    goals.AcceptOffer(goals.GetOffers().front().m_achievement.GetID());
    Achievement done = Achievement::MakeProsperity(1);
    done.SetName("Done");
    goals.AddObjective(done, EventGeneric());
    goals.CompleteObjective(done.GetID());
    for (int check = 0; check < 10; ++check)
        goals.AgeObjectives();
    goals.AddRewardByText("WellFed");
    // Stats count only with Steam up: in this game and in the one loaded from it.
    kit.steamActive = true;
    kit.engine->SetSteamActive(true);
    goals.SetStat("ach_enemies", 2);
}

void StartPlaying(EngineKit& kit)
{
    GOM::SetLastObjectID(0); // both games number their objects as a fresh run does
    kit.NewGame(TutorialWorld());
    // Objects of every set-up path: a building, a bag with a bead inside it, an item that took
    // a random facing, a resource.
    GOM& gom = *kit.Ptrs().m_gom;
    gom.CreateObject(ObjInfo("Hut", "Grass"), 4, 4, -1);
    const boost::shared_ptr<VGO> basket = gom.CreateObject(ObjInfo("Bag", "Basket"), 5, 5, -1);
    gom.CreateObject(ObjInfo("Trinket", "Bead"), 5, 5, basket ? basket->m_id : -1);
    gom.CreateObject(ObjInfo("Wood", "Twig"), 6, 5, -1);
    gom.CreateObject(ObjInfo("Deposit", "Granite"), 8, 8, -1);
    // Items of every kind: water in a skin, food, clothing, a weapon.
    if (auto skin = boost::dynamic_pointer_cast<Storage>(
            gom.CreateObject(ObjInfo("Bag", "Waterskin"), 10, 5, -1)))
        skin->FillAqua(7, true);
    gom.CreateObject(ObjInfo("Meat", "Cooked"), 10, 6, -1);
    gom.CreateObject(ObjInfo("Hat", "Fur"), 10, 7, -1);
    gom.CreateObject(ObjInfo("Weapon", "Spear"), 2, 2, -1);
    // A camp fire on its meeting place that burns low enough for its bar and stoking, and one
    // fed for the whole run, whose flames loop across the save.
    gom.CreateObject(ObjInfo("Meeting", "Main"), 14, 3, -1);
    gom.CreateObject(ObjInfo("Fire", "Camp"), 14, 3, -1);
    gom.CreateObject(ObjInfo("Meeting", "Main"), 1, 13, -1); // a cell the rain leaves dry
    if (auto fire =
            boost::dynamic_pointer_cast<Fire>(gom.CreateObject(ObjInfo("Fire", "Camp"), 1, 13, -1)))
        fire->m_fuel = 100000;
    // A pinned label, a progress bar and a status on the basket, a twig that dies and goes,
    // a stockpile with its filter, and a trait in the tribe's settings.
    if (basket) {
        basket->SetLabel("Stores", true);
        basket->SetProgressBar("ProgressBlue");
        basket->SetProgress(30.f);
        basket->AddStatus(ObjectStatus::eHumid);
    }
    if (const boost::shared_ptr<VGO> twig = gom.CreateObject(ObjInfo("Wood", "Twig"), 9, 5, -1))
        twig->Die(1);
    UserTribe& tribe = kit.Tribe();
    const int pile = tribe.CreateStockpile();
    tribe.AddStockpileCell(6, 5, pile);
    tribe.GetStockpile(pile)->SetAllowed(ObjInfo("Wood", "Twig"), true);
    tribe.DeleteStockpile(tribe.CreateStockpile()); // an id used and gone
    gom.m_tribeData.AddTrait("TRAITGATHER", 0.25f);
    // Buildings with a state of their own: a store on the tribe's food pile, a sprung trap, a
    // marsh with bad air.
    gom.CreateObject(ObjInfo("Pit", "Storage"), 9, 4, -1);
    if (auto trap = boost::dynamic_pointer_cast<Building>(
            gom.CreateObject(ObjInfo("Trap", "Snare"), 3, 7, -1)))
        trap->SetImage(false);
    gom.CreateObject(ObjInfo("Marsh", "Miasma"), 12, 6, -1);
    // The influence area as the meeting point's placement makes it, painted wider, and a work
    // area with its sign. The area costs more than the tribe's prosperity pays: it shrinks.
    tribe.RemoveInfluenceRadius(0, 0, 0, true);
    tribe.ExpandInfluence(7, 9, 8, false);
    tribe.SetMeetingPoint(7, 9);
    tribe.ExpandInfluence(16, 9, 1, true);
    tribe.ExpandInfluence(17, 11, 1, true);
    tribe.AddWorkArea({9, 10});
    tribe.AddWaterSupplyCell(3, 3);
    // The water members may drink.
    const sf::Vector2i supply = WetCell(kit, 7, 9);
    tribe.AddWaterSupplyCell(supply.x, supply.y);
    tribe.ForbidCell(2, 3);
    tribe.AddNomadModifier(-0.25f);
    kit.engine->SetUpdateFPSTarget(0);
    // Paths and weather: movement bits, and rain from the start with vapour for a day of it.
    kit.Ptrs().m_pathM->SetMovementForbidden(3, 4, true);
    kit.Ptrs().m_pathM->SetMovementForbidden(30, 15, true);
    Weather& weather = kit.Ptrs().m_localMap->m_weather;
    weather.m_geovapour = 40.f;
    weather.SetRaining(true);
    AddCreatures(kit);
    AddMovingAndHungryCreatures(kit);
    AddHerdsAndVisitors(kit);
    // The beasts start no fight with the members they wander past, which would call the
    // members away from their work, and take some of them, for most of the day.
    for (int id : gom.GetAnimalIDs()) {
        if (auto beast = boost::dynamic_pointer_cast<Mammal>(gom.GetObject(id)))
            beast->m_fight.m_aggression = 0;
    }
    // Foreign tribes that drift and reveal relations across the save: diplomacy open and
    // knowledge just below the first threshold, which their hourly gain passes.
    kit.Tribe().SetDiplomacyUnlocked(true);
    for (const auto& tribe : gom.m_tribeM.GetForeignTribes())
        tribe->AddKnowledge(1.99f);
    // A member who tires before the save and sleeps in the hut across it, however the others'
    // days go: its own sleep cooldown runs out first, and the loop below does not renew it.
    const sf::Vector2i porch = DryCell(kit, 5, 4);
    if (auto sleeper = Human::Create(ObjInitParams(porch.x, porch.y, "Homo", "Human", kit.Ptrs()),
                                     FamilyParams{nullptr, 30, true})) {
        sleeper->m_needs.m_food = sleeper->m_needs.m_water = 100.f;
        sleeper->m_needs.m_sleep = 40.f;
        sleeper->GetBrain()->SetGoalCooldown(GoalType::eSatisfySleep, 4000);
    }
    // Brains with cooldowns across the save, and one that runs out before it; their goal trees
    // grow as they play.
    for (int id : gom.GetAnimalIDs()) {
        if (auto animal = boost::dynamic_pointer_cast<Animal>(gom.GetObject(id))) {
            animal->GetBrain()->SetGoalCooldown(GoalType::eSatisfySleep, 7000);
            animal->GetBrain()->SetGoalCooldown(GoalType::eCleanWater, 100);
        }
    }
    DesignateEveryKind(kit);
    AddEventsAndGoals(kit);
}

// Each pass moves the game's time by the same step in every run, so the once-a-second steps
// land on the same ticks in a straight run and a saved-and-loaded one: every fifth pass, since
// a stopwatch fires once strictly more than a second has passed. A loaded game's stopwatches
// start afresh at its first pass, so a save on a multiple of five passes keeps that beat.
const float kSecondsPerPass = 0.25f;
const int kPassesPerBeat = 5;

void Play(EngineKit& kit, int passes)
{
    for (int i = 0; i < passes; ++i) {
        kit.Advance(kSecondsPerPass);
        ASSERT_TRUE(kit.Pass());
    }
}

std::vector<int> NextDraws(EngineKit& kit)
{
    RandGen& rand = *kit.Ptrs().m_randGen;
    return {rand.m_baseRand.Next(),  rand.m_drawRand.Next(), rand.m_mapRand.Next(),
            rand.m_waterRand.Next(), rand.m_objRand.Next(),  rand.m_extraRand.Next()};
}

// Run A plays `before` passes, saves, loads and plays `after`; run B plays both straight
// through. Both end in the same saved files and the same next draws. `atSave` looks at run A
// just before its save and again just after its load. The day run B ended in.
int ExpectSameEnd(
    const std::function<void(EngineKit&)>& start, int before, int after,
    const std::function<void(EngineKit&)>& atSave = [](EngineKit&) {})
{
    EXPECT_EQ(before % kPassesPerBeat, 0) << "a save off the once-a-second beat";
    EngineKit a;
    start(a);
    Play(a, before);
    atSave(a);
    a.engine->SaveGame("Halfway");
    a.LoadGame("Halfway");
    atSave(a);
    EXPECT_EQ(testing_support::ContainmentFaults(a.Ptrs()), std::vector<std::string>());
    a.engine->SetUserPause(false);
    a.engine->SetUpdateFPSTarget(0);
    Play(a, after);
    a.engine->SaveGame("End");

    EngineKit b;
    start(b);
    Play(b, before + after);
    b.engine->SaveGame("End");

    for (const std::string& file : kSaveFiles) {
        const std::string saved = ReadAll(a.dir.Path() + "/saves/End/" + file);
        EXPECT_FALSE(saved.empty()) << file;
        EXPECT_EQ(saved, ReadAll(b.dir.Path() + "/saves/End/" + file)) << file;
    }
    EXPECT_EQ(NextDraws(a), NextDraws(b));
    return b.Clock().GetDay();
}

// Live objects of a group on the map.
int CountLive(EngineKit& kit, const std::string& group)
{
    int count = 0;
    for (int id = 1; id <= GOM::GetLastObjectID(); ++id)
        if (auto object = kit.Ptrs().m_gom->GetObject(id))
            count += object->m_group == group && !object->m_isDead;
    return count;
}

} // namespace

TEST(WorldRoundTrip, ASavedAndLoadedGameGoesOnExactlyAsOnePlayedThrough)
{
    // A burning fire and a swirling marsh animate across the save; creatures walk across it,
    // and a member sleeps in a hut. The map answers passage as it did before the save: its
    // passage array is not saved, but follows the cells, ground and buildings as they load.
    std::vector<std::pair<bool, float>> passage;
    const auto atTheSave = [&passage](EngineKit& kit) {
        const LocalMap& map = *kit.Ptrs().m_localMap;
        std::vector<std::pair<bool, float>> now;
        for (int x = 0; x < map.m_mapData.m_size.x; ++x)
            for (int y = 0; y < map.m_mapData.m_size.y; ++y)
                now.emplace_back(map.IsPassable(x, y), map.GetMoveCost(x, y));
        if (passage.empty())
            passage = now;
        else
            EXPECT_TRUE(now == passage) << "passage differs after the load";

        EXPECT_GE(CountLive(kit, "Fire"), 1);
        EXPECT_EQ(CountLive(kit, "Marsh"), 1);
        int walking = 0;
        int asleepInside = 0;
        GOM& gom = *kit.Ptrs().m_gom;
        for (int id : gom.GetAnimalIDs()) {
            if (auto animal = boost::dynamic_pointer_cast<Animal>(gom.GetObject(id))) {
                walking += !animal->m_pathfinder.IsPathEmpty();
                asleepInside +=
                    animal->IsInContainer() && animal->IsPursuingGoal(GoalType::eSatisfySleep);
            }
        }
        EXPECT_GE(walking, 1);
        EXPECT_GE(asleepInside, 1);
        EXPECT_FALSE(TaskGoalsUnderWay(kit).empty()) << "no member at work";
    };
    EXPECT_EQ(ExpectSameEnd(StartPlaying, kPassesBefore, kPassesAfter, atTheSave), 2);
}

// A game loaded and saved again at once writes the very files it was loaded from: nothing a
// save keeps is lost or rebuilt otherwise by a load. Effects that went out of their id order
// (the last quad fills a removed one's place) keep their draw order, and running effects their
// frames and countdowns.
TEST(WorldRoundTrip, ALoadedGameSavesTheFilesItWasLoadedFrom)
{
    EngineKit kit;
    StartPlaying(kit);
    Play(kit, kPassesBefore);
    EffectVertex& effects = kit.Ptrs().m_localMap->m_objectEffects;
    for (int i = 0; i < 3; ++i)
        effects.AddDecayEffect(sf::Vector2f(48.f * i, 64.f));
    effects.RemoveEffect(effects.GetEffectCounter() - 2);
    // Effects of every kind of timing: snow and ice that stand, a fight cloud and a sleep sign
    // under way.
    LocalMap& map = *kit.Ptrs().m_localMap;
    if (!map.m_weather.HasColdEffect(2, 12))
        map.m_weather.AddColdEffect(2, 12);
    if (!map.m_weather.HasIceEffect(3, 12))
        map.m_weather.AddIceEffect(3, 12);
    effects.AddFightCloud(TileToPixel(5, 8));
    effects.AddSleepEffect(TileToPixel(6, 8));
    for (int i = 0; i < 5; ++i)
        map.UpdateEffects();
    ASSERT_GE(map.m_groundEffects.GetEffectCount(), 2);
    kit.engine->SaveGame("First");
    kit.LoadGame("First");
    kit.engine->SaveGame("Again");
    for (const std::string& file : kSaveFiles) {
        const std::string first = ReadAll(kit.dir.Path() + "/saves/First/" + file);
        const std::string again = ReadAll(kit.dir.Path() + "/saves/Again/" + file);
        EXPECT_FALSE(first.empty()) << file;
        const auto differ = std::mismatch(first.begin(), first.end(), again.begin(), again.end());
        EXPECT_TRUE(first == again) << file << " differs from byte " << differ.first - first.begin()
                                    << ": " << first.substr(differ.first - first.begin(), 60);
    }
}

namespace {

// The playing world with a sprung trap to reset and the fed fire to stoke as well.
void StartPlayingWithTrapAndFireWork(EngineKit& kit)
{
    StartPlaying(kit);
    TaskManager& tasks = *kit.Ptrs().m_taskManager;
    tasks.CreateResetTrapTask(tasks.GetTrapAt(3, 7));
    tasks.CreateStokeFireTask(1, 13, ObjInfo("Fire", "Camp"));
    // The member with combat orders is called off them: the fight it would walk into, beside
    // the bears' own with the boar, would call the others away from their work.
    GOM& gom = *kit.Ptrs().m_gom;
    for (int id : gom.GetAnimalIDs()) {
        if (auto member = boost::dynamic_pointer_cast<Human>(gom.GetObject(id)))
            member->m_dCombatMod.ClearOrders();
    }
    std::set<int> kinds;
    for (const auto& task : tasks.GetAllTasks())
        kinds.insert(task->m_taskType);
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5, 7, 8, 9, 14})) << "a kind was refused";
}

// The ticks of a straight run of `passes` at which to save so that each pair of `wanted` is
// under way at one of them: greedily, the tick with the most pairs not yet taken first. A pair
// never under way fails the test.
std::vector<int> SavesMidWork(const std::function<void(EngineKit&)>& start, int passes,
                              const std::set<std::pair<int, int>>& wanted)
{
    EngineKit kit;
    start(kit);
    std::vector<std::set<std::pair<int, int>>> byTick(passes + 1);
    for (int tick = 1; tick <= passes; ++tick) {
        Play(kit, 1);
        for (const auto& pair : TaskGoalsUnderWay(kit))
            if (wanted.count(pair) != 0)
                byTick[tick].insert(pair);
    }
    std::set<std::pair<int, int>> left = wanted;
    std::vector<int> saves;
    for (;;) {
        int best = 0;
        std::size_t most = 0;
        // Only on the beat: the objectives' measures sample the world there, so a save off it
        // would move them to other ticks after the load.
        for (int tick = kPassesPerBeat; tick <= passes; tick += kPassesPerBeat) {
            std::size_t fresh = 0;
            for (const auto& pair : byTick[tick])
                fresh += left.count(pair);
            if (fresh > most) {
                best = tick;
                most = fresh;
            }
        }
        if (most == 0)
            break;
        saves.push_back(best);
        for (const auto& pair : byTick[best])
            left.erase(pair);
    }
    for (const auto& pair : left)
        ADD_FAILURE() << "no member in task " << pair.first << " goal " << pair.second;
    return saves;
}

} // namespace

// Members saved in the middle of each kind of task work finish it after the load as they would
// have without the save: the goals' timers and the task manager's lists, reservations and turns
// all come back. The saves fall where the straight run shows each kind of work under way.
TEST(WorldRoundTrip, MembersSavedMidTaskWorkGoOnExactlyAfterALoad)
{
    using namespace TaskState;
    // The craft's materials lie at its site in this world, so the construction's are fetched.
    const std::set<std::pair<int, int>> expected = {
        {eExtract, GoalType::eTExtract},     {eExtractGround, GoalType::eTGroundExtract},
        {eGather, GoalType::eHarvest},       {eButcher, GoalType::eCreateOnTop},
        {eCraft, GoalType::eCreateOnTop},    {eConstruct, GoalType::eCollect},
        {eResetTrap, GoalType::eResetTrap},  {eStartFire, GoalType::eTStartFire},
        {eStokeFire, GoalType::eTStokeFire}, {eCook, GoalType::eCollect}};
    std::set<std::pair<int, int>> underWay;
    for (const int before : SavesMidWork(StartPlayingWithTrapAndFireWork, 4000, expected)) {
        SCOPED_TRACE(before);
        ExpectSameEnd(StartPlayingWithTrapAndFireWork, before, 600, [&](EngineKit& kit) {
            const auto goals = TaskGoalsUnderWay(kit);
            underWay.insert(goals.begin(), goals.end());
        });
    }
    for (const auto& pair : expected)
        EXPECT_EQ(underWay.count(pair), 1u)
            << "no member saved in task " << pair.first << " goal " << pair.second;
}

namespace {

// A wolf with a step under way in a new game.
void StartWalking(EngineKit& kit)
{
    StartGame(kit, NewMap());
    const sf::Vector2i den = DryCell(kit, 6, 12);
    if (auto wolf = Mammal::Create(ObjInitParams(den.x, den.y, "Wolf", "Grey", kit.Ptrs()),
                                   FamilyParams{nullptr, 4, true})) {
        testing_support::LayPath(*wolf, {4, 4});
        wolf->m_motor.m_progress = 1;
        // Its needs wait, so that no walk of theirs replaces the laid path.
        for (int type : {GoalType::eSatisfyHunger, GoalType::eSatisfyThirst,
                         GoalType::eSatisfySleep, GoalType::eSatisfyWarmth})
            wolf->GetBrain()->SetGoalCooldown(type, 100000);
    }
}

} // namespace

TEST(WorldRoundTrip, ACreatureSavedMidStepFinishesItsStepAfterLoading)
{
    ExpectSameEnd(StartWalking, 20, 200);

    EngineKit kit;
    StartWalking(kit);
    Play(kit, 20);
    kit.engine->SaveGame("MidStep");
    kit.LoadGame("MidStep");
    kit.engine->SetUserPause(false);
    kit.engine->SetUpdateFPSTarget(0);
    boost::shared_ptr<Animal> wolf;
    GOM& gom = *kit.Ptrs().m_gom;
    for (int id : gom.GetAnimalIDs()) {
        auto animal = boost::dynamic_pointer_cast<Animal>(gom.GetObject(id));
        if (animal && animal->m_motor.m_progress > 0)
            wolf = animal;
    }
    ASSERT_TRUE(wolf);
    const sf::Vector2i ahead = wolf->m_motor.GetCellAhead();
    ASSERT_EQ(ahead, wolf->GetPos() + sf::Vector2i(0, 1));
    ASSERT_TRUE(kit.Ptrs().m_localMap->IsPassable(ahead.x, ahead.y));
    Play(kit, 200);
    EXPECT_EQ(wolf->GetPos(), ahead);
    EXPECT_EQ(wolf->m_motor.m_progress, 0);
    EXPECT_EQ(wolf->m_pathfinder.GetPath().size(), 1u);
}

namespace {

// Families, herds and raids under way at the save: a husband chatting with his wife for a child,
// a migrant herd on its way to the edge, and a raider marching on the tribe.
void StartSocialGoals(EngineKit& kit)
{
    StartGame(kit, NewMap(64, 32));
    const EnginePtrs& ptrs = kit.Ptrs();
    kit.Tribe().ExpandInfluence(7, 9, 4, false);
    const sf::Vector2i home = DryCell(kit, 9, 20);
    const sf::Vector2i next = DryCell(kit, home.x + 1, home.y);
    auto husband = Human::Create(ObjInitParams(home.x, home.y, "Homo", "Human", ptrs),
                                 FamilyParams{nullptr, 25, true});
    auto wife = Human::Create(ObjInitParams(next.x, next.y, "Homo", "Human", ptrs),
                              FamilyParams{nullptr, 25, false});
    if (husband && wife) {
        husband->FormFamily(wife->m_id);
        husband->GetBrain()->AddGoalProcreate();
    }
    const sf::Vector2i pasture = DryCell(kit, 30, 16);
    if (auto leader = Mammal::Create(ObjInitParams(pasture.x, pasture.y, "Deer", "Red", ptrs),
                                     FamilyParams{nullptr, 5, true})) {
        leader->m_isMigrant = true;
        for (int i = 1; i <= 2; ++i) {
            const sf::Vector2i cell = DryCell(kit, pasture.x + i, pasture.y + 1);
            if (auto deer = Mammal::Create(ObjInitParams(cell.x, cell.y, "Deer", "Red", ptrs),
                                           FamilyParams{leader->m_family, 5, i == 1}))
                deer->m_isMigrant = true;
        }
    }
    kit.Ptrs().m_eventsM->SetRandomEventCountdown(6);
    const sf::Vector2i camp = DryCell(kit, 50, 8);
    if (auto raider = Homo::Create(ObjInitParams(camp.x, camp.y, "Homo", "Nomad", ptrs),
                                   FamilyParams{nullptr, 20, true}, HomoSpawn{0, 1}))
        raider->GetBrain()->AddGoalRampage();
    for (int id : ptrs.m_gom->GetAnimalIDs()) {
        if (auto animal = boost::dynamic_pointer_cast<Animal>(ptrs.m_gom->GetObject(id)))
            animal->m_needs.m_food = animal->m_needs.m_water = animal->m_needs.m_sleep = 100.f;
    }
}

// How many creatures pursue a goal of the type.
int CountPursuing(EngineKit& kit, GoalType::eGoal type)
{
    int count = 0;
    GOM& gom = *kit.Ptrs().m_gom;
    for (int id : gom.GetAnimalIDs())
        if (auto animal = boost::dynamic_pointer_cast<Animal>(gom.GetObject(id)))
            count += animal->IsPursuingGoal(type);
    return count;
}

// How many creatures run a goal of the type as the innermost of their trees.
int CountRunning(EngineKit& kit, GoalType::eGoal type)
{
    int count = 0;
    GOM& gom = *kit.Ptrs().m_gom;
    for (int id : gom.GetAnimalIDs())
        if (auto animal = boost::dynamic_pointer_cast<Animal>(gom.GetObject(id)))
            count += animal->GetBrain()->GetType() == type;
    return count;
}

// Creatures hidden and on no cell's list.
int CountAway(EngineKit& kit)
{
    int count = 0;
    GOM& gom = *kit.Ptrs().m_gom;
    const LocalMap& map = *kit.Ptrs().m_localMap;
    for (int id : gom.GetAnimalIDs()) {
        auto animal = boost::dynamic_pointer_cast<Animal>(gom.GetObject(id));
        if (!animal || !animal->IsInBuilding())
            continue;
        bool listed = false;
        for (int x = 0; x < map.m_mapData.m_size.x; ++x)
            for (int y = 0; y < map.m_mapData.m_size.y; ++y)
                for (const auto& object : map.m_cells[x][y].GetVGOOnCell())
                    listed = listed || object->m_id == id;
        count += !listed;
    }
    return count;
}

} // namespace

TEST(WorldRoundTrip, FamiliesHerdsAndRaidsGoOnExactlyAfterALoad)
{
    ExpectSameEnd(StartSocialGoals, 90, 900, [](EngineKit& kit) {
        EXPECT_EQ(CountPursuing(kit, GoalType::eProcreate), 1);
        EXPECT_GE(CountPursuing(kit, GoalType::eMigrate), 1);
        EXPECT_EQ(CountPursuing(kit, GoalType::eRampage), 1);
        EXPECT_EQ(CountRunning(kit, GoalType::eChat), 1);
    });
}

TEST(WorldRoundTrip, NewGamesOfEverySizeGoOnExactlyAfterALoad)
{
    for (const sf::Vector2i size : {sf::Vector2i(64, 32), sf::Vector2i(96, 48),
                                    sf::Vector2i(128, 64), sf::Vector2i(160, 80)}) {
        SCOPED_TRACE(std::to_string(size.x) + " x " + std::to_string(size.y));
        ExpectSameEnd([&](EngineKit& kit) { StartGame(kit, NewMap(size.x, size.y)); }, 900, 2700);
    }
}

TEST(WorldRoundTrip, ANewGameGoesOnExactlyAcrossAGameDay)
{
    EXPECT_EQ(ExpectSameEnd([](EngineKit& kit) { StartGame(kit, NewMap(64, 32)); }, 3600, 7200), 2);
}

TEST(WorldRoundTrip, AScenarioStartGoesOnExactlyAfterALoad)
{
    MapData map = NewMap(64, 32);
    map.m_isScenarioStart = true;
    ExpectSameEnd([&](EngineKit& kit) { StartGame(kit, map); }, 900, 2700);
}

TEST(WorldRoundTrip, ANewGamesCreaturesLiveADayAcrossALoadAndEndWithTheGame)
{
    EngineKit kit;
    StartGame(kit, NewMap(64, 32));
    AddCreatures(kit);
    // The bleeding boar grazes far from the bears, which would fight it to the death, and the
    // beasts start no fight with the members they wander past: a death of a fight is not what
    // this day looks for.
    GOM& world = *kit.Ptrs().m_gom;
    for (int id : world.GetAnimalIDs()) {
        const boost::shared_ptr<Mammal> beast =
            boost::dynamic_pointer_cast<Mammal>(world.GetObject(id));
        if (!beast)
            continue;
        beast->m_fight.m_aggression = 0;
        if (beast->m_group == "Boar") {
            const sf::Vector2i from = beast->GetPos();
            const sf::Vector2i far = DryCell(kit, 56, 28);
            beast->PlaceOnCell(from.x, from.y, far.x, far.y);
        }
    }
    Play(kit, 3600);
    kit.engine->SaveGame("Day");
    kit.LoadGame("Day");
    kit.engine->SetUserPause(false);
    kit.engine->SetUpdateFPSTarget(0);
    Play(kit, 3600);
    std::vector<boost::weak_ptr<VGO>> creatures;
    GOM& gom = *kit.Ptrs().m_gom;
    for (int id : gom.GetAnimalIDs())
        creatures.push_back(gom.GetObject(id));
    EXPECT_GT(creatures.size(), 5u);
    const std::string log = kit.dir.ReadFile("log.txt");
    for (const char* line : {"Health below zero", "Drowning!", "Out of water!",
                             "ALERT: Loaded creature", "WARNING: Animal cooldown", "BUGFINDER",
                             "ALERT: Body part", "ALERT: Migrate", "Could not UseOnTop"})
        EXPECT_EQ(testing_support::CountLines(log, line), 0) << line;
    kit.engine->DeleteAll();
    kit.engine.reset();
    for (const auto& creature : creatures)
        EXPECT_TRUE(creature.expired());
}

namespace {

// Upkeep under way at the save: a member walking to boil its waterskin's dirty water at a camp
// fire, one fetching a knife it lacks, and one fetching a tunic from a hut to wear.
void StartUpkeep(EngineKit& kit)
{
    StartGame(kit, NewMap(64, 32));
    const EnginePtrs& ptrs = kit.Ptrs();
    GOM& gom = *ptrs.m_gom;
    const auto member = [&](int x, int y) {
        const sf::Vector2i at = DryCell(kit, x, y);
        auto human = Human::Create(ObjInitParams(at.x, at.y, "Homo", "Human", ptrs),
                                   FamilyParams{nullptr, 25, true});
        if (human)
            human->m_needs.m_food = human->m_needs.m_water = human->m_needs.m_sleep = 100.f;
        return human;
    };
    const sf::Vector2i fire = DryCell(kit, 17, 10);
    gom.CreateObject(ObjInfo("Meeting", "Main"), fire.x, fire.y, -1);
    gom.CreateObject(ObjInfo("Fire", "Camp"), fire.x, fire.y, -1);
    if (auto boiler = member(10, 10)) {
        auto skin = boost::dynamic_pointer_cast<Storage>(gom.CreateObject(
            ObjInfo("Bag", "Waterskin"), boiler->m_pos.x, boiler->m_pos.y, boiler->m_id));
        // More than half full of dirty water: the member boils it.
        if (skin) {
            skin->m_aqua = skin->m_maxAqua / 2 + 1;
            skin->m_cleanWater = false;
        }
        boiler->GetBrain()->AddGoalCleanWater();
    }
    if (auto fetcher = member(10, 14)) {
        fetcher->m_career.GetToolList().assign(1, ObjInfo("Knife", "Stone"));
        fetcher->RefreshNeededTools();
        const sf::Vector2i knife = DryCell(kit, 17, 14);
        gom.CreateObject(ObjInfo("Knife", "Stone"), knife.x, knife.y, -1);
        fetcher->GetBrain()->AddGoalEquip();
    }
    if (auto dresser = member(10, 18)) {
        dresser->m_body.m_wornIds.emplace(BodyPart::eTorso, 0); // bare, not merely unknown
        dresser->m_body.AddWearChoice(BodyPart::eTorso, ObjInfo("Tunic", "Hide"));
        const sf::Vector2i at = DryCell(kit, 17, 18);
        if (auto hut = gom.CreateObject(ObjInfo("Hut", "Grass"), at.x, at.y, -1))
            gom.CreateObject(ObjInfo("Tunic", "Hide"), at.x, at.y, hut->m_id);
        dresser->GetBrain()->AddGoalWear();
    }
}

// A member on the bottom edge sent scouting with a task, a tick into a new game, with the debug
// panel's short trip: it leaves the map at once, and its ticks away show as the task's
// progress. Its arbitration beat falls after it has left, and none comes while it is away. At
// the next assignment pass the task manager takes the task back from a member not at task work,
// and the scout comes home early.
void StartScouting(EngineKit& kit)
{
    StartGame(kit, NewMap(64, 32));
    Play(kit, 1);
    const EnginePtrs& ptrs = kit.Ptrs();
    const sf::Vector2i edge = DryCell(kit, 40, 31);
    auto scout = Human::Create(ObjInitParams(edge.x, edge.y, "Homo", "Human", ptrs),
                               FamilyParams{nullptr, 30, true});
    ASSERT_TRUE(scout);
    ptrs.m_debugSwitches->m_panelShown = true; // the short trip: its progress shows in the task
    scout->m_needs.m_food = scout->m_needs.m_water = scout->m_needs.m_sleep = 100.f;
    scout->SetRandSeed(120000 - (ptrs.m_counter->GetTick() + 29) % 30);
    GoalThink& brain = *scout->GetBrain();
    brain.Activate(); // active: its next ticks run the mission rather than choose a goal
    brain.RemoveAllSubgoals();
    TaskManager& tasks = *ptrs.m_taskManager;
    const boost::shared_ptr<Task> task = tasks.CreateTask(TaskState::eCraft);
    task->SetCell(edge.x, edge.y);
    tasks.AddTask(task, false);
    tasks.AssignTask(*scout, task);
    brain.AddSubgoal(new GoalScoutMission(scout));
}

// Dangers and remedies under way at the save: a burning bear and a drowning member running, and
// a sick, hurt member on its way to a herb of the tribe's stock.
void StartDangerAndRemedies(EngineKit& kit)
{
    StartGame(kit, NewMap());
    const EnginePtrs& ptrs = kit.Ptrs();
    GOM& gom = *ptrs.m_gom;
    kit.Tribe().ExpandInfluence(7, 9, 4, false);
    const sf::Vector2i den = DryCell(kit, 20, 4);
    if (auto bear = Mammal::Create(ObjInitParams(den.x, den.y, "Bear", "Brown", ptrs),
                                   FamilyParams{nullptr, 6, true}))
        bear->AddStatus(ObjectStatus::eBurning);
    const sf::Vector2i shore = DryCell(kit, 3, 3);
    if (auto swimmer = Human::Create(ObjInitParams(shore.x, shore.y, "Homo", "Human", ptrs),
                                     FamilyParams{nullptr, 20, true}))
        swimmer->AddStatus(ObjectStatus::eDrowning);
    const sf::Vector2i herb = DryCell(kit, 9, 9);
    gom.CreateObject(ObjInfo("Herb", "Yarrow"), herb.x, herb.y, -1);
    const sf::Vector2i bed = DryCell(kit, 16, 12);
    if (auto sick = Human::Create(ObjInitParams(bed.x, bed.y, "Homo", "Human", ptrs),
                                  FamilyParams{nullptr, 30, false})) {
        sick->m_diseaseM.CatchSickness(DiseaseM::eAir);
        sick->m_body.AddPartBruise(BodyPart::eTorso, 4);
        sick->GetBrain()->AddGoalTreatPain();
    }
    for (int id : gom.GetAnimalIDs()) {
        if (auto animal = boost::dynamic_pointer_cast<Animal>(gom.GetObject(id)))
            animal->m_needs.m_food = animal->m_needs.m_water = animal->m_needs.m_sleep = 100.f;
    }
}

} // namespace

TEST(WorldRoundTrip, UpkeepGoesOnExactlyAfterALoad)
{
    ExpectSameEnd(StartUpkeep, 90, 900, [](EngineKit& kit) {
        for (GoalType::eGoal type : {GoalType::eCleanWater, GoalType::eEquip, GoalType::eWear})
            EXPECT_GE(CountPursuing(kit, type), 1) << type;
    });
}

TEST(WorldRoundTrip, AScoutOffTheMapComesBackExactlyAfterALoad)
{
    ExpectSameEnd(StartScouting, 20, 900, [](EngineKit& kit) {
        EXPECT_EQ(CountPursuing(kit, GoalType::eScoutMission), 1);
        EXPECT_EQ(CountRunning(kit, GoalType::eScoutOffMap), 1);
        EXPECT_EQ(CountAway(kit), 1);
    });
}

TEST(WorldRoundTrip, DangersAndRemediesGoOnExactlyAfterALoad)
{
    ExpectSameEnd(StartDangerAndRemedies, 10, 600, [](EngineKit& kit) {
        EXPECT_EQ(CountPursuing(kit, GoalType::eAvoidDanger), 2);
        EXPECT_EQ(CountPursuing(kit, GoalType::eTreatPain), 1);
    });
}
