#pragma once

// A new quick-start game played as a sensible player plays it, through the mouse: the meeting
// point a few steps from drinking water, that water marked for the tribe, the fire lit, and
// every bush and tree of the area marked for gathering again each game day. It watches the
// founders: who is alive when, and what each died of.

#include "InputKit.h"

#include "ai/framework/GoalType.h"
#include "core/HexGeometry.h"
#include "core/ObjType.h"
#include "creatures/Human.h"
#include "objects/items/Consumable.h"
#include "objects/manager/GOM.h"
#include "support/CampSite.h"
#include "support/QuickStart.h"
#include "tribes/Task.h"
#include "tribes/TaskManager.h"
#include "tribes/UserTribe.h"
#include "world/map/LocalMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace colony_test {

// How far from every founder a player first looks for a camp.
constexpr int kFounderReach = 12;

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
    bool foodNear = false; // edible food lay within 20 steps when it died
};

struct ColonyKit : input_test::InputKit {
    explicit ColonyKit(const MapData& map) : InputKit(map, false)
    {
        kit.engine->SetUpdateFPSTarget(0);
        for (const auto& object : kit.Tribe().GetMemberObjects()) {
            if (const auto human = boost::dynamic_pointer_cast<Human>(object))
                founders.push_back(Founder{human, -1, "", false});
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

    // Where a player camps (testing_support::CampCell) within `reach` of every founder.
    sf::Vector2i MeetingCell(int reach) const
    {
        std::vector<sf::Vector2i> at;
        for (const Founder& f : founders)
            at.push_back(f.member->GetPos());
        return testing_support::CampCell(Map(), Objects(), at, reach);
    }

    // The player's first minutes: the meeting point (without which the game waits), then,
    // when played, ten water cells nearest it, the fire and the gathering.
    void Found(bool played)
    {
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
        if (!played)
            return;

        SetMode(15);
        for (const sf::Vector2i& water : testing_support::WaterNearest(Map(), meeting, 10))
            ClickCell(water);
        ASSERT_EQ(kit.Tribe().GetWaterSupplyCells().size(), 10u);

        SetMode(2);
        ClickCell(meeting);
        MarkGathering();
    }

    // Gathering on every bush and tree of the area that shows none yet.
    void MarkGathering()
    {
        SetMode(8);
        for (const sf::Vector2i& cell : kit.Tribe().GetInfluenceCells()) {
            if (Tasks().GetGatherableAt(cell.x, cell.y))
                ClickCell(cell);
        }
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

    void NoteDeaths()
    {
        for (Founder& f : founders) {
            if (f.diedAt >= 0 || !(f.member->IsDead() || !f.member->m_ownPtr))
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

    // Plays on for the days, renewing the gathering each morning; the founders alive at the
    // end of each listed day.
    std::map<int, int> PlayDays(int days, const std::vector<int>& report, bool played)
    {
        std::map<int, int> alive;
        for (day = 1; day <= days && Alive() > 0; ++day) {
            if (played && day > 1)
                MarkGathering();
            for (int i = 0; i < Day(); ++i) {
                if (!kit.Pass()) {
                    ADD_FAILURE() << "the logic pass stopped at tick " << Tick();
                    return alive;
                }
                if (i % 30 == 0) {
                    NoteDeaths();
                    if (played)
                        WatchStoreHeldFood();
                }
            }
            NoteDeaths();
            if (std::find(report.begin(), report.end(), day) != report.end())
                alive[day] = Alive();
        }
        for (int d : report)
            alive.emplace(d, 0); // the tribe was gone before
        return alive;
    }

    std::vector<Founder> founders;
    int day = 0; // of the play, from 1
    sf::Vector2i meeting{-1, -1};
    std::map<int, int> heldSince;
};

} // namespace colony_test
