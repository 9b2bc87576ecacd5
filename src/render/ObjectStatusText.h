#pragma once

#include "objects/core/ObjectStatus.h"

#include <string>

// What the query panels show of an object's status: its icon on the UI sheet and its tooltip.
// A value outside the list (a damaged save) gives "ALERT: Object status not accounted for" in
// both.
std::string ObjectStatusToImage(ObjectStatus::Type status);
std::string ObjectStatusToTip(ObjectStatus::Type status);
