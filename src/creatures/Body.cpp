#include "creatures/Body.h"

void Body::SetHand()
{
}
