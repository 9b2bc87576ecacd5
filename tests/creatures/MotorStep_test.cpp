// A creature's steps: progress by speed, cell, load and reward, the moves of both column
// parities, blocked cells and the path's states, running and breath, what holds a creature in
// place, and the motor's record.

#include "CreatureKit.h"

#include "core/Log.h"

#include "support/PathSteps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace creatures_test;
using testing_support::LayPath;

namespace {

// A bear that keeps its notes, which only two-legged creatures show.
class NoteTaker : public Mammal {
public:
    void AddNote(const std::string& text, const std::string& detail) override
    {
        m_notes.push_back(text + " / " + detail);
    }
    std::vector<std::string> m_notes;
};

// The motor's 30-tick work falls on the current tick (or not).
void PhaseEvery30(CreatureKit& kit, VGO& creature, bool due)
{
    creature.SetRandSeed(30 - kit.Clock().GetTick() % 30 + (due ? 0 : 1));
}

// Motor calls, one a tick, as the navigation makes them; the last call's result.
bool Drive(CreatureKit& kit, Motor& motor, int calls)
{
    bool result = true;
    for (int i = 0; i < calls; ++i) {
        result = motor.Update();
        kit.Clock().Tick();
    }
    return result;
}

// Calls until the step under way is finished; the finishing call's result.
bool FinishStep(CreatureKit& kit, Motor& motor)
{
    for (int i = 0; i < 1000; ++i) {
        const bool result = motor.Update();
        kit.Clock().Tick();
        if (motor.m_progress == 0)
            return result;
    }
    ADD_FAILURE() << "the step never finished";
    return false;
}

bool IsOn(CreatureKit& kit, const VGO& object, sf::Vector2i cell)
{
    const std::vector<int> ids = kit.IdsOn(cell.x, cell.y);
    return std::find(ids.begin(), ids.end(), object.m_id) != ids.end();
}

} // namespace

TEST(MotorStep, ProgressBuildsBySpeedAndTheCallAfterTheThresholdSteps)
{
    CreatureKit kit;
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 4, 4);
    ASSERT_FLOAT_EQ(kit.Cell(4, 4).GetMoveSpeed(), 1.f);
    PhaseEvery30(kit, *bear, false);
    LayPath(*bear, {4, 4});
    Motor& motor = bear->m_motor;
    // Land speed 10, nothing carried, full legs, outside the tribe: 10 a call.
    for (int call = 1; call <= 90; ++call) {
        ASSERT_TRUE(motor.Update());
        ASSERT_EQ(motor.m_progress, 10 * call);
    }
    EXPECT_EQ(bear->GetPos(), sf::Vector2i(4, 4));
    EXPECT_EQ(motor.m_direction, 4);
    EXPECT_TRUE(motor.Update());
    EXPECT_EQ(bear->GetPos(), sf::Vector2i(4, 5));
    EXPECT_TRUE(IsOn(kit, *bear, {4, 5}));
    EXPECT_FALSE(IsOn(kit, *bear, {4, 4}));
    EXPECT_EQ(motor.m_progress, 0);
    EXPECT_EQ(motor.m_direction, -1);
    EXPECT_EQ(bear->m_pathfinder.GetPath().size(), 1u);

    // Increment = trunc(mobility x legs x speed x cell x reward x load): a slow cell, a
    // running, lamed bear.
    kit.Cell(4, 5).AddMoveCostSpeed(0.f, -0.5f);
    ASSERT_FLOAT_EQ(kit.Cell(4, 5).GetMoveSpeed(), 0.5f);
    motor.SetRunning(true); // sprint 1: speed 2
    bear->m_body.AddPartBruise(BodyPart::eRightLeg, 50);
    motor.m_legEfficiency = bear->GetLegEfficiency();
    motor.m_mobility = 0.9f;
    motor.Update();
    EXPECT_EQ(motor.m_progress, 4); // trunc(0.9 x 0.5 x 2 x 0.5 x 10)

    // The movement reward speeds the player's tribe alone; Homo land speed 12.
    kit.GiveReward("MoveMod", 0.5f);
    boost::shared_ptr<Human> member = kit.Member(8, 4);
    ASSERT_TRUE(member->GetContents().empty());
    boost::shared_ptr<Mammal> wild = kit.Make("Bear", "Brown", 10, 4);
    for (Animal* walker : {static_cast<Animal*>(member.get()), static_cast<Animal*>(wild.get())}) {
        PhaseEvery30(kit, *walker, false);
        LayPath(*walker, {4});
        walker->m_motor.Update();
    }
    EXPECT_EQ(member->m_motor.m_progress, 18);
    EXPECT_EQ(wild->m_motor.m_progress, 10);
}

TEST(MotorStep, EachDirectionOnEachParityStepsFacesAndDrawsByTheTables)
{
    struct Move {
        sf::Vector2i even, odd, pixels;
        int facing; // -1 unchanged
    };
    const Move moves[6] = {
        {{-1, -1}, {-1, 0}, {-48, -32}, 2}, {{0, -1}, {0, -1}, {0, -64}, -1},
        {{1, -1}, {1, 0}, {48, -32}, 0},    {{1, 0}, {1, 1}, {48, 32}, 0},
        {{0, 1}, {0, 1}, {0, 64}, -1},      {{-1, 0}, {-1, 1}, {-48, 32}, 2},
    };
    CreatureKit kit;
    for (int x : {4, 5}) {
        for (int d = 0; d < 6; ++d) {
            SCOPED_TRACE("column " + std::to_string(x) + ", direction " + std::to_string(d));
            const Move& move = moves[d];
            const sf::Vector2i from(x, 4);
            const sf::Vector2i to = from + (x % 2 == 0 ? move.even : move.odd);
            boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", from.x, from.y);
            bear->m_sprite.SetFacing(1);
            LayPath(*bear, {d});
            Motor& motor = bear->m_motor;
            motor.m_direction = d;
            motor.m_progress = 900;
            EXPECT_EQ(motor.GetCellAhead(), to);

            // At the step's end the quad is drawn a whole cell on, with a bob of 4 sin(12).
            const Animate frame = motor.GetStepAnimate();
            EXPECT_EQ(frame.m_pixelPos, sf::Vector2f(48.f * x, 64.f * 4 + (x % 2) * 32.f));
            EXPECT_FLOAT_EQ(frame.m_offset.x, static_cast<float>(move.pixels.x));
            EXPECT_NEAR(frame.m_offset.y, move.pixels.y + 4.f * std::sin(12.f), 1e-4);

            EXPECT_TRUE(motor.Update());
            EXPECT_EQ(bear->GetPos(), to);
            EXPECT_TRUE(IsOn(kit, *bear, to));
            EXPECT_FALSE(IsOn(kit, *bear, from));
            EXPECT_EQ(bear->m_sprite.GetFacing(), move.facing == -1 ? 1 : move.facing);
            EXPECT_TRUE(bear->m_pathfinder.IsPathEmpty());
            EXPECT_EQ(motor.GetCellAhead(), to);
        }
    }
}

TEST(MotorStep, ABlockedCellConsumesTheStepAndThePathGoesOnFromWhereTheCreatureIs)
{
    CreatureKit kit;
    kit.Cell(4, 5).SetPassable(false);
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 4, 4);
    LayPath(*bear, {4, 3}); // south into the blocked cell, then south-east
    kit.ClearLog();
    EXPECT_TRUE(FinishStep(kit, bear->m_motor));
    EXPECT_EQ(bear->GetPos(), sf::Vector2i(4, 4));
    EXPECT_EQ(CountLines(kit.Log(), "WARNING: Can't get to cell anymore: 4 4"), 1);
    EXPECT_EQ(bear->m_pathfinder.GetPath(), std::list<int>{3});
    EXPECT_TRUE(FinishStep(kit, bear->m_motor));
    EXPECT_EQ(bear->GetPos(), sf::Vector2i(5, 4));

    // The map's edge blocks the same way.
    boost::shared_ptr<Mammal> edge = kit.Make("Bear", "Brown", 6, 0);
    edge->m_sprite.SetFacing(2);
    edge->m_pathfinder.SetState(false);
    edge->m_motor.m_direction = 2; // north-east of an even column: (7, -1)
    edge->m_motor.m_progress = 900;
    kit.ClearLog();
    EXPECT_TRUE(edge->m_motor.Update());
    EXPECT_EQ(edge->GetPos(), sf::Vector2i(6, 0));
    EXPECT_EQ(edge->m_sprite.GetFacing(), 2);
    EXPECT_EQ(CountLines(kit.Log(), "WARNING: Can't get to cell anymore: 6 0"), 1);
}

TEST(MotorStep, PathStatesAndStepsThatCannotStart)
{
    CreatureKit kit;
    struct Case {
        const char* what;
        bool state;            // the path's state
        std::vector<int> path; // laid before the step
        int direction;         // of the step under way
        bool inContainer;
        bool result;
        sf::Vector2i at; // after the step, from (4, 4)
        std::size_t pathLeft;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"state 1 pops the path", true, {4, 4}, 4, false, true, {4, 5}, 1, {}},
        {"state 0 finishes the step without popping", false, {1, 1}, 4, false, true, {4, 5}, 2, {}},
        {"no path, no direction",
         true,
         {},
         -1,
         false,
         false,
         {4, 4},
         0,
         {"WARNING: GetPathBack no path to get", "Unable to follow pathfinder pathBack: -1",
          "Current Pos: 4 4", "FuturePos: 4 4"}},
        {"state 0 without a direction",
         false,
         {},
         -1,
         false,
         false,
         {4, 4},
         0,
         {"Unable to follow movedirection path: -1", "Current Pos: 4 4", "FuturePos: 4 4"}},
        {"a damaged direction",
         true,
         {},
         9,
         false,
         false,
         {4, 4},
         0,
         {"ERROR: Direction is: 9", "For user: Brown Bear",
          "Unable to follow pathfinder pathBack"}},
        {"inside a container",
         true,
         {4},
         4,
         true,
         false,
         {4, 4},
         1,
         {"In location, not allowed to follow path: 4 4",
          "Unable to follow pathfinder pathBack: 4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 4, 4);
        if (c.inContainer) {
            boost::shared_ptr<VGO> hut = kit.Place(ObjType::eHome, 4, 4);
            bear->StoreContainerID(hut->m_id);
        }
        if (!c.path.empty())
            LayPath(*bear, c.path);
        bear->m_pathfinder.SetState(c.state);
        Motor& motor = bear->m_motor;
        motor.m_direction = c.direction;
        motor.m_progress = 900;
        kit.ClearLog();
        // Each case's failure is the first of its cause.
        ForgetLogRepeats();
        EXPECT_EQ(motor.Update(), c.result);
        EXPECT_EQ(bear->GetPos(), c.at);
        EXPECT_EQ(bear->m_pathfinder.GetPath().size(), c.pathLeft);
        EXPECT_TRUE(bear->m_pathfinder.GetState());
        EXPECT_EQ(motor.m_direction, -1);
        EXPECT_EQ(motor.m_progress, 0);
        const std::string log = kit.Log();
        for (const std::string& line : c.lines)
            EXPECT_EQ(CountLines(log, line), 1) << line << "\n" << log;
        EXPECT_EQ(CountLines(log, "BUGTRACKER: " + bear->GetPosText() + " Unable to follow"),
                  c.result ? 0 : 1)
            << log;
    }
}

// A removed creature's navigation may still hold its motor: the motor takes no step, neither
// mid-step nor at the threshold, and leaves the creature's cells as they were.
TEST(MotorStep, ARemovedCreaturesMotorRefusesWork)
{
    CreatureKit kit;
    for (const int progress : {450, 900}) {
        SCOPED_TRACE(progress);
        boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 4, 4);
        LayPath(*bear, {4, 4});
        Motor& motor = bear->m_motor;
        motor.m_direction = 4;
        motor.m_progress = progress;
        kit.Gom().RemoveObject(bear->m_id);
        kit.Gom().ProcessRemovals();
        EXPECT_FALSE(motor.Update());
        EXPECT_EQ(bear->GetPos(), sf::Vector2i(4, 4));
        EXPECT_EQ(motor.m_progress, progress);
        EXPECT_FALSE(IsOn(kit, *bear, {4, 5}));
    }
}

TEST(MotorStep, LoadSlowsByWeightToAtLeastOneAndFeelsHeavyUpToFour)
{
    CreatureKit kit;
    kit.Map().m_waterLayer.AddWater(6, 6, kit.Map().m_waterLayer.m_drownWaterThreshold + 1);
    struct Case {
        const char* what;
        float landSpeed, waterSpeed;
        float own, carried; // weights
        bool deep;
        int speed;
        bool heavy;
    };
    const Case cases[] = {
        {"unloaded", 10.f, 0.f, 100.f, 0.f, false, 10, false},
        {"a third of its weight again", 10.f, 0.f, 100.f, 50.f, false, 6, false},
        {"four times its weight", 10.f, 0.f, 100.f, 400.f, false, 2, true},
        {"crushed to nothing", 10.f, 0.f, 1.f, 1000.f, false, 1, true},
        {"no weight at all", 10.f, 0.f, 0.f, 0.f, false, 1, true},
        {"a fraction of speed", 2.9f, 0.f, 100.f, 0.f, false, 2, true},
        {"no land speed", 0.f, 8.f, 5.f, 0.f, false, 1, true},
        {"swimming", 10.f, 5.5f, 100.f, 0.f, true, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const sf::Vector2i cell = c.deep ? sf::Vector2i(6, 6) : sf::Vector2i(2, 2);
        boost::shared_ptr<NoteTaker> bear = kit.Make<NoteTaker>("Bear", "Brown", cell.x, cell.y);
        bear->m_motor.m_landSpeed = c.landSpeed;
        bear->m_motor.m_waterSpeed = c.waterSpeed;
        bear->SetWeight(c.own);
        if (c.carried > 0.f)
            bear->AddContent(kit.Place(ObjType::eTrinket, cell.x, cell.y, c.carried)->m_id);
        EXPECT_EQ(bear->m_motor.CheckLoad(), c.speed);
        EXPECT_EQ(bear->m_notes, c.heavy ? std::vector<std::string>{"This is so heavy! / "}
                                         : std::vector<std::string>{});
        bear->m_motor.CheckLoad();
        EXPECT_EQ(bear->m_notes.size(), c.heavy ? 2u : 0u) << "on every call";
    }
}

TEST(MotorStep, RunningStacksCostsStaminaAndWarmthAndRunsOutOfBreath)
{
    CreatureKit kit(16, 8, true);
    boost::shared_ptr<NoteTaker> bear = kit.Make<NoteTaker>("Bear", "Brown", 4, 4);
    boost::shared_ptr<Mammal> prey = kit.Make("Bear", "Black", 5, 4);
    kit.Cell(4, 4).AddMoveCostSpeed(0.f, -kit.Cell(4, 4).GetMoveSpeed()); // it runs on the spot
    Motor& motor = bear->m_motor;
    motor.m_sprint = 0.5f;
    motor.SetRunning(true);
    motor.SetRunning(true);
    EXPECT_FLOAT_EQ(motor.m_speed, 2.f);
    motor.SetRunning(false);
    EXPECT_FLOAT_EQ(motor.m_speed, 1.f);

    // 2 stamina and 0.05 degrees every 30 ticks while running.
    motor.SetRunning(true);
    motor.m_stamina = 3.f;
    bear->m_fight.Engage(prey->m_id);
    bear->m_fight.SetOrderedTarget(prey->m_id);
    PhaseEvery30(kit, *bear, true);
    const float warmth = bear->m_bodyTemp;
    kit.Sounds();
    Drive(kit, motor, 30);
    EXPECT_FLOAT_EQ(motor.m_stamina, 1.f);
    EXPECT_FLOAT_EQ(bear->m_bodyTemp, warmth + 0.05f);
    EXPECT_FLOAT_EQ(motor.m_speed, 1.5f);
    EXPECT_TRUE(bear->m_notes.empty());

    // Out of breath: the base speed, a note, a sound, and the fight is given up.
    Drive(kit, motor, 30);
    EXPECT_FLOAT_EQ(motor.m_stamina, -1.f);
    EXPECT_FLOAT_EQ(motor.m_speed, 1.f);
    EXPECT_EQ(bear->m_notes,
              std::vector<std::string>{"*Puff* *Puff* / Running out of breath, slower movement"});
    const std::vector<Audio::WorldCall> sounds = kit.Sounds();
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds.front().name, "sfxOutOfBreath");
    EXPECT_FALSE(bear->m_fight.HasTarget());
    EXPECT_EQ(bear->m_fight.GetOrderedTarget(), -1);

    // Running again while spent spends 2 more and gasps again.
    motor.SetRunning(true);
    Drive(kit, motor, 30);
    EXPECT_FLOAT_EQ(motor.m_stamina, -3.f);
    EXPECT_EQ(bear->m_notes.size(), 2u);

    // Stamina comes back a point at a time up to the maximum, raised for the tribe's members.
    motor.m_stamina = 24.f;
    motor.RegainStamina();
    motor.RegainStamina();
    EXPECT_FLOAT_EQ(motor.m_stamina, 25.f);
    kit.Gom().m_tribeData.AddTrait("TRAITSTAMINA", 0.2f);
    boost::shared_ptr<Human> member = kit.Member(8, 4);
    member->m_motor.ResetStamina();
    EXPECT_FLOAT_EQ(member->m_motor.m_stamina, 30.f);
    EXPECT_FLOAT_EQ(member->m_motor.m_mobility, 1.f);
    EXPECT_EQ(member->m_motor.m_direction, -1);
    bear->m_motor.ResetStamina();
    EXPECT_FLOAT_EQ(bear->m_motor.m_stamina, 25.f);
}

TEST(MotorStep, ATrapHoldsACreatureWhileLegsMobilityAndDyingAreFollowedEvery30Ticks)
{
    CreatureKit kit;
    // Held: not a step, whatever mobility does.
    boost::shared_ptr<Mammal> caught = kit.Make("Bear", "Brown", 4, 4);
    LayPath(*caught, {4});
    caught->m_motor.SetHeld(true);
    caught->m_motor.AddMobility(0.5f);
    EXPECT_TRUE(Drive(kit, caught->m_motor, 200));
    EXPECT_EQ(caught->m_motor.m_progress, 0);
    EXPECT_EQ(caught->GetPos(), sf::Vector2i(4, 4));
    caught->m_motor.SetHeld(false);
    EXPECT_TRUE(FinishStep(kit, caught->m_motor));
    EXPECT_EQ(caught->GetPos(), sf::Vector2i(4, 5));

    // A crushed leg stops the creature at its next 30-tick refresh; healed, it walks again.
    boost::shared_ptr<Mammal> lame = kit.Make("Bear", "Brown", 8, 2);
    LayPath(*lame, {4, 4});
    Motor& motor = lame->m_motor;
    PhaseEvery30(kit, *lame, true);
    lame->m_body.AddPartBruise(BodyPart::eLeftLeg, 100);
    Drive(kit, motor, 1);
    EXPECT_FALSE(motor.m_canMove);
    EXPECT_EQ(motor.m_progress, 0);
    Drive(kit, motor, 59);
    EXPECT_EQ(motor.m_progress, 0);
    lame->m_body.AddPartBruise(BodyPart::eLeftLeg, -50);
    Drive(kit, motor, 1);
    EXPECT_TRUE(motor.m_canMove);
    EXPECT_FLOAT_EQ(motor.m_legEfficiency, 0.5f);
    EXPECT_EQ(motor.m_progress, 0) << "a new can-move flag takes effect from the next tick";
    Drive(kit, motor, 1);
    EXPECT_EQ(motor.m_progress, 5);

    // Mobility from a disease stops and frees it at once; dying stops it at the refresh.
    motor.AddMobility(-1.f);
    EXPECT_FALSE(motor.m_canMove) << "mobility 0 is not above 0";
    Drive(kit, motor, 5);
    EXPECT_EQ(motor.m_progress, 5);
    motor.AddMobility(0.5f);
    EXPECT_TRUE(motor.m_canMove);
    lame->Die(1);
    PhaseEvery30(kit, *lame, true);
    Drive(kit, motor, 1);
    EXPECT_FALSE(motor.m_canMove);
}

TEST(MotorStep, RecordKeepsTheStepAndHeldFlagAndReadsOldAndDamagedRecords)
{
    using testing_support::LoadFromText;
    using testing_support::SaveToText;
    CreatureKit kit;
    boost::shared_ptr<Mammal> bear = kit.Make("Bear", "Brown", 4, 4);
    Motor& motor = bear->m_motor;
    motor.m_progress = 450;
    motor.m_direction = 3;
    motor.m_stamina = -2.5f;
    motor.m_canMove = false;
    motor.SetHeld(true);
    const std::string text = SaveToText(motor);
    Motor loaded;
    LoadFromText(text, loaded);
    EXPECT_EQ(loaded.m_progress, 450);
    EXPECT_EQ(loaded.m_direction, 3);
    EXPECT_FLOAT_EQ(loaded.m_stamina, -2.5f);
    EXPECT_FALSE(loaded.m_canMove);
    EXPECT_TRUE(loaded.IsHeld());
    EXPECT_EQ(SaveToText(loaded), text);

    // The record's items after the archive's header and the class's own two numbers.
    std::istringstream in(text);
    std::vector<std::string> items;
    for (std::string item; in >> item;)
        items.push_back(item);
    const std::size_t format = 5;
    ASSERT_EQ(items[format], "1");
    ASSERT_EQ(items.back(), "1") << "the held flag ends the record";
    auto Joined = [&items](std::size_t end) {
        std::string joined;
        for (std::size_t i = 0; i < end; ++i)
            joined += items[i] + " ";
        return joined;
    };

    // Format 0 had no held flag: the creature reads as not held.
    items[format] = "0";
    Motor old;
    LoadFromText(Joined(items.size() - 1), old);
    EXPECT_FALSE(old.IsHeld());
    EXPECT_EQ(old.m_direction, 3);

    // A progress out of range is read into range; a newer format is refused.
    items[format] = "1";
    items[format + 1] = "5000";
    kit.ClearLog();
    Motor damaged;
    LoadFromText(Joined(items.size()), damaged);
    EXPECT_EQ(damaged.m_progress, 900);
    EXPECT_EQ(CountLines(kit.Log(), "ALERT: Motor progress out of range, clamped: 5000"), 1);
    items[format] = "2";
    Motor newer;
    EXPECT_THROW(LoadFromText(Joined(items.size()), newer), boost::archive::archive_exception);
}
