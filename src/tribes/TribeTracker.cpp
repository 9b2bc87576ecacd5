/*
 * Guards the player's tribe's statistics and work settings with the tribes lock. Each accessor
 * takes the lock for its single read or write, and because the mutex is recursive a caller that
 * already holds a Guard, such as UserTribe::SetMeetingPoint, can call in without deadlock. A
 * caller that needs two results to agree must hold a Guard across both calls.
 */
#include "tribes/TribeTracker.h"

#include "core/Archive.h"
#include "tribes/TribeM.h"

void TribeTracker::AddKill()
{
    TribeM::Guard lock(TribeM::GetMutex());
    m_huntHistory.Accumulate(1.f);
}

int TribeTracker::GetRecentTotal(int n) const
{
    TribeM::Guard lock(TribeM::GetMutex());
    // The cast drops the fraction, so a sum of 2.9 gives 2.
    return static_cast<int>(m_huntHistory.SumRecent(n));
}

void TribeTracker::AddCount(ObjType::Type category, int n)
{
    TribeM::Guard lock(TribeM::GetMutex());
    m_madeCounts[category] += n;
}

void TribeTracker::AddCount2(ObjType::Type category, int n)
{
    TribeM::Guard lock(TribeM::GetMutex());
    m_usedCounts[category] += n;
}

int TribeTracker::GetCount(ObjType::Type category)
{
    TribeM::Guard lock(TribeM::GetMutex());
    // operator[] inserts a missing category, so this getter cannot be const.
    return m_madeCounts[category];
}

int TribeTracker::GetCount2(ObjType::Type category)
{
    TribeM::Guard lock(TribeM::GetMutex());
    return m_usedCounts[category];
}

int TribeTracker::GetExtractAmount() const
{
    TribeM::Guard lock(TribeM::GetMutex());
    return m_extractAmount;
}

void TribeTracker::SetExtractAmount(int amount)
{
    TribeM::Guard lock(TribeM::GetMutex());
    m_extractAmount = amount;
}

int TribeTracker::GetGatherAmount() const
{
    TribeM::Guard lock(TribeM::GetMutex());
    return m_gatherAmount;
}

void TribeTracker::SetGatherAmount(int amount)
{
    TribeM::Guard lock(TribeM::GetMutex());
    m_gatherAmount = amount;
}

bool TribeTracker::GetExGroundAllowed() const
{
    TribeM::Guard lock(TribeM::GetMutex());
    return m_exGroundAllowed;
}

void TribeTracker::SetExGroundAllowed(bool allowed)
{
    TribeM::Guard lock(TribeM::GetMutex());
    m_exGroundAllowed = allowed;
}

template <class Archive> void TribeTracker::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    // The order of the fields is the layout of the save: moving one makes existing saves
    // unreadable.
    ar& m_huntHistory& m_madeCounts& m_usedCounts& m_foodHistory& m_foodQualityHistory;
    ar& m_exGroundAllowed& m_gatherAmount& m_extractAmount;
}

template void TribeTracker::serialize(boost::archive::text_oarchive&, unsigned);
template void TribeTracker::serialize(SaveIn&, unsigned);
