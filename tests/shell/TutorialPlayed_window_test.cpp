// The tutorial played to its end as a new player plays it: "Yes" at the first-time prompt, then
// every step's panel read and closed with its own button, and what its text asks done on the map
// and the HUD with the mouse and the keys alone. Each step has a bound of game time for its
// objective; the run prints what each took and fails at the first step that does not complete.
// At "TutEnd" the tribe lives.

#include "PlayedGameKit.h"

#include "ai/framework/GoalThink.h"
#include "core/HexGeometry.h"
#include "creatures/Human.h"
#include "events/AchieveMg.h"
#include "events/EventsM.h"
#include "events/Objective.h"
#include "objects/core/VGO.h"
#include "objects/manager/GOM.h"
#include "panels/hud/EventsPanel.h"
#include "panels/hud/MapMenu.h"
#include "panels/manage/StockPanel.h"
#include "panels/manage/TaskPanel.h"
#include "panels/query/QueryPanel.h"
#include "panels/side/SideSubMenu.h"
#include "shell/GameInput.h"
#include "shell/Options.h"
#include "support/CampSite.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

using played_test::Middle;
using played_test::PlayedGame;

namespace {

// The tutorial world is the prompt's; only its seed is fixed, so that every run meets the same
// land.
constexpr int kSeed = 20250611;
// What a step of the founders' walk to the camp weighs against the goods around it.
constexpr int kWalkCost = 1;
// The farthest from the camp the player sends hunters.
constexpr int kHuntReach = 30;
// The game hunted: its hides make the leggings.
const std::string kPrey = "Deer";
// The hunts the player sends out before giving up.
constexpr int kHunts = 8;

struct TutorialPlayer : PlayedGame {
    std::vector<std::string> read; // the steps whose panels the player read, in order
    sf::Vector2i camp{-1, -1};

    const LocalMap& Map() const { return *Ptrs().m_localMap; }
    GOM& Objects() const { return *Ptrs().m_gom; }
    TaskManager& Tasks() const { return *Ptrs().m_taskManager; }
    UserTribe& Tribe() const { return *Ptrs().m_gom->m_tribeM.m_userTribe; }
    AchieveMg& Goals() const { return *Ptrs().m_achieveMg; }
    int Tick() const { return Ptrs().m_counter->GetTick(); }

    // --- reading

    // Every open panel read and closed with its "Close".
    void ReadPanels()
    {
        for (int i = 0; i < 16 && Hud().GetEventsPanel() != nullptr; ++i) {
            read.push_back(Hud().GetEventsPanel()->GetEvent().m_key);
            ClickOn(Hud().GetEventsPanel()->GetButton1());
        }
    }
    bool HasRead(const std::string& key) const
    {
        return std::find(read.begin(), read.end(), key) != read.end();
    }
    // Plays on a second at a time, reading what opens, until `done` holds; the ticks it took,
    // or -1 when it did not within `bound`.
    int PlayUntil(const std::function<bool()>& done, int bound)
    {
        const int start = Tick();
        // Bounded in passes too: a game that stands still (paused for good) runs out as well.
        for (int pass = 0; pass <= bound; pass += played_test::kTicksPerSecond) {
            ReadPanels();
            if (done())
                return Tick() - start;
            Play(played_test::kTicksPerSecond);
        }
        return -1;
    }

    // --- looking and pointing

    // The point of the minimap over the cell.
    sf::Vector2f MinimapPoint(sf::Vector2i cell) const
    {
        const sf::FloatRect image = Hud().m_miniMap.GetImageBounds();
        const sf::Vector2i size = Map().m_mapData.m_size;
        return sf::Vector2f(image.left + (cell.x + 0.5f) * image.width / size.x,
                            image.top + (cell.y + 0.5f) * image.height / size.y);
    }
    // The cell's middle lies in the window, over the map and no HUD.
    bool IsShown(sf::Vector2i cell) { return IsClear(CellPoint(cell)); }
    bool IsClear(sf::Vector2f p)
    {
        const sf::Vector2f origin(Window().getPosition());
        const sf::Vector2f size(Window().getSize());
        if (p.x < origin.x + 4 || p.y < origin.y + 4 || p.x > origin.x + size.x - 4 ||
            p.y > origin.y + size.y - 4)
            return false;
        gm.GetClicker()->MoveTo(p);
        return engine->GetGameInput()->IsMouseOverMap() == 1 &&
               Hud().GetWindowAt(*gm.GetClicker()) == UI::Window::eNone;
    }
    // The view brought onto the cell, as the player does: a click on the minimap.
    void Show(sf::Vector2i cell)
    {
        if (!IsShown(cell))
            ClickAt(MinimapPoint(cell));
    }
    void Click(sf::Vector2i cell)
    {
        Show(cell);
        ClickCell(cell);
    }
    void RightClickMap()
    {
        Show(camp);
        ClickCell(camp, sf::Mouse::Right);
    }
    void SideButton(int mode) { ClickOn(Hud().m_uiState.GetButtons().FindItem(mode).button); }
    void ManageButton(const std::string& name)
    {
        ClickOn(Hud().m_manageBar.GetManageButtons().FindItem(name).button);
    }
    // A mode's marks on the cells, then a right click back to select mode.
    void Mark(int mode, const std::vector<sf::Vector2i>& cells)
    {
        SideButton(mode);
        ReadPanels();
        for (const sf::Vector2i& cell : cells)
            Click(cell);
        RightClickMap();
    }
    // An entry of the open side sub-menu's list.
    template <class List, class Value> void ClickEntry(const List& list, const Value& value)
    {
        const auto entry = list.FindItem(value);
        ASSERT_NE(entry.button, nullptr);
        ClickOn(entry.button);
    }

    // --- the land

    bool InArea(sf::Vector2i cell) const { return Tribe().IsInInfluence(cell.x, cell.y); }
    // The cells of the area holding an object that `wants`, nearest the camp first.
    std::vector<sf::Vector2i> AreaCellsWith(const std::function<bool(const VGO&)>& wants,
                                            std::size_t most = 1000) const
    {
        std::vector<sf::Vector2i> cells;
        for (const sf::Vector2i& cell : Tribe().GetInfluenceCells()) {
            for (int id : Map().m_cells[cell.x][cell.y].GetObjectIDs()) {
                const auto object = Objects().GetObject(id);
                if (object && wants(*object)) {
                    cells.push_back(cell);
                    break;
                }
            }
            const auto building = Map().m_cells[cell.x][cell.y].GetBuilding();
            if (building && wants(*building) &&
                std::find(cells.begin(), cells.end(), cell) == cells.end())
                cells.push_back(cell);
        }
        std::sort(cells.begin(), cells.end(), [&](sf::Vector2i a, sf::Vector2i b) {
            return HexDistance(a.x, a.y, camp.x, camp.y) < HexDistance(b.x, b.y, camp.x, camp.y);
        });
        if (cells.size() > most)
            cells.resize(most);
        return cells;
    }
    static std::function<bool(const VGO&)> OfType(const std::string& type)
    {
        return [type](const VGO& o) { return o.GetObjInfo().m_type == type && !o.IsDead(); };
    }
    static std::function<bool(const VGO&)> Kind(const ObjInfo& kind)
    {
        return [kind](const VGO& o) { return o.GetObjInfo() == kind && !o.IsDead(); };
    }
    // Free dry cells of the area near the camp, nearest first.
    std::vector<sf::Vector2i> FreeCells(std::size_t count) const
    {
        std::vector<sf::Vector2i> cells;
        for (const sf::Vector2i& cell : Tribe().GetInfluenceCells()) {
            if (cell != camp && testing_support::IsFreeDry(Map(), cell.x, cell.y) &&
                HexDistance(cell.x, cell.y, camp.x, camp.y) >= 2)
                cells.push_back(cell);
        }
        std::sort(cells.begin(), cells.end(), [&](sf::Vector2i a, sf::Vector2i b) {
            return HexDistance(a.x, a.y, camp.x, camp.y) < HexDistance(b.x, b.y, camp.x, camp.y);
        });
        cells.resize(std::min(count, cells.size()));
        return cells;
    }
    bool Done(const std::string& step) const { return Goals().IsNamedObjectiveComplete(step); }
    // What a stuck step leaves: the window, the objectives, the members.
    void ReportStuck(const std::string& step)
    {
        Shoot("stuck-" + step);
        for (const Objective& o : Goals().GetObjectives())
            std::cout << "  objective " << o.m_achievement.GetName() << " "
                      << o.m_achievement.GetProgress() << "/" << o.m_achievement.GetTarget()
                      << std::endl;
        for (const auto& t : Tasks().GetAllTasks())
            std::cout << "  task " << t->m_taskType << " at " << t->GetCell().x << ","
                      << t->GetCell().y << " " << t->GetStatus() << " " << t->GetObjectName()
                      << std::endl;
        for (const auto& m : Tribe().GetMemberObjects()) {
            const auto* h = dynamic_cast<const Human*>(m.get());
            std::cout << "  member " << m->m_id << " at " << m->GetPos().x << "," << m->GetPos().y
                      << " goal " << h->GetBrain()->GetTopGoalType() << " task " << h->GetTaskID()
                      << " food " << h->m_needs.m_food << " water " << h->m_needs.m_water
                      << std::endl;
        }
    }

    // --- the steps' work

    // Where a player starting the tutorial camps: dry free ground two to six steps from water,
    // with what the first steps need within the meeting point's reach (bushes, trees, a rock,
    // flint), weighed against the founders' walk from the edge where they came in.
    sf::Vector2i ChooseCamp() const
    {
        const auto water = testing_support::CellsWhere(
            Map(), [&](sf::Vector2i c) { return Map().m_waterLayer.GetWater(c.x, c.y) > 0; });
        std::vector<std::pair<sf::Vector2i, int>> goods; // cell, worth
        Objects().AnyObject([&](const VGO& o) {
            const std::string type = o.GetObjInfo().m_type;
            const int worth = type == "Bush"      ? 1
                              : type == "Tree"    ? 1
                              : type == "Rock"    ? 6
                              : type == "Deposit" ? 6
                                                  : 0;
            if (worth > 0 && !o.IsInContainer())
                goods.emplace_back(o.GetPos(), worth);
            return false;
        });
        std::vector<sf::Vector2i> founders;
        for (const auto& member : Tribe().GetMemberObjects())
            founders.push_back(member->GetPos());
        sf::Vector2i best(-1, -1);
        int bestScore = -(1 << 30);
        testing_support::ForEachCell(Map(), [&](sf::Vector2i cell) {
            if (!testing_support::IsFreeDry(Map(), cell.x, cell.y))
                return;
            const int steps = testing_support::Nearest(cell, water);
            if (steps < 2 || steps > 6)
                return;
            int score = -kWalkCost * testing_support::Nearest(cell, founders);
            for (const auto& [at, worth] : goods)
                score += HexDistance(at.x, at.y, cell.x, cell.y) <= testing_support::kMeetingReach
                             ? worth
                             : 0;
            if (score > bestScore) {
                bestScore = score;
                best = cell;
            }
        });
        return best;
    }
    void PlaceMeetingPoint()
    {
        camp = ChooseCamp();
        ASSERT_TRUE(Map().IsInMap(camp.x, camp.y)) << "no camp on the map";
        SideButton(9);
        ReadPanels(); // the step is done by the button: the next one opens
        Click(camp);
        Play(2);
        ASSERT_EQ(Tribe().GetMeetingPoint(), camp);
        RightClickMap();
    }
    // The water cells nearest the camp.
    std::vector<sf::Vector2i> WaterNearCamp(std::size_t count) const
    {
        auto water = testing_support::CellsWhere(
            Map(), [&](sf::Vector2i c) { return Map().m_waterLayer.GetWater(c.x, c.y) > 0; });
        std::sort(water.begin(), water.end(), [&](sf::Vector2i a, sf::Vector2i b) {
            return HexDistance(a.x, a.y, camp.x, camp.y) < HexDistance(b.x, b.y, camp.x, camp.y);
        });
        water.resize(std::min(count, water.size()));
        return water;
    }
    void MarkWater()
    {
        SideButton(14);
        ClickEntry(Hud().m_uiState.GetSubMenu()->GetModeList(), 15);
        for (const sf::Vector2i& cell : WaterNearCamp(8))
            Click(cell);
        RightClickMap();
    }
    // The berry bushes nearest the camp, a few: their berries are carried in one by one.
    void GatherFood(std::size_t bushes = 4)
    {
        Mark(8, AreaCellsWith(
                    [&](const VGO& o) {
                        return o.GetObjInfo().m_type == "Bush" && o.IsGatherable() &&
                               o.GetObjInfo().m_name != "Yarrow";
                    },
                    bushes));
    }
    // The extract page's "Allow Digging" ticked, as the bare ground gives stone only then.
    void AllowDigging()
    {
        const SideSubMenu* menu = Hud().m_uiState.GetSubMenu();
        ASSERT_NE(menu, nullptr);
        const auto box = menu->GetOptionList().FindItem("ExGroundAllowed");
        ASSERT_NE(box.button, nullptr);
        if (!box.button->IsChecked())
            ClickOn(box.button);
    }
    void BuildStoragePit()
    {
        // Its log from a tree, its stone dug from the bare ground, then the pit itself.
        SideButton(3);
        AllowDigging();
        Click(AreaCellsWith(OfType("Tree"), 1).at(0));
        for (const sf::Vector2i& cell : FreeCells(4))
            Click(cell);
        RightClickMap();
        SideButton(6);
        ClickEntry(Hud().m_uiState.GetSubMenu()->GetBuildList(), ObjInfo("Pit", "Storage"));
        Click(FreeCells(6).at(5));
        RightClickMap();
    }
    StockPanel* OpenStockPanel()
    {
        ManageButton("UIMStockPanel");
        ReadPanels();
        return dynamic_cast<StockPanel*>(Hud().GetManagePanel());
    }
    void MakeTwigPile()
    {
        StockPanel* panel = OpenStockPanel();
        ASSERT_NE(panel, nullptr);
        ClickEntry(panel->GetTabs(), static_cast<int>(StockPanel::ePiles));
        ReadPanels();
        ClickEntry(panel->GetPileList(), -1); // "New stockpile"
        const int pile = panel->GetPileList().GetItems().back().value;
        ClickEntry(panel->GetPileList(), pile);
        if (!Tribe().GetStockpile(pile)->IsAllowed(ObjInfo("Wood", "Twig"))) {
            ClickEntry(panel->GetCategoryList(), ObjType::eWood);
            ClickEntry(panel->GetNameList(), ObjInfo("Wood", "Twig"));
        }
        ReadPanels();
        ClickOn(panel->GetDesignateButton());
        Frame();
        for (const sf::Vector2i& cell : FreeCells(20))
            if (!Tribe().IsStockpileCell(cell.x, cell.y) && pileCells.size() < 10) {
                Click(cell);
                pileCells.push_back(cell);
            }
        RightClickMap();
    }
    void GatherTwigs()
    {
        Mark(8,
             AreaCellsWith(
                 [](const VGO& o) { return o.GetObjInfo().m_type == "Tree" && o.IsGatherable(); },
                 6));
    }
    void LightCampFire() { Mark(2, {camp}); }
    void CombatButton() { ClickOn(Hud().m_uiState.GetCombatButton()); }

    // The desktop point of a world point, through the camera.
    sf::Vector2f DesktopPoint(sf::Vector2f world) const
    {
        return (world - View().GetViewTopLeft()) / View().GetZoom() +
               sf::Vector2f(View().GetWindowPosition());
    }
    // A member boxed by the combat mode's drag over its picture.
    void BoxSelect(const VGO& member)
    {
        Show(member.GetPos());
        const sf::FloatRect picture = member.GetDrawRect();
        MoveTo(DesktopPoint(sf::Vector2f(picture.left + 1, picture.top + 1)));
        Press();
        MoveTo(DesktopPoint(
            sf::Vector2f(picture.left + picture.width / 2, picture.top + picture.height / 2)));
        Release();
    }
    // The deer nearest the camp, if one roams within a hunt's reach of it.
    boost::shared_ptr<VGO> NearbyGame() const
    {
        boost::shared_ptr<VGO> nearest;
        int best = kHuntReach + 1;
        for (int id : Objects().GetAnimalIDs()) {
            const auto animal = Objects().GetObject(id);
            if (!animal || animal->IsDead() || animal->m_category != ObjType::eMammal ||
                animal->GetObjInfo().m_type != kPrey)
                continue;
            const sf::Vector2i at = animal->GetPos();
            const int d = HexDistance(at.x, at.y, camp.x, camp.y);
            if (d < best) {
                best = d;
                nearest = animal;
            }
        }
        return nearest;
    }
    // Two members boxed and sent after the nearest deer: a right click on it opens the target
    // menu, whose entry orders the attack.
    void OrderAttack()
    {
        // The herds come and go: the player waits for one near the camp out of combat mode, where
        // the members see to their needs.
        if (NearbyGame() == nullptr) {
            CombatButton();
            ASSERT_GE(PlayUntil([&] { return NearbyGame() != nullptr; }, 43200), 0)
                << "no deer came near the camp";
            CombatButton();
        }
        const boost::shared_ptr<VGO> deer = NearbyGame();
        // A box around a member, then the button that takes them all: the whole tribe hunts.
        BoxSelect(*Tribe().GetMemberObjects().front());
        ASSERT_FALSE(Objects().m_combatSelection.GetSelectedIDs().empty());
        SideButton(21);
        // The selection's window, over the minimap, closed first.
        if (const QueryPanel* query = Hud().m_manageBar.GetQueryPanel())
            ClickOn(query->GetCloseButton());
        const sf::FloatRect picture = deer->GetDrawRect();
        const sf::Vector2f middle(picture.left + picture.width / 2,
                                  picture.top + picture.height / 2);
        if (!IsClear(DesktopPoint(middle)))
            ClickAt(MinimapPoint(deer->GetPos()));
        ASSERT_TRUE(IsClear(DesktopPoint(middle)));
        ClickAt(DesktopPoint(middle), sf::Mouse::Right);
        ASSERT_TRUE(Hud().m_mapMenu) << "no target menu";
        ClickEntry(Hud().m_mapMenu->GetObjects(), deer->m_id);
        prey = deer->m_id;
        preyAt = deer->GetPos();
    }
    // The cell nearest the camp where something lies that can be carried, marked to be stored.
    void StoreObjects()
    {
        std::vector<sf::Vector2i> cells;
        for (const sf::Vector2i& cell : Tribe().GetInfluenceCells())
            if (!Tasks().GetObjectIdsAt(cell.x, cell.y).empty())
                cells.push_back(cell);
        ASSERT_FALSE(cells.empty()) << "nothing lies about to store";
        Mark(25,
             {*std::min_element(cells.begin(), cells.end(), [&](sf::Vector2i a, sf::Vector2i b) {
                 return HexDistance(a.x, a.y, camp.x, camp.y) <
                        HexDistance(b.x, b.y, camp.x, camp.y);
             })});
    }
    // Where the hunted deer's carcass lies, once it lies.
    std::vector<sf::Vector2i> PreyCarcass() const
    {
        std::vector<sf::Vector2i> cells;
        const auto deer = Objects().GetObject(prey);
        if (deer && !deer->IsDead())
            return cells;
        Objects().AnyObject([&](const VGO& o) {
            if (o.m_category == ObjType::eCarcass && o.GetObjInfo().m_name == kPrey &&
                HexDistance(o.GetPos().x, o.GetPos().y, preyAt.x, preyAt.y) <= 3)
                cells.push_back(o.GetPos());
            return false;
        });
        return cells;
    }
    // Some member still goes after the game it was ordered to attack.
    bool Hunting() const
    {
        for (const auto& m : Tribe().GetMemberObjects())
            if (dynamic_cast<const Human*>(m.get())->IsPursuingGoal(GoalType::eDirectCombat))
                return true;
        return false;
    }
    // The hunt followed until the deer falls; when the hunters give up, the player sends them
    // again. Then the carcass is marked.
    void Butcher()
    {
        for (int hunt = 0; hunt < kHunts && PreyCarcass().empty(); ++hunt) {
            if (hunt > 0) {
                CombatButton();
                OrderAttack();
                CombatButton();
            }
            Play(played_test::kTicksPerSecond); // the hunters take up the order
            PlayUntil(
                [&] {
                    if (const auto deer = Objects().GetObject(prey); deer && !deer->IsDead())
                        preyAt = deer->GetPos();
                    return !PreyCarcass().empty() || !Hunting();
                },
                7200);
        }
        ASSERT_FALSE(PreyCarcass().empty())
            << "the hunts brought no carcass; the deer lives at " << preyAt.x << "," << preyAt.y;
        Mark(4, PreyCarcass());
    }
    // The cells nearest the camp that hold what `holds` looks for, anywhere on the map.
    std::vector<sf::Vector2i> NearestCamp(const std::function<bool(sf::Vector2i)>& holds) const
    {
        std::vector<sf::Vector2i> cells = testing_support::CellsWhere(Map(), holds);
        std::sort(cells.begin(), cells.end(), [&](sf::Vector2i a, sf::Vector2i b) {
            return HexDistance(a.x, a.y, camp.x, camp.y) < HexDistance(b.x, b.y, camp.x, camp.y);
        });
        return cells;
    }
    bool Holds(sf::Vector2i cell, const ObjInfo& kind) const
    {
        for (int id : Map().m_cells[cell.x][cell.y].GetObjectIDs()) {
            const auto o = Objects().GetObject(id);
            if (o && o->GetObjInfo() == kind)
                return true;
        }
        return false;
    }
    // Sandy ground dug for its flint, or a flint deposit, whichever lies nearer the camp.
    void ExtractFlint()
    {
        const auto flint = NearestCamp([&](sf::Vector2i c) {
            return (Map().m_groundLayer.GetGroundNameAt(c.x, c.y) == "Sand" &&
                    testing_support::IsFreeDry(Map(), c.x, c.y)) ||
                   Holds(c, ObjInfo("Deposit", "Flint"));
        });
        ASSERT_FALSE(flint.empty()) << "no flint on the map";
        SideButton(3);
        AllowDigging();
        Click(flint.front());
        RightClickMap();
    }
    // The chunk, wherever it lies, carried to a stockpile, where the crafters find it.
    void StoreFlint()
    {
        const auto cells = NearestCamp([&](sf::Vector2i c) {
            return Holds(c, ObjInfo("Chunk", "Flint")) && !Tribe().IsStockpileCell(c.x, c.y);
        });
        if (!cells.empty())
            Mark(25, {cells.front()});
    }
    TaskPanel* OpenCrafting()
    {
        ManageButton("UIMTaskPanel");
        ReadPanels();
        auto* panel = dynamic_cast<TaskPanel*>(Hud().GetManagePanel());
        if (panel != nullptr && panel->GetTab() != TaskPanel::eCrafting)
            ClickEntry(panel->GetTabList(), static_cast<int>(TaskPanel::eCrafting));
        return panel;
    }
    // The kinds ordered from the crafting tab, by their category's button, then Escape.
    void Craft(ObjType::Type category, const std::vector<ObjInfo>& kinds)
    {
        TaskPanel* panel = OpenCrafting();
        ASSERT_NE(panel, nullptr);
        for (const auto& entry : panel->GetCategoryList().GetItems()) {
            const auto& types = entry.value;
            if (std::find(types.begin(), types.end(), category) != types.end()) {
                ClickOn(entry.button);
                break;
            }
        }
        for (const ObjInfo& kind : kinds)
            ClickEntry(panel->GetCraftList(), kind);
        Tap(sf::Keyboard::Escape);
    }
    // A chunk carried from far off is left at the area's edge, out of the crafters' sight: it is
    // marked once more, then the knife ordered.
    void CraftKnife()
    {
        StoreFlint();
        Craft(ObjType::eWeapon, {ObjInfo("Knife", "Stone")});
    }
    // Food and more work marked, for the prosperity they bring.
    void Prosper() { GatherFood(12); }
    // The leggings, cut from the butchered deer's hides.
    void CraftClothes()
    {
        Craft(ObjType::eClothing, {ObjInfo("Legging", "Left"), ObjInfo("Legging", "Right")});
    }
    // The area grown at its rim, one cell beyond it at a time.
    void ExpandInfluence()
    {
        SideButton(14);
        ClickEntry(Hud().m_uiState.GetSubMenu()->GetModeList(), 22);
        const int target = Tribe().GetInfluenceArea() + 8;
        for (int tries = 0; tries < 12 && Tribe().GetInfluenceArea() < target; ++tries) {
            sf::Vector2i rim(-1, -1);
            for (const sf::Vector2i& cell : Tribe().GetInfluenceCells())
                for (const sf::Vector2i& next : Map().GetNeighbourCells(cell.x, cell.y))
                    if (!InArea(next) && Map().IsPassable(next.x, next.y) && IsShown(next))
                        rim = next;
            if (!Map().IsInMap(rim.x, rim.y))
                break;
            Click(rim);
        }
        RightClickMap();
    }
    void PlaceHut()
    {
        SideButton(6);
        ClickEntry(Hud().m_uiState.GetSubMenu()->GetBuildList(), ObjInfo("Hut", "Grass"));
        hutSite = FreeCells(12).at(11);
        Click(hutSite);
        RightClickMap();
    }
    // The hut's site clicked in select mode: its menu lists the task, whose entry opens it.
    void OpenTaskFromMenu()
    {
        Click(hutSite);
        ASSERT_TRUE(Hud().m_mapMenu) << "no map menu";
        const auto& tasks = Hud().m_mapMenu->GetTasks().GetItems();
        ASSERT_FALSE(tasks.empty()) << "the menu lists no task";
        ClickOn(tasks.front().button);
    }
    sf::Vector2i hutSite{-1, -1};
    std::vector<sf::Vector2i> pileCells;
    int prey = -1;
    sf::Vector2i preyAt{-1, -1};
};

struct Step {
    const char* key;
    int bound; // game ticks its objective may take after its panel was read
    std::function<void(TutorialPlayer&)> act;
};

} // namespace

TEST(TutorialPlayed, FromTheFirstTimePromptToItsEndByMouseAndKeysAlone)
{
    TutorialPlayer player;
    player.gm.GetOptions()->mapScroll = 0; // the view moves where the player moves it
    player.gm.GetOptions()->autosave = 0;  // the test's game is not the game manager's
    player.AnswerThePromptYes();
    MapData world = player.gm.GetMapData();
    ASSERT_TRUE(world.m_isTutorial);
    world.m_seed = kSeed;
    player.StartGame(world, player.gm.GetTribeData());

    using P = TutorialPlayer;
    const std::vector<Step> steps = {
        {"TutMeeting", 60, [](P& p) { p.PlaceMeetingPoint(); }},
        {"TutWater", 600, [](P& p) { p.MarkWater(); }},
        {"TutHarvest", 7200, [](P& p) { p.GatherFood(); }},
        {"TutBuild", 14400, [](P& p) { p.BuildStoragePit(); }},
        {"TutStockpile", 600, [](P& p) { p.MakeTwigPile(); }},
        {"TutWood", 7200, [](P& p) { p.GatherTwigs(); }},
        {"TutFire", 3600, [](P& p) { p.LightCampFire(); }},
        {"TutEnterCombat", 60, [](P& p) { p.CombatButton(); }},
        {"TutCombatAttack", 60, [](P& p) { p.OrderAttack(); }},
        {"TutExitCombat", 60, [](P& p) { p.CombatButton(); }},
        {"TutStoreObjs", 60, [](P& p) { p.StoreObjects(); }},
        {"TutButcher", 60, [](P& p) { p.Butcher(); }},
        {"TutStone1", 21600, [](P& p) { p.ExtractFlint(); }},
        {"TutStone2", 7200, [](P& p) { p.StoreFlint(); }},
        {"TutCraft", 7200, [](P& p) { p.CraftKnife(); }},
        {"TutProsperity", 21600, [](P& p) { p.Prosper(); }},
        {"TutClothing", 14400, [](P& p) { p.CraftClothes(); }},
        {"TutInfluence", 600, [](P& p) { p.ExpandInfluence(); }},
        {"TutAdvBuilding", 600, [](P& p) { p.PlaceHut(); }},
        {"TutTaskMapMenu", 60, [](P& p) { p.OpenTaskFromMenu(); }},
    };
    for (const Step& step : steps) {
        const int shown = player.PlayUntil([&] { return player.HasRead(step.key); }, 7200);
        ASSERT_GE(shown, 0) << step.key << " never opened";
        step.act(player);
        ASSERT_FALSE(testing::Test::HasFatalFailure()) << step.key << ": the player was stuck";
        const int took = player.PlayUntil([&] { return player.Done(step.key); }, step.bound);
        std::cout << step.key << ": done " << took << " ticks after its panel (bound " << step.bound
                  << "), at tick " << player.Tick() << std::endl;
        if (took < 0)
            player.ReportStuck(step.key);
        ASSERT_GE(took, 0) << step.key << " not done within " << step.bound << " ticks";
    }
    // The last message read and closed: the end.
    ASSERT_GE(player.PlayUntil([&] { return player.HasRead("TutEnd"); }, 600), 0)
        << "TutEnd never opened";
    EXPECT_TRUE(player.Goals().HasFirstToWin());
    player.Shoot("tutorial-end");
    EXPECT_FALSE(player.Tribe().GetMembers().empty()) << "the tribe died";
}
