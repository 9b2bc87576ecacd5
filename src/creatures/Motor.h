#pragma once

#include "render/Animate.h"

#include <SFML/System/Vector2.hpp>

#include <boost/shared_ptr.hpp>

class Animal;

// A creature's locomotion: its speeds on land, in water and sprinting, its stamina, mobility and
// leg efficiency, and the step under way along its path. For now what the path rules, the
// fighting and the tick ask of it; taking the steps comes with the movement work.
//
// It holds its creature, which owns it: the creature's removal breaks that cycle with
// ReleaseOwner. Logic thread only; other code reads m_stamina and m_progress directly.
class Motor {
public:
    void SetOwner(const boost::shared_ptr<Animal>& owner) { m_owner = owner; }
    void ReleaseOwner() { m_owner.reset(); }
    // The speeds from the creature's "stats" (a missing key reads 0), at creation and after a
    // load.
    void Load();
    // The start values of a new creature.
    void ResetStamina();

    // One tick of movement: false when a step failed to start. Nothing moves yet.
    bool Update() { return true; }
    // The cell the step under way enters; the creature's own cell while it takes none.
    sf::Vector2i GetCellAhead() const;
    // The draw offset of the step under way at the creature's cell: only the bob of the step's
    // progress while no step has a direction.
    Animate GetStepAnimate() const;

    // The base stamina, raised by the player's tribe's "TRAITSTAMINA" for its members.
    float GetMaxStamina() const;
    // One point back, up to the maximum.
    void RegainStamina();
    bool CanWalk() const { return m_landSpeed > 0.f; } // 0 for an animal of the water
    bool CanSwim() const { return m_waterSpeed > 0.f; }

    template <class Archive> void serialize(Archive& ar, unsigned);

    float m_stamina = 25.f; // spent by running, attacks and symptoms; may fall below 0
    float m_staminaBase = 25.f;
    bool m_canMove = true; // false holds the creature on its cell (a trap caught it)
    float m_mobility = 1.f;
    float m_legEfficiency = 1.f;
    // From the data, not saved; a creature that never read its data walks and cannot swim.
    float m_landSpeed = 1.f;
    float m_waterSpeed = 0.f;
    int m_progress = 0; // of the step under way, up to m_stepThreshold
    int m_stepThreshold = 900;
    int m_direction = -1; // of the step under way; -1 none
    float m_speed = 1.f;
    float m_sprint = 0.f; // what running adds to m_speed; from the data
    float m_baseSpeed = 1.f;
    bool m_stepFlag = false; // saved; nothing sets it

private:
    boost::shared_ptr<Animal> m_owner; // not saved: handed over again after a load
};
