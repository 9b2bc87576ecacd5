// A member's upkeep: fetching a missing tool, dressing a bare body part from the tribe's huts,
// and keeping its waterskin filled and clean; and how long each rests once it ends.

#include "AiKit.h"
#include "TaskKit.h"

#include "ai/goals/GoalCleanWater.h"
#include "ai/goals/GoalEquip.h"
#include "ai/goals/GoalNavigate.h"
#include "ai/goals/GoalWear.h"
#include "core/RandGen.h"
#include "objects/items/Storage.h"
#include "objects/manager/GOM.h"
#include "tribes/UserTribe.h"
#include "world/paths/PathM.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

namespace ai_test {
namespace {

// Tests three upkeep goals of a member: fetching a tool it lacks, putting clothing on a bare part,
// and boiling or refilling its waterskin. The kit starts from a member with its needs met, and
// helpers then create the lack a case is about and the objects that could meet it. Short cases
// activate a goal and read its chain of subgoals, the member's thoughts and the log. Longer ones
// give the goal to the brain, tick the world and look at what the member ends up with. The last
// cases cover the rest after each goal and a save taken midway.
constexpr int kNav = GoalType::eNavigate;
constexpr int kPickUp = GoalType::ePickUpObj;
const ObjInfo kKnife("Knife", "Stone");
const ObjInfo kSpear("Weapon", "Spear");
const ObjInfo kHat("Hat", "Fur");
const ObjInfo kTunic("Tunic", "Hide");

struct UpkeepKit : AiKit {
    UpkeepKit() : AiKit(24, 10)
    {
        member = Member(3, 4);
        // Warriors keep a held tool in hand instead of stowing it, so the profession is taken off
        // here and given back in the one case that needs it.
        member->m_career.RemoveProfession(Profession::eWarrior);
        // Fed, watered and rested: no need outbids the goal under test.
        member->m_needs.m_food = member->m_needs.m_water = member->m_needs.m_sleep = 100.f;
        PursueNothing(*member);
        ClearLog();
    }
    // The member's tool list is the kinds, none of them stowed: the list the goal draws from.
    void Lacks(const std::vector<ObjInfo>& kinds)
    {
        // Replacing the list is not enough: the needed tools are worked out from it by the
        // refresh, and a goal activated without one would draw from the earlier result.
        member->m_career.GetToolList().assign(kinds.begin(), kinds.end());
        member->RefreshNeededTools();
    }
    // The parts have nothing on, and the member may wear the kinds there.
    void Bare(const std::vector<std::pair<BodyPart::Part, ObjInfo>>& choices)
    {
        for (const auto& [part, kind] : choices) {
            // An id of 0 stands for nothing worn. The choice is needed as well: a bare part
            // without one is not dressed, as the case with the removed choice shows.
            member->m_body.m_wornIds.emplace(part, 0);
            member->m_body.AddWearChoice(part, kind);
        }
    }
    // A hut at the cell holding one of the kind; the object.
    boost::shared_ptr<VGO> InHut(const ObjInfo& kind, sf::Vector2i at)
    {
        const boost::shared_ptr<VGO> hut = Create("Hut", "Grass", at.x, at.y);
        return Create(kind.m_type, kind.m_name, at.x, at.y, hut->m_id);
    }
    // A camp fire burns only on its meeting place.
    void CampFire(sf::Vector2i at)
    {
        Create("Meeting", "Main", at.x, at.y);
        Create("Fire", "Camp", at.x, at.y);
    }
    boost::shared_ptr<Storage> Waterskin(int water, bool clean)
    {
        // The qualified name reaches the base kit's function of the same name, which this one
        // hides.
        return AiKit::Waterskin(*member, water, clean);
    }
    template <class G> std::unique_ptr<G> Activated()
    {
        // The goal is activated but not processed, and it is not handed to the brain, so tests see
        // the plan before any step of it is carried out.
        auto goal = std::make_unique<G>(member);
        goal->Activate();
        return goal;
    }
    // Half of what the shipped skin holds: the line between boiling, filling and leaving it.
    int HalfSkin() const
    {
        // Read from the item sheet, so the tests follow a change of the capacity there. The value
        // is cut to a whole number before it is halved, and the half is rounded down: a capacity
        // of 25 would give 12.
        return static_cast<int>(
                   ReadCCCCFloat(Store().m_itemSheet, "Bag", "Waterskin", "stats", "maxAqua")) /
               2;
    }
    // Ticks the world, the member's brain pursuing only what the test gave it, until the brain
    // no longer pursues the type or the ticks run out.
    void RunWhilePursuing(GoalType::eGoal type, int maxTicks)
    {
        // Running out of ticks is not reported, so tests check afterwards that the goal is gone or
        // that its result is there.
        for (int tick = 0; tick < maxTicks && member->IsPursuingGoal(type); ++tick)
            Run(1);
    }
    bool Thinks(const std::string& text, const std::string& detail) const
    {
        const std::vector<Thought> thoughts = member->GetThoughts();
        return std::any_of(thoughts.begin(), thoughts.end(), [&](const Thought& t) {
            return t.GetText() == text && t.GetDetail() == detail;
        });
    }
    bool Stowed(int id) const
    {
        const std::vector<int> box = member->m_career.GetToolbox();
        return std::find(box.begin(), box.end(), id) != box.end();
    }

    boost::shared_ptr<Human> member;
};

const GoalNavigate* Walk(const GoalComposite& goal)
{
    return goal.HasSubgoals() ? dynamic_cast<const GoalNavigate*>(goal.GetSubgoals().front())
                              : nullptr;
}

TEST(AiDangerUpkeepEquip, TheKindOnTheBodyIsStowedElseTheNearestIsFetched)
{
    const char* const kWornAlert = "ALERT: Could not find tool to add in either hand";
    struct Row {
        const char* what;
        bool warrior;
        std::function<boost::shared_ptr<VGO>(UpkeepKit&)> setUp; // the tool the case is about
        std::vector<int> plan;
        bool stowed;  // ends in the toolbox at once
        bool held;    // still in a hand
        bool alerted; // "Need a ..."
        int wornAlerts;
    };
    const auto held = [](UpkeepKit& kit) {
        kit.Lacks({kKnife}); // the list was built before the member took it in hand
        kit.member->CreateAndHold(kKnife);
        return kit.member->m_body.FindHeld(kKnife.m_type, kKnife.m_name);
    };
    const auto worn = [](UpkeepKit& kit) {
        kit.Lacks({kHat});
        const boost::shared_ptr<VGO> hat =
            kit.Create(kHat.m_type, kHat.m_name, 3, 4, kit.member->m_id);
        kit.member->m_body.Wear(hat);
        return hat;
    };
    const auto nowhere = [](UpkeepKit& kit) {
        kit.Lacks({kKnife});
        return boost::shared_ptr<VGO>();
    };
    const auto lyingNear = [](UpkeepKit& kit) {
        kit.Lacks({kKnife});
        kit.Create(kKnife.m_type, kKnife.m_name, 20, 4); // farther
        return kit.Create(kKnife.m_type, kKnife.m_name, 9, 4);
    };
    // A tool in hand is stowed, but a warrior keeps it there. A worn one is neither stowed nor
    // fetched again; it is found on the body but in neither hand, which logs the alert once. The
    // thought comes when the kind is not on the body at all, even if none is found anywhere.
    const Row rows[] = {
        {"held", false, held, {}, true, false, false, 0},
        {"held by a warrior", true, held, {}, false, true, false, 0},
        {"worn", false, worn, {}, false, false, false, 1},
        {"none anywhere", false, nowhere, {}, false, false, true, 0},
        {"one lying near", false, lyingNear, {kNav, kPickUp}, false, false, true, 0},
    };
    for (const Row& row : rows) {
        UpkeepKit kit;
        if (row.warrior)
            kit.member->m_career.AddProfession(Profession::eWarrior);
        const boost::shared_ptr<VGO> tool = row.setUp(kit);
        const std::size_t toolbox = kit.member->m_career.GetToolbox().size();
        const auto equip = kit.Activated<GoalEquip>();
        EXPECT_EQ(TaskKit::Chain(*equip), row.plan) << row.what;
        if (tool) {
            EXPECT_EQ(kit.Stowed(tool->m_id), row.stowed) << row.what;
            EXPECT_EQ(kit.member->m_body.IsHeld(tool->m_id), row.held) << row.what;
        }
        if (!row.stowed) {
            EXPECT_EQ(kit.member->m_career.GetToolbox().size(), toolbox) << row.what;
        }
        EXPECT_EQ(kit.Thinks("Need a Stone Knife", "Trying to find one"), row.alerted) << row.what;
        EXPECT_EQ(CountLines(kit.Log(), kWornAlert), row.wornAlerts) << row.what;
        if (row.plan.empty()) {
            EXPECT_EQ(equip->Process(), eCompleted) << row.what;
        } else {
            ASSERT_TRUE(Walk(*equip)) << row.what;
            EXPECT_EQ(Walk(*equip)->GetTarget(), tool->GetPos()) << row.what;
            EXPECT_EQ(Walk(*equip)->GetArrivalMode(), 0) << row.what;
        }
    }
}

TEST(AiDangerUpkeepEquip, OneOfTwoMissingKindsIsDrawnOnTheObjectUnit)
{
    std::set<int> picked;
    for (int seed = 1; seed <= 8; ++seed) {
        UpkeepKit kit;
        kit.Lacks({kKnife, kSpear});
        // The goal draws an index into this list, so the expected kind is read from it and not
        // from the order given to Lacks.
        const std::vector<ObjInfo> needed = kit.member->GetNeededTools();
        ASSERT_EQ(needed.size(), 2u);
        const sf::Vector2i knifeAt(8, 4), spearAt(3, 8);
        kit.Create(kKnife.m_type, kKnife.m_name, knifeAt.x, knifeAt.y);
        kit.Create(kSpear.m_type, kSpear.m_name, spearAt.x, spearAt.y);
        kit.Rand().m_objRand.Seed(seed);
        // A copy of the seeded unit is drawn ahead: it gives the number the goal will get and
        // leaves the real unit untouched. An even number picks entry 0, an odd one entry 1.
        RandUnit ahead = kit.Rand().m_objRand;
        const int pick = ahead.Next() % 2;
        picked.insert(pick);
        const auto equip = kit.Activated<GoalEquip>();
        ASSERT_TRUE(Walk(*equip)) << seed;
        EXPECT_EQ(Walk(*equip)->GetTarget(), needed[pick] == kKnife ? knifeAt : spearAt) << seed;
        EXPECT_TRUE(kit.Thinks("Need a " + needed[pick].GetDesc(), "Trying to find one")) << seed;
    }
    // Had the eight seeds all given the same index, a goal with a fixed choice could have passed.
    EXPECT_EQ(picked.size(), 2u); // both kinds came up
}

TEST(AiDangerUpkeepEquip, TheFetchedToolEndsStowed)
{
    UpkeepKit kit;
    kit.Lacks({kKnife});
    const boost::shared_ptr<VGO> knife = kit.Create(kKnife.m_type, kKnife.m_name, 10, 6);
    kit.member->GetBrain()->AddGoalEquip();
    kit.RunWhilePursuing(GoalType::eEquip, 2000);
    // Separates a goal that finished from one that was still running when the 2000 ticks were used
    // up.
    EXPECT_FALSE(kit.member->IsPursuingGoal(GoalType::eEquip));
    EXPECT_TRUE(kit.Stowed(knife->m_id));
    EXPECT_FALSE(kit.member->m_body.IsRightHandFull());
    EXPECT_FALSE(kit.member->m_body.IsLeftHandFull());
    const std::vector<int> onCell = kit.IdsOn(10, 6);
    EXPECT_EQ(std::count(onCell.begin(), onCell.end(), knife->m_id), 0);
    EXPECT_EQ(kit.member->m_pos, sf::Vector2i(10, 6));
    // Its need met, the member has nothing left to fetch.
    kit.member->RefreshNeededTools();
    EXPECT_TRUE(kit.member->GetNeededTools().empty());
}

TEST(AiDangerUpkeepWear, TheFirstBarePartWithClothingInAHutIsDressed)
{
    struct Row {
        const char* what;
        std::function<boost::shared_ptr<VGO>(UpkeepKit&)> setUp; // the clothing fetched
        bool planned;
    };
    // The first bare part that has clothing stored in a hut decides the goal. If that clothing
    // cannot be reached, the goal ends there instead of trying the next part, though the tunic at
    // (12, 4) is free to take. Clothing lying loose is passed over, so in the first case the head
    // does not hold back the torso.
    const Row rows[] = {
        {"only torso clothing stored; a loose hat does not count",
         [](UpkeepKit& kit) {
             kit.Bare({{BodyPart::eHead, kHat}, {BodyPart::eTorso, kTunic}});
             kit.Create(kHat.m_type, kHat.m_name, 4, 4);
             return kit.InHut(kTunic, {12, 4});
         },
         true},
        {"the first part's clothing out of reach holds back the second's",
         [](UpkeepKit& kit) {
             kit.Bare({{BodyPart::eHead, kHat}, {BodyPart::eTorso, kTunic}});
             kit.InHut(kHat, {12, 7});
             // Forbids movement on the hut's cell, which leaves the hat stored but with no way to
             // it.
             kit.Paths().SetMovementForbidden(12, 7, true);
             kit.InHut(kTunic, {12, 4});
             return boost::shared_ptr<VGO>();
         },
         false},
        {"a kind taken off the part's choices",
         [](UpkeepKit& kit) {
             kit.Bare({{BodyPart::eTorso, kTunic}});
             kit.member->m_body.RemoveWearChoice(BodyPart::eTorso, kTunic);
             kit.InHut(kTunic, {12, 4});
             return boost::shared_ptr<VGO>();
         },
         false},
        {"nothing bare",
         [](UpkeepKit& kit) {
             kit.InHut(kTunic, {12, 4});
             return boost::shared_ptr<VGO>();
         },
         false},
    };
    for (const Row& row : rows) {
        UpkeepKit kit;
        const boost::shared_ptr<VGO> clothing = row.setUp(kit);
        const auto wear = kit.Activated<GoalWear>();
        if (row.planned) {
            EXPECT_EQ(TaskKit::Chain(*wear),
                      (std::vector<int>{kNav, kPickUp, GoalType::eStoreObjOnSelf}))
                << row.what;
            ASSERT_TRUE(Walk(*wear)) << row.what;
            EXPECT_EQ(Walk(*wear)->GetTarget(), clothing->GetPos()) << row.what;
            EXPECT_EQ(Walk(*wear)->GetArrivalMode(), 0) << row.what;
        } else {
            EXPECT_FALSE(wear->HasSubgoals()) << row.what;
            EXPECT_EQ(wear->Process(), eCompleted) << row.what;
        }
    }
}

TEST(AiDangerUpkeepWear, TheFetchedClothingIsWornOnItsPart)
{
    UpkeepKit kit;
    kit.Bare({{BodyPart::eTorso, kTunic}});
    const boost::shared_ptr<VGO> tunic = kit.InHut(kTunic, {12, 6});
    kit.member->GetBrain()->AddGoalWear();
    kit.RunWhilePursuing(GoalType::eWear, 2000);
    EXPECT_EQ(kit.member->m_body.GetWornOnPart(BodyPart::eTorso), tunic);
    // The tunic left the hut's stock, and the torso was the one bare part, so no free part
    // remains.
    EXPECT_EQ(kit.Tribe().CountInContainers(kTunic), 0);
    EXPECT_TRUE(kit.member->m_body.GetFreeWearParts().empty());
}

// At half the skin's capacity and above it is boiled when dirty, below it is filled.
TEST(AiDangerUpkeepWater, TheWaterskinIsBoiledFilledOrLeft)
{
    const sf::Vector2i fireAt(14, 4), waterAt(3, 8);
    struct Feeling {
        const char* text; // empty for none
        const char* detail;
    };
    const Feeling none{"", ""}, dirty{"Water dirty", "Need a fire to boil it"},
        empty{"Waterskin empty", "Need a water source to fill it"};
    const std::vector<int> boil{kNav, GoalType::eBoilAqua}, fill{kNav, GoalType::eUseWater};
    struct Row {
        const char* what;
        int aqua; // above half the capacity; kNoSkin for no waterskin
        bool clean;
        bool fire, water;
        std::vector<int> plan;
        Feeling feeling;
    };
    const int kNoSkin = -1000;
    // The amount decides first: at exactly half, the skin is full enough and is boiled if dirty;
    // one unit less and it is filled, clean or not. The thought names the need even where no fire
    // or water can meet it; the plan is then empty and the goal completes at its next step.
    const Row rows[] = {
        {"half, clean", 0, true, true, true, {}, none},
        {"half, dirty", 0, false, true, true, boil, dirty},
        {"half, dirty, no fire", 0, false, false, true, {}, dirty},
        {"under half, clean", -1, true, true, true, fill, empty},
        {"under half, dirty, no water", -1, false, true, false, {}, empty},
        {"no waterskin", kNoSkin, false, true, true, {}, none},
    };
    for (const Row& row : rows) {
        UpkeepKit kit;
        if (row.aqua != kNoSkin)
            kit.Waterskin(kit.HalfSkin() + row.aqua, row.clean);
        if (row.fire)
            kit.CampFire(fireAt);
        if (row.water) {
            kit.Map().m_waterLayer.AddWater(waterAt.x, waterAt.y, 20);
            kit.Tribe().AddWaterSupplyCell(waterAt.x, waterAt.y);
        }
        const int mapDraws = kit.Rand().m_mapRand.GetCalls();
        const auto clean = kit.Activated<GoalCleanWater>();
        EXPECT_EQ(TaskKit::Chain(*clean), row.plan) << row.what;
        // Both thoughts are checked in each row, so a wrong one fails as well as a missing one.
        // The empty text of a row without a feeling equals neither, and both must then be absent.
        for (const Feeling& f : {dirty, empty})
            EXPECT_EQ(kit.Thinks(f.text, f.detail), std::string(f.text) == row.feeling.text)
                << row.what;
        // Only the stand beside the fire is a map draw.
        EXPECT_EQ(kit.Rand().m_mapRand.GetCalls() - mapDraws, row.plan == boil ? 1 : 0) << row.what;
        if (row.plan.empty()) {
            EXPECT_EQ(clean->Process(), eCompleted) << row.what;
            continue;
        }
        ASSERT_TRUE(Walk(*clean)) << row.what;
        const GoalNavigate& walk = *Walk(*clean);
        // Boiling is done from a passable cell next to the fire, with arrival mode 0 as the stand
        // itself is the target. Filling aims at the water cell with mode 1, and the member may
        // stop beside it.
        if (row.plan == boil) {
            EXPECT_EQ(kit.StepsBetween(walk.GetTarget(), fireAt), 1) << row.what;
            EXPECT_TRUE(kit.Map().IsPassable(walk.GetTarget().x, walk.GetTarget().y));
            EXPECT_EQ(walk.GetArrivalMode(), 0) << row.what;
        } else {
            EXPECT_EQ(walk.GetTarget(), waterAt) << row.what;
            EXPECT_EQ(walk.GetArrivalMode(), 1) << row.what;
        }
    }
}

TEST(AiDangerUpkeepWater, ASkinWithoutCapacityIsLeftAlone)
{
    // Its sheet lacks "maxAqua": it holds nothing, so nothing is boiled or filled.
    UpkeepKit kit;
    const boost::shared_ptr<Storage> skin = kit.Waterskin(0, false);
    // With capacity 0 half of it is 0 too, so the skin's 0 units would count as half full and,
    // being dirty, call for boiling. The fire is there to make such a plan possible; none may
    // come.
    skin->m_maxAqua = 0;
    kit.CampFire({8, 4});
    const auto clean = kit.Activated<GoalCleanWater>();
    EXPECT_FALSE(clean->HasSubgoals());
    EXPECT_FALSE(kit.Thinks("Water dirty", "Need a fire to boil it"));
    EXPECT_FALSE(kit.Thinks("Waterskin empty", "Need a water source to fill it"));
    EXPECT_EQ(clean->Process(), eCompleted);
}

TEST(AiDangerUpkeepWater, BoilingAndFillingRunToTheirEnd)
{
    {
        UpkeepKit kit;
        // One unit above half, so the dirty skin is boiled and not filled. Boiling changes whether
        // the water is clean, not how much there is.
        const int aqua = kit.HalfSkin() + 1;
        const boost::shared_ptr<Storage> skin = kit.Waterskin(aqua, false);
        kit.CampFire({8, 4});
        kit.member->GetBrain()->AddGoalCleanWater();
        kit.RunWhilePursuing(GoalType::eCleanWater, 2000);
        EXPECT_TRUE(skin->m_cleanWater);
        EXPECT_EQ(skin->m_aqua, aqua);
        EXPECT_EQ(kit.StepsBetween(kit.member->m_pos, {8, 4}), 1);
        EXPECT_FALSE(kit.member->IsPursuingGoal(GoalType::eCleanWater));
    }
    {
        UpkeepKit kit;
        const boost::shared_ptr<Storage> skin = kit.Waterskin(1, false);
        kit.Map().m_waterLayer.AddWater(8, 4, 30);
        kit.Tribe().AddWaterSupplyCell(8, 4);
        kit.member->GetBrain()->AddGoalCleanWater();
        kit.RunWhilePursuing(GoalType::eCleanWater, 2000);
        EXPECT_EQ(skin->m_aqua, skin->m_maxAqua);
        EXPECT_LE(kit.StepsBetween(kit.member->m_pos, {8, 4}), 1);
    }
}

// Equipping rests 300 ticks, dressing not at all, cleaning 600; a rest already running is not
// renewed.
TEST(AiDangerUpkeepWater, EachEndStartsItsGoalsRest)
{
    struct Row {
        const char* what;
        int type;
        std::function<std::unique_ptr<Goal>(UpkeepKit&)> make;
        int cooldown;
    };
    const Row rows[] = {
        {"equip", GoalType::eEquip, [](UpkeepKit& k) { return k.Activated<GoalEquip>(); }, 300},
        {"wear", GoalType::eWear, [](UpkeepKit& k) { return k.Activated<GoalWear>(); }, -1},
        {"clean water", GoalType::eCleanWater,
         [](UpkeepKit& k) { return k.Activated<GoalCleanWater>(); }, 600},
    };
    for (const Row& row : rows) {
        for (bool running : {false, true}) {
            UpkeepKit kit;
            GoalThink& brain = *kit.member->GetBrain();
            if (running)
                brain.SetGoalCooldown(row.type, 50);
            const std::unique_ptr<Goal> goal = row.make(kit);
            goal->Process();
            goal->Terminate();
            EXPECT_EQ(goal->GetStatus(), eCompleted) << row.what;
            // The world is never ticked here, so a cooldown cannot count down: a running 50 must
            // still read exactly 50. A value of -1 means that none was set, which is how dressing
            // ends.
            EXPECT_EQ(brain.GetGoalCooldown(row.type), running ? 50 : row.cooldown)
                << row.what << " running " << running;
        }
    }
}

// The plan saved on the way continues as the straight run does.
TEST(AiDangerUpkeepWater, ASaveTakenOnTheWayFinishesIdentically)
{
    // Both kits start alike. Exactly half a skin of dirty water makes boiling the plan.
    const auto start = [](UpkeepKit& kit) {
        kit.Waterskin(kit.HalfSkin(), false);
        kit.CampFire({9, 6});
        kit.member->GetBrain()->AddGoalCleanWater();
    };
    UpkeepKit straight, saved;
    start(straight);
    start(saved);
    const int before = 40;
    saved.Run(before);
    // The goal has to be still going after 40 ticks, or the save would not hold a plan on its way.
    ASSERT_TRUE(saved.member->IsPursuingGoal(GoalType::eCleanWater));
    const int id = saved.member->m_id;
    saved.member.reset();
    ASSERT_TRUE(saved.ReloadObjects(&saved.Gom()));
    saved.member = boost::dynamic_pointer_cast<Human>(saved.Gom().GetObject(id));
    // The unsaved kit runs the same 40 ticks, which puts both at the same point before they are
    // compared.
    straight.Run(before);
    // Gathers position, clean water, pursuit, cooldown and the draws of both random units. Draw
    // counts show a difference in decisions even where the member ends on the same cell.
    const auto state = [](UpkeepKit& kit) {
        const auto skin = boost::dynamic_pointer_cast<Storage>(
            kit.member->GetContentByInfo(ObjInfo("Bag", "Waterskin")));
        return std::vector<int>{kit.member->m_pos.x,
                                kit.member->m_pos.y,
                                skin && skin->m_cleanWater ? 1 : 0,
                                kit.member->IsPursuingGoal(GoalType::eCleanWater) ? 1 : 0,
                                kit.member->GetBrain()->GetGoalCooldown(GoalType::eCleanWater),
                                kit.Rand().m_objRand.GetCalls(),
                                kit.Rand().m_mapRand.GetCalls()};
    };
    // Compared every 100 ticks over 1200, so a difference shows up near the tick where it begins.
    for (int tick = 0; tick < 1200; tick += 100) {
        straight.Run(100);
        saved.Run(100);
        EXPECT_EQ(state(saved), state(straight)) << tick;
    }
    // Index 2 is the clean water: two runs that both did nothing would agree as well, and this
    // rules them out.
    EXPECT_EQ(state(saved)[2], 1); // boiled in the end
}

} // namespace
} // namespace ai_test
