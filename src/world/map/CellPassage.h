#pragma once

// What a path search reads of every cell it reaches. The map keeps these records side by side in
// one array, and each of its cells reads and writes its own there: a search across the map then
// walks a small array instead of every cell's whole record, which together outgrow the cache.
//
// The building id and the move cost are read without the lock (every query of passability asks
// for the id, every search for the cost), so they are relaxed atomics; they are written under the
// designation lock.
class CellPassage {
public:
    int GetBuildingID() const { return LoadRelaxed(m_buildingID); }
    void SetBuildingID(int id) { StoreRelaxed(m_buildingID, id); }
    // The objects' and building's share only; the map adds the ground's.
    float GetMoveCost() const { return LoadRelaxed(m_moveCost); }
    void SetMoveCost(float cost) { StoreRelaxed(m_moveCost, cost); }
    float GetPathCost() const { return m_pathCost; }
    void SetPathCost(float cost) { m_pathCost = cost; }
    bool IsPassable() const { return m_passable; }
    void SetPassable(bool passable) { m_passable = passable; }

    // The saved part, in the cell's save format.
    template <class Archive> void SerializeSaved(Archive& ar) { ar& m_passable& m_pathCost; }

private:
    template <class T> static T LoadRelaxed(const T& value)
    {
        T loaded;
        __atomic_load(&value, &loaded, __ATOMIC_RELAXED);
        return loaded;
    }
    template <class T> static void StoreRelaxed(T& value, T newValue)
    {
        __atomic_store(&value, &newValue, __ATOMIC_RELAXED);
    }

    int m_buildingID = 0; // 0 when none
    float m_moveCost = 1.f;
    float m_pathCost = 0.f; // extra path cost of the "Radiru" cost type
    bool m_passable = true; // the map's passability also requires it
};
