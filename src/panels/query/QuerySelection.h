#pragma once

#include <boost/shared_ptr.hpp>

class MapCell;
class Task;
class VGO;

// What the manage bar hands a query window when it opens: the selected map object or tribe
// member, the selected cell or the selected task. Each window copies the member it shows.
struct QuerySelection {
    boost::shared_ptr<VGO> object;
    MapCell* cell = nullptr; // the map owns its cells for the whole game
    boost::shared_ptr<Task> task;
};
