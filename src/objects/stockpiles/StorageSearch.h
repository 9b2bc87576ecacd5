#pragma once

#include "core/ObjInfo.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <vector>

class OpenStockpile;
class VGO;

// The player's stockpile that holds a cell, or none.
using StockpileAt = std::function<boost::shared_ptr<const OpenStockpile>(int column, int row)>;

// The storage building nearest to (x, y) that can take a kind: a Home or a Pit standing on a
// stockpile that allows the kind, with free volume above 0. Empty when there is none.
boost::shared_ptr<VGO> FindStorageAmong(const std::vector<boost::shared_ptr<VGO>>& buildings,
                                        const StockpileAt& stockpileAt, int x, int y,
                                        const ObjInfo& kind);
