#pragma once

#include "ai/framework/GoalComposite.h"

#include <SFML/System/Vector2.hpp>

#include <vector>

// Bringing the given objects (a task's reserved materials) to one cell: for each one not
// already within a step of it, walk there, pick it up, walk to the cell and drop it. The last id
// is fetched first. In the store-on-self mode each one is only picked up into the member's own
// storage.
class GoalCollect : public GoalComposite {
public:
    GoalCollect(); // the loader's
    GoalCollect(const boost::shared_ptr<Animal>& owner, const std::vector<int>& materialIDs,
                int column, int row, bool completeOnDrop, bool forbidOnDrop);

    void SetFlag(bool storeOnSelf) { m_storeOnSelf = storeOnSelf; }

    // Plans the carrying and leaves the status inactive: the subgoals' result becomes it.
    void Activate() override;
    int Process() override;
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    std::vector<int> m_materialIDs;
    sf::Vector2i m_target{-1, -1};
    bool m_completeOnDrop = false;
    bool m_forbidOnDrop = false;
    bool m_storeOnSelf = false;
};

BOOST_CLASS_EXPORT_KEY(GoalCollect)
