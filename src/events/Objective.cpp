/*
 * Builds the conditions that objectives measure, and saves and loads them together with the events
 * that present them. The factories share one helper that fills in a type and a target; each then
 * sets just the fields its type needs, and the rest keep their header defaults. Archiving is
 * nested: an objective passes on its condition, which first passes on its base, so the order of
 * the fields is the layout of the save. Enums travel as plain ints and are checked against their
 * range on loading before they become enums again.
 */
#include "events/Objective.h"

#include "core/Archive.h"

template <class Archive> void BaseFactor::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    // Saving and loading both run this line, so a changed order would read old saves into the
    // wrong members.
    ar& m_id& m_completed& m_name& m_pos;
}

namespace {

// The default target 0 serves the types that complete by a named action or a state rather than by
// a number.
Achievement OfType(AchievementType::Type type, int target = 0)
{
    Achievement achievement;
    achievement.m_type = type;
    achievement.m_target = target;
    return achievement;
}

} // namespace

Achievement Achievement::MakeWaterSupply(int target)
{
    return OfType(AchievementType::eWaterSupply, target);
}

Achievement Achievement::MakeDesignations(int taskType, int target)
{
    Achievement achievement = OfType(AchievementType::eDesignations, target);
    achievement.m_taskType = taskType;
    return achievement;
}

Achievement Achievement::MakeProsperity(int target)
{
    return OfType(AchievementType::eProsperity, target);
}

Achievement Achievement::MakeInfluence(int target)
{
    return OfType(AchievementType::eInfluence, target);
}

Achievement Achievement::MakeMostProsperous()
{
    return OfType(AchievementType::eMostProsperous);
}

Achievement Achievement::MakeAllTribesKnown()
{
    return OfType(AchievementType::eAllTribesKnown);
}

Achievement Achievement::MakeTaskQuery()
{
    return OfType(AchievementType::eTaskQuery);
}

Achievement Achievement::MakeMeetingPoint()
{
    return OfType(AchievementType::eMeetingPoint);
}

Achievement Achievement::MakeConstruct(ObjType::Type category, int target, const std::string& name)
{
    Achievement achievement = OfType(AchievementType::eConstructed, target);
    achievement.m_category = category;
    achievement.m_description = "Construct " + name;
    return achievement;
}

Achievement Achievement::MakeStockpileCells(int target, const ObjInfo& info)
{
    Achievement achievement = OfType(AchievementType::eStockpileCells, target);
    achievement.m_objInfo = info;
    return achievement;
}

// The action goes into the base's name, not the description, which stays empty.
Achievement Achievement::MakeCombatAction(const std::string& name)
{
    Achievement achievement = OfType(AchievementType::eCombatAction);
    achievement.m_name = name;
    return achievement;
}

Achievement Achievement::MakePanelOpened(const std::string& name)
{
    Achievement achievement = OfType(AchievementType::ePanelOpened);
    achievement.m_name = name;
    return achievement;
}

Achievement Achievement::MakeGift(int tribeID, int target, const std::string& description)
{
    Achievement achievement = OfType(AchievementType::eGift, target);
    achievement.m_tribeID = tribeID;
    achievement.m_description = description;
    return achievement;
}

// The type is taken unchecked, so the caller must pass one that counts a category, such as
// eKilled; m_objInfo stays at its default here.
Achievement Achievement::MakeCategoryCount(ObjType::Type category, AchievementType::Type type,
                                           int target, const std::string& description)
{
    Achievement achievement = OfType(type, target);
    achievement.m_category = category;
    achievement.m_description = description;
    return achievement;
}

Achievement Achievement::MakeObjInfoCount(const ObjInfo& info, AchievementType::Type type,
                                          int target, const std::string& prefix)
{
    Achievement achievement = OfType(type, target);
    achievement.m_objInfo = info;
    achievement.m_description = prefix + " " + info.GetDesc();
    return achievement;
}

template <class Archive> void Achievement::serialize(Archive& ar, unsigned)
{
    const int format = SaveFormat(ar, 1, this);
    ar& boost::serialization::base_object<BaseFactor>(*this);
    ar& m_target& m_progress;
    // Preset from the member: a format 0 save holds no category, so on loading the member's own
    // value goes through the check below and comes back unchanged.
    int type = m_type;
    ar& type;
    int category = m_category;
    // A format 0 record ends after the type; reading on would consume the data of whatever follows
    // it.
    if (format >= 1) // added in format 1
        ar& m_objInfo& category& m_taskType& m_description& m_text2& m_flag& m_tribeID;

    // The bounds are the first and last enum values: 17 passes, while 18 or -1 becomes
    // eMostProsperous. A type added after eMeetingPoint needs the upper bound moved, or it is lost
    // on loading.
    if (Archive::is_loading::value) {
        // A damaged number outside its table counts nothing: the defaults.
        m_type = type >= AchievementType::eBuildings && type <= AchievementType::eMeetingPoint
                     ? static_cast<AchievementType::Type>(type)
                     : AchievementType::eMostProsperous;
        m_category = category >= 0 && category < ObjType::kTypeCount
                         ? static_cast<ObjType::Type>(category)
                         : ObjType::eUndefined;
    }
}

// The copied condition brings its id, progress and completion age along.
Objective::Objective(const Achievement& achievement, const EventGeneric& event, int rewardTier)
    : m_achievement(achievement), m_event(event), m_rewardTier(rewardTier)
{
}

template <class Archive> void Objective::serialize(Archive& ar, unsigned)
{
    SaveFormat(ar, 0, this);
    // The time left is saved too, so an offered request goes on from where its countdown stood.
    ar& m_achievement& m_event& m_rewardTier& m_timeLeft;
}

// The template bodies are visible only here, so an archive type used elsewhere needs its
// instantiation in this list to link.
template void BaseFactor::serialize(boost::archive::text_oarchive&, unsigned);
template void BaseFactor::serialize(SaveIn&, unsigned);
template void Achievement::serialize(boost::archive::text_oarchive&, unsigned);
template void Achievement::serialize(SaveIn&, unsigned);
template void Objective::serialize(boost::archive::text_oarchive&, unsigned);
template void Objective::serialize(SaveIn&, unsigned);
