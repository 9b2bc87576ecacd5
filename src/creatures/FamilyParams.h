#pragma once

class FamilyUnit;

// What a creature factory needs beyond the sheet entry and cell: the family to join (none: the
// creature founds one), its starting age in days and its sex.
struct FamilyParams {
    FamilyUnit* m_family = nullptr;
    int m_age = 0;
    bool m_isMale = false;
};
