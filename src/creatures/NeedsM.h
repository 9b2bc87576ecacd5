#pragma once

#include <boost/shared_ptr.hpp>

class Animal;

// A creature's needs, each on a scale from 0 (exhausted) to 100 (satisfied). The module never
// changes them over time: the creature classes, the goals and the symptoms write the three
// members directly, and nothing clamps them (a meal may push a need past 100). It kills the
// creature when a need is used up and turns each need into the score its evaluator reads.
//
// It holds its creature, which owns it: the creature's removal breaks that cycle with
// ReleaseOwner. Logic thread only.
class NeedsM {
public:
    void SetOwner(const boost::shared_ptr<Animal>& owner) { m_owner = owner; }
    void ReleaseOwner() { m_owner.reset(); }

    // Starting needs of a new creature (never after a load): three draws of the object unit,
    // sleep, food, water, in that order.
    void Randomize();
    // Every third tick at the creature's phase: a comatose creature's sleep is held at 5, and a
    // need at 0 or below kills (food, then water, then sleep). False when the creature died
    // and was queued for removal.
    bool CheckDeath();

    // 100 at 0 or below, else trunc(90 - 8 sqrt(need)); negative for a need above about 126.
    int GetThirstDesirability() const;
    int GetHungerDesirability() const;
    // 75 - 1.5 sleep by day, up to 25 more as night falls: trunc(75 - darkness / 2 - 1.5 sleep).
    int GetSleepDesirability() const;

    template <class Archive> void serialize(Archive& ar, unsigned);

    boost::shared_ptr<Animal> m_owner; // not saved: handed over again after a load
    float m_water = 0.f;
    float m_food = 0.f;
    float m_sleep = 0.f;
};
