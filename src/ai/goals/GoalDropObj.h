#pragma once

#include "ai/framework/Goal.h"

#include <SFML/System/Vector2.hpp>

#include <string>

// Putting a carried object down on a cell once the walk has ended; when asked, the member's
// task is handed back as done. The object's forbidden flag takes the given value.
class GoalDropObj : public Goal {
public:
    GoalDropObj(); // the loader's
    GoalDropObj(const boost::shared_ptr<Animal>& owner, int objID, bool completeTask, bool forbid,
                int column, int row);

    void Activate() override;
    int Process() override;
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    std::string m_reserved; // saved, always empty
    int m_objID = -1;
    bool m_completeTask = false;
    sf::Vector2i m_dropPos{-1, -1}; // off the map: the creature's own cell
    bool m_forbid = false;
};

BOOST_CLASS_EXPORT_KEY(GoalDropObj)
