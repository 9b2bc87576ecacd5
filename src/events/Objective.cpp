#include "events/Objective.h"

#include "core/Archive.h"

template <class Archive> void BaseFactor::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_id& m_completed& m_name& m_pos;
}

Achievement Achievement::MakeMeetingPoint()
{
    Achievement achievement;
    achievement.m_type = AchievementType::eMeetingPoint;
    return achievement;
}

template <class Archive> void Achievement::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& boost::serialization::base_object<BaseFactor>(*this);
    ar& m_target& m_progress& m_type;
}

Objective::Objective(const Achievement& achievement, const EventGeneric& event, int rewardTier)
    : m_achievement(achievement), m_event(event), m_rewardTier(rewardTier)
{
}

template <class Archive> void Objective::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    ar& m_achievement& m_event& m_rewardTier& m_timeLeft;
}

template void BaseFactor::serialize(boost::archive::text_oarchive&, unsigned);
template void BaseFactor::serialize(boost::archive::text_iarchive&, unsigned);
template void Achievement::serialize(boost::archive::text_oarchive&, unsigned);
template void Achievement::serialize(boost::archive::text_iarchive&, unsigned);
template void Objective::serialize(boost::archive::text_oarchive&, unsigned);
template void Objective::serialize(boost::archive::text_iarchive&, unsigned);
