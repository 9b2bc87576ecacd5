#pragma once

// The telegram types creatures send and answer, in one place until the message types share one
// enumeration. Stored in saves (queued telegrams): never renumber.
namespace CreatureMsg {
constexpr int kUse = 2;     // to an object that is used; a food item answers with kUsed
constexpr int kUsed = 3;    // a food item tells its user it was eaten
constexpr int kBurn = 4;    // a fire reaches the object
constexpr int kChat = 9;    // another creature talks to this one
constexpr int kAttack = 11; // another creature attacks this one
} // namespace CreatureMsg
