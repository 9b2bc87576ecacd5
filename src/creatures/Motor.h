#pragma once

#include "render/Animate.h"

#include <SFML/System/Vector2.hpp>

#include <boost/shared_ptr.hpp>

#include <atomic>

class Animal;

// A creature's locomotion: it walks the creature one hex cell at a time along its path, building
// up progress each tick until a step completes. It keeps the speeds on land, in water and
// sprinting, the stamina, the mobility and leg efficiency, and whether a trap holds the creature,
// and gives the drawing the offset of the step under way.
//
// It holds its creature, which owns it: the creature's removal breaks that cycle with
// ReleaseOwner. Logic thread only, but for the main thread's hit tests, which reach
// GetStepAnimate through the creature's frame: hence the step's progress and direction, and the
// owner that call reads, are atomic. Other code reads m_stamina and m_progress directly.
class Motor {
public:
    Motor() = default;
    Motor(const Motor&) = delete;
    Motor& operator=(const Motor&) = delete;

    void SetOwner(const boost::shared_ptr<Animal>& owner)
    {
        m_owner = owner;
        m_drawOwner = owner.get();
    }
    void ReleaseOwner()
    {
        m_drawOwner = nullptr;
        m_owner.reset();
    }
    // The speeds from the creature's "stats" (a missing key reads 0), at creation and after a
    // load.
    void Load();
    // The start values of a new creature.
    void ResetStamina();

    // One tick of movement; false when a step failed to start, or the creature has been
    // removed. The navigation drives it while the creature navigates, and the creature's tick
    // lets a step under way finish.
    bool Update();
    // The cell the step under way enters; the creature's own cell while it takes none, is
    // inside a container or steps towards a cell off the map.
    sf::Vector2i GetCellAhead() const;
    // The draw offset of the step under way at the creature's cell, with its bob. Also called
    // from the main thread.
    Animate GetStepAnimate() const;
    // Each call with true adds the sprint again (nested running goals stack); false walks at
    // the base speed.
    void SetRunning(bool on);
    // A negative amount spends stamina; it may fall below 0.
    void AddStamina(float n) { m_stamina += n; }
    // Diseases change the mobility; the creature moves while it is above 0.
    void AddMobility(float n);
    // A trap's catch, and its release. A held creature does not move at all.
    void SetHeld(bool held) { m_held = held; }
    bool IsHeld() const { return m_held; }

    // The base stamina, raised by the player's tribe's "TRAITSTAMINA" for its members.
    float GetMaxStamina() const;
    // One point back, up to the maximum.
    void RegainStamina();
    bool CanWalk() const { return m_landSpeed > 0.f; } // 0 for an animal of the water
    bool CanSwim() const { return m_waterSpeed > 0.f; }
    bool PrefersLand() const { return m_landSpeed > m_waterSpeed; }
    // The speed of the ground (or deep water) under the creature, slowed by what it carries:
    // trunc(base x W / (W + L)), at least 1; 1 to 4 makes it note how heavy it is.
    int CheckLoad();

    template <class Archive> void serialize(Archive& ar, unsigned);

    float m_stamina = 25.f; // spent by running, attacks and symptoms; may fall below 0
    float m_staminaBase = 25.f;
    bool m_canMove = true; // follows mobility, legs and dying every 30 ticks
    float m_mobility = 1.f;
    float m_legEfficiency = 1.f;
    // From the data, not saved; a creature that never read its data walks and cannot swim.
    float m_landSpeed = 1.f;
    float m_waterSpeed = 0.f;
    std::atomic<int> m_progress{0}; // of the step under way, 0 to m_stepThreshold
    int m_stepThreshold = 900;
    std::atomic<int> m_direction{-1}; // of the step under way; -1 none
    float m_speed = 1.f;
    float m_sprint = 0.f; // what running adds to m_speed; from the data
    float m_baseSpeed = 1.f;
    bool m_stepFlag = false; // saved; nothing sets it

private:
    // Every 30 ticks: the running's cost in stamina and warmth, and running out of breath.
    void SpendRunning();
    // The leg efficiency and whether the creature can move, from its mobility, legs and dying.
    void RefreshCanMove();
    // The step under way builds up progress by the creature's speed on its cell.
    void AddProgress();
    // CheckLoad at the creature's cell.
    int LoadedSpeed(sf::Vector2i cell);
    // The step completed: the move, and the path's next step consumed unless the navigation
    // dropped the path. False when it could not start.
    bool FinishStep();
    void SetDirection(int d);
    // True for a direction 0 to 5, even when the target cell was blocked.
    bool MoveStep(int d);
    // The eight moves of the grid; each logs a blocked target and leaves the creature there.
    void MoveUp();
    void MoveUpLeft();
    void MoveUpRight();
    void MoveLeft();
    void MoveRight();
    void MoveDown();
    void MoveDownLeft();
    void MoveDownRight();
    void GridMove(int dx, int dy);
    void MoveBy(int dx, int dy);
    // Reads a loaded record's out-of-range values back into range.
    void FixUpAfterLoad();

    boost::shared_ptr<Animal> m_owner; // not saved: handed over again after a load
    // The same creature for the main thread's GetStepAnimate, which may run while the logic
    // thread lets go of m_owner; the reader's own reference keeps the creature alive.
    std::atomic<const Animal*> m_drawOwner{nullptr};
    bool m_held = false; // a trap caught the creature
};
