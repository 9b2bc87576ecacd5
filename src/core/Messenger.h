#pragma once

#include "core/Telegram.h"

#include <list>

class Counter;

// Hands a telegram to the map object registered under the receiver id, and drops it when there
// is none. The object manager implements it.
class TelegramReceivers {
public:
    virtual void DeliverTelegram(int receiverID, const Telegram& telegram) = 0;

protected:
    ~TelegramReceivers() = default;
};

// The relay of telegrams between map objects, delivered at once or after a given tick of the
// year. The receiver is looked up only when the telegram is due, so a telegram for an object
// that is gone by then is dropped.
//
// Logic thread only, no lock of its own. Handlers may dispatch and remove telegrams while a
// delivery walk runs: removals are then only marked, and the walk erases them as it meets them.
class Messenger {
public:
    // Where telegrams go and the clock whose year stamps them; the relay owns neither. Without
    // receivers every telegram is dropped, without a clock the year has its standard length.
    void InitPtrs(TelegramReceivers* receivers, const Counter* counter);

    // A negative tick delivers before the call returns; otherwise the telegram is queued.
    void Dispatch(int dispatchTick, int senderID, int receiverID, int msg);
    // Delivers and removes every queued telegram that is due at tick `now`, in queue order.
    void DispatchDelayed(int now);
    // Hands the telegram to the receivers; dropped quietly when there are none.
    void Discharge(int receiverID, const Telegram& telegram);
    // DispatchDelayed(now) would deliver nothing and change nothing.
    bool HasNothingDue(int now) const { return m_telegrams.empty() || IsQuiet(now); }
    // Drops every queued telegram for that receiver, keeping the others in order.
    void RemoveFor(int id);

    // A stamp is due once the clock has passed it, counting across the year's end: the ticks
    // since the stamp, taken within the year, lie strictly between 0 and half a year. For
    // stamps that do not wrap this is plain stamp < now.
    static bool IsDue(int dispatchTick, int now, int ticksPerYear);
    // The ticks from `now` to the first tick at which the stamp is due: 0 when it is due now.
    static unsigned TicksUntilDue(int dispatchTick, int now, int ticksPerYear);

    // The telegrams still queued, in order.
    std::list<Telegram> GetTelegrams() const;

    template <class Archive> void save(Archive& ar, unsigned) const;
    template <class Archive> void load(Archive& ar, unsigned);
    template <class Archive> void serialize(Archive& ar, unsigned version);

private:
    struct Queued {
        Telegram m_telegram;
        bool m_removed; // taken out during a walk, erased by the walk
    };

    int TicksPerYear() const;
    void SweepRemoved();
    // Whether the last walk showed that nothing comes due at `now`.
    bool IsQuiet(int now) const
    {
        return static_cast<unsigned>(now) - static_cast<unsigned>(m_quietSince) < m_quietFor;
    }

    std::list<Queued> m_telegrams;
    TelegramReceivers* m_receivers = nullptr;
    const Counter* m_counter = nullptr;
    int m_walkDepth = 0; // delivery walks under way (a handler may start another)
    // A walk at tick m_quietSince left nothing due before m_quietSince + m_quietFor, the tick the
    // earliest queued telegram comes due; 0 means unknown. Not saved. The stretch is counted
    // without the year's wrap, so the first tick of a year walks once more than it must.
    int m_quietSince = 0;
    unsigned m_quietFor = 0;
    bool m_queuedInWalk = false; // a telegram was queued during the outermost walk
};
