#pragma once

#include "ai/framework/GoalComposite.h"

// Sleeping, the top-level goal of a tired creature. A tribe member sleeps in the nearest free
// hut with room for it, else in a free bed, else on the nearest dry, empty cell of the tribe's
// area; an animal under a tree, else a bush, else where it stands.
class GoalSatisfySleep : public GoalComposite {
public:
    GoalSatisfySleep(); // the loader's
    explicit GoalSatisfySleep(const boost::shared_ptr<Animal>& owner);

    void Activate() override;
    int Process() override;
    // Out of the hut, the bed freed, the need cooled down; also when another goal replaces it.
    void Terminate() override;

    int GetBedID() const { return m_bedID; }

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    void PlanMember();
    void PlanAnimal();
    // Sleep after a walk onto the cell.
    void PlanSleepAt(sf::Vector2i cell);

    int m_bedID = -1;
};

BOOST_CLASS_EXPORT_KEY(GoalSatisfySleep)
