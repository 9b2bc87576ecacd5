#pragma once

#include "ai/framework/GoalComposite.h"

class Human;
class ObjInfo;

// Fetching a tool, the top-level goal of a member whose tool list names a kind it neither
// stows nor holds: one such kind, drawn, is fetched from the nearest place that has it. One
// already in a hand is only stowed. Whatever happens, the goal rests for a while once it ends.
class GoalEquip : public GoalComposite {
public:
    GoalEquip(); // the loader's
    explicit GoalEquip(const boost::shared_ptr<Animal>& owner);

    void Activate() override;
    int Process() override;
    // Cools the goal down and drops the walk's target.
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    // An object of the kind held or worn: true, and a held one is stowed (a warrior keeps its
    // hands as they are).
    static bool StowFromBody(Human& member, const ObjInfo& kind);
};

BOOST_CLASS_EXPORT_KEY(GoalEquip)
