#pragma once

#include "ai/framework/GoalThink.h"
#include "ai/framework/GoalType.h"
#include "core/IntRange.h"
#include "creatures/AgeGiver.h"
#include "creatures/Body.h"
#include "creatures/BodyPart.h"
#include "creatures/FamilyParams.h"
#include "creatures/FightMod.h"
#include "creatures/Motor.h"
#include "creatures/NeedsM.h"
#include "objects/core/ObjInitParams.h"
#include "objects/core/VGO.h"
#include "world/paths/Pathfinder.h"

#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <functional>
#include <list>
#include <mutex>
#include <string>

class FamilyUnit;
class Storage;

// The abstract base of every living map object: the modules a creature owns (needs, fighting,
// age, body, path, movement, family), its health, bleeding, body temperature, pregnancy, cause
// of death and faction, and the creature interface the goals, tribes and panels call. It lives
// tick by tick, dies by asking the object manager to remove it and leaves remains, a death
// event and a family record at its removal.
//
// Set-up, in every factory: register (the id), m_ownPtr, then InitPtrs (which makes the brain
// first), LoadStats, Load. After a load the object manager runs InitPtrs, Load and RefreshBody;
// LoadStats never runs again.
//
// The modules hold the creature, which owns them: its removal breaks those cycles, and the
// subclass's removal then drops the brain and m_ownPtr. Logic thread only; the drawings and the
// sprite lock their own data.
class Animal : public VGO {
public:
    Animal() = default;
    Animal(const Animal&) = delete;
    Animal& operator=(const Animal&) = delete;

    // Map-object operations.

    // Makes a missing brain, then hands the creature to its modules and brain; the animal sheet
    // becomes its sheet.
    void InitPtrs(const EnginePtrs& ptrs) override;
    // What saves do not keep: joins the creature list, the modules' data, its minimap marker,
    // faction and sound, and its cell unless it is held or away. A creature loaded without a
    // family founds one.
    void Load() override;
    // The worn objects' images on their layers again.
    void RefreshBody() override;
    // The target cell is on the map and passable, and neither drowns nor strands the creature;
    // the source cell is not read.
    bool CanMoveTo(int fromX, int fromY, int toX, int toY) override;
    // The creature tick; false when it died or is dead.
    bool Update() override;
    // Once only: leaves the world, then the brain goes and the creature lets go of itself.
    void Remove() override;
    bool HandleMessage(const Telegram& telegram) override;
    bool IsInBuilding() const override { return m_isAway; }
    bool IsPlayerTribe() const override { return m_isTribeMember; }
    // The object's frame with the step under way added: its offset moves the quad.
    Animate GetAnimate() const override;
    // The object leaves the contents, the hands and the worn clothing.
    void RemoveContent(int id) override;
    // One draw of the object unit.
    bool RollDodge() override;
    std::string GetDodgeText() const override;
    // One hit: the hit animation toward the attacker, the sound, the damage, a fight cloud per
    // full 20 of net damage, and the kill counted for the player's tribe once. Its text.
    std::string ReceiveAttack(const AttackPower& attack) override;

    // The creature interface.

    // Once, for a new creature: the sheet entry, modules, family, weight and health.
    virtual void LoadStats(const ObjInitParams& params, const FamilyParams& family);
    // The brain pursues a goal of the type.
    virtual bool IsPursuingGoal(GoalType::eGoal type) const = 0;
    // The goal the brain runs now has the type.
    virtual bool IsCurrentGoal(GoalType::eGoal type) const = 0;
    virtual bool HasTask() const { return false; }
    virtual bool IsCold() const { return false; }
    virtual bool IsHot() const { return false; }
    // The class's decay of needs, each tick unless the needs debug switch is on.
    virtual void UpdateNeeds() {}
    virtual bool IsInComa() const { return false; }
    // 48 times a day; false when the creature died of it.
    virtual bool UpdateBodyTemperature() { return true; }
    virtual std::string GetSymptomsText() const { return ""; }
    // One unit of water from its cell or a wet neighbour: the cell drunk from, (-1, -1) when
    // none had water.
    virtual sf::Vector2i DrinkFromCell();
    // One unit from the container: true when it had it.
    virtual bool DrinkFromContainer(const boost::shared_ptr<Storage>& container);
    // Sends the use telegram to the target on the creature's cell, inside something there or in
    // the building there; false when none was sent.
    virtual bool UseOnTop(const boost::shared_ptr<VGO>& target);
    // No faction is hostile to all; otherwise differing factions are enemies.
    virtual bool IsEnemy(const boost::shared_ptr<Animal>& other) const;
    virtual void EquipWeapon() {}
    virtual bool IsWarrior() const;
    virtual bool Attack(const boost::shared_ptr<VGO>& target) = 0;
    virtual void EngageTarget(int /*targetID*/) {}
    virtual bool IsInRange(const boost::shared_ptr<VGO>& target) = 0;
    virtual bool HasTarget() const { return m_fight.HasTarget(); }
    virtual int GetAttackRange() const { return 1; }
    // Thoughts; only two-legged creatures keep them.
    virtual void Announce(const std::string& /*text*/) {}
    virtual void AddFeeling(const std::string& /*text*/, const std::string& /*detail*/) {}
    virtual void AddNote(const std::string& /*text*/, const std::string& /*detail*/) {}
    virtual void Alert(const std::string& /*text*/, const std::string& /*detail*/) {}
    // Empty for a creature without one.
    virtual GoalThink* GetBrain() const = 0;
    // Counts every change to the shape of the creature's goal tree, so that the brain can keep
    // its running goal's type while the count stays (logic thread; not saved).
    void NoteGoalTreeChange() { ++m_goalTreeChanges; }
    std::uint64_t GetGoalTreeChanges() const { return m_goalTreeChanges; }
    virtual void GiveBirth() = 0;
    virtual int GetComfort() const { return 0; }
    virtual void AddComfort(int /*comfort*/) {}
    virtual void ResetComfort() {}
    // -1 (never migrate) with an alert, for a class that has no score.
    virtual int GetMigrateDesirability();
    // Eight times a day: ageing, weight and melee for the age, and death of old age; false when
    // the creature died.
    virtual bool UpdateAge();
    // Both legs' efficiencies multiplied.
    virtual float GetLegEfficiency() const;
    // Bruise factor times cut factor, 0..1.
    virtual float GetPartEfficiency(BodyPart::Part part) const;

    // Health, injuries and death.

    int GetHealth() const { return m_health; }
    // The sheet's health, raised by "TRAITCONSTITUTION" for a member of the player's tribe.
    int GetMaxHealth() const;
    void AddHealth(int n) { m_health = AddWithinInt(m_health, n); }
    bool IsHealthGone() const { return m_health <= 0; }
    int GetBleeding() const { return m_bleeding; }
    void AddBleeding(int n) { m_bleeding = AddWithinInt(m_bleeding, n); }
    bool IsMale() const { return m_age.IsMale(); }
    int GetAdultWeight() const { return m_adultWeight; }
    // The first cause set stays.
    void SetCauseOfDeath(const std::string& cause);
    std::string GetCauseOfDeath() const { return m_causeOfDeath; }
    // (100 - bruise) / 100 and (100 - cut) / 100, never below 0: a destroyed part does not work.
    float GetPartBruiseFactor(BodyPart::Part part) const;
    float GetPartCutFactor(BodyPart::Part part) const;
    // The creature's sound, at most once every 120 ticks.
    void MakeSound();
    // Off the map (or back): a Homo's or Human's body is hidden while away. Nothing while the
    // game is torn down.
    void SetInBuilding(bool away);

    // The cells of the tick: deep water for a creature that cannot swim, a dry cell for one
    // that cannot walk.
    bool IsDrowningCell(int x, int y) const;
    bool IsOutOfWaterCell(int x, int y) const;
    // A blood stain on a dry cell.
    void Bleed();

    // Interactions with the map.

    // Food +50 when the ground is edible (the creature's own tile is redrawn).
    bool EatGround(int groundID);
    // What the gatherable object gives; nothing, logged, for anything else.
    std::list<int> Harvest(int id);
    // Into a building at most one step away: off the cell, out of the searches (dead flag).
    bool EnterBuilding(const boost::shared_ptr<VGO>& building);
    void ExitBuilding();
    // The nearest object of the kind, searched from the cell ahead; empty when none.
    boost::shared_ptr<VGO> FindNearest(const ObjInfo& info);
    // The nearest drinking water, searched from the cell ahead.
    sf::Vector2i FindDrinkingWater();
    // The player's tribe's water-supply cells for its members; none for others.
    std::list<sf::Vector2i> GetWaterSupplyCells() const;
    // The nearest enemy in the segments around the creature; on a tie the later one. With a
    // reach, the nearest within it: those further away are never looked up.
    boost::shared_ptr<VGO> IsHostileNear(int withinSteps = kAnyDistance);
    static constexpr int kAnyDistance = 10000;
    // A random dry cell of the map near (x, y) and not (x, y) itself, within 21 tries; (x, y)
    // after that, or at once for r below 1.
    sf::Vector2i RandomCellNear(int x, int y, int r);

    // Family and pregnancy.

    // Leaves its family: the last member deletes it. No family afterwards.
    void RemoveFromFamily();
    // A new family of this creature and the spouse, each leaving its own. An unregistered
    // spouse leaves it alone in the new family; its own id changes nothing. Both logged.
    virtual void FormFamily(int spouseID);
    // The first adult of the other sex in the family's list; -1 when none, or when that one is
    // dead or away and dead ones are excluded. -1, logged, without a family.
    int GetSpouse(bool excludeDead) const;
    // Pregnant for 1 hour, with an alert; a second start only warns.
    void StartPregnancy();
    bool IsPregnant() const { return m_pregnancy > 0; }
    int GetPregnancyTime() const { return m_pregnancy; }
    // The condition code of a pregnancy.
    int GetPregnancyStatus() const { return 9; }
    // Hourly: one hour more, with its popup for a tribe member, and the birth after the eighth.
    void UpdatePregnancy();

    template <class Archive> void serialize(Archive& ar, unsigned);

    NeedsM m_needs;
    float m_bodyTemp = 37.f;
    std::string m_causeOfDeath = "Unknown";
    int m_pregnancy = 0;   // hours; 0 not pregnant
    std::string m_faction; // from the data; decides IsEnemy
    int m_bleeding = 0;
    FightMod m_fight;
    int m_health = 0;     // may go below 0: death is decided at the end of the tick
    int m_maxHealth = 0;  // "stats"/"health"
    int m_partnerID = -1; // the last chat partner, or the spouse of the family goals
    int m_chatCounter = 0;
    bool m_isTribeMember = false;
    AgeGiver m_age;
    int m_adultWeight = 0;
    Body m_body;
    bool m_isAway = false;    // off the map (left by its edge, or on a mission)
    bool m_isMigrant = false; // came with a migrating herd
    Pathfinder m_pathfinder;
    Motor m_motor;
    FamilyUnit* m_family = nullptr; // the family manager owns it
    std::string m_animalSound;      // from the data
    int m_soundCooldown = 0;        // ticks until the sound may play again
    bool m_isHerbivore = false;

protected:
    // The subclasses' brain queries; a creature without a brain pursues nothing and thinks.
    bool BrainPursues(GoalType::eGoal type) const;
    bool BrainRuns(GoalType::eGoal type) const;
    // The brain's tick, unless in a coma: it arbitrates every 30 ticks while on the map, then
    // runs its goal.
    void RunBrain();
    // The lock under which the brain pointer changes: the main thread reads brains under it.
    static std::unique_lock<std::recursive_mutex> LockBrainPointer();
    // Migration by family: the family's first member answers `leading`; another goes (`go`)
    // when the first member or it already migrates, else stays (-1), as it does without a
    // family or a first member.
    int FollowFamily(int go, const std::function<int()>& leading) const;
    // A food item's answer that it was eaten (true, also from a food that is gone): its sheet
    // values feed the creature.
    bool TakeMeal(const Telegram& telegram);
    // The food's "hungerRev" and "thirstRev" added to food and water.
    void Feed(const VGO& food);
    // Dying by this cause: the cause (if none yet) and the removal asked; false.
    bool DieOf(const std::string& cause);
    // Its remains and a tribe member's death event (neither while away nor while the game is
    // torn down), its family's remembrance (not while away), its family, its attackers and its
    // modules' hold on it; an away creature's belongings go with it.
    virtual void LeaveWorld();

private:
    // The brain of the class, made when the creature has none, and deleted at removal.
    virtual void MakeBrain() = 0;
    virtual void DeleteBrain() = 0;
    enum class Breath { eBreathes, eStruggles, eDied };
    // Breathing, 96 times a day: deep water drowns a land creature and a dry cell strands a
    // water animal, 10 health at a time, and the statuses that no longer hold are cleared. A
    // struggling creature's tick ends there.
    Breath Breathe();
    // The remains of the data's first "corpse" kind, else Carcass/Animal.
    void LeaveRemains();
    // A tribe member's death is told to the player.
    void PostDeathEvent();
    // The key of a tribe member's pregnancy popup.
    std::string PregnancyNewsKey() const;

    std::uint64_t m_goalTreeChanges = 0;
};

BOOST_CLASS_EXPORT_KEY(Animal)
