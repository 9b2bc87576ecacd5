#pragma once

// The statuses a map object carries. The numbers are stored in saves: never renumber.
namespace ObjectStatus {
enum Type {
    eBurning = 1,
    eDrowning = 2,
    eWet = 3,
    eExposed = 4,
    eHumid = 5,
    eFrozen = 6,
    eWarm = 7,
    eSheltered = 8,
    eDead = 9,
};
} // namespace ObjectStatus
