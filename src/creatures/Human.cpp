#include "creatures/Human.h"

#include "world/paths/PathM.h"

bool Human::CanMoveTo(int fromX, int fromY, int toX, int toY)
{
    const PathM* paths = m_enginePtrs.m_pathM;
    return Animal::CanMoveTo(fromX, fromY, toX, toY) &&
           (paths == nullptr || !paths->IsMovementForbidden(toX, toY));
}
