#pragma once

// The message types of telegrams between map objects. The numbers are saved in queued
// telegrams: never renumber.
namespace MsgType {
enum Type {
    eDestroy = 0, // any sender: the receiver dies, unless indestructible
    eUse = 2,     // a creature, or its body, uses (eats) the receiver
    eUsed = 3,    // a consumable's answer to its user, who reads the food and water it gives
    eBurn = 4,    // a fire reaches the receiver on its cell
    eBurnt = 5,   // a burnt object's answer to the fire, which adds the object's fuel
    // a tribe member waiting for orders is to attack; nothing sends it yet
    eAttackSignal = 8,
    eChat = 9,    // a creature asks the receiver to talk; it becomes the receiver's partner
    eAttack = 11, // the sender struck the receiver, who engages its attacker
};
} // namespace MsgType

// A message between two map objects, known to each other by id only. Its meaning is fixed by
// its type and the receivers' handlers.
struct Telegram {
    Telegram() = default;
    Telegram(int senderID, int receiverID, int msg, int dispatchTick)
        : m_senderID(senderID), m_receiverID(receiverID), m_msg(msg), m_dispatchTick(dispatchTick)
    {
    }

    template <class Archive> void serialize(Archive& ar, unsigned);

    int m_senderID = 0;
    int m_receiverID = 0;
    int m_msg = 0;           // a MsgType, kept as the int it is saved as
    int m_dispatchTick = -1; // tick of the year after which it is due; negative: at once
};
