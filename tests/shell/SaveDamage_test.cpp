// A real saved game, damaged one way at a time in each of its files, is refused with an
// "ERROR: Damaged save" line or loads into a world whose containment holds and that plays on;
// no case crashes the game or takes memory without bound. Most edits are re-sealed, as a crafted
// save would be, so that they reach the archives' own checks rather than stop at the manifest.

#include "EngineKit.h"

#include "core/Archive.h"
#include "core/MemoryCap.h"
#include "creatures/Human.h"
#include "objects/buildings/Building.h"
#include "objects/fire/Fire.h"
#include "objects/items/Storage.h"
#include "render/ShaderM.h"
#include "shell/SaveGame.h"
#include "support/Containment.h"
#include "support/FileText.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "world/ground/GroundData.h"
#include "world/map/LocalMap.h"
#include "world/paths/PathM.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>

namespace fs = std::filesystem;
using namespace engine_test;

namespace {

using testing_support::ReadAll;

void WriteAll(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A small world played a little: goods in a basket, a camp fire, a marsh, a meeting point, a
// water supply, members in a fight.
void StartWorld(EngineKit& kit, int seed)
{
    MapData map = TestMap(seed);
    map.m_biome = "Default";
    kit.NewGame(map);
    GOM& gom = *kit.Ptrs().m_gom;
    const boost::shared_ptr<VGO> basket = gom.CreateObject(ObjInfo("Bag", "Basket"), 5, 5, -1);
    ASSERT_TRUE(basket);
    ASSERT_TRUE(gom.CreateObject(ObjInfo("Trinket", "Bead"), 5, 5, basket->m_id));
    ASSERT_TRUE(gom.CreateObject(ObjInfo("Trinket", "Shell"), 5, 5, basket->m_id));
    ASSERT_TRUE(gom.CreateObject(ObjInfo("Meeting", "Main"), 14, 3, -1));
    ASSERT_TRUE(gom.CreateObject(ObjInfo("Fire", "Camp"), 14, 3, -1));
    ASSERT_TRUE(gom.CreateObject(ObjInfo("Marsh", "Miasma"), 12, 6, -1));
    // A sick member, its sickness helped by a herb.
    ASSERT_FALSE(kit.Tribe().GetMembers().empty());
    auto member =
        boost::dynamic_pointer_cast<Human>(gom.GetObject(kit.Tribe().GetMembers().front()));
    ASSERT_TRUE(member);
    member->m_diseaseM.CatchSickness(DiseaseM::eWater);
    member->m_diseaseM.ApplyEatenItem(ObjInfo("Herb", "Yarrow"));
    kit.Tribe().SetMeetingPoint(7, 9);
    kit.Tribe().AddWaterSupplyCell(3, 3);
    // Two members in a fight, one with combat orders.
    const std::vector<boost::shared_ptr<VGO>> members = kit.Tribe().GetMemberObjects();
    ASSERT_GE(members.size(), 2u);
    auto* fighter = dynamic_cast<Human*>(members[0].get());
    ASSERT_TRUE(fighter);
    fighter->m_fight.Engage(members[1]->m_id);
    fighter->m_dCombatMod.AddMoveOrder(6, 6);
    fighter->m_dCombatMod.AddAttackOrder(members[1]);
    // Events and goals: a migration under way, an accepted request and an open one, one
    // archived objective and a reward in force.
    EventsM& events = *kit.Ptrs().m_eventsM;
    EventGeneric event = events.MakeEvent("FireWater");
    events.AddEvent(event);
    events.ResetEventTimer();
    AchieveMg& goals = *kit.Ptrs().m_achieveMg;
    goals.OfferGreatHuntMission("MissionGreatHunt", 2);
    goals.OfferBurnMission("MissionBurnCarcass", ObjType::eCarcass, 1);
    goals.AcceptOffer(goals.GetOffers().front().m_achievement.GetID());
    Achievement done = Achievement::MakeProsperity(1);
    goals.AddObjective(done, EventGeneric());
    goals.CompleteObjective(done.GetID());
    for (int check = 0; check < 10; ++check)
        goals.AgeObjectives();
    goals.AddRewardByText("WellFed");
    kit.engine->SetUpdateFPSTarget(0);
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(kit.Pass());
}

// Where the archive of one save file reads its counts (collection sizes and string lengths):
// the offset just past each.
std::vector<std::size_t> CountEnds(const std::string& text, SaveFile file)
{
    std::vector<std::size_t> ends;
    ArchiveIn in(text);
    in.NoteClaimEnds(&ends);
    SaveIn archive(in);
    WorldManagers roots;
    roots.ForEach([&](auto& slot) {
        if constexpr (std::decay_t<decltype(slot)>::kFile != SaveFile::eNone) {
            if (slot.kFile == file) {
                typename std::decay_t<decltype(slot)>::Type* root = nullptr;
                archive >> root;
                slot.owned.reset(root);
            }
        }
    });
    return ends;
}

// The text with the whitespace-separated token that ends at `end` replaced.
std::string Replace(std::string text, std::size_t end, const std::string& with)
{
    std::size_t start = end;
    while (start > 0 && !std::isspace(static_cast<unsigned char>(text[start - 1])))
        --start;
    return text.replace(start, end - start, with);
}

// The ends of every number token of the text after its archive header.
std::vector<std::size_t> NumberEnds(const std::string& text)
{
    std::vector<std::size_t> ends;
    const std::size_t header = text.find("archive") + 7;
    for (std::size_t at = header; at < text.size();) {
        const std::size_t start = text.find_first_not_of(" \n", at);
        if (start == std::string::npos)
            break;
        const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
        if (text.find_first_not_of("-0123456789", start) >= end)
            ends.push_back(end);
        at = end;
    }
    return ends;
}

// Up to `n` of the items, spread evenly from the first to the last.
std::vector<std::size_t> Spread(const std::vector<std::size_t>& items, std::size_t n)
{
    if (items.size() <= n)
        return items;
    std::vector<std::size_t> picked;
    for (std::size_t i = 0; i < n; ++i)
        picked.push_back(items[i * (items.size() - 1) / (n - 1)]);
    return picked;
}

// The text with the token at `index` (from 0) of line `line` (from 1) replaced.
std::string ReplaceToken(const std::string& text, int line, std::size_t index,
                         const std::string& with)
{
    std::size_t at = 0;
    for (int l = 1; l < line; ++l)
        at = text.find('\n', at) + 1;
    for (std::size_t i = 0; i < index; ++i)
        at = text.find(' ', at) + 1;
    const std::size_t end = std::min(text.find_first_of(" \n", at), text.size());
    return Replace(text, end, with);
}

// The whitespace-separated tokens of a line (from 1).
std::vector<std::string> LineTokens(const std::string& text, int line)
{
    std::istringstream in(text);
    std::string current;
    for (int l = 0; l < line; ++l)
        std::getline(in, current);
    std::istringstream tokens(current);
    std::vector<std::string> found;
    for (std::string token; tokens >> token;)
        found.push_back(token);
    return found;
}

struct Damage {
    std::string what;
    std::string file;
    std::function<std::string(const std::string&)> edit;
    bool reseal;
    bool mustRefuse; // no world could come of it; others may load, mended
};

// The damages of one file, given its text and the same file of another save.
std::vector<Damage> DamagesOf(const std::string& file, SaveFile kind, const std::string& text,
                              const std::string& foreign)
{
    std::vector<Damage> damages;
    using Edit = std::function<std::string(const std::string&)>;
    // A damage no world could come of, re-sealed unless said otherwise.
    auto refused = [&](const std::string& what, Edit edit, bool reseal = true) {
        damages.push_back({what, file, std::move(edit), reseal, true});
    };
    // A re-sealed damage that may load, mended.
    auto either = [&](const std::string& what, Edit edit) {
        damages.push_back({what, file, std::move(edit), true, false});
    };
    for (std::size_t end : Spread(CountEnds(text, kind), 4)) {
        for (const char* count : {"-1", "0", "2147483647", "1000000000000"}) {
            const std::string what = "count at " + std::to_string(end) + " set to " + count;
            either(what, [=](const std::string& t) { return Replace(t, end, count); });
        }
    }
    // The last number stands just before the end marker, "11 end of save".
    const std::size_t marker = text.rfind("11 end of save");
    const std::size_t lastNumber = text.find_last_not_of(" \n", marker - 1) + 1;
    for (std::size_t cut : {text.size() / 3, 2 * text.size() / 3, lastNumber - 1}) {
        refused("cut at " + std::to_string(cut),
                [=](const std::string& t) { return t.substr(0, cut); });
    }
    refused(
        "cut, not re-sealed", [=](const std::string& t) { return t.substr(0, lastNumber - 1); },
        false);
    refused("end marker removed", [=](const std::string& t) { return t.substr(0, marker); });
    refused("end marker wrong",
            [=](const std::string& t) { return t.substr(0, marker) + "11 end of sand\n"; });
    if (foreign != text) { // some files of two new games are the same
        refused(
            "taken from another save", [=](const std::string&) { return foreign; }, false);
        either("taken from another save, re-sealed", [=](const std::string&) { return foreign; });
    }
    // Numbers of every kind (class and object ids, keys, format numbers, fields) set to others.
    for (std::size_t end : Spread(NumberEnds(text), 5)) {
        for (const char* value : {"-1", "2147483647"}) {
            either("number at " + std::to_string(end) + " set to " + value,
                   [=](const std::string& t) { return Replace(t, end, value); });
        }
    }
    // Every file's root begins on the second line with its object id and its format number.
    for (const char* format : {"-1", "999"}) {
        refused(std::string("root format number set to ") + format,
                [=](const std::string& t) { return ReplaceToken(t, 2, 1, format); });
    }
    const std::vector<std::string> second = LineTokens(text, 2);
    if (kind == SaveFile::eObjects) {
        // The first registered object's class id on the third line: another class's.
        refused("class id of the first object changed",
                [](const std::string& t) { return ReplaceToken(t, 3, 0, "0"); });
        // The registry's first key, after the removal queue and the counter.
        const std::size_t key = 11 + std::stoul(second.at(2));
        for (const char* value : {"5000", "0", "-7"}) {
            either(std::string("first registry key set to ") + value,
                   [=](const std::string& t) { return ReplaceToken(t, 2, key, value); });
        }
    }
    if (kind == SaveFile::eMisc) {
        // The path engine's class id, the third token from the end of the second line: the
        // random units' or their manager's.
        for (const char* value : {"0", "1"}) {
            refused(
                std::string("path engine's class id set to ") + value,
                [=](const std::string& t) { return ReplaceToken(t, 2, second.size() - 3, value); });
        }
    }
    if (kind == SaveFile::eClock) {
        // Object id, format, tick, ticks per year and season, day, year, hour, ticks per day,
        // the water and temperature periods: each at and past the ends of its range.
        struct Limit {
            std::size_t field;
            const char* value;
            bool refuse;
        };
        const Limit limits[] = {
            {2, "-1", true},          {2, "86399", false},
            {2, "86400", true},       {2, "2147483647", true},
            {3, "86399", true},       {3, "86401", true},
            {3, "2147483647", true},  {4, "21599", true},
            {4, "21601", true},       {4, "2147483647", true},
            {5, "0", true},           {5, "2147483646", false},
            {5, "2147483647", true},  {6, "0", true},
            {6, "2147483646", false}, {6, "2147483647", true},
            {7, "-1", true},          {7, "23", false},
            {7, "24", true},          {8, "7199", true},
            {8, "7201", true},        {8, "2147483647", true},
            {9, "0", false},          {9, "2147483647", false},
            {10, "0", false},         {10, "2147483647", false},
        };
        for (const Limit& limit : limits) {
            const std::string what =
                "clock field " + std::to_string(limit.field) + " set to " + limit.value;
            const auto edit = [=](const std::string& t) {
                return ReplaceToken(t, 2, limit.field, limit.value);
            };
            if (limit.refuse)
                refused(what, edit);
            else
                either(what, edit);
        }
    }
    return damages;
}

// Every count and string length of the file (the hud's every one, a spread of the others')
// raised past anything the file could hold: each is refused by the size check, before anything
// is allocated for it, whatever the memory left.
std::vector<Damage> SizeDamages(const std::string& file, SaveFile kind, const std::string& text)
{
    std::vector<Damage> damages;
    std::vector<std::size_t> ends = CountEnds(text, kind);
    if (kind != SaveFile::eHud)
        ends = Spread(ends, 4);
    for (std::size_t end : ends) {
        for (const char* size : {"2147483647", "4294967295"}) {
            damages.push_back({"size at " + std::to_string(end) + " set to " + size, file,
                               [=](const std::string& t) { return Replace(t, end, size); }, true,
                               true});
        }
    }
    return damages;
}

// A small world whose members are in the middle of their tasks: felling, digging, crafting
// with materials to fetch, resetting a trap, stoking a fire, starting one.
void StartTaskWorld(EngineKit& kit)
{
    MapData map = TestMap(2468);
    map.m_biome = "Default";
    kit.NewGame(map);
    GOM& gom = *kit.Ptrs().m_gom;
    TaskManager& tasks = *kit.Ptrs().m_taskManager;
    UserTribe& tribe = kit.Tribe();
    tribe.SetMeetingPoint(7, 9);
    tribe.m_tracker.SetExGroundAllowed(true);
    gom.CreateObject(ObjInfo("Deposit", "Granite"), 8, 8, -1);
    tasks.CreateExtractTask(tasks.GetExtractableAt(8, 8), 8, 8);
    for (int i = 0; i < 2; ++i)
        gom.CreateObject(ObjInfo("Wood", "Twig"), 2, 12, -1);
    tasks.CreateCraftTask({ObjInfo("Wood", "Twig")}, {ObjInfo("Spear", "Wooden")}, "");
    if (auto trap = boost::dynamic_pointer_cast<Building>(
            gom.CreateObject(ObjInfo("Trap", "Snare"), 3, 7, -1)))
        trap->SetImage(false);
    tasks.CreateResetTrapTask(tasks.GetTrapAt(3, 7));
    gom.CreateObject(ObjInfo("Meeting", "Main"), 12, 12, -1);
    if (auto fire = boost::dynamic_pointer_cast<Fire>(
            gom.CreateObject(ObjInfo("Fire", "Camp"), 12, 12, -1)))
        fire->m_fuel = 100000;
    for (int i = 0; i < 4; ++i)
        gom.CreateObject(ObjInfo("Wood", "Twig"), 13, 13, -1);
    tasks.CreateStokeFireTask(12, 12, ObjInfo("Fire", "Camp"));
    tasks.CreateStartFireTask(6, 12, tasks.GetFireAt(6, 12));
    for (int x = 2; x < 14; ++x) {
        if (tasks.CanExtractGround(x, 4)) {
            tasks.CreateGroundExtractTask(x, 4);
            break;
        }
    }
    kit.engine->SetUpdateFPSTarget(0);
    for (int i = 0; i < 400; ++i)
        ASSERT_TRUE(kit.Pass());
}

// The records of the task goals under way in the object file: the first numbers after each
// class's key, set to -1 and to the largest int.
std::vector<Damage> TaskGoalDamages(const std::string& file, const std::string& text)
{
    std::vector<Damage> damages;
    const std::vector<std::size_t> numbers = NumberEnds(text);
    for (const char* key :
         {"GoalTask", "GoalCreateOnTop", "GoalCollect", "GoalTExtract", "GoalTGroundExtract",
          "GoalHarvest", "GoalResetTrap", "GoalTStartFire", "GoalTStokeFire"}) {
        const std::size_t at = text.find(" " + std::string(key) + " ");
        if (at == std::string::npos)
            continue;
        const auto first = std::upper_bound(numbers.begin(), numbers.end(), at);
        for (auto it = first; it != numbers.end() && it - first < 12; ++it) {
            for (const char* value : {"-1", "2147483647"}) {
                const std::size_t end = *it;
                damages.push_back(
                    {std::string(key) + " number at " + std::to_string(end) + " set to " + value,
                     file, [=](const std::string& t) { return Replace(t, end, value); }, true,
                     false});
            }
        }
    }
    return damages;
}

// Every count of the task file and a spread of its numbers, set to -1 and to the largest int.
std::vector<Damage> TaskFileDamages(const std::string& file, const std::string& text)
{
    std::vector<Damage> damages;
    std::vector<std::size_t> ends = CountEnds(text, SaveFile::eTasks);
    const std::vector<std::size_t> numbers = Spread(NumberEnds(text), 40);
    ends.insert(ends.end(), numbers.begin(), numbers.end());
    for (std::size_t end : ends) {
        for (const char* value : {"-1", "2147483647"}) {
            damages.push_back({"task file number at " + std::to_string(end) + " set to " + value,
                               file, [=](const std::string& t) { return Replace(t, end, value); },
                               true, false});
        }
    }
    return damages;
}

// The grids of the map file, its cells' and ground stacks' blocks among them: every count of a
// whole grid's cells, and the count after each (a block's items), set to -1 and to the largest
// int.
std::vector<Damage> MapGridDamages(const std::string& file, const std::string& text,
                                   std::size_t cells)
{
    std::vector<Damage> damages;
    const std::vector<std::size_t> ends = CountEnds(text, SaveFile::eMap);
    std::vector<std::size_t> picked;
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const std::size_t start = text.find_last_of(" \n", ends[i] - 1) + 1;
        if (std::stoull(text.substr(start, ends[i] - start)) != cells)
            continue;
        picked.push_back(ends[i]);
        if (i + 1 < ends.size())
            picked.push_back(ends[i + 1]);
    }
    for (std::size_t end : picked) {
        for (const char* value : {"-1", "2147483647"}) {
            damages.push_back({"map grid count at " + std::to_string(end) + " set to " + value,
                               file, [=](const std::string& t) { return Replace(t, end, value); },
                               true, false});
        }
    }
    return damages;
}

// Each damage of the base save, loaded in turn: refused with the damaged-save line, or loaded
// into a world whose containment holds and that plays the passes.
void ExpectRefusedOrPlaying(EngineKit& base, const std::vector<Damage>& damages, int passes)
{
    const std::string saves = base.dir.Path() + "/saves/";
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.file + ": " + d.what);
        fs::remove_all(saves + "Case");
        fs::copy(saves + "Base", saves + "Case");
        WriteAll(saves + "Case/" + d.file, d.edit(ReadAll(saves + "Base/" + d.file)));
        if (d.reseal)
            SealSaveFolder(saves + "Case", "0");
        base.ClearLog();
        EngineKit& kit = base;
        bool loaded = true;
        try {
            kit.LoadGame("Case");
        } catch (const std::exception&) {
            loaded = false;
        }
        if (!loaded) {
            EXPECT_NE(kit.Log().find("\nERROR: Damaged save: "), std::string::npos) << kit.Log();
            continue;
        }
        EXPECT_FALSE(d.mustRefuse);
        EXPECT_EQ(testing_support::ContainmentFaults(kit.Ptrs()), std::vector<std::string>());
        kit.engine->SetUserPause(false);
        kit.engine->SetUpdateFPSTarget(0);
        for (int i = 0; i < passes; ++i)
            ASSERT_TRUE(kit.Pass());
    }
}

} // namespace

TEST(SaveDamage, EachDamageIsRefusedOrLoadsIntoAWorldThatHoldsAndPlays)
{
    MemoryCap cap(std::size_t(3) << 29);
    // Each kit works in its own folder while it lives: the other save is read and gone first.
    std::map<std::string, std::string> foreign;
    {
        EngineKit other;
        StartWorld(other, 4321);
        other.engine->SaveGame("Other");
        for (const std::string& file : kSaveFiles)
            foreign[file] = ReadAll(other.dir.Path() + "/saves/Other/" + file);
    }
    EngineKit base;
    StartWorld(base, 1234);
    base.engine->SaveGame("Base");
    const std::string saves = base.dir.Path() + "/saves/";

    std::vector<Damage> damages;
    for (std::size_t i = 0; i < kSaveFiles.size(); ++i) {
        const std::string& file = kSaveFiles[i];
        for (Damage& d :
             DamagesOf(file, SaveFile(i), ReadAll(saves + "Base/" + file), foreign[file]))
            damages.push_back(std::move(d));
    }

    ExpectRefusedOrPlaying(base, damages, 5);
}

TEST(SaveDamage, SizesPastTheFileAreRefusedBeforeAnythingIsAllocated)
{
    MemoryCap cap(std::size_t(3) << 29);
    EngineKit base;
    StartWorld(base, 1234);
    base.engine->SaveGame("Base");
    const std::string saves = base.dir.Path() + "/saves/";
    for (std::size_t i = 0; i < kSaveFiles.size(); ++i) {
        const std::string& file = kSaveFiles[i];
        for (const Damage& d : SizeDamages(file, SaveFile(i), ReadAll(saves + "Base/" + file))) {
            SCOPED_TRACE(file + ": " + d.what);
            fs::remove_all(saves + "Case");
            fs::copy(saves + "Base", saves + "Case");
            WriteAll(saves + "Case/" + file, d.edit(ReadAll(saves + "Base/" + file)));
            SealSaveFolder(saves + "Case", "0");
            base.ClearLog();
            EXPECT_THROW(ReadSaveFolder("Case"), std::exception);
            // Refused by the check, not by an allocation that failed.
            const std::string log = base.Log();
            EXPECT_NE(log.find("\nERROR: Damaged save: " + file + ": "), std::string::npos) << log;
            EXPECT_NE(log.find(" the rest of the file could hold"), std::string::npos) << log;
        }
    }
}

// The map's cell values at and past the ends of their ranges, put in the world before it is
// saved: a save holding one past its range is refused, one at its limits loads with every cell
// in range and plays on.
TEST(SaveDamage, MapCellValuesPastTheirRangesAreRefusedAndAtTheirLimitsLoad)
{
    EngineKit base;
    StartWorld(base, 1234);
    LocalMap& map = *base.Ptrs().m_localMap;
    LayerWater& water = map.m_waterLayer;
    LayerGround& ground = map.m_groundLayer;
    const int x = 6;
    const int y = 5;
    const int levels = ground.GetLevelCount(x, y);
    struct Field {
        const char* what;
        std::function<int()> get;
        std::function<void(int)> set;
        int low;
        int high;
    };
    const Field fields[] = {
        {"water", [&] { return water.GetWater(x, y); },
         [&](int v) { water.m_surfaceWater.Set(x, y, v); }, 0, kMaxCellUnits},
        {"ice", [&] { return water.GetIce(x, y); }, [&](int v) { water.m_ice.Set(x, y, v); }, 0,
         kMaxCellUnits},
        {"saturation", [&] { return water.GetSaturation(x, y); },
         [&](int v) { water.m_saturation.Set(x, y, v); }, 0, kMaxCellUnits},
        {"fertility", [&] { return ground.GetFertility(x, y); },
         [&](int v) { ground.SetFertility(x, y, v); }, -kMaxCellFertility, kMaxCellFertility},
        {"extraction", [&] { return ground.GetExtractable(x, y); },
         [&](int v) { ground.SetExtractable(x, y, v); }, -kMaxCellExtraction, kMaxCellExtraction},
        // A cell's height is the count of its stack's levels.
        {"height", [&] { return ground.GetHeight(x, y); },
         [&](int v) {
             // Down to 0 in halves: the least int has no negative.
             const int height = ground.GetHeight(x, y);
             ground.AddHeight(x, y, -(height / 2));
             ground.AddHeight(x, y, -(height - height / 2));
             ground.AddHeight(x, y, v);
         },
         levels, levels},
    };
    const int most = std::numeric_limits<int>::max();
    const int least = std::numeric_limits<int>::min();
    EngineKit loader; // the working folder from here on: the base world saves into it
    for (const Field& field : fields) {
        const int kept = field.get();
        for (const int value :
             {field.low - 1, field.low, field.high, field.high + 1, most, least}) {
            SCOPED_TRACE(std::string(field.what) + " set to " + std::to_string(value));
            field.set(value);
            base.engine->SaveGame("Case");
            field.set(kept);
            loader.ClearLog();
            const bool inRange = value >= field.low && value <= field.high;
            if (!inRange) {
                EXPECT_THROW(loader.LoadGame("Case"), std::exception);
                EXPECT_NE(loader.Log().find("ERROR: Map save holds a cell value out of range: " +
                                            std::string(field.what) + " "),
                          std::string::npos)
                    << loader.Log();
                continue;
            }
            loader.LoadGame("Case");
            const LocalMap& loaded = *loader.Ptrs().m_localMap;
            for (int cx = 0; cx < loaded.m_mapData.m_size.x; ++cx) {
                for (int cy = 0; cy < loaded.m_mapData.m_size.y; ++cy) {
                    const LayerWater& w = loaded.m_waterLayer;
                    const LayerGround& g = loaded.m_groundLayer;
                    for (const int units :
                         {w.GetWater(cx, cy), w.GetIce(cx, cy), w.GetSaturation(cx, cy)}) {
                        ASSERT_GE(units, 0);
                        ASSERT_LE(units, kMaxCellUnits);
                    }
                    ASSERT_LE(std::abs(g.GetFertility(cx, cy)), kMaxCellFertility);
                    ASSERT_LE(std::abs(g.GetExtractable(cx, cy)), kMaxCellExtraction);
                    ASSERT_EQ(g.GetHeight(cx, cy), g.GetLevelCount(cx, cy));
                }
            }
            loader.engine->SetUserPause(false);
            loader.engine->SetUpdateFPSTarget(0);
            // Past the water's flow (every few ticks) and its fill from the water table (90).
            for (int i = 0; i < 100; ++i)
                ASSERT_TRUE(loader.Pass());
        }
    }
}

// Each grid of the map file damaged in its counts is refused or loads into a world that plays on.
TEST(SaveDamage, DamagedMapGridsAreRefusedOrLoadIntoAWorldThatPlays)
{
    MemoryCap cap(std::size_t(3) << 29);
    EngineKit base;
    StartWorld(base, 1234);
    base.engine->SaveGame("Base");
    const std::string mapFile = kSaveFiles[std::size_t(SaveFile::eMap)];
    const sf::Vector2i size = base.Ptrs().m_localMap->m_mapData.m_size;
    const std::vector<Damage> damages =
        MapGridDamages(mapFile, ReadAll(base.dir.Path() + "/saves/Base/" + mapFile),
                       std::size_t(size.x) * std::size_t(size.y));
    ASSERT_GE(damages.size(), 20u) << "the map file's grids were not found";
    ExpectRefusedOrPlaying(base, damages, 5);
}

// The task file and the task goals' records of members at work: each damage is refused or loads
// into a world that plays on, the tasks and goals mended.
TEST(SaveDamage, DamagedTasksAndTaskGoalsAreRefusedOrLoadIntoAWorldThatPlays)
{
    MemoryCap cap(std::size_t(3) << 29);
    EngineKit base;
    StartTaskWorld(base);
    int working = 0;
    for (const auto& task : base.Ptrs().m_taskManager->GetAssignedTasks())
        working += task->m_assignee != -1;
    ASSERT_GE(working, 3) << "too few members at work for the goals' records";
    base.engine->SaveGame("Base");
    const std::string saves = base.dir.Path() + "/saves/";
    const std::string taskFile = kSaveFiles[std::size_t(SaveFile::eTasks)];
    const std::string objectFile = kSaveFiles[std::size_t(SaveFile::eObjects)];
    const std::string tasks = ReadAll(saves + "Base/" + taskFile);
    std::vector<Damage> damages = DamagesOf(taskFile, SaveFile::eTasks, tasks, tasks);
    for (Damage& d : TaskFileDamages(taskFile, tasks))
        damages.push_back(std::move(d));
    for (Damage& d : TaskGoalDamages(objectFile, ReadAll(saves + "Base/" + objectFile)))
        damages.push_back(std::move(d));
    ExpectRefusedOrPlaying(base, damages, 30);
}
