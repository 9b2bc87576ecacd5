#pragma once

#include "ai/framework/Goal.h"

#include <string>
#include <utility>

class VGO;

// Taking an object from the creature's cell, or from the building there, into a hand once its
// walk has ended; then, when asked, on to the member's tools or into its own contents.
class GoalPickUpObj : public Goal {
public:
    GoalPickUpObj(); // the loader's
    GoalPickUpObj(const boost::shared_ptr<Animal>& owner, int objID, bool holdAsTool);
    // The flags: hold as a tool, then store on self.
    GoalPickUpObj(const boost::shared_ptr<Animal>& owner, int objID, std::pair<bool, bool> flags);

    void Activate() override;
    int Process() override;
    void Terminate() override;

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    // The object lies on the creature's cell or inside that cell's building.
    bool IsWithinReach(const VGO& object) const;

    std::string m_reserved1; // saved, always empty
    std::string m_reserved2; // saved, always empty
    int m_objID = -1;
    bool m_holdAsTool = false;
    bool m_storeOnSelf = false;
};

BOOST_CLASS_EXPORT_KEY(GoalPickUpObj)
