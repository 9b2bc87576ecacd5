#include "ai/GoalThink.h"

#include "creatures/Animal.h"

void GoalThink::InitPtrs(const boost::shared_ptr<Animal>& owner, const EnginePtrs& ptrs)
{
    m_owner = owner;
    m_enginePtrs = ptrs;
}

void GoalThink::DrawDebug(sf::RenderTarget& /*target*/)
{
}
