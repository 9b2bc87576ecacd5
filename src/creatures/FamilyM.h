#pragma once

class GOM;

// The families of a game. For now the link to the object manager that owns it; the family
// records come with the creatures.
class FamilyM {
public:
    void InitPtrs(GOM* gom) { m_gom = gom; }

private:
    GOM* m_gom = nullptr; // the owner; not saved
};
