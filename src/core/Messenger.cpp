#include "core/Messenger.h"

#include "core/Archive.h"
#include "core/Counter.h"
#include "core/Log.h"

#include <boost/serialization/split_member.hpp>

namespace {

constexpr int kStandardYear = 86400;

// Counts the walks in progress, also when a handler throws.
class WalkScope {
public:
    explicit WalkScope(int& depth) : m_depth(depth) { ++m_depth; }
    ~WalkScope() { --m_depth; }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

private:
    int& m_depth;
};

} // namespace

void Messenger::InitPtrs(TelegramReceivers* receivers, const Counter* counter)
{
    m_receivers = receivers;
    m_counter = counter;
}

void Messenger::Dispatch(int dispatchTick, int senderID, int receiverID, int msg)
{
    Telegram telegram(senderID, receiverID, msg, dispatchTick);
    if (dispatchTick < 0) {
        Discharge(receiverID, telegram);
        return;
    }
    m_telegrams.push_back(Queued{telegram, false});
    m_quietTick = kNoTick;
    m_queuedInWalk = true;
}

bool Messenger::IsDue(int dispatchTick, int now, int ticksPerYear)
{
    // In 64 bits, so that a damaged stamp cannot overflow the difference.
    long long elapsed = (static_cast<long long>(now) - dispatchTick) % ticksPerYear;
    if (elapsed < 0) {
        elapsed += ticksPerYear;
    }
    return elapsed > 0 && elapsed < ticksPerYear / 2;
}

int Messenger::TicksPerYear() const
{
    return m_counter != nullptr ? m_counter->GetTicksPerYear() : kStandardYear;
}

void Messenger::DispatchDelayed(int now)
{
    // Every object's update calls this every tick: after the first walk of a tick has found
    // nothing more due, the same tick has nothing due until a telegram is queued.
    if (m_telegrams.empty() || now == m_quietTick) {
        return;
    }
    const int ticksPerYear = TicksPerYear();
    if (m_walkDepth == 0)
        m_queuedInWalk = false;
    {
        WalkScope scope(m_walkDepth);
        const bool outermost = m_walkDepth == 1;
        // The end is read afresh on every step: telegrams that handlers append are examined by
        // this same walk. Nothing but the outermost walk erases while a walk runs, so `it`
        // stays valid across the handlers.
        auto it = m_telegrams.begin();
        while (it != m_telegrams.end()) {
            if (it->m_removed) {
                it = outermost ? m_telegrams.erase(it) : std::next(it);
                continue;
            }
            if (!IsDue(it->m_telegram.m_dispatchTick, now, ticksPerYear)) {
                ++it;
                continue;
            }
            const Telegram telegram = it->m_telegram;
            if (outermost) {
                it = m_telegrams.erase(it);
            } else {
                it->m_removed = true;
                ++it;
            }
            Log("Delayed message is being sent");
            Discharge(telegram.m_receiverID, telegram);
        }
    }
    if (m_walkDepth == 0) {
        SweepRemoved(); // marks the walk had already passed
        // What the handlers queued may have been missed by the walk; then the next call looks.
        if (!m_queuedInWalk)
            m_quietTick = now;
    }
}

void Messenger::Discharge(int receiverID, const Telegram& telegram)
{
    if (m_receivers != nullptr)
        m_receivers->DeliverTelegram(receiverID, telegram);
}

void Messenger::RemoveFor(int id)
{
    if (m_walkDepth > 0) {
        for (Queued& queued : m_telegrams) {
            if (queued.m_telegram.m_receiverID == id) {
                queued.m_removed = true;
            }
        }
        return;
    }
    m_telegrams.remove_if([id](const Queued& q) { return q.m_telegram.m_receiverID == id; });
}

void Messenger::SweepRemoved()
{
    m_telegrams.remove_if([](const Queued& q) { return q.m_removed; });
}

std::list<Telegram> Messenger::GetTelegrams() const
{
    std::list<Telegram> live;
    for (const Queued& queued : m_telegrams) {
        if (!queued.m_removed) {
            live.push_back(queued.m_telegram);
        }
    }
    return live;
}

template <class Archive> void Telegram::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_senderID& m_receiverID& m_msg& m_dispatchTick;
}

// The relay saves only its queue, a list of telegrams, with no format number of its own.
template <class Archive> void Messenger::save(Archive& ar, unsigned) const
{
    std::list<Telegram> telegrams = GetTelegrams();
    ar& telegrams;
}

template <class Archive> void Messenger::load(Archive& ar, unsigned)
{
    std::list<Telegram> telegrams;
    ar& telegrams;
    m_telegrams.clear();
    for (const Telegram& telegram : telegrams) {
        m_telegrams.push_back(Queued{telegram, false});
    }
    m_quietTick = kNoTick;
}

template <class Archive> void Messenger::serialize(Archive& ar, unsigned version)
{
    boost::serialization::split_member(ar, *this, version);
}

template void Telegram::serialize(boost::archive::text_oarchive&, unsigned);
template void Telegram::serialize(boost::archive::text_iarchive&, unsigned);
template void Messenger::serialize(boost::archive::text_oarchive&, unsigned);
template void Messenger::serialize(boost::archive::text_iarchive&, unsigned);
