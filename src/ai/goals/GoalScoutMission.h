#pragma once

#include "ai/framework/GoalComposite.h"

// A member with a task scouts: picks the task's goods up into its own storage, walks to the map
// edge nearest to it, stays off the map for half a game day (90 ticks while the debug panel is
// shown) and walks back into the tribe's area. While it collects or walks, its news says it is
// scouting.
class GoalScoutMission : public GoalComposite {
public:
    GoalScoutMission(); // the loader's
    explicit GoalScoutMission(const boost::shared_ptr<Animal>& owner);

    void Activate() override;
    int Process() override;
    // Ends the scouting news.
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    std::string NewsName() const;
    void Plan(sf::Vector2i edge);
    // Half a day, or the debug panel's short trip.
    int OffMapTicks() const;

    bool m_reservedFlag = false; // kept in the save; nothing reads it
};

BOOST_CLASS_EXPORT_KEY(GoalScoutMission)
