#include "core/Messenger.h"

#include "core/Archive.h"
#include "core/Counter.h"
#include "core/Log.h"

#include <boost/serialization/split_member.hpp>

#include <algorithm>
#include <limits>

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
    m_queuedInWalk = true;
    // The quiet stretch ends no later than the new telegram comes due.
    if (m_quietFor > 0)
        m_quietFor =
            std::min(m_quietFor, TicksUntilDue(dispatchTick, m_quietSince, TicksPerYear()));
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

unsigned Messenger::TicksUntilDue(int dispatchTick, int now, int ticksPerYear)
{
    if (IsDue(dispatchTick, now, ticksPerYear))
        return 0;
    long long elapsed = (static_cast<long long>(now) - dispatchTick) % ticksPerYear;
    if (elapsed < 0) {
        elapsed += ticksPerYear;
    }
    // Not due: the stamp is now (elapsed 0) or ahead (elapsed from half a year on). Either way
    // it comes due when the elapsed ticks, going round the year, next reach 1.
    return static_cast<unsigned>(elapsed == 0 ? 1 : ticksPerYear - elapsed + 1);
}

int Messenger::TicksPerYear() const
{
    return m_counter != nullptr ? m_counter->GetTicksPerYear() : kStandardYear;
}

void Messenger::DispatchDelayed(int now)
{
    // Every object's update calls this every tick: after a walk has found nothing more due, no
    // tick has anything due until the earliest queued telegram comes due.
    if (m_telegrams.empty() || IsQuiet(now)) {
        return;
    }
    const int ticksPerYear = TicksPerYear();
    if (m_walkDepth == 0)
        m_queuedInWalk = false;
    unsigned quietFor = std::numeric_limits<unsigned>::max();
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
            const unsigned wait = TicksUntilDue(it->m_telegram.m_dispatchTick, now, ticksPerYear);
            if (wait > 0) {
                quietFor = std::min(quietFor, wait);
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
        m_quietSince = now;
        m_quietFor = m_queuedInWalk ? 0 : quietFor;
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
    m_quietFor = 0;
}

template <class Archive> void Messenger::serialize(Archive& ar, unsigned version)
{
    boost::serialization::split_member(ar, *this, version);
}

template void Telegram::serialize(boost::archive::text_oarchive&, unsigned);
template void Telegram::serialize(SaveIn&, unsigned);
template void Messenger::serialize(boost::archive::text_oarchive&, unsigned);
template void Messenger::serialize(SaveIn&, unsigned);
