#pragma once

class GOM;

// The families of a game. For now the link to the object manager that owns it; the family
// records come with the creatures.
class FamilyM {
public:
    void InitPtrs(GOM* gom) { m_gom = gom; }
    // Once a game day: every entry of every family's list counts one more day. Nothing to count
    // until families exist; the count of calls shows the day's work ran.
    void IncrementCounters() { ++m_incremented; }
    int GetIncrementCount() const { return m_incremented; }

private:
    GOM* m_gom = nullptr; // the owner; not saved
    int m_incremented = 0;
};
