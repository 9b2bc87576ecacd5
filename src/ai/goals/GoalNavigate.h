#pragma once

#include "ai/framework/Goal.h"

#include <SFML/System/Vector2.hpp>

#include <string>

// Walks its creature to a cell: one path search at activation, then the creature's motor one
// tick at a time. The arrival mode is the number of final steps the search leaves off: 0 onto
// the cell, 1 onto it or a neighbour; from 2 on the walk ends when the motor runs out of path.
class GoalNavigate : public Goal {
public:
    GoalNavigate(); // the loader's
    GoalNavigate(const boost::shared_ptr<Animal>& owner, int column, int row, int arrivalMode);

    // An empty cost type lets the search choose by the walker's tribe.
    void SetCostType(const std::string& costType) { m_costType = costType; }
    const std::string& GetCostType() const { return m_costType; }

    void Activate() override;
    int Process() override;
    // A step under way is left for the creature's own tick to finish; the path goes.
    void Terminate() override;

    // On the target in mode 0, on it or a neighbour in mode 1; never in other modes.
    bool HasArrived() const;
    sf::Vector2i GetTarget() const { return m_posNav; }
    int GetArrivalMode() const { return m_arrivalMode; }

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    bool IsTargetOnMap() const;

    std::string m_costType;
    sf::Vector2i m_posNav{0, 0};
    int m_arrivalMode = 0;
};

BOOST_CLASS_EXPORT_KEY(GoalNavigate)
