#pragma once

namespace sf {
class RenderTarget;
}

// A tribe member's direct combat orders. For now only the drawing of its attack-order arrows,
// which shows nothing until orders exist.
class DCombatMod {
public:
    void DrawOrders(sf::RenderTarget& target) const;
};
