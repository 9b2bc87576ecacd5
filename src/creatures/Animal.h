#pragma once

#include "ai/GoalThink.h"
#include "creatures/AgeGiver.h"
#include "creatures/Body.h"
#include "creatures/BodyPart.h"
#include "creatures/FamilyParams.h"
#include "creatures/Motor.h"
#include "creatures/NeedsM.h"
#include "objects/core/ObjInitParams.h"
#include "objects/core/VGO.h"
#include "world/paths/Pathfinder.h"

#include <string>
#include <utility>
#include <vector>

// A living map object. For now what the map, the path search and the map objects ask of a
// creature: its path and whether it may enter a cell, its tribe flag, its needs and motor, its
// answer to food and fire, and what it keeps of the blows, dodges and words that reach it; body,
// brain, fighting and the rest come with the creature work. Logic thread only.
class Animal : public VGO {
public:
    Animal() = default;
    ~Animal() override { delete m_brain; }
    Animal(const Animal&) = delete;
    Animal& operator=(const Animal&) = delete;

    // Hands the path, the age module and the brain their creature (from the object's own
    // pointer); the animal sheet becomes the creature's sheet. A new creature gets its brain
    // here, a loaded one has it from its record.
    void InitPtrs(const EnginePtrs& ptrs) override;
    // Once, for a new creature: the sheet entry, its age and sex, and its family: the given one
    // or a new one it founds.
    void LoadStats(const ObjInitParams& params, const FamilyParams& family);
    // At creation and after a load: joins the object manager's creatures, reads its age images
    // and stands on its cell (and so in its map segment) unless something holds it.
    void Load() override;
    // The target cell is on the map and passable, and neither drowns nor strands the creature;
    // the source cell is not read.
    bool CanMoveTo(int fromX, int fromY, int toX, int toY) override;
    bool IsPlayerTribe() const override { return m_isTribeMember; }
    // Breaks the cycles between the creature and its modules, leaves its cell and segment, the
    // object manager's creatures and its family, and drops its brain.
    void Remove() override;
    // After VGO's: a food item's answer that it was eaten feeds the creature; a fire on the
    // cell sets it burning.
    bool HandleMessage(const Telegram& telegram) override;
    bool RollDodge() override { return m_dodges; }
    std::string GetDodgeText() const override { return m_dodgeText; }
    void Say(const std::string& text, const std::string& detail) override;
    // Keeps the blow; its effect on the body comes with fighting.
    std::string ReceiveAttack(const AttackPower& attack) override;

    // How well a body part works, 0..1; whole until bodies are hurt.
    float GetPartEfficiency(BodyPart::Part part) const;

    // Deep water for a creature that cannot swim.
    bool IsDrowningCell(int x, int y) const;
    // A dry cell for a creature that cannot walk.
    bool IsOutOfWaterCell(int x, int y) const;

    // Empty for a creature made without a factory.
    GoalThink* GetBrain() { return m_brain; }
    bool IsMale() const { return m_age.IsMale(); }
    template <class Archive> void serialize(Archive& ar, unsigned);

    bool m_isTribeMember = false;
    Pathfinder m_pathfinder;
    Motor m_motor;
    Body m_body;
    AgeGiver m_age;
    FamilyUnit* m_family = nullptr; // the family manager owns it
    GoalThink* m_brain = nullptr;   // owned
    NeedsM m_needs;
    bool m_dodges = false; // what RollDodge answers
    std::string m_dodgeText;
    std::vector<std::pair<std::string, std::string>> m_said; // text and detail, oldest first
    std::vector<AttackPower> m_blows;                        // received, oldest first

private:
    // The brain of the class; none for a plain creature.
    virtual GoalThink* MakeBrain() { return nullptr; }
    void LeaveFamily();
};

BOOST_CLASS_EXPORT_KEY(Animal)
