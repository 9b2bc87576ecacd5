// Attacks and fight or flight: how an attacker closes in, strikes and makes way, when a creature
// fights, runs or is trapped, and what a tribe member's fight shows the player.

#include "AiKit.h"

#include "ai/goals/GoalAttack.h"
#include "ai/goals/GoalFightOrFlight.h"
#include "ai/goals/GoalGetInRange.h"
#include "ai/goals/GoalNavigate.h"
#include "ai/goals/GoalRunAway.h"
#include "ai/goals/GoalUseWeapon.h"
#include "core/HexGeometry.h"
#include "objects/items/Weapon.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ai_test {
namespace {

// The front subgoal of a composite as the class, or null.
template <class G> const G* Front(const Goal& goal)
{
    const auto& composite = dynamic_cast<const GoalComposite&>(goal);
    return composite.HasSubgoals() ? dynamic_cast<const G*>(composite.GetSubgoals().front())
                                   : nullptr;
}

// Whether any goal of the tree below holds the type.
bool TreeHolds(const Goal& goal, int type)
{
    const auto* composite = dynamic_cast<const GoalComposite*>(&goal);
    if (composite == nullptr)
        return false;
    for (const Goal* step : composite->GetSubgoals()) {
        if (step->GetOwnType() == type || TreeHolds(*step, type))
            return true;
    }
    return false;
}

// The creature keeps the thought.
bool Said(const Bipedal& creature, const std::string& text, const std::string& detail)
{
    for (const Thought& thought : creature.GetThoughts()) {
        if (thought.GetText() == text && thought.GetDetail() == detail)
            return true;
    }
    return false;
}

struct CombatKit : AiKit {
    CombatKit() : AiKit(24, 12) {}

    // A brown bear and a foreign hominid, enemies, both off every beat.
    boost::shared_ptr<Mammal> Bear(int x, int y)
    {
        boost::shared_ptr<Mammal> bear = Make("Bear", "Brown", x, y);
        OffBeat(*bear, 5);
        return bear;
    }
    boost::shared_ptr<Homo> Nomad(int x, int y)
    {
        boost::shared_ptr<Homo> nomad = Make<Homo>("Homo", "Nomad", x, y);
        OffBeat(*nomad, 5);
        return nomad;
    }
    void MoveTo(VGO& object, sf::Vector2i cell)
    {
        const sf::Vector2i from = object.GetPos();
        object.PlaceOnCell(from.x, from.y, cell.x, cell.y);
    }
    // A cell the map counts free: passable, without creatures.
    bool IsFree(sf::Vector2i cell) const
    {
        if (!Map().IsInMap(cell.x, cell.y) || !Map().IsPassable(cell.x, cell.y))
            return false;
        for (int id : IdsOn(cell.x, cell.y)) {
            const boost::shared_ptr<VGO> object = Gom().GetObject(id);
            if (object && IsAnimalType(object->m_category))
                return false;
        }
        return true;
    }
    // Each neighbour of the cell holds a creature.
    void Surround(sf::Vector2i cell)
    {
        for (const sf::Vector2i& n : Map().GetNeighbourCells(cell.x, cell.y))
            Make("Bear", "Black", n.x, n.y);
    }
    // The owner's new attack on the target, engaged.
    std::unique_ptr<GoalAttack> Attack(const boost::shared_ptr<Animal>& owner, const VGO& target)
    {
        owner->m_fight.Engage(target.m_id);
        return std::make_unique<GoalAttack>(owner);
    }
    // The walk the attack's get-in-range step planned at its first call.
    const GoalNavigate* PlannedWalk(GoalAttack& attack)
    {
        attack.Process();
        const auto* closing = Front<GoalGetInRange>(attack);
        return closing != nullptr ? Front<GoalNavigate>(*closing) : nullptr;
    }
};

// ---------------------------------------------------------------------------------------------
// Attack

TEST(AiCombat, AnAttackerInReachStrikesAsSoonAsItsCooldownAllows)
{
    CombatKit kit;
    const auto bear = kit.Bear(5, 5);
    const auto nomad = kit.Nomad(6, 5);
    ASSERT_EQ(kit.StepsBetween(bear->GetPos(), nomad->GetPos()), 1);
    const auto attack = kit.Attack(bear, *nomad);
    bear->m_fight.m_cooldownTimer = 0.5f;
    EXPECT_EQ(attack->Process(), eActive);
    EXPECT_EQ(attack->Process(), eActive);
    EXPECT_FALSE(TreeHolds(*attack, GoalType::eNavigate));   // in reach: no walk
    EXPECT_FLOAT_EQ(bear->m_fight.GetCooldownTimer(), 0.5f); // waited
    EXPECT_EQ(Front<GoalUseWeapon>(*attack)->GetOwnType(), GoalType::eUseWeapon);
    bear->m_fight.m_cooldownTimer = 0.f;
    EXPECT_EQ(attack->Process(), eActive);
    // The blow restarted the cooldown.
    EXPECT_FLOAT_EQ(bear->m_fight.GetCooldownTimer(), bear->m_fight.GetCoolDown());
}

TEST(AiCombat, GettingInRangePicksItsWalkByTheTargetsNeighboursAndTheReach)
{
    {
        // Surrounded: toward the target's own cell, stopping reach + 1 short.
        CombatKit kit;
        const auto bear = kit.Bear(3, 5);
        const auto nomad = kit.Nomad(12, 5);
        kit.Surround(nomad->GetPos());
        const auto attack = kit.Attack(bear, *nomad);
        const GoalNavigate* walk = kit.PlannedWalk(*attack);
        ASSERT_NE(walk, nullptr);
        EXPECT_EQ(walk->GetTarget(), nomad->GetPos());
        EXPECT_EQ(walk->GetArrivalMode(), 2);
    }
    struct Row {
        const char* name;
        int throwRange; // of the weapon held; 0 for none
        int mode;
    };
    for (const Row& row : {Row{"fists", 0, 0}, Row{"reach 3", 3, 3}}) {
        // A free neighbour of the target, reached (reach 1) or stopped short by the reach.
        CombatKit kit;
        const auto hunter = kit.Nomad(3, 5);
        if (row.throwRange > 0) {
            hunter->CreateAndHold(ObjInfo("Weapon", "Axe"));
            const auto axe = boost::dynamic_pointer_cast<Weapon>(
                hunter->m_body.GetHeldOfCategory(ObjType::eWeapon));
            ASSERT_TRUE(axe) << row.name;
            axe->m_throwRange = row.throwRange;
        }
        ASSERT_EQ(hunter->GetAttackRange(), std::max(row.throwRange, 1)) << row.name;
        const auto bear = kit.Bear(14, 5);
        const auto attack = kit.Attack(hunter, *bear);
        const GoalNavigate* walk = kit.PlannedWalk(*attack);
        ASSERT_NE(walk, nullptr) << row.name;
        EXPECT_EQ(kit.StepsBetween(walk->GetTarget(), bear->GetPos()), 1) << row.name;
        EXPECT_TRUE(kit.IsFree(walk->GetTarget())) << row.name;
        EXPECT_EQ(walk->GetArrivalMode(), row.mode) << row.name;
    }
}

TEST(AiCombat, ATargetThatLeavesReachDuringTheCooldownFailsTheAttack)
{
    CombatKit kit;
    const auto bear = kit.Bear(5, 5);
    const auto nomad = kit.Nomad(6, 5);
    const auto attack = kit.Attack(bear, *nomad);
    bear->m_fight.m_cooldownTimer = 5.f;
    attack->Process();
    attack->Process();
    ASSERT_EQ(attack->GetFrontType(), GoalType::eUseWeapon);
    kit.MoveTo(*nomad, {9, 5});
    bear->m_fight.m_cooldownTimer = 0.f;
    EXPECT_EQ(attack->Process(), eFailed);
    EXPECT_FLOAT_EQ(bear->m_fight.GetCooldownTimer(), 0.f); // no blow
}

// A target at 0 health is struck pass after pass while it is registered; once it is gone the
// attack ends without another pass.
TEST(AiCombat, AfterAKillTheAttackGoesOnOnlyWhileTheTargetExists)
{
    CombatKit kit;
    const auto bear = kit.Bear(5, 5);
    const auto nomad = kit.Nomad(6, 5);
    nomad->m_health = 0;
    const auto attack = kit.Attack(bear, *nomad);
    const auto passes = [&kit] { return CountLines(kit.Log(), "Reactivating GoalAttack"); };
    for (int blow = 1; blow <= 2; ++blow) {
        bear->m_fight.m_cooldownTimer = 0.f;
        for (int i = 0; i < 3 && passes() < blow; ++i)
            EXPECT_EQ(attack->Process(), eActive);
        EXPECT_EQ(passes(), blow);
    }
    nomad->Remove();
    bear->m_fight.m_cooldownTimer = 0.f;
    EXPECT_EQ(AiKit::Drive(*attack, 5), eCompleted);
    EXPECT_EQ(passes(), 2);
}

// Two creatures about to step into the same cell: an attacker standing still makes way for one
// at least as heavy, on its 5-tick beat.
TEST(AiCombat, AStandingAttackerStepsAsideForOneAtLeastAsHeavy)
{
    struct Row {
        const char* name;
        float otherWeight; // the attacker weighs 100
        bool sameCell;     // else on the next cell, standing
        bool onBeat;
        bool stepsAside;
    };
    const std::vector<Row> rows = {
        {"lighter", 99.f, true, true, false},        {"as heavy", 100.f, true, true, true},
        {"heavier", 150.f, true, true, true},        {"another cell", 150.f, false, true, false},
        {"off the beat", 150.f, true, false, false},
    };
    for (const Row& row : rows) {
        CombatKit kit;
        const auto bear = kit.Bear(5, 5);
        bear->SetWeight(100.f);
        const auto nomad = kit.Nomad(6, 5);
        const auto attack = kit.Attack(bear, *nomad);
        bear->m_fight.m_cooldownTimer = 50.f;
        attack->Process();
        attack->Process();
        ASSERT_EQ(attack->GetSubgoals().size(), 1u) << row.name; // standing, striking
        const auto other = kit.Make("Bear", "Black", 5, row.sameCell ? 5 : 6);
        other->SetWeight(row.otherWeight);
        if (row.onBeat)
            kit.BeatNow(*bear, 5);
        attack->Process();
        const auto* walk = Front<GoalNavigate>(*attack);
        EXPECT_EQ(walk != nullptr, row.stepsAside) << row.name;
        if (walk == nullptr)
            continue;
        EXPECT_EQ(walk->GetArrivalMode(), 0) << row.name;
        EXPECT_EQ(kit.StepsBetween(walk->GetTarget(), other->GetPos()), 1) << row.name;
        EXPECT_TRUE(kit.IsFree(walk->GetTarget())) << row.name;
        // Making way once is enough while the walk is listed.
        kit.BeatNow(*bear, 5);
        attack->Process();
        EXPECT_EQ(attack->GetSubgoals().size(), 2u) << row.name;
    }
}

// Every pass activates the attack again; the run is switched on once, also across a save.
TEST(AiCombat, AnAttackersSpeedStaysTheSamePassAfterPass)
{
    CombatKit kit;
    auto bear = kit.Bear(5, 5);
    const auto nomad = kit.Nomad(6, 5);
    nomad->m_health = 0; // struck until it is removed
    const float walking = bear->m_motor.m_speed;
    ASSERT_GT(bear->m_motor.m_sprint, 0.f);
    const float running = walking + bear->m_motor.m_sprint;
    auto attack = kit.Attack(bear, *nomad);
    const auto passes = [&kit] { return CountLines(kit.Log(), "Reactivating GoalAttack"); };
    const auto pass = [&](GoalAttack& goal) {
        const int before = passes();
        bear->m_fight.m_cooldownTimer = 0.f;
        for (int i = 0; i < 3 && passes() == before; ++i)
            goal.Process();
        ASSERT_EQ(passes(), before + 1);
    };
    pass(*attack);
    EXPECT_FLOAT_EQ(bear->m_motor.m_speed, running);
    for (int i = 0; i < 4; ++i)
        pass(*attack);
    EXPECT_FLOAT_EQ(bear->m_motor.m_speed, running);

    // A loaded attack that has run does not switch the run on again.
    PursueNothing(*bear);
    bear->GetBrain()->AddSubgoal(attack.release());
    const int id = bear->m_id;
    bear.reset();
    const boost::shared_ptr<Animal> loaded =
        boost::dynamic_pointer_cast<Animal>(kit.ReloadObjects(&kit.Gom())->GetObject(id));
    ASSERT_TRUE(loaded);
    auto& loadedAttack = dynamic_cast<GoalAttack&>(*loaded->GetBrain()->GetSubgoals().front());
    EXPECT_FLOAT_EQ(loaded->m_motor.m_speed, running);
    const int before = passes();
    for (int i = 0; i < 3 && passes() == before; ++i) {
        loaded->m_fight.m_cooldownTimer = 0.f;
        loadedAttack.Process();
    }
    EXPECT_EQ(passes(), before + 1);
    EXPECT_FLOAT_EQ(loaded->m_motor.m_speed, running);
    loaded->GetBrain()->RemoveAllSubgoals();
    EXPECT_FLOAT_EQ(loaded->m_motor.m_speed, walking);
}

// ---------------------------------------------------------------------------------------------
// Fight or flight

struct Decision {
    int front; // the goal's one subgoal type, -1 for none
    bool ended;
};

// The goal activated on the owner, by its first Process.
Decision Decide(const boost::shared_ptr<Animal>& owner)
{
    PursueNothing(*owner);
    owner->GetBrain()->AddGoalFightOrFlight();
    auto& goal = dynamic_cast<GoalComposite&>(*owner->GetBrain()->GetSubgoals().front());
    const int status = goal.Process();
    const int front = goal.HasSubgoals() ? goal.GetSubgoals().front()->GetOwnType() : -1;
    return {front, status == eCompleted};
}

TEST(AiCombat, FightOrFlightDecidesByHealthStrengthCourageAndMembership)
{
    constexpr int kAttack = GoalType::eAttack, kRun = GoalType::eRunAway;
    struct Row {
        const char* name;
        std::function<boost::shared_ptr<Animal>(CombatKit&)> setUp; // the owner
        Decision expected;
    };
    // A bear (health 100, aggression 50) two steps from a nomad, unless the row moves them.
    const auto bearAndNomad = [](CombatKit& kit) {
        const auto bear = kit.Bear(5, 5);
        kit.Nomad(7, 5);
        return bear;
    };
    const auto hurt = [bearAndNomad](int health) {
        return [bearAndNomad, health](CombatKit& kit) {
            auto bear = bearAndNomad(kit);
            bear->m_health = health;
            return bear;
        };
    };
    // The nomad's lead: 5 x the difference of the blows (melee 12 against 10) + the health
    // difference.
    const auto matched = [](int lead) {
        return [lead](CombatKit& kit) {
            const auto bear = kit.Bear(5, 5);
            const auto nomad = kit.Nomad(7, 5);
            bear->m_fight.m_melee = 10;
            nomad->m_fight.m_melee = 12;
            const AttackPower theirs = nomad->m_fight.GetAttackPower();
            const AttackPower mine = bear->m_fight.GetAttackPower();
            const float blows =
                5.f * (theirs.power * theirs.efficiency - mine.power * mine.efficiency);
            EXPECT_GT(blows, 0.f);
            EXPECT_FLOAT_EQ(blows, static_cast<float>(static_cast<int>(blows)));
            nomad->m_health = bear->m_health + lead - static_cast<int>(blows);
            return bear;
        };
    };
    const auto steps = [](int n) {
        return [n](CombatKit& kit) {
            const auto bear = kit.Bear(5, 5);
            bear->m_fight.m_aggression = 20;
            const auto nomad = kit.Nomad(5 + n, 5);
            EXPECT_EQ(kit.StepsBetween(bear->GetPos(), nomad->GetPos()), n);
            return bear;
        };
    };
    const std::vector<Row> rows = {
        {"health max / 5 runs", hurt(100 / 5), {kRun, false}},
        {"health max / 5 + 1 fights", hurt(100 / 5 + 1), {kAttack, false}},
        {"outmatched by 300 fights", matched(300), {kAttack, false}},
        {"outmatched by 301 runs", matched(301), {kRun, false}},
        {"aggression 20 attacks at 4 steps", steps(4), {kAttack, false}},
        {"aggression 20 ends at 5 steps", steps(5), {-1, true}},
        {"no threat within 5 steps",
         [](CombatKit& kit) {
             kit.Nomad(11, 5);
             return kit.Bear(5, 5);
         },
         {-1, true}},
        {"a member never starts a fight",
         [](CombatKit& kit) {
             kit.Bear(7, 5);
             return kit.Member(5, 5);
         },
         {-1, true}},
        {"a member fights back once engaged",
         [](CombatKit& kit) {
             const auto bear = kit.Bear(7, 5);
             const auto member = kit.Member(5, 5);
             member->m_fight.Engage(bear->m_id);
             return member;
         },
         {kAttack, false}},
        {"an ordered target is attacked",
         [](CombatKit& kit) {
             const auto member = kit.Member(5, 5);
             member->m_fight.SetOrderedTarget(kit.Bear(12, 5)->m_id);
             return member;
         },
         {kAttack, false}},
    };
    for (const Row& row : rows) {
        CombatKit kit;
        const boost::shared_ptr<Animal> owner = row.setUp(kit);
        const Decision got = Decide(owner);
        EXPECT_EQ(got.front, row.expected.front) << row.name;
        EXPECT_EQ(got.ended, row.expected.ended) << row.name;
        // An attack engages its target.
        EXPECT_EQ(owner->m_fight.HasTarget(), got.front == kAttack) << row.name;
    }
}

TEST(AiCombat, AnOrderedTargetTooWeakToFightOrGoneIsDropped)
{
    struct Row {
        const char* name;
        int health;
        bool targetExists;
        bool saysTooWeak;
    };
    for (const Row& row : {Row{"too weak", 100 / 5, true, true}, Row{"gone", 100, false, false}}) {
        CombatKit kit;
        const auto member = kit.Member(5, 5);
        member->m_health = row.health;
        const auto bear = kit.Bear(7, 5);
        member->m_fight.SetOrderedTarget(row.targetExists ? bear->m_id : 99999);
        const Decision got = Decide(member);
        EXPECT_EQ(got.front, -1) << row.name;
        EXPECT_TRUE(got.ended) << row.name;
        EXPECT_FALSE(member->m_fight.HasOrderedTarget()) << row.name;
        EXPECT_FALSE(member->m_fight.HasTarget()) << row.name;
        EXPECT_EQ(Said(*member, "Too weak to keep fighting", ""), row.saysTooWeak) << row.name;
    }
}

// Fleeing: the escape walk, the warriors called, the target left; trapped, the fight back.
TEST(AiCombat, ARunAwayFleesTheNewestAttackerOrFightsBackWhenTrapped)
{
    for (bool trapped : {false, true}) {
        CombatKit kit;
        const auto member = kit.Member(5, 5);
        member->m_career.RemoveProfession(Profession::eWarrior);
        const auto nomad = kit.Nomad(6, 5);
        const auto warrior = kit.Member(9, 5);
        const auto farWarrior = kit.Member(12, 5);
        ASSERT_EQ(HexDistance(5, 5, 12, 5), 7);
        nomad->m_fight.Engage(member->m_id);
        member->m_fight.Engage(nomad->m_id);
        if (trapped) {
            // A pocket of the member's and the nomad's cells.
            for (int x = 0; x < kit.Width(); ++x) {
                for (int y = 0; y < kit.Height(); ++y) {
                    const sf::Vector2i cell(x, y);
                    if (cell != member->GetPos() && cell != nomad->GetPos())
                        kit.Cell(x, y).SetPassable(false);
                }
            }
        }
        GoalRunAway run(member);
        run.Process();
        EXPECT_EQ(warrior->m_fight.GetTargetID(), nomad->m_id) << trapped;
        EXPECT_FALSE(farWarrior->m_fight.HasTarget()) << trapped;
        ASSERT_TRUE(run.HasSubgoals()) << trapped;
        if (trapped) {
            EXPECT_EQ(run.GetFrontType(), GoalType::eAttack);
            EXPECT_EQ(member->m_fight.GetTargetID(), nomad->m_id);
            EXPECT_TRUE(Said(*member, "Trapped!",
                             "No choice, must fight back against " + nomad->GetName()));
            continue;
        }
        const auto* walk = Front<GoalNavigate>(run);
        ASSERT_NE(walk, nullptr);
        EXPECT_TRUE(kit.Map().IsInMap(walk->GetTarget().x, walk->GetTarget().y));
        EXPECT_EQ(walk->GetArrivalMode(), 0);
        EXPECT_FALSE(member->m_fight.HasTarget());
        EXPECT_TRUE(Said(*member, "Run away!", "Scared of " + nomad->GetName()));
    }
}

TEST(AiCombat, AFightOrFlightCoolsDownForSixtyTicks)
{
    CombatKit kit;
    const auto bear = kit.Bear(5, 5);
    kit.Nomad(11, 5); // out of range: the goal ends at once
    ASSERT_TRUE(Decide(bear).ended);
    bear->GetBrain()->RemoveAllSubgoals();
    GoalThink& brain = *bear->GetBrain();
    EXPECT_EQ(brain.GetGoalCooldown(GoalType::eFightOrFlight), 60);
    EXPECT_FLOAT_EQ(bear->m_motor.m_speed, bear->m_motor.m_baseSpeed);
    EXPECT_LT(bear->GetProgressFraction(), 0.f); // no bar
}

// A member's fight keeps one notification, renewed every tick, and sets it to expire at the end.
TEST(AiCombat, AMembersFightKeepsItsNotification)
{
    CombatKit kit;
    const auto member = kit.Member(5, 5);
    const auto bear = kit.Bear(6, 5);
    member->m_fight.Engage(bear->m_id);
    member->m_fight.m_cooldownTimer = 1000.f;
    kit.Popups(); // the HUD's earlier requests
    GoalFightOrFlight fight(member);
    const std::string name = std::to_string(member->m_id) + "fighting";
    const auto shown = [&kit, &name] {
        std::vector<News> found;
        for (const News& news : kit.Popups()) {
            if (news.GetName() == name)
                found.push_back(news);
        }
        return found;
    };
    for (int tick = 0; tick < 3; ++tick) {
        fight.Process();
        const std::vector<News> now = shown();
        ASSERT_EQ(now.size(), 1u);
        EXPECT_EQ(now.front().GetText(), member->GetName() + " is fighting!");
        EXPECT_EQ(now.front().GetCountdown(), 240);
        EXPECT_EQ(now.front().m_pos, member->GetPos());
    }
    fight.Terminate();
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown().front().GetCountdown(), 150);

    // A bear's fight shows nothing.
    const std::size_t before = kit.Popups().size();
    GoalFightOrFlight bearFight(bear);
    bearFight.Process();
    EXPECT_EQ(kit.Popups().size(), before);
}

// A fight saved and loaded mid-way goes on as the straight fight does: the goals keep nothing
// outside the save that changes what happens.
TEST(AiCombat, AFightSavedMidWayEndsAsTheStraightFight)
{
    const int before = 60, after = 900;
    struct Fight {
        Fight()
        {
            kit.Gom().SetLastObjectID(0); // the same ids in both worlds
            ids = {kit.Make("Bear", "Brown", 5, 5)->m_id,
                   kit.Make<Homo>("Homo", "Nomad", 8, 5)->m_id};
        }
        std::vector<int> State() const
        {
            std::vector<int> state{kit.Rand().m_objRand.GetCalls(),
                                   kit.Rand().m_mapRand.GetCalls()};
            for (int id : ids) {
                const auto creature = boost::dynamic_pointer_cast<Animal>(kit.Gom().GetObject(id));
                if (!creature) {
                    state.push_back(-1);
                    continue;
                }
                const sf::Vector2i at = creature->GetPos();
                state.insert(state.end(),
                             {at.x, at.y, creature->GetHealth(), creature->m_fight.GetTargetID(),
                              static_cast<int>(creature->m_motor.m_speed * 100.f),
                              creature->GetBrain()->GetTopGoalType()});
            }
            return state;
        }
        CombatKit kit;
        std::vector<int> ids;
    };
    Fight straight, saved;
    straight.kit.Run(before);
    saved.kit.Run(before);
    ASSERT_EQ(saved.State(), straight.State());
    ASSERT_TRUE(
        TreeHolds(*dynamic_cast<Animal&>(*saved.kit.Gom().GetObject(saved.ids[0])).GetBrain(),
                  GoalType::eAttack)); // mid-fight
    ASSERT_TRUE(saved.kit.ReloadObjects(&saved.kit.Gom()));
    bool ended = false;
    for (int tick = 0; tick < after; ++tick) {
        straight.kit.Tick();
        saved.kit.Tick();
        ASSERT_EQ(saved.State(), straight.State()) << "tick " << tick;
        ended = ended || !straight.kit.Gom().GetObject(straight.ids[0]) ||
                !straight.kit.Gom().GetObject(straight.ids[1]);
    }
    EXPECT_TRUE(ended); // one of them died
}

} // namespace
} // namespace ai_test
