#pragma once

#include <boost/shared_ptr.hpp>

class Animal;

// A creature's needs, each on a scale from 0 (exhausted) to 100 (satisfied). The module never
// changes them over time: the creature classes, the goals and the symptoms write the three
// members directly, and nothing clamps them (a meal may push a need past 100).
//
// It holds its creature, which owns it: the creature's removal breaks that cycle with
// ReleaseOwner. Logic thread only.
class NeedsM {
public:
    void SetOwner(const boost::shared_ptr<Animal>& owner) { m_owner = owner; }
    void ReleaseOwner() { m_owner.reset(); }

    // Starting needs of a new creature (never after a load): for now every need at 75, without
    // a draw.
    void Randomize();
    // Whether the creature lives on after its needs' test; it never dies of its needs yet.
    bool CheckDeath() { return true; }

    template <class Archive> void serialize(Archive& ar, unsigned);

    boost::shared_ptr<Animal> m_owner; // not saved: handed over again after a load
    float m_water = 0.f;
    float m_food = 0.f;
    float m_sleep = 0.f;
};
