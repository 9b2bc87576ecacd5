#pragma once

#include "ai/framework/GoalComposite.h"
#include "core/ObjInfo.h"

// A raider marches into the player's influence area: from outside to the nearest dry area cell,
// from inside to a random one, along the tribe's own paths, and drops the march to attack a
// hostile that comes near. When the player's tribe has no members left the raider gives its
// role up.
class GoalRampage : public GoalComposite {
public:
    GoalRampage(); // the loader's
    explicit GoalRampage(const boost::shared_ptr<Animal>& owner);

    void Activate() override;
    int Process() override;
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    // On its beat: a threat near a raider that is not attacking yet replaces the plan with an
    // attack on it, from the next tick on.
    void AttackThreat();

    ObjInfo m_reservedInfo; // kept in the save; nothing reads it
};

BOOST_CLASS_EXPORT_KEY(GoalRampage)
