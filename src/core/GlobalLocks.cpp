#include "core/GlobalLocks.h"

// Defined together, in this order, so that they are constructed before main in this order.
std::recursive_mutex fileMutex;
std::recursive_mutex uiMutex;
std::recursive_mutex uiManagerMutex;
std::recursive_mutex worldMutex;
std::recursive_mutex worldMutex2;
std::recursive_mutex combatMutex;
