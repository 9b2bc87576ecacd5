#include "creatures/DCombatMod.h"

void DCombatMod::DrawOrders(sf::RenderTarget& /*target*/) const
{
}
