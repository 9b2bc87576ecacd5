#pragma once

#include "creatures/AttackPower.h"
#include "objects/items/Item.h"

#include <SFML/System/Vector2.hpp>

#include <list>
#include <map>
#include <string>

// Hand weapons, tools, throwing weapons, bows and arrows: the item of the categories Weapon and
// Projectile. Besides its damage, abilities, ranges and cooldown it carries the flight of a
// thrown or shot object: aimed at a cell, it flies 30 pixels a tick in a straight line and on
// arrival strikes a creature of that cell unless the creature dodges.
//
// A flying object is in the object manager's projectile list, whose sprites the main thread
// draws under gomMutex; so the list and every change of a flying sprite take that lock.
class Weapon : public Item {
public:
    static boost::shared_ptr<Weapon> Create(const ObjInitParams& params,
                                            const std::string& material);

    // Item's, then the cooldown from the current sheet (a zero one is logged and kept). An
    // object loaded in flight stays off the cells until it lands.
    void Load() override;
    // Item's tick, then one step of the flight, or the landing.
    bool Update() override;
    // A flight moves on every tick.
    TickNeeds GetTickNeeds() const override { return TickNeeds(); }
    // Leaves the projectile list too, should it end in flight.
    void Remove() override;
    // Item's, then damage, ranges and the entry's abilities.
    void LoadItem(const ObjInitParams& params, const std::string& material) override;

    float GetCooldown() const { return m_cooldown; }
    // "Damage" rates a ranged weapon by its range first; any other name is looked up in the
    // abilities, where an unknown one is added with 0 (and saved so).
    float GetDamage(const std::string& ability);
    std::map<std::string, float> GetAbilities() const { return m_abilities; }
    // The entry's "ability" value of that name, group default applied, 0 when missing.
    float GetAbility(const std::string& ability) const;
    // The blow this weapon deals: from its holder when held, else from itself.
    AttackPower GetAttackPower() const;

    // Starts a flight to the cell.
    void Throw(int x, int y);
    // Called on a bow: an arrow made inside it leaves it flying to the cell.
    void Shoot(int x, int y);
    // Turns the drawn sprite towards (c, d) and lays the flight path from (a, b), 30 pixels a
    // point; the target point itself is not on the path.
    void AimProjectile(int a, int b, int c, int d);

    bool IsInFlight() const { return m_inFlight; }
    sf::Vector2i GetTargetCell() const { return m_targetCell; }
    const std::list<sf::Vector2f>& GetFlightPath() const { return m_flightPath; }

    template <class Archive> void serialize(Archive& ar, unsigned);

    bool m_inFlight = false;
    int m_throwRange = 0;
    int m_shootRange = 0;
    float m_damage = 0.f;
    std::map<std::string, float> m_abilities;
    sf::Vector2i m_targetCell;
    float m_cooldown = 0.f;
    std::list<sf::Vector2f> m_flightPath; // pixel points still to fly through, front first

private:
    // The flight's end: off the list, the strike on the target cell, landing there.
    void Arrive();
    // A creature drawn from the target cell dodges or takes the blow.
    void Strike();
};

// The heading in degrees, clockwise from straight up (screen y grows downwards), from pixel
// (a, b) towards pixel (c, d).
float AimHeading(int a, int b, int c, int d);

BOOST_CLASS_EXPORT_KEY(Weapon)
