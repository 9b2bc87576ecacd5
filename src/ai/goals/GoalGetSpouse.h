#pragma once

#include "ai/framework/GoalComposite.h"

// A man of the player's tribe takes the first unmarried adult woman of the member list as his
// wife: a new family of the two, with a note, a news popup and a line of the tribe's history.
// All of it at activation; it plans nothing and completes on its next step. Clears the pairing
// of chat partners when it ends.
class GoalGetSpouse : public GoalComposite {
public:
    GoalGetSpouse(); // the loader's
    explicit GoalGetSpouse(const boost::shared_ptr<Animal>& owner);

    void Activate() override;
    int Process() override;
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    // The first member without a spouse, of the other sex and adult; empty when none.
    boost::shared_ptr<Animal> FindCandidate() const;
    void AnnounceFamily(const std::string& message) const;
};

BOOST_CLASS_EXPORT_KEY(GoalGetSpouse)
