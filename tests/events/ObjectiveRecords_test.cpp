// The goal records: their defaults, the descriptions the creation functions write, the news
// line's countdown, and their saves (with old achievements).

#include "events/News.h"
#include "events/Objective.h"
#include "events/Reward.h"
#include "support/ArchiveText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testing_support;

// Checks the goal records on their own, without a world: default values, generated descriptions,
// ageing and countdown, construction of an Objective, and saving. Round trips go through a text
// archive, with SaveToText writing a record and LoadedFromText building a new one from the result.
// The last test writes an older layout through a stand-alone struct and reads it as a current
// Achievement, which pins the order of the saved fields as well as the values used for those the
// old layout lacks.
TEST(ObjectiveRecords, DefaultsDescriptionsAndTheNewsCountdown)
{
    const Achievement achievement;
    EXPECT_EQ(achievement.GetType(), AchievementType::eMostProsperous);
    EXPECT_EQ(achievement.GetTarget(), 0);
    EXPECT_EQ(achievement.GetProgress(), 0);
    EXPECT_TRUE(achievement.GetFlag());
    EXPECT_EQ(achievement.GetTribeID(), -1);
    EXPECT_EQ(achievement.GetID(), 0);
    EXPECT_EQ(achievement.GetCompleted(), -1);
    EXPECT_EQ(achievement.GetName(), "");
    EXPECT_EQ(achievement.GetPos(), sf::Vector2i(-1, -1));
    const News news;
    EXPECT_EQ(news.GetName(), "");
    EXPECT_EQ(news.GetPos(), sf::Vector2i(-1, -1));
    EXPECT_EQ(news.GetText(), "");
    EXPECT_EQ(news.GetCountdown(), 0);
    const Reward reward;
    EXPECT_EQ(reward.GetDuration(), -1);

    struct Described {
        Achievement made;
        AchievementType::Type type;
        std::string description;
    };
    // Construct puts its own word before the label, so an empty label leaves a trailing blank. The
    // kind count joins its text to the kind's first part, giving Craft Knife, while the gift and
    // category forms take their text as it is.
    const std::vector<Described> described = {
        {Achievement::MakeConstruct(ObjType::eHome, 4, ""), AchievementType::eConstructed,
         "Construct "},
        {Achievement::MakeConstruct(ObjType::eHome, 4, "Home"), AchievementType::eConstructed,
         "Construct Home"},
        {Achievement::MakeObjInfoCount(ObjInfo("Knife", ""), AchievementType::eProduced, 2,
                                       "Craft"),
         AchievementType::eProduced, "Craft Knife"},
        {Achievement::MakeGift(3, 50, "Oak gift"), AchievementType::eGift, "Oak gift"},
        {Achievement::MakeCategoryCount(ObjType::eMammal, AchievementType::eKilled, 3, ""),
         AchievementType::eKilled, ""},
    };
    for (const Described& d : described) {
        SCOPED_TRACE(d.description);
        EXPECT_EQ(d.made.GetType(), d.type);
        EXPECT_EQ(d.made.GetDescription(), d.description);
    }

    // Completion ages: only above 0 is completed, and only then does it age.
    for (int age : {-1, 0, 1}) {
        BaseFactor factor;
        factor.m_completed = age;
        EXPECT_EQ(factor.IsCompleted(), age > 0) << age;
        // Ageing moves 1 to 2 but leaves -1 and 0 alone, so an open objective cannot become
        // completed merely by being aged.
        factor.AgeCompleted();
        EXPECT_EQ(factor.GetCompleted(), age > 0 ? age + 1 : age) << age;
    }

    struct Tick {
        int before, after;
    };
    // A countdown stops at 0, and one that is already negative is left as it is rather than
    // running further down.
    for (const Tick& t : std::vector<Tick>{{1, 0}, {0, 0}, {-4, -4}}) {
        News line;
        line.SetCountdown(t.before);
        line.Tick();
        EXPECT_EQ(line.GetCountdown(), t.after) << t.before;
    }
}

TEST(ObjectiveRecords, AnObjectiveKeepsItsAchievementAndOpensFor300Ticks)
{
    Achievement achievement = Achievement::MakeInfluence(12);
    achievement.SetID(7);
    achievement.SetCompleted();
    achievement.SetProgress(5);
    EventGeneric event;
    event.m_key = "E";
    Objective source(achievement, event, 1);
    // The source gets a time of 9 and a tier of 1 so that the 300 and the 2 expected below can
    // only come from the new construction, not from the copied parts.
    source.SetTimeLeft(9);
    const Objective objective(source.m_achievement, source.m_event, 2);
    EXPECT_EQ(objective.m_achievement.GetID(), 7);
    EXPECT_EQ(objective.m_achievement.GetCompleted(), 1);
    EXPECT_EQ(objective.m_achievement.GetProgress(), 5);
    EXPECT_EQ(objective.m_event.m_key, "E");
    EXPECT_EQ(objective.GetRewardTier(), 2);
    EXPECT_EQ(objective.GetTimeLeft(), 300);
}

TEST(ObjectiveRecords, EachRecordRoundTrips)
{
    // Most values here differ from the defaults, and several are negative, so a field that is
    // skipped, swapped or clamped on the way through the archive shows up.
    Achievement achievement = Achievement::MakeGift(4, 75, "Oak gift");
    achievement.SetID(-5);
    achievement.m_completed = -9;
    achievement.SetName("MissionForeignGifts");
    achievement.SetPos(-2, 8);
    achievement.SetProgress(-3);
    achievement.SetObjInfo(ObjInfo("Knife", "Stone"));
    achievement.SetCategory(ObjType::eTrinket);
    achievement.m_taskType = 5;
    achievement.SetText2("Tip");
    achievement.SetFlag(false);
    EventGeneric event;
    event.m_key = "MissionForeignGifts";
    Objective objective(achievement, event, 1);
    // A new objective has 300 ticks, so this leaves 300 - 400 = -100; the time may go below zero
    // and must be saved that way.
    objective.AddTimeLeft(-400);

    const Objective loaded = LoadedFromText<Objective>(SaveToText(objective));
    const Achievement& a = loaded.m_achievement;
    EXPECT_EQ(a.GetID(), -5);
    EXPECT_EQ(a.GetCompleted(), -9);
    EXPECT_EQ(a.GetName(), "MissionForeignGifts");
    EXPECT_EQ(a.GetPos(), sf::Vector2i(-2, 8));
    EXPECT_EQ(a.GetTarget(), 75);
    EXPECT_EQ(a.GetProgress(), -3);
    EXPECT_EQ(a.GetObjInfo(), ObjInfo("Knife", "Stone"));
    EXPECT_EQ(a.GetCategory(), ObjType::eTrinket);
    EXPECT_EQ(a.GetType(), AchievementType::eGift);
    EXPECT_EQ(a.GetTaskType(), 5);
    EXPECT_EQ(a.GetDescription(), "Oak gift");
    EXPECT_EQ(a.GetText2(), "Tip");
    EXPECT_FALSE(a.GetFlag());
    EXPECT_EQ(a.GetTribeID(), 4);
    EXPECT_EQ(loaded.m_event.m_key, "MissionForeignGifts");
    EXPECT_EQ(loaded.GetRewardTier(), 1);
    EXPECT_EQ(loaded.GetTimeLeft(), -100);

    // Id and name belong to the shared base and the other four values to the reward, so both parts
    // of the record are covered.
    Reward reward(RewardType::eRainMod, 0.3f, 3600, 1);
    reward.SetID(6);
    reward.SetName("RainDance");
    const Reward back = LoadedFromText<Reward>(SaveToText(reward));
    EXPECT_EQ(back.GetID(), 6);
    EXPECT_EQ(back.GetName(), "RainDance");
    EXPECT_EQ(back.GetType(), RewardType::eRainMod);
    EXPECT_FLOAT_EQ(back.GetAmount(), 0.3f);
    EXPECT_EQ(back.GetDuration(), 3600);
    EXPECT_EQ(back.GetTier(), 1);
}

namespace {

// An achievement as format 0 wrote it: the base, target, progress and type.
struct AchievementFormat0 : BaseFactor {
    // The type is a plain int, which lets the test write numbers outside the enumeration.
    int target = 0, progress = 0, type = 0;
    template <class Archive> void serialize(Archive& ar, unsigned)
    {
        // The format number comes first because the loader has to know the layout before it reads
        // anything else; 0 selects the old one.
        int format = 0;
        ar& format;
        ar& boost::serialization::base_object<BaseFactor>(*this);
        // The order is part of the format: exchanging two of these would still load, but with the
        // values in the wrong fields.
        ar& target& progress& type;
    }
};

} // namespace

TEST(ObjectiveRecords, AnAchievementOfFormat0LoadsWithDefaults)
{
    AchievementFormat0 old;
    old.m_id = 3;
    old.m_name = "TutMeeting";
    old.target = 5;
    old.progress = 4;
    old.type = AchievementType::eMeetingPoint;
    // Written as one type and read as another, which works only while both agree on the sequence
    // of values.
    const Achievement loaded = LoadedFromText<Achievement>(SaveToText(old));
    EXPECT_EQ(loaded.GetID(), 3);
    EXPECT_EQ(loaded.GetName(), "TutMeeting");
    EXPECT_EQ(loaded.GetTarget(), 5);
    EXPECT_EQ(loaded.GetProgress(), 4);
    EXPECT_EQ(loaded.GetType(), AchievementType::eMeetingPoint);
    // From here on the fields are absent from format 0 and must come out as in a new achievement,
    // such as a flag of true and a tribe of -1.
    EXPECT_EQ(loaded.GetCategory(), ObjType::eUndefined);
    EXPECT_EQ(loaded.GetObjInfo(), ObjInfo());
    EXPECT_TRUE(loaded.GetFlag());
    EXPECT_EQ(loaded.GetTribeID(), -1);
    EXPECT_EQ(loaded.GetDescription(), "");

    // A damaged type or category counts nothing.
    old.type = 2147483647;
    // The largest 32-bit int is no valid type, so loading falls back to the default type instead
    // of keeping the number.
    EXPECT_EQ(LoadedFromText<Achievement>(SaveToText(old)).GetType(),
              AchievementType::eMostProsperous);
}
