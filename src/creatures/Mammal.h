#pragma once

#include "creatures/Animal.h"

// A four-legged herd animal. For now its kind and its factory; herds' behaviour comes with the
// creature work.
class Mammal : public Animal {
public:
    Mammal() { m_category = ObjType::eMammal; }

    // A Mammal of the sheet kind at the cell, of the family's age and sex, in that family or
    // founding its own; registered, with its brain, and standing on its cell.
    static boost::shared_ptr<Mammal> Create(const ObjInitParams& params,
                                            const FamilyParams& family);

    template <class Archive> void serialize(Archive& ar, unsigned);

private:
    GoalThink* MakeBrain() override;
};

BOOST_CLASS_EXPORT_KEY(Mammal)
