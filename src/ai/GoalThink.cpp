/*
 * Stores the owner and engine pointers in the brain and counts each hand-over; debug drawing is an
 * empty body.
 */
#include "ai/GoalThink.h"

#include "creatures/Animal.h"

void GoalThink::InitPtrs(const boost::shared_ptr<Animal>& owner, const EnginePtrs& ptrs)
{
    m_owner = owner;
    m_enginePtrs = ptrs;
    ++m_calls.initPtrs;
}

void GoalThink::DrawDebug(sf::RenderTarget& /*target*/)
{
}
