#pragma once

#include "ai/framework/Goal.h"

#include <string>

// Eating what lies on the creature's cell (or in the building there): the time spent, then the
// use message to the object.
class GoalUseOnTop : public Goal {
public:
    GoalUseOnTop(); // the loader's
    GoalUseOnTop(const boost::shared_ptr<Animal>& owner, int objID, int duration);

    // Played at the creature on every step; empty for none.
    void SetSound(const std::string& sound) { m_sound = sound; }

    void Activate() override;
    int Process() override;
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    std::string m_sound;
    int m_objID = -1;
    int m_ticks = 0;
    int m_duration = 0;
};

BOOST_CLASS_EXPORT_KEY(GoalUseOnTop)
