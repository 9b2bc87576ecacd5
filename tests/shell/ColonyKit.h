#pragma once

// A new quick-start game played as a sensible player plays it, through the mouse: the meeting
// point a few steps from drinking water, that water marked for the tribe, the fire lit and every
// bush and tree of the area marked for gathering, as the tutorial teaches; the gatherer renews
// the gathering every six game hours, the hunter each game day, when it also hunts the nearest
// game that flees, butchers every carcass and sets snares. Either may also mark huts as the
// tribe grows. It watches the founders (who is alive when, and what each died of), the births
// and the tribe's prosperity.

#include "InputKit.h"

#include "ai/framework/GoalType.h"
#include "core/HexGeometry.h"
#include "core/ObjType.h"
#include "creatures/CombatSelection.h"
#include "creatures/Human.h"
#include "objects/items/Consumable.h"
#include "objects/manager/GOM.h"
#include "panels/hud/MapMenu.h"
#include "panels/side/SideSubMenu.h"
#include "support/CampSite.h"
#include "support/QuickStart.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace colony_test {

// How far from every founder a player first looks for a camp.
constexpr int kFounderReach = 12;
// How far from the meeting point a player sends hunters, and how many after one animal.
constexpr int kHuntReach = 20;
constexpr int kHunters = 2;
// A player sends no hunter where a wolf or a bear roams this near, and sends members away from
// a bear half as near.
constexpr int kPredatorBerth = 12;
// A hunter is sent out only with its needs well met, and called back when one falls this low.
constexpr float kHunterNeeds = 50.f;
constexpr float kHomeNeeds = 30.f;
// A tick of the fastest game speed (120 a second).
const sf::Time kFastestTick = sf::microseconds(1000000 / 120);

// How the player plays: not at all past the meeting point, as the tutorial teaches, or that
// and the day's hunt.
enum class Player { eLeftAlone, eGatherer, eHunter };

inline MapData ColonyMap(int seed, sf::Vector2i size = {128, 64})
{
    MapData map = QuickStartMap();
    map.m_seed = seed;
    map.m_size = size;
    return map;
}

struct Founder {
    boost::shared_ptr<Human> member;
    int diedAt = -1; // the game day it died on, from 1
    std::string cause;
    bool foodNear = false;        // edible food lay within 20 steps when it died
    float waterWhenMarked = -1.f; // its water need when the player marked the water supply
};

struct ColonyKit : input_test::InputKit {
    explicit ColonyKit(const MapData& map) : InputKit(map, false)
    {
        kit.engine->SetUpdateFPSTarget(0);
        for (const auto& object : kit.Tribe().GetMemberObjects()) {
            if (const auto human = boost::dynamic_pointer_cast<Human>(object))
                founders.push_back(Founder{human, -1, "", false, -1.f});
        }
    }

    const LocalMap& Map() const { return *kit.Ptrs().m_localMap; }
    GOM& Objects() const { return *kit.Ptrs().m_gom; }
    TaskManager& Tasks() const { return *kit.Ptrs().m_taskManager; }
    int Tick() const { return kit.Clock().GetTick(); }
    int Day() const { return kit.Clock().GetTicksPerDay(); }

    // A click as the mouse sends it: press, one move, release.
    void ClickCell(sf::Vector2i cell)
    {
        MoveToCell(cell.x, cell.y);
        LeftPress();
        Move();
        LeftRelease();
    }

    // Where the player camps within `reach` of every founder: the gatherer as the tutorial
    // teaches, beside the water nearest them (testing_support::WaterSideCell); the others
    // weighing the bushes too (testing_support::CampCell).
    sf::Vector2i MeetingCell(int reach) const
    {
        std::vector<sf::Vector2i> at;
        for (const Founder& f : founders)
            at.push_back(f.member->GetPos());
        return player == Player::eGatherer ? testing_support::WaterSideCell(Map(), at, reach)
                                           : testing_support::CampCell(Map(), Objects(), at, reach);
    }

    // The player's first minutes: the meeting point (without which the game waits), then,
    // when played, the camp's work (Settle), at once or, for a player still reading the
    // tutorial's panels, `waterLate` ticks later as the days are played.
    void Found(Player how, int waterLate = 0)
    {
        player = how;
        settleAt = waterLate;
        for (int reach : {kFounderReach, 2 * kFounderReach, 1 << 20}) {
            meeting = MeetingCell(reach);
            if (Map().IsInMap(meeting.x, meeting.y))
                break;
        }
        ASSERT_TRUE(Map().IsInMap(meeting.x, meeting.y)) << "no meeting cell";
        SetMode(9);
        ClickCell(meeting);
        ASSERT_TRUE(kit.Pass());
        ASSERT_EQ(kit.Tribe().GetMeetingPoint(), meeting);
        if (player != Player::eLeftAlone && settleAt == 0)
            Settle();
    }

    // Ten water cells nearest the meeting point, the fire and the gathering, and the hunter's
    // snares and first hunt.
    void Settle()
    {
        settled = true;
        for (Founder& f : founders) {
            if (!HasDied(*f.member))
                f.waterWhenMarked = f.member->m_needs.m_water;
        }
        SetMode(15);
        for (const sf::Vector2i& water : testing_support::WaterNearest(Map(), meeting, 10))
            ClickCell(water);
        ASSERT_EQ(kit.Tribe().GetWaterSupplyCells().size(), 10u);

        LightFire();
        MarkGathering();
        if (player == Player::eHunter) {
            SetSnares();
            Hunt();
        }
    }

    // Two snares on free ground at the rim of the area, where game passes, built from the side
    // sub-menu's choice; the right click closes the sub-menu.
    void SetSnares()
    {
        Hud().m_uiState.OpenSubMenu(6).ChooseBuilding(ObjInfo("Trap", "Snare"));
        for (const sf::Vector2i& cell : kit.Tribe().GetInfluenceCells()) {
            if (snares.size() == 2)
                break;
            const bool apart =
                snares.empty() || HexDistance(snares[0].x, snares[0].y, cell.x, cell.y) >=
                                      testing_support::kMeetingReach;
            if (apart && testing_support::IsFreeDry(Map(), cell.x, cell.y) &&
                HexDistance(meeting.x, meeting.y, cell.x, cell.y) ==
                    testing_support::kMeetingReach) {
                ClickCell(cell);
                snares.push_back(cell);
            }
        }
        MoveToCell(meeting.x, meeting.y);
        RightPress();
        RightRelease();
    }

    // How many of the cells hold a building of the category.
    int Standing(const std::vector<sf::Vector2i>& cells, ObjType::Type category) const
    {
        int standing = 0;
        for (const sf::Vector2i& cell : cells) {
            const auto building = Map().m_cells[cell.x][cell.y].GetBuilding();
            standing += building && building->m_category == category;
        }
        return standing;
    }
    int SnaresStanding() const { return Standing(snares, ObjType::eTrap); }

    // Every sprung snare set again.
    void ResetSnares()
    {
        SetMode(26);
        for (const sf::Vector2i& cell : snares) {
            if (Tasks().GetTrapAt(cell.x, cell.y)) {
                ClickCell(cell);
                ++snaresReset;
            }
        }
    }

    // The camp fire on the meeting point, lit again once it has burnt out (and no one is on
    // the way to light it): it warms and cooks.
    void LightFire()
    {
        if (Tasks().GetFireValueAt(meeting.x, meeting.y) <= 0)
            return;
        for (int id : Map().m_cells[meeting.x][meeting.y].GetObjectIDs()) {
            const auto object = Objects().GetObject(id);
            if (object && object->m_category == ObjType::eFire && !object->IsDead())
                return;
        }
        SetMode(2);
        ClickCell(meeting);
    }

    // The day's hunt: the game that flees nearest the meeting point, each hunter taken by a drag
    // over its picture in combat mode and sent after it from the target menu the right click
    // opens. The menu's entries have no picture without art, so the chosen entry's own order is
    // given (`OrderAttack`, what its click does) once the menu lists the animal.
    void Hunt()
    {
        const boost::shared_ptr<VGO> prey = NearestPrey();
        if (!prey)
            return;
        const auto hunters = Hunters(*prey);
        if (hunters.empty())
            return;
        ++hunts;
        InCombatMode([&](CombatSelection& selection) {
            for (const boost::shared_ptr<Human>& hunter : hunters) {
                SelectByDrag(*hunter);
                const std::list<int> chosen = selection.GetSelectedIDs();
                if (std::find(chosen.begin(), chosen.end(), hunter->m_id) == chosen.end())
                    continue;
                MoveTo(input_test::PointOnCellOver(*prey, prey->GetPos()));
                RightPress();
                RightRelease();
                const auto& menu = Hud().m_mapMenu;
                if (!menu || menu->GetKind() != MapMenu::eSelectTarget)
                    continue;
                const std::vector<int> listed = menu->GetObjectIDs();
                if (std::find(listed.begin(), listed.end(), prey->m_id) == listed.end())
                    continue;
                selection.OrderAttack(prey);
                out.push_back(hunter);
                ++huntersSent;
            }
        });
    }

    // Hunters still after their game come back to the meeting point (a move order from the right
    // click on a cell with no animal) when `recall` says so; those home or done are let be.
    void CallBack(const std::function<bool(const Human&)>& recall)
    {
        std::vector<boost::shared_ptr<Human>> back, away;
        for (const boost::shared_ptr<Human>& hunter : out) {
            const bool hunting =
                hunter->m_ownPtr && !hunter->IsDead() &&
                (hunter->m_fight.HasOrderedTarget() || hunter->m_dCombatMod.HasOrders());
            if (hunting)
                (recall(*hunter) ? back : away).push_back(hunter);
        }
        out.swap(away);
        if (back.empty())
            return;
        InCombatMode([&](CombatSelection&) {
            for (const boost::shared_ptr<Human>& hunter : back) {
                SendTo(*hunter, meeting);
                ++recalled;
            }
        });
    }

    // A hunter in need is called back.
    void WatchHunters()
    {
        if (out.empty())
            return;
        CallBack([](const Human& hunter) {
            const NeedsM& needs = hunter.m_needs;
            return needs.m_food < kHomeNeeds || needs.m_water < kHomeNeeds ||
                   needs.m_sleep < kHomeNeeds;
        });
    }

    // The wolves and bears alive (or only the bears).
    std::vector<sf::Vector2i> Predators(bool bearsOnly = false)
    {
        std::vector<sf::Vector2i> at;
        for (int id : Objects().GetAnimalIDs()) {
            const boost::shared_ptr<VGO> animal = Objects().GetObject(id);
            if (!animal || animal->IsDead())
                continue;
            const std::string kind = animal->GetObjInfo().m_type;
            if (kind == "Bear" || (kind == "Wolf" && !bearsOnly))
                at.push_back(animal->GetPos());
        }
        return at;
    }

    // Members with a bear near, and no order yet, are sent away from it: each taken by a drag in
    // combat mode and right-clicked to the dry cell within reach farthest from it (a move order,
    // which also ends a fight or a hunt). A bear is slower than a member; a wolf is not, and
    // members are better fighting back a wolf than turning their backs on it.
    void WatchPredators()
    {
        const std::vector<sf::Vector2i> predators = Predators(true);
        if (predators.empty())
            return;
        std::vector<std::pair<boost::shared_ptr<Human>, sf::Vector2i>> away;
        for (const Founder& f : founders) {
            const Human& member = *f.member;
            if (f.diedAt >= 0 || member.IsDead() || member.m_dCombatMod.HasOrders())
                continue;
            const sf::Vector2i at = member.GetPos();
            for (const sf::Vector2i& predator : predators) {
                if (HexDistance(at.x, at.y, predator.x, predator.y) <= kPredatorBerth / 2) {
                    away.emplace_back(f.member, FarthestFrom(predator, at));
                    break;
                }
            }
        }
        if (away.empty())
            return;
        InCombatMode([&](CombatSelection&) {
            for (const auto& [member, cell] : away) {
                SendTo(*member, cell);
                ++sentAway;
            }
        });
    }

    // The dry passable cell within the meeting point's reach of `at` farthest from `from`.
    sf::Vector2i FarthestFrom(sf::Vector2i from, sf::Vector2i at) const
    {
        const int reach = testing_support::kMeetingReach;
        sf::Vector2i best = at;
        int farthest = HexDistance(at.x, at.y, from.x, from.y);
        for (int c = at.x - reach; c <= at.x + reach; ++c) {
            for (int r = at.y - reach; r <= at.y + reach; ++r) {
                if (!Map().IsInMap(c, r) || HexDistance(at.x, at.y, c, r) > reach ||
                    !Map().IsPassable(c, r) || Map().m_waterLayer.GetWater(c, r) > 0)
                    continue;
                const int d = HexDistance(c, r, from.x, from.y);
                if (d > farthest) {
                    farthest = d;
                    best = sf::Vector2i(c, r);
                }
            }
        }
        return best;
    }

    // The orders of `give`, in combat mode: select mode first (a drag in combat mode would also
    // paint the designation of a paint mode), then the combat button, and the button again.
    void InCombatMode(const std::function<void(CombatSelection&)>& give)
    {
        SetMode(1);
        UIState& side = Hud().m_uiState;
        side.ToggleCombatMode();
        give(Objects().m_combatSelection);
        side.ToggleCombatMode();
    }

    // A selected member's move order: the right click on a cell with no animal.
    void SendTo(const VGO& member, sf::Vector2i cell)
    {
        SelectByDrag(member);
        MoveToCell(cell.x, cell.y);
        RightPress();
        RightRelease();
    }

    // The drag of the combat mode over the member's picture, from its top left corner.
    void SelectByDrag(const VGO& member)
    {
        const sf::FloatRect picture = member.GetDrawRect();
        MoveTo(sf::Vector2f(picture.left + 1, picture.top + 1));
        LeftPress();
        MoveTo(sf::Vector2f(picture.left + picture.width / 2, picture.top + picture.height / 2));
        Move();
        LeftRelease();
    }

    // The living animal that flees (never fights back nor hunts) nearest the meeting point,
    // within the hunters' reach and with no wolf or bear near it.
    boost::shared_ptr<VGO> NearestPrey()
    {
        const std::vector<sf::Vector2i> predators = Predators();
        boost::shared_ptr<VGO> nearest;
        int best = kHuntReach + 1;
        for (int id : Objects().GetAnimalIDs()) {
            const boost::shared_ptr<VGO> animal = Objects().GetObject(id);
            if (!animal || animal->IsDead() || animal->m_category != ObjType::eMammal)
                continue;
            const std::string kind = animal->GetObjInfo().m_type;
            if (kind != "Deer" && kind != "Rabbit")
                continue;
            const sf::Vector2i p = animal->GetPos();
            const int d = HexDistance(meeting.x, meeting.y, p.x, p.y);
            const bool guarded =
                std::any_of(predators.begin(), predators.end(), [&](sf::Vector2i q) {
                    return HexDistance(p.x, p.y, q.x, q.y) <= kPredatorBerth;
                });
            if (d < best && !guarded) {
                best = d;
                nearest = animal;
            }
        }
        return nearest;
    }

    // The members fit to hunt nearest the animal, at most kHunters.
    std::vector<boost::shared_ptr<Human>> Hunters(const VGO& prey) const
    {
        std::multimap<int, boost::shared_ptr<Human>> fit;
        const sf::Vector2i p = prey.GetPos();
        for (const Founder& f : founders) {
            const Human& m = *f.member;
            if (f.diedAt >= 0 || m.IsDead() || m.m_needs.m_food < kHunterNeeds ||
                m.m_needs.m_water < kHunterNeeds || m.m_needs.m_sleep < kHunterNeeds)
                continue;
            const sf::Vector2i at = m.GetPos();
            fit.emplace(HexDistance(at.x, at.y, p.x, p.y), f.member);
        }
        std::vector<boost::shared_ptr<Human>> hunters;
        for (auto it = fit.begin(); it != fit.end() && static_cast<int>(hunters.size()) < kHunters;
             ++it)
            hunters.push_back(it->second);
        return hunters;
    }

    // Huts as the tribe grows: once a day, when every hut marked so far stands and the living
    // members are more than two to a hut, a grass hut on free dry ground two steps from the
    // meeting point, chosen on the build sub-menu, and the two trees nearest it marked for
    // their logs; the right click closes the sub-menu.
    void MarkHut()
    {
        const int standing = HutsStanding();
        const int members = static_cast<int>(kit.Tribe().GetMemberObjects().size());
        if (standing < static_cast<int>(huts.size()) || members <= 2 * standing)
            return;
        std::vector<sf::Vector2i> free;
        for (const sf::Vector2i& cell : kit.Tribe().GetInfluenceCells()) {
            if (HexDistance(meeting.x, meeting.y, cell.x, cell.y) == 2 &&
                testing_support::IsFreeDry(Map(), cell.x, cell.y) &&
                !Tasks().HasTaskOfTypeAt(TaskState::eConstruct, cell.x, cell.y))
                free.push_back(cell);
        }
        if (free.empty())
            return;
        const sf::Vector2i hut = free.front();
        Hud().m_uiState.OpenSubMenu(6).ChooseBuilding(ObjInfo("Hut", "Grass"));
        ClickCell(hut);
        MoveToCell(meeting.x, meeting.y);
        RightPress();
        RightRelease();
        huts.push_back(hut);
        std::multimap<int, sf::Vector2i> trees;
        for (const sf::Vector2i& cell : kit.Tribe().GetInfluenceCells()) {
            const auto tree = Tasks().GetExtractableAt(cell.x, cell.y);
            if (tree && tree->GetObjInfo().m_type == "Tree")
                trees.emplace(HexDistance(hut.x, hut.y, cell.x, cell.y), cell);
        }
        SetMode(3);
        int marked = 0;
        for (auto it = trees.begin(); it != trees.end() && marked < 2; ++it, ++marked)
            ClickCell(it->second);
    }

    int HutsStanding() const { return Standing(huts, ObjType::eHome); }

    // Gathering on every bush and tree of the area that shows none yet.
    void MarkGathering()
    {
        SetMode(8);
        for (const sf::Vector2i& cell : kit.Tribe().GetInfluenceCells()) {
            if (Tasks().GetGatherableAt(cell.x, cell.y))
                ClickCell(cell);
        }
    }

    // Butchering on every carcass of game within the hunters' reach that shows none yet; the
    // tribe's own dead are left for burial.
    void MarkButchering()
    {
        std::set<std::pair<int, int>> cells;
        Objects().AnyObject([&](const VGO& object) {
            const sf::Vector2i p = object.GetPos();
            if (object.m_category == ObjType::eCarcass && IsGame(object) &&
                HexDistance(meeting.x, meeting.y, p.x, p.y) <= kHuntReach)
                cells.emplace(p.x, p.y);
            return false;
        });
        SetMode(4);
        for (const auto& [column, row] : cells) {
            const auto carcass = Tasks().GetButcherableAt(column, row);
            if (carcass && IsGame(*carcass)) {
                ClickCell({column, row});
                ++butchered;
            }
        }
    }

    static bool IsGame(const VGO& carcass)
    {
        const std::string name = carcass.GetObjInfo().m_name;
        return name != "Human" && name != "Body";
    }

    int Alive() const
    {
        int alive = 0;
        for (const Founder& f : founders)
            alive += f.diedAt < 0;
        return alive;
    }

    // Something to eat that stills hunger (a herb does not).
    static bool IsFood(const VGO& object)
    {
        const auto* food = dynamic_cast<const Consumable*>(&object);
        return object.m_category == ObjType::eEdible && !object.IsDead() && food != nullptr &&
               food->GetHungerRev() > 0;
    }

    bool EdibleWithin(sf::Vector2i at, int steps)
    {
        return Objects().AnyObject([&](const VGO& object) {
            const sf::Vector2i p = object.GetPos();
            return IsFood(object) && HexDistance(at.x, at.y, p.x, p.y) <= steps;
        });
    }

    // Removed from the world, or dead where it lies; a member asleep in a hut carries the dead
    // flag too, and lives.
    static bool HasDied(const Human& member)
    {
        return !member.m_ownPtr || (member.IsDead() && member.GetContainerID() <= 0);
    }

    void NoteDeaths()
    {
        for (Founder& f : founders) {
            if (f.diedAt >= 0 || !HasDied(*f.member))
                continue;
            f.diedAt = day;
            f.cause = f.member->GetCauseOfDeath();
            f.foodNear = EdibleWithin(f.member->GetPos(), 20);
        }
    }

    // No food stays held for carrying past two game hours while a member starves beside it;
    // `heldSince` keeps, by object id, the tick that began.
    void WatchStoreHeldFood()
    {
        std::map<int, int> still;
        for (const auto& task : Tasks().GetAllTasks()) {
            if (task->m_taskType != TaskState::eStore)
                continue;
            const auto food = Objects().GetObject(task->taskObjectID);
            const boost::shared_ptr<Human> hungry = food ? HungryMemberNear(*food) : nullptr;
            if (!food || !IsFood(*food) || !hungry)
                continue;
            const auto was = heldSince.find(food->m_id);
            still[food->m_id] = was == heldSince.end() ? Tick() : was->second;
            EXPECT_LE(Tick() - still[food->m_id], 2 * kit.Clock().GetTicksPerHour())
                << "food " << food->m_id << " held for carrying beside a hungry member"
                << " (member " << hungry->m_id << ")";
        }
        heldSince.swap(still);
    }

    // A member starving beside the food: below 25 food, within 20 steps, awake, and neither
    // eating nor on its way to drink (thirst rightly comes first).
    boost::shared_ptr<Human> HungryMemberNear(const VGO& food) const
    {
        const sf::Vector2i p = food.GetPos();
        for (const auto& object : kit.Tribe().GetMemberObjects()) {
            const auto member = boost::dynamic_pointer_cast<Human>(object);
            const sf::Vector2i m = object->GetPos();
            if (member && member->m_needs.m_food < 25.f && HexDistance(m.x, m.y, p.x, p.y) <= 20 &&
                !member->IsPursuingGoal(GoalType::eSatisfySleep) &&
                !member->IsPursuingGoal(GoalType::eSatisfyHunger) &&
                !member->IsPursuingGoal(GoalType::eSatisfyThirst))
                return member;
        }
        return nullptr;
    }

    // Plays on for the days, renewing the work as the player does, or until `enough` holds at
    // the end of a day; the founders alive at the end of each listed day played.
    std::map<int, int> PlayDays(int days, const std::vector<int>& report,
                                const std::function<bool()>& enough = nullptr)
    {
        const bool played = player != Player::eLeftAlone;
        const int quarter = Day() / 4;
        int ticks = 0; // played since the meeting point
        std::map<int, int> alive;
        for (day = 1; day <= days && Alive() > 0; ++day) {
            if (builds && settled)
                MarkHut();
            if (player == Player::eHunter && settled && day > 1) {
                MarkGathering();
                MarkButchering();
                ResetSnares();
                CallBack([](const Human&) { return true; }); // a hunt lasts a day at most
                Hunt();
            }
            for (int i = 0; i < Day(); ++i) {
                // The hand-moved clock keeps the fastest speed's time: the once-a-second work
                // (the objectives among it) runs as it does in a game at that speed.
                kit.now += kFastestTick;
                if (!kit.Pass()) {
                    ADD_FAILURE() << "the logic pass stopped at tick " << Tick();
                    return alive;
                }
                if (played && !settled && ++ticks >= settleAt)
                    Settle();
                if (settled && i % quarter == 0) {
                    LightFire();
                    if (player == Player::eGatherer && (day > 1 || i > 0))
                        MarkGathering();
                }
                if (i % 30 == 0) {
                    NoteDeaths();
                    NoteGrowth();
                    if (player == Player::eHunter && settled) {
                        WatchHunters();
                        WatchPredators();
                    }
                    if (settled)
                        WatchStoreHeldFood();
                }
            }
            NoteDeaths();
            prosperity[day] = kit.Tribe().GetProsperity();
            if (std::find(report.begin(), report.end(), day) != report.end())
                alive[day] = Alive();
            if (enough && enough())
                break;
        }
        if (Alive() == 0) {
            for (int d : report)
                alive.emplace(d, 0); // the tribe was gone before
        }
        return alive;
    }

    // The children born to the tribe, and the day its prosperity first reached the first win
    // step's 1000.
    void NoteGrowth()
    {
        for (const auto& object : kit.Tribe().GetMemberObjects()) {
            const auto member = boost::dynamic_pointer_cast<Human>(object);
            if (member && !member->m_age.IsAdult())
                born.insert(member->m_id);
        }
        if (thousandOn < 0 && kit.Tribe().GetProsperity() >= 1000)
            thousandOn = day;
    }

    std::vector<Founder> founders;
    int day = 0; // of the play, from 1
    sf::Vector2i meeting{-1, -1};
    std::map<int, int> heldSince;
    std::vector<sf::Vector2i> snares;
    int snaresReset = 0;
    std::vector<boost::shared_ptr<Human>> out; // hunters still after their game at the last look
    int recalled = 0;
    int sentAway = 0;    // move orders away from a wolf or a bear
    int hunts = 0;       // mornings with game in reach and members fit to hunt it
    int huntersSent = 0; // attack orders given
    Player player = Player::eLeftAlone;
    int settleAt = 0;               // ticks after the meeting point the camp's work is marked
    bool settled = false;           // the camp's work is marked
    bool builds = false;            // the player marks huts as the tribe grows
    std::vector<sf::Vector2i> huts; // marked
    std::map<int, int> prosperity;  // at the end of each day played
    std::set<int> born;             // ids of the children
    int thousandOn = -1;            // the day prosperity first reached 1000
    int butchered = 0;              // carcasses marked for butchering
};

} // namespace colony_test
