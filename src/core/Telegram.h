#pragma once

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
    int m_msg = 0;
    int m_dispatchTick = -1; // tick of the year after which it is due; negative: at once
};
