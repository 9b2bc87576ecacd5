#pragma once

#include "ai/GoalThink.h"
#include "creatures/Body.h"
#include "creatures/BodyPart.h"
#include "creatures/Motor.h"
#include "creatures/NeedsM.h"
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
    // Hands the path its creature (from the object's own pointer).
    void InitPtrs(const EnginePtrs& ptrs) override;
    // The target cell is on the map and passable, and neither drowns nor strands the creature;
    // the source cell is not read.
    bool CanMoveTo(int fromX, int fromY, int toX, int toY) override;
    bool IsPlayerTribe() const override { return m_isTribeMember; }
    // Breaks the cycle between the creature and its path, then the common removal.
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

    GoalThink* GetBrain() { return &m_brain; }

    template <class Archive> void serialize(Archive& ar, unsigned);

    bool m_isTribeMember = false;
    Pathfinder m_pathfinder;
    Motor m_motor;
    NeedsM m_needs;
    bool m_dodges = false; // what RollDodge answers
    std::string m_dodgeText;
    std::vector<std::pair<std::string, std::string>> m_said; // text and detail, oldest first
    std::vector<AttackPower> m_blows;                        // received, oldest first
    Body m_body;
    GoalThink m_brain;
};

BOOST_CLASS_EXPORT_KEY(Animal)
