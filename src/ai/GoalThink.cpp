#include "ai/GoalThink.h"

void GoalThink::DrawDebug(sf::RenderTarget& /*target*/)
{
}
