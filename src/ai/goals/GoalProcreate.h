#pragma once

#include "ai/framework/GoalComposite.h"

// A husband walks next to his living wife and holds the "Make Baby" chat with her, whose end
// makes her pregnant. Without a living wife it plans nothing. Whenever it ends, the two chat
// partners are unpaired.
class GoalProcreate : public GoalComposite {
public:
    GoalProcreate(); // the loader's
    explicit GoalProcreate(const boost::shared_ptr<Animal>& owner);

    void Activate() override;
    int Process() override;
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);
};

BOOST_CLASS_EXPORT_KEY(GoalProcreate)
