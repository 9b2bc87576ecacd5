#pragma once

#include "ai/framework/GoalComposite.h"

// An Extract task on an object (a tree, a rock): walk onto its cell and do one timed
// extraction, once per unit of the task's amount; the task goes when the amount is used up.
class GoalTExtract : public GoalComposite {
public:
    GoalTExtract(); // the loader's
    GoalTExtract(const boost::shared_ptr<Animal>& owner, int objectID);

    // Plans one pass: a walk, then the extraction.
    void Activate() override;
    int Process() override;
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    int m_objectID = -1;
};

BOOST_CLASS_EXPORT_KEY(GoalTExtract)
