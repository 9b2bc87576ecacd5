#pragma once

#include "ai/GoalThink.h"
#include "creatures/Body.h"
#include "creatures/Motor.h"
#include "objects/core/VGO.h"
#include "world/paths/Pathfinder.h"

// A living map object. For now what the map and the path search ask of a creature: its path,
// whether it may enter a cell, and whether it belongs to the player's tribe; needs, body,
// brain and the rest come with the creature work. Logic thread only.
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

    // Deep water for a creature that cannot swim.
    bool IsDrowningCell(int x, int y) const;
    // A dry cell for a creature that cannot walk.
    bool IsOutOfWaterCell(int x, int y) const;

    GoalThink* GetBrain() { return &m_brain; }

    bool m_isTribeMember = false;
    Pathfinder m_pathfinder;
    Motor m_motor;
    Body m_body;
    GoalThink m_brain;
};
