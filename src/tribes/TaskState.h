#pragma once

// The task types: the kind of work a task asks for. There is no 0 and no 6.
namespace TaskState {
enum State {
    eStartFire = 1,
    eStokeFire = 2,
    eExtract = 3,
    eExtractGround = 4,
    eGather = 5,
    eButcher = 7,
    eCraft = 8,
    eConstruct = 9,
    eStore = 10,
    eCook = 11,
    eBury = 12,
    eDestroyBuilding = 13,
    eResetTrap = 14,
};
} // namespace TaskState
