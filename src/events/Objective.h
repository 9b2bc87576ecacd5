#pragma once

#include "events/EventGeneric.h"

#include <SFML/System/Vector2.hpp>

#include <string>

// The goal records: what an objective counts and the event that presents it. Plain values that
// the achievements manager keeps in lists and copies freely. For now the fields the game's start
// uses; the measures come with the achievements work.

namespace AchievementType {
enum Type { eMostProsperous = 9, eMeetingPoint = 17 };
}

class BaseFactor {
public:
    int GetID() const { return m_id; }
    void SetID(int id) { m_id = id; }
    std::string GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }

    template <class Archive> void serialize(Archive& ar, unsigned);

    int m_id = 0;
    int m_completed = -1; // completion age; above 0 once completed
    std::string m_name;
    sf::Vector2i m_pos{-1, -1};
};

class Achievement : public BaseFactor {
public:
    // The meeting point placed (type 17), completed by name.
    static Achievement MakeMeetingPoint();

    int GetType() const { return m_type; }
    int GetTarget() const { return m_target; }
    int GetProgress() const { return m_progress; }

    template <class Archive> void serialize(Archive& ar, unsigned);

    int m_target = 0;
    int m_progress = 0;
    int m_type = AchievementType::eMostProsperous;
};

class Objective {
public:
    Objective() = default;
    Objective(const Achievement& achievement, const EventGeneric& event, int rewardTier);

    template <class Archive> void serialize(Archive& ar, unsigned);

    Achievement m_achievement;
    EventGeneric m_event;
    int m_rewardTier = 0;
    int m_timeLeft = 300; // ticks an offered request stays open
};
